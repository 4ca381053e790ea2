#include "prefs/quizsettings.h"

#include "foundation/textnumber.h"

#include "foundation/appinfo.h"
#include "foundation/appservices.h"
#include "foundation/dialogservice.h"
#include "markup/fontsize.h"
#include "markup/stylerun.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "markup/ubertextoutputstream.h"
#include "markup/uberwriteable.h"
#include "markup/xmltoolbox.h"
#include "prefs/settingranges.h"
#include "prefs/valueconvert.h"

using namespace Qt::StringLiterals;

namespace {

const QString kEmailPassword = u"EmailPassword"_s;
const QString kEncryptedEmailPassword = u"EncryptedEmailPassword"_s;
const QString kEmailKey = u"EmailKey"_s;
constexpr int kPasswordKeyNumber = 2;

bool IsTrueFlag(const QString& text)
{
    return text == u"1";
}

} // namespace

// A document made elsewhere, or damaged, may give a setting a value that no window could have
// given: it counts as missing, and what the store held (the application's default, for a quiz
// being opened) stays.
template <typename Merge>
void QuizSettings::MergeSettingsInRange(Merge merge)
{
    QVariantMap before;
    for (const QString& key : SettingRanges::CheckedKeys()) {
        if (HasKey(key))
            before.insert(key, GetVariant(key, QVariant()));
    }
    merge();
    for (const QString& key : SettingRanges::CheckedKeys()) {
        if (!HasKey(key) || SettingRanges::InRange(key, GetVariant(key, QVariant())))
            continue;
        RemoveKey(key);
        if (const auto kept = before.constFind(key); kept != before.constEnd())
            Set(key, true, *kept);
    }
}

QuizSettings::QuizSettings()
    : Data(u"QuizSettings"_s)
{
}

QuizSettings::QuizSettings(const QString& savedForm)
    : QuizSettings()
{
    FromString(savedForm);
}

QuizSettings::QuizSettings(const QuizSettings& other)
    : QuizSettings()
{
    Copy(&other);
}

void QuizSettings::HandleOpen(const QString& text)
{
    int position = 0;
    const QString region = XMLToolbox::GetXMLTagRegion(text, u"QuizSettings"_s, position, false);
    if (!region.isEmpty()) {
        FromString(region);
        return;
    }
    const QString tag = XMLToolbox::GetXMLTag(text, xmlTag_Options());
    if (tag.isEmpty())
        return;
    MergeSettingsInRange([this, &tag] { SetFromOptionsTag(tag); });
}

void QuizSettings::SetFromOptionsTag(const QString& tag)
{
    auto attribute = [&tag](const QString& name, const QString& defaultValue = QString()) {
        return XMLToolbox::GetXMLTagParamStr(tag, name, defaultValue);
    };
    Set(u"IsSelfTest"_s, true, IsTrueFlag(attribute(u"IsSelfTest"_s)));
    Set(u"AskName"_s, true, IsTrueFlag(attribute(u"AskName"_s)));
    Set(u"ReportingStyle"_s, true, TextNumber::Val(attribute(u"ReportingStyle"_s)));
    Set(u"EmailTo"_s, true, attribute(u"EmailTo"_s));

    // The older form kept the password enciphered in the tag, of any length.
    const QString enciphered = attribute(kEmailPassword);
    if (enciphered.isEmpty()) {
        Set(kEmailPassword, true, QString(u""_s));
    } else {
        SetPasswordFromEnciphered(enciphered);
    }

    Set(u"DefaultTextFont"_s, true, XMLToolbox::XMLDecode(attribute(u"DefaultTextFont"_s, u"System"_s)));
    Set(u"DefaultTextSize"_s, true, FontSize::Bounded(TextNumber::Val(attribute(u"DefaultTextSize"_s, u"13"_s))));
    Set(u"IgnoreCapitalization"_s, true, IsTrueFlag(attribute(u"IgnoreCapitalization"_s)));
    Set(u"IgnoreSpacing"_s, true, IsTrueFlag(attribute(u"IgnoreSpacing"_s)));
    Set(u"IgnorePunctuation"_s, true, IsTrueFlag(attribute(u"IgnorePunctuation"_s)));
}

void QuizSettings::HandleSave(UberWriteable& writer)
{
    // Only the web quiz data file is written through an enciphering stream. A document is XML:
    // values read from an older save may hold characters that XML cannot hold.
    const auto* stream = dynamic_cast<const UberTextOutputStream*>(&writer);
    writer.WriteLine(XMLToolbox::WithoutNonXMLCharacters(ToString(stream && stream->IsEncryptionOn())));
}

QString QuizSettings::ToString(bool forWebQuiz)
{
    const bool hadPassword = HasKey(kEmailPassword);
    const QVariant storedPassword = GetVariant(kEmailPassword, QVariant());
    const QString password = GetString(kEmailPassword, QString());
    RemoveKey(kEmailPassword);
    if (forWebQuiz)
        Set(kEmailKey, true, TEAKey(password).GetKeyDigitsAsFlashString());
    else  // also when there is none: the empty password is written enciphered too
        Set(kEncryptedEmailPassword, true,
            TEA::Encipher(password, TEAKey(kPasswordKeyNumber), CoreApp().mEncryptionKeyLength));

    const QString text = GetXML();

    RemoveKey(kEncryptedEmailPassword);
    RemoveKey(kEmailKey);
    if (hadPassword)
        Set(kEmailPassword, true, storedPassword);
    return text;
}

void QuizSettings::Copy(const QuizSettings* other)
{
    FromString(other ? other->GetXML() : QString());
}

// Whatever its length: a password this program saved must come back.
void QuizSettings::SetPasswordFromEnciphered(const QString& enciphered)
{
    bool isEnciphered = false, markerFound = false, checksumRight = false;
    const QString password = TEA::Decipher(enciphered, TEAKey(kPasswordKeyNumber), isEnciphered,
                                           markerFound, checksumRight);
    if (isEnciphered && markerFound && checksumRight)
        Set(kEmailPassword, true, password);
    else
        DropPassword();
}

void QuizSettings::FromString(const QString& text)
{
    MergeSettingsInRange([this, &text] { SetXML(text); });
    const QString enciphered = GetString(kEncryptedEmailPassword, QString());
    RemoveKey(kEncryptedEmailPassword);
    RemoveKey(kEmailKey);
    if (enciphered.isEmpty())
        return;
    SetPasswordFromEnciphered(enciphered);
}

StyleRun QuizSettings::GetDefaultStyleRun() const
{
    StyleRun run;
    run.mSize = float(FontSize::Bounded(GetInteger(u"DefaultTextSize"_s, 0)));
    run.mFont = GetString(u"DefaultTextFont"_s, QString());
    return run;
}

QString QuizSettings::xmlTag_Options()
{
    return u"Options"_s;
}

void QuizSettings::DropPassword()
{
    Set(kEmailPassword, true, QString(u""_s));
    DialogService::Message message;
    message.title = AppInfo::ProductName();
    message.message = u"Veltrane couldn't retrieve your email encryption password.  It needs to be reset."_s;
    message.icon = DialogService::Icon::Caution;
    Dialogs().ShowMessage(message);
}
