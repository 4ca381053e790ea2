#include "platform/systemspellchecker.h"

#include <enchant.h>

SystemSpellChecker::SystemSpellChecker(const QString& language)
    : mBroker(enchant_broker_init())
{
    if (!mBroker)
        return;
    const QByteArray tag = language.toUtf8();
    if (enchant_broker_dict_exists(mBroker, tag.constData()))
        mDict = enchant_broker_request_dict(mBroker, tag.constData());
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
    static SystemSpellChecker checker;
    return checker;
}

bool SystemSpellChecker::IsWordCorrect(const QString& word) const
{
    if (!mDict || word.isEmpty())
        return true;
    // Enchant takes UTF-8; 0 means the word is known.
    const QByteArray utf8 = word.toUtf8();
    return enchant_dict_check(mDict, utf8.constData(), utf8.size()) == 0;
}
