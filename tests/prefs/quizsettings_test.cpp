#include "markup/stylerun.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "markup/ubermemoryblock.h"
#include "markup/ubertextoutputstream.h"
#include "prefs/datalistener.h"
#include "prefs/quizsettings.h"
#include "tests/support/fakeapp.h"
#include "tests/support/scripteddialogservice.h"

#include <QBuffer>

#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kLostPassword = u"Veltrane couldn't retrieve your email encryption password.  It needs to be reset."_s;

class OpenSettings : public QuizSettings
{
public:
    using QuizSettings::QuizSettings;
    using QuizSettings::GetXML;
};

class CountingListener : public DataListener
{
public:
    void DataChanged(Data*, const QString&, const QVariant&, const QVariant&) override { ++mCalls; }
    void AllListenersNotifiedOfChange() override { ++mCalls; }
    int mCalls = 0;
};

class QuizSettingsTest : public ::testing::Test
{
protected:
    void Fill(QuizSettings& settings, const QString& password)
    {
        settings.Set(u"AskName"_s, true, true);
        settings.Set(u"ScoringMultipleChoice"_s, true, 2);
        settings.Set(u"DefaultTextSize"_s, true, u"13"_s);
        settings.Set(u"EmailTo"_s, true, u"teacher@example.org <Room 5>"_s);
        settings.Set(u"EmailPassword"_s, true, password);
    }

    QString Enciphered(const QString& password) const
    {
        return TEA::Encipher(password, TEAKey(2), 2);
    }

    ScopedFakeApp mApp;
    ScriptedDialogService mDialogs;
};

} // namespace

TEST_F(QuizSettingsTest, SavedFormEnciphersThePasswordAndRestoresTheStoreExactly)
{
    OpenSettings settings(QString{});
    Fill(settings, u"s3cret & <more>"_s);
    const QString before = settings.GetXML();
    CountingListener listener;
    settings.AddDataListener(&listener);

    const QString saved = settings.ToString(false);
    EXPECT_TRUE(saved.startsWith(u"<QuizSettings>\n"_s));
    EXPECT_TRUE(saved.endsWith(u"</QuizSettings>"_s));
    EXPECT_TRUE(saved.contains(u"<Key>EncryptedEmailPassword</Key>\n<Value>58324257"_s));
    EXPECT_FALSE(saved.contains(u"<Key>EmailPassword</Key>"_s));
    EXPECT_FALSE(saved.contains(u"s3cret"_s));
    EXPECT_EQ(settings.GetXML(), before);

    OpenSettings back(saved);
    back.AddDataListener(&listener);
    back.FromString(saved);
    EXPECT_EQ(back.GetXML(), before);
    EXPECT_EQ(listener.mCalls, 0);
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(QuizSettingsTest, WebQuizFormCarriesOnlyTheKeyDigits)
{
    OpenSettings settings(QString{});
    Fill(settings, u"pw"_s);
    const QString before = settings.GetXML();
    const QString web = settings.ToString(true);
    EXPECT_TRUE(web.contains(u"<Key>EmailKey</Key>\n<Value>"_s + TEAKey(u"pw"_s).GetKeyDigitsAsFlashString()
                             + u"</Value>"_s));
    EXPECT_FALSE(web.contains(u"EmailPassword"_s));
    EXPECT_EQ(settings.GetXML(), before);
}

TEST_F(QuizSettingsTest, PasswordOfAnyLengthThatWeSavedComesBack)
{
    for (const QString& password : {QString(u""_s), QString(25, u'p'), QString(26, u'p'), QString(200, u'é')}) {
        OpenSettings settings(QString{});
        settings.Set(u"EmailPassword"_s, true, password);
        OpenSettings back(settings.ToString(false));
        EXPECT_TRUE(back.HasKey(u"EmailPassword"_s));
        EXPECT_EQ(back.GetString(u"EmailPassword"_s, u"absent"_s), password);
    }
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(QuizSettingsTest, SettingsWithoutPasswordAreSavedWithTheEmptyPasswordEnciphered)
{
    OpenSettings settings(QString{});
    settings.Set(u"AskName"_s, true, false);
    const QString before = settings.GetXML();
    const QString saved = settings.ToString(false);
    EXPECT_TRUE(saved.contains(u"<Key>EncryptedEmailPassword</Key>\n<Value>"_s + Enciphered(QString()) + u"</Value>"_s));
    EXPECT_FALSE(saved.contains(u"<Key>EmailPassword</Key>"_s));
    EXPECT_EQ(settings.GetXML(), before);

    OpenSettings back(saved);
    EXPECT_TRUE(back.HasKey(u"EmailPassword"_s));
    EXPECT_EQ(back.GetString(u"EmailPassword"_s, u"absent"_s), QString());
    EXPECT_FALSE(back.HasKey(u"EncryptedEmailPassword"_s));
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(QuizSettingsTest, UnrecoverablePasswordIsEmptiedAndToldOnce)
{
    const QString damaged = Enciphered(u"pw"_s).chopped(4) + u"0000"_s;
    for (const QString& stored : {QString(u"not enciphered"_s), damaged, TEA::Encipher(u"pw"_s, TEAKey(1), 2)}) {
        mDialogs.mShownMessages.clear();
        OpenSettings settings(QString{});
        settings.Set(u"EmailPassword"_s, true, u"before"_s);
        settings.FromString(u"<QuizSettings>\n<Pref type=\"String\">\n<Key>EncryptedEmailPassword</Key>\n<Value>"_s
                            + stored + u"</Value>\n</Pref>\n</QuizSettings>"_s);
        EXPECT_EQ(settings.GetString(u"EmailPassword"_s, u"absent"_s), QString());
        EXPECT_FALSE(settings.HasKey(u"EncryptedEmailPassword"_s));
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_EQ(mDialogs.mShownMessages[0].message, kLostPassword);
    }
}

TEST_F(QuizSettingsTest, CopyTakesEveryKeyAndKeepsKeysTheOtherLacks)
{
    OpenSettings original(QString{});
    Fill(original, u"plain"_s);
    OpenSettings copy(original);
    EXPECT_EQ(copy.GetXML(), original.GetXML());

    copy.Set(u"OnlyHere"_s, true, 1);
    copy.Copy(&original);
    copy.Copy(nullptr);
    EXPECT_TRUE(copy.HasKey(u"OnlyHere"_s));
    EXPECT_EQ(copy.GetString(u"EmailPassword"_s, QString()), u"plain"_s);
}

TEST_F(QuizSettingsTest, HandleSaveWritesTheSavedFormAndALineEnd)
{
    OpenSettings settings(QString{});
    Fill(settings, u"pw"_s);
    UberMemoryBlock block(TextEncoding::UTF8);
    settings.HandleSave(block);
    const QString written = block.ToString();
    EXPECT_TRUE(written.endsWith(u"</QuizSettings>\n"_s));
    OpenSettings back(written);
    EXPECT_EQ(back.GetXML(), settings.GetXML());
}

TEST_F(QuizSettingsTest, HandleSaveGivesTheWebQuizFormOnlyToAnEncipheringStream)
{
    OpenSettings settings(QString{});
    Fill(settings, u"pw"_s);
    for (bool encipher : {false, true}) {
        SCOPED_TRACE(encipher);
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::WriteOnly);
        QBuffer* device = buffer.get();
        UberTextOutputStream stream(std::move(buffer), encipher);
        settings.HandleSave(stream);
        ASSERT_TRUE(stream.Close());
        const QString plain = encipher ? TEA::Decipher(QString::fromUtf8(device->data()), TEAKey(1))
                                       : QString::fromUtf8(device->data());
        EXPECT_EQ(plain.contains(u"<Key>EmailKey</Key>"_s), encipher);
        EXPECT_EQ(plain.contains(u"<Key>EncryptedEmailPassword</Key>"_s), !encipher);
    }
}

TEST_F(QuizSettingsTest, HandleOpenReadsTheFirstQuizSettingsElement)
{
    OpenSettings source(QString{});
    Fill(source, u"pw"_s);
    OpenSettings settings(QString{});
    settings.Set(u"Kept"_s, true, true);
    CountingListener listener;
    settings.AddDataListener(&listener);
    settings.HandleOpen(u"<QuizName>Q</QuizName>\n"_s + source.ToString(false)
                        + u"\n<QuizSettings>\n<Pref type=\"Boolean\">\n<Key>Second</Key>\n<Value>true</Value>\n</Pref>\n</QuizSettings>"_s
                        + u"<Options IsSelfTest=\"1\">"_s);
    EXPECT_EQ(settings.GetString(u"EmailPassword"_s, QString()), u"pw"_s);
    EXPECT_TRUE(settings.GetBool(u"Kept"_s, false));
    EXPECT_FALSE(settings.HasKey(u"Second"_s));
    EXPECT_FALSE(settings.HasKey(u"IsSelfTest"_s));
    EXPECT_EQ(listener.mCalls, 0);
}

TEST_F(QuizSettingsTest, HandleOpenReadsTheOlderOptionsTag)
{
    OpenSettings settings(QString{});
    settings.HandleOpen(u"<QuizSettings></QuizSettings><Options>"_s);  // an empty element counts as missing
    EXPECT_FALSE(settings.GetBool(u"IsSelfTest"_s, true));
    EXPECT_FALSE(settings.GetBool(u"IgnorePunctuation"_s, true));
    EXPECT_EQ(settings.GetVariant(u"ReportingStyle"_s, QVariant()), QVariant(0.0));
    EXPECT_EQ(settings.GetString(u"EmailTo"_s, u"absent"_s), QString());
    EXPECT_EQ(settings.GetString(u"EmailPassword"_s, u"absent"_s), QString());
    EXPECT_EQ(settings.GetString(u"DefaultTextFont"_s, QString()), u"System"_s);
    EXPECT_EQ(settings.GetVariant(u"DefaultTextSize"_s, QVariant()), QVariant(13.0));

    const QString longPassword(40, u'x');
    OpenSettings full(QString{});
    full.HandleOpen(u"<Options IsSelfTest=\"1\" AskName=\"0\" ReportingStyle=\"1\" EmailTo=\"a&amp;b\" EmailPassword=\""_s
                    + Enciphered(longPassword) + u"\" DefaultTextFont=\"Times &amp; Co\" DefaultTextSize=12.5 IgnoreSpacing=\"1\">"_s);
    EXPECT_TRUE(full.GetBool(u"IsSelfTest"_s, false));
    EXPECT_FALSE(full.GetBool(u"AskName"_s, true));
    EXPECT_EQ(full.GetInteger(u"ReportingStyle"_s, 0), 1);
    EXPECT_EQ(full.GetString(u"EmailTo"_s, QString()), u"a&amp;b"_s);
    EXPECT_EQ(full.GetString(u"EmailPassword"_s, QString()), longPassword);
    EXPECT_EQ(full.GetString(u"DefaultTextFont"_s, QString()), u"Times & Co"_s);
    EXPECT_FALSE(full.HasKey(u"DefaultTextSize"_s));  // no window gives a size of 12.5
    EXPECT_TRUE(full.GetBool(u"IgnoreSpacing"_s, false));
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());

    OpenSettings bad(QString{});
    bad.HandleOpen(u"<Options EmailPassword=\"garbage\" IgnoreCapitalization=\"1\">"_s);
    EXPECT_EQ(bad.GetString(u"EmailPassword"_s, u"absent"_s), QString());
    EXPECT_TRUE(bad.GetBool(u"IgnoreCapitalization"_s, false));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_EQ(mDialogs.mShownMessages[0].message, kLostPassword);
}

TEST_F(QuizSettingsTest, DocumentWithNeitherElementChangesNothing)
{
    OpenSettings settings(QString{});
    settings.Set(u"AskName"_s, true, true);
    const QString before = settings.GetXML();
    settings.HandleOpen(u"<VeltraneDoc><QuizName>x</QuizName></VeltraneDoc>"_s);
    EXPECT_EQ(settings.GetXML(), before);
}

TEST_F(QuizSettingsTest, DefaultStyleRunTakesFontAndSizeWithoutFallback)
{
    OpenSettings settings(QString{});
    StyleRun run = settings.GetDefaultStyleRun();
    EXPECT_EQ(run.mSize, 0.0f);
    EXPECT_EQ(run.mFont, QString());
    settings.Set(u"DefaultTextSize"_s, true, u"13"_s);
    settings.Set(u"DefaultTextFont"_s, true, u"Verdana"_s);
    run = settings.GetDefaultStyleRun();
    EXPECT_EQ(run.mSize, 13.0f);
    EXPECT_EQ(run.mFont, u"Verdana"_s);
    EXPECT_TRUE(run.mText.isEmpty());
}

TEST_F(QuizSettingsTest, DefaultTextSizeFromADocumentIsBoundedToTheLayoutRange)
{
    // A size that no window could have given is not taken from the document: the store keeps its own.
    struct Case { const char* name; QVariant stored; float size; };
    const Case cases[] = {
        {"text 1e19", u"1e19"_s, 13},
        {"text -1e19", u"-1e19"_s, 13},
        {"huge integer text", u"99999999999999999999"_s, 13},
        {"text nan", u"nan"_s, 13},
        {"double 1e19", 1e19, 13},
        {"double nan", std::numeric_limits<double>::quiet_NaN(), 13},
        {"double inf", std::numeric_limits<double>::infinity(), 13},
        {"double -inf", -std::numeric_limits<double>::infinity(), 13},
        {"largest integer", std::numeric_limits<int>::max(), 13},
        {"inside", 36, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSettings settings(QString{});
        settings.Set(u"DefaultTextSize"_s, true, c.stored);
        OpenSettings opened(QString{});
        opened.Set(u"DefaultTextSize"_s, true, u"13"_s);
        opened.HandleOpen(settings.ToString(false));
        EXPECT_EQ(opened.GetDefaultStyleRun().mSize, c.size);
    }

    // The older form's sizes are bounded as they are read.
    struct Attribute { const char* value; QVariant stored; };
    for (const Attribute& a : {Attribute{"1e19", 500.0}, Attribute{"-1e19", {}}, Attribute{"1e39", 500.0},
                               Attribute{"12.5", {}}, Attribute{"12", 12.0}}) {
        SCOPED_TRACE(a.value);
        OpenSettings older(QString{});
        older.HandleOpen(u"<Options DefaultTextSize=\""_s + QLatin1String(a.value) + u"\">"_s);
        EXPECT_EQ(older.GetVariant(u"DefaultTextSize"_s, QVariant()), a.stored);
        EXPECT_EQ(older.GetDefaultStyleRun().mSize, float(a.stored.toInt()));
    }
}

// A document made elsewhere, or damaged, cannot give a setting a value that the windows could not
// have given: such a value is not taken, and the quiz keeps the default it was made with.
TEST_F(QuizSettingsTest, DocumentSettingsOutOfTheWindowsRangesAreNotTaken)
{
    const QString block = u"<Pref type=\"%1\">\n<Key>%2</Key>\n<Value>%3</Value>\n</Pref>\n"_s;
    struct Case { const char* type; const char* key; QString value; QVariant kept; };
    const Case cases[] = {
        {"String", "TimeLimitInMinutes", u"\n30"_s, 45},
        {"String", "TimeLimitInMinutes", u"030"_s, 45},
        {"String", "DefaultTextSize", u"\u00A013"_s, u"14"_s},
        {"String", "ScoringShortAnswer", u"2.75"_s, 1},
        {"Double", "ScoringShortAnswer", u"1e308"_s, 1},
        {"Boolean", "AskName", u"nope"_s, false},
        {"Integer", "MM_MaxWidth", u"99999999999999999999"_s, -1},
        {"Integer", "keyIQuizAskCount", u"-1"_s, 10},
        {"Integer", "ReportingStyle", u"7"_s, 1},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        SCOPED_TRACE(key.toStdString() + " " + c.value.toStdString());
        OpenSettings quiz(QString{});
        quiz.Set(key, true, c.kept);
        quiz.Set(u"IsSelfTest"_s, true, false);
        quiz.HandleOpen(u"<QuizSettings>\n"_s + block.arg(QLatin1String(c.type), key, c.value)
                        + block.arg(u"Boolean"_s, u"IsSelfTest"_s, u"true"_s) + u"</QuizSettings>"_s);
        EXPECT_EQ(quiz.GetVariant(key, QVariant()), c.kept);
        EXPECT_TRUE(quiz.GetBool(u"IsSelfTest"_s, false));  // the rest of the document is read

        OpenSettings fresh(QString{});
        fresh.FromString(u"<QuizSettings>\n"_s + block.arg(QLatin1String(c.type), key, c.value) + u"</QuizSettings>"_s);
        EXPECT_FALSE(fresh.HasKey(key));
    }
    // Values the windows give are taken as they stand.
    OpenSettings quiz(QString{});
    quiz.FromString(u"<QuizSettings>\n"_s + block.arg(u"String"_s, u"ScoringShortAnswer"_s, u"2.5"_s)
                    + block.arg(u"String"_s, u"TimeLimitInMinutes"_s, u"90"_s)
                    + block.arg(u"Integer"_s, u"keyIQuizAskCount"_s, u"0"_s) + u"</QuizSettings>"_s);
    EXPECT_EQ(quiz.GetVariant(u"ScoringShortAnswer"_s, QVariant()), QVariant(u"2.5"_s));
    EXPECT_EQ(quiz.GetInteger(u"TimeLimitInMinutes"_s, 0), 90);
    EXPECT_EQ(quiz.GetVariant(u"keyIQuizAskCount"_s, QVariant()), QVariant(0));
}
