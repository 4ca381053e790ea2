// The built-in engine's whole check of a quiz without misspellings (1,000 and 10,000 mixed
// questions of 30 words) against SuggestSpelling on the same words in a plain loop.

#include "bench/spellcheck/spellcheckbench.h"

#include "spellcheck/builtinspellingthread.h"
#include "spelling/dictionaryspellphon.h"

int main(int argc, char** argv)
{
    return SpellcheckBench::RunEngineBenchmarks(
        argc, argv,
        {"Built-in engine", [](const QString& word) { return !DictionarySpellPhon::SuggestSpelling(word); },
         [](MainWindow& window) -> SpellingThread* { return new BuiltInSpellingThread(window); }, {}});
}
