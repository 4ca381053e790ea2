#include "platform/systemspellchecker.h"

#include <QLocale>
#include <QRegularExpression>

#include <enchant.h>

using namespace Qt::StringLiterals;

namespace {

QString LanguageOrLocale(str_enchant_broker* broker, const QString& language)
{
    if (!language.isEmpty())
        return language;
    const QString locale = QLocale::system().name();
    if (broker && enchant_broker_dict_exists(broker, locale.toUtf8().constData()))
        return locale;
    return u"en_US"_s;
}

} // namespace

SystemSpellChecker::SystemSpellChecker(const QString& language)
    : mBroker(enchant_broker_init())
{
    mLanguage = LanguageOrLocale(mBroker, language);
    RequestDictionary();
}

SystemSpellChecker::~SystemSpellChecker()
{
    if (mDict)
        enchant_broker_free_dict(mBroker, mDict);
    if (mBroker)
        enchant_broker_free(mBroker);
}

SystemSpellChecker& SystemSpellChecker::Shared()
{
    static SystemSpellChecker checker{QString()};
    return checker;
}

void SystemSpellChecker::RequestDictionary()
{
    if (mDict)
        enchant_broker_free_dict(mBroker, mDict);
    mDict = nullptr;
    const QByteArray tag = mLanguage.toUtf8();
    if (mBroker && enchant_broker_dict_exists(mBroker, tag.constData()))
        mDict = enchant_broker_request_dict(mBroker, tag.constData());
}

bool SystemSpellChecker::IsWordCorrect(const QString& word) const
{
    if (!mDict || word.isEmpty())
        return true;
    // Enchant takes UTF-8; 0 means the word is known.
    const QByteArray utf8 = word.toUtf8();
    return enchant_dict_check(mDict, utf8.constData(), utf8.size()) == 0;
}

std::optional<SystemSpellChecker::Range> SystemSpellChecker::FindNextMisspelling(const QString& text,
                                                                               qsizetype start) const
{
    static const QRegularExpression word(u"\\p{L}+(?:['\u2019]\\p{L}+)*"_s);
    for (auto it = word.globalMatch(text, start); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!IsWordCorrect(match.captured()))
            return Range{match.capturedStart(), match.capturedLength()};
    }
    return std::nullopt;
}

QStringList SystemSpellChecker::Suggestions(const QString& word) const
{
    QStringList guesses;
    if (!mDict || word.isEmpty())
        return guesses;
    const QByteArray utf8 = word.toUtf8();
    size_t count = 0;
    char** list = enchant_dict_suggest(mDict, utf8.constData(), utf8.size(), &count);
    for (size_t i = 0; i < count; ++i)
        guesses.append(QString::fromUtf8(list[i]));
    if (list)
        enchant_dict_free_string_list(mDict, list);
    return guesses;
}

void SystemSpellChecker::SetLanguage(const QString& language)
{
    const QString tag = LanguageOrLocale(mBroker, language);
    if (tag == mLanguage)
        return;
    mLanguage = tag;
    RequestDictionary();
    emit LanguageChanged();
}

QStringList SystemSpellChecker::Languages() const
{
    QStringList tags;
    if (!mBroker)
        return tags;
    enchant_broker_list_dicts(
        mBroker,
        [](const char* tag, const char*, const char*, const char*, void* data) {
            static_cast<QStringList*>(data)->append(QString::fromUtf8(tag));
        },
        &tags);
    tags.sort();
    tags.removeDuplicates();
    return tags;
}
