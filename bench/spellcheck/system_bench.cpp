// The system engine's whole check of a quiz without misspellings (1,000 and 10,000 mixed
// questions of 30 words) against enchant_dict_check on the same words in a plain loop.

#include "bench/spellcheck/spellcheckbench.h"

#include "platform/systemspellchecker.h"
#include "spellcheck/cocoaspellingthread.h"

#include <QByteArray>

#include <enchant.h>

int main(int argc, char** argv)
{
    // What an engineer would write instead: Enchant's own judgement of each word, from its text.
    EnchantBroker* broker = enchant_broker_init();
    EnchantDict* dict = enchant_broker_request_dict(broker, "en_US");
    const auto isCorrect = [dict](const QString& word) {
        const QByteArray utf8 = word.toUtf8();
        return enchant_dict_check(dict, utf8.constData(), utf8.size()) == 0;
    };
    const int result = SpellcheckBench::RunEngineBenchmarks(
        argc, argv,
        {"System engine (Enchant)", isCorrect,
         [](MainWindow& window) -> SpellingThread* { return new CocoaSpellingThread(window); },
         [] { SystemSpellChecker::Shared().SetLanguage(QStringLiteral("en_US")); }});
    enchant_broker_free_dict(broker, dict);
    enchant_broker_free(broker);
    return result;
}
