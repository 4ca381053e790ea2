#include "platform/systemspellchecker.h"

#include "platform/languagescripts.h"

#include <QDir>
#include <QLocale>
#include <QMutex>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <enchant-provider.h>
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

// Enchant's personal word list of the language and its list of words removed from the
// dictionary.
QStringList PersonalLists(const QString& language)
{
    char* folder = enchant_get_user_config_dir();
    if (!folder)
        return {};
    const QDir config(QString::fromLocal8Bit(folder));
    free(folder);
    return {config.filePath(language + u".dic"_s), config.filePath(language + u".exc"_s)};
}

// The shared checker loads its dictionary on another thread while other checkers may open
// theirs: Enchant's loading is kept to one thread at a time.
QMutex& EnchantLoading()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

SystemSpellChecker::SystemSpellChecker(const QString& language)
{
    Open(language);
}

SystemSpellChecker::SystemSpellChecker(const QString& language, InBackground)
    : mLanguage(language)
    , mLoadScheduled(true)
{
    // Once the event loop turns: the loading's own start-up (Enchant's providers) would
    // compete with the first window's.
    QTimer::singleShot(0, this, &SystemSpellChecker::StartLoading);
}

void SystemSpellChecker::StartLoading() const
{
    if (!mLoadScheduled)
        return;
    mLoadScheduled = false;
    auto* self = const_cast<SystemSpellChecker*>(this);
    mLoading = QtConcurrent::run([self, language = mLanguage] { self->Open(language); });
    // The continuation runs on this thread, once its event loop turns.
    mLoading.then(self, [self] { emit self->DictionaryLoaded(); });
}

void SystemSpellChecker::WaitForDictionary() const
{
    StartLoading();
    mLoading.waitForFinished();
}

void SystemSpellChecker::Open(const QString& language)
{
    const QMutexLocker lock(&EnchantLoading());
    mBroker = enchant_broker_init();
    mLanguage = LanguageOrLocale(mBroker, language);
    RequestDictionary();
}

SystemSpellChecker::~SystemSpellChecker()
{
    // A loading never started is not started now.
    mLoading.waitForFinished();
    if (mDict)
        enchant_broker_free_dict(mBroker, mDict);
    if (mBroker)
        enchant_broker_free(mBroker);
}

SystemSpellChecker& SystemSpellChecker::Shared()
{
    static SystemSpellChecker checker{QString(), InBackground{}};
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
    mVerdicts.Reset(mDict ? PersonalLists(mLanguage) : QStringList());
    mScripts = LanguageScripts::Of(mLanguage);
}

bool SystemSpellChecker::HasDictionary() const
{
    WaitForDictionary();
    return mDict != nullptr;
}

QString SystemSpellChecker::Language() const
{
    WaitForDictionary();
    return mLanguage;
}

bool SystemSpellChecker::IsWordCorrect(QStringView word) const
{
    WaitForDictionary();
    if (!mDict || word.isEmpty())
        return true;
    if (const std::optional<bool> known = mVerdicts.Find(word))
        return *known;
    // Enchant takes UTF-8; 0 means the word is known.
    const auto enchantKnows = [this, word] {
        const QByteArray utf8 = word.toUtf8();
        return enchant_dict_check(mDict, utf8.constData(), utf8.size()) == 0;
    };
    const bool correct = !LanguageScripts::HoldsLetterOf(word, mScripts) || enchantKnows();
    mVerdicts.Remember(word, correct);
    return correct;
}

QStringList SystemSpellChecker::Suggestions(const QString& word) const
{
    WaitForDictionary();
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
    WaitForDictionary();
    const QString tag = LanguageOrLocale(mBroker, language);
    if (tag == mLanguage)
        return;
    mLanguage = tag;
    RequestDictionary();
    emit LanguageChanged();
}

QStringList SystemSpellChecker::Languages() const
{
    WaitForDictionary();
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
