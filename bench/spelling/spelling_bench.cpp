// Suggestions of the built-in engine against Enchant's on 1,000 misspellings made from
// dictionary words by one random edit each (seeded), and the cost of loading the dictionary.

#include "spelling/dictionaryspellphon.h"
#include "spelling/phoneticdictfile.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <enchant.h>

#include <malloc.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

struct Misspelling
{
    std::string original;
    std::string misspelled;
};

constexpr int kMisspellings = 1000;
constexpr unsigned kSeed = 20261214;

const QString kDictionaryPath = QStringLiteral(VELTRANE_PHONETIC_DICT_PATH);

std::vector<Misspelling> gMisspellings;

QStringList ReadWordList()
{
    QFile file(QStringLiteral(VELTRANE_WORD_LIST_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool IsPlainLowerWord(const QString& word)
{
    if (word.size() < 3)
        return false;
    for (QChar c : word) {
        if (c < u'a' || c > u'z')
            return false;
    }
    return true;
}

// One deletion, insertion, replacement or swap of neighbours at a random place.
std::string Misspell(const std::string& word, std::mt19937& random)
{
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string result = word;
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
        result.erase(std::uniform_int_distribution<size_t>(0, word.size() - 1)(random), 1);
        break;
    case 1:
        result.insert(std::uniform_int_distribution<size_t>(0, word.size())(random), 1,
                      char(letter(random)));
        break;
    case 2:
        result[std::uniform_int_distribution<size_t>(0, word.size() - 1)(random)]
            = char(letter(random));
        break;
    default: {
        const size_t at = std::uniform_int_distribution<size_t>(0, word.size() - 2)(random);
        std::swap(result[at], result[at + 1]);
        break;
    }
    }
    return result;
}

std::vector<Misspelling> MakeMisspellings(const QStringList& wordList)
{
    QSet<QString> known;
    QStringList pool;
    for (const QString& word : wordList) {
        known.insert(word.toLower());
        if (IsPlainLowerWord(word))
            pool.append(word);
    }
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<qsizetype> pick(0, pool.size() - 1);
    std::vector<Misspelling> result;
    while (result.size() < size_t(kMisspellings)) {
        const std::string original = pool.at(pick(random)).toStdString();
        const std::string misspelled = Misspell(original, random);
        if (!known.contains(QString::fromStdString(misspelled)))
            result.push_back({original, misspelled});
    }
    return result;
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void BM_OurSuggestSpelling(benchmark::State& state)
{
    PhoneticDictFile file(kDictionaryPath);
    SetPhoneticDictSource(&file);
    DictionarySpellPhon::LoadPhonDictionary();

    int found = 0;
    int flagged = 0;
    for (const Misspelling& m : gMisspellings) {
        if (!DictionarySpellPhon::SuggestSpelling(QString::fromStdString(m.misspelled)))
            continue;
        ++flagged;
        const QString original = QString::fromStdString(m.original);
        for (const SpellingSuggestion& s : std::as_const(DictionarySpellPhon::mSuggestions)) {
            if (s.word == original) {
                ++found;
                break;
            }
        }
    }

    for (auto _ : state) {
        for (const Misspelling& m : gMisspellings) {
            benchmark::DoNotOptimize(
                DictionarySpellPhon::SuggestSpelling(QString::fromStdString(m.misspelled)));
        }
    }
    state.counters["time_per_word"] = benchmark::Counter(
        double(gMisspellings.size()), benchmark::Counter::kIsIterationInvariantRate
                                          | benchmark::Counter::kInvert);
    state.counters["original_found_pct"] = 100.0 * found / double(gMisspellings.size());
    state.counters["flagged_pct"] = 100.0 * flagged / double(gMisspellings.size());
    SetPhoneticDictSource(nullptr);
}

void BM_EnchantSuggest(benchmark::State& state)
{
    EnchantBroker* broker = enchant_broker_init();
    EnchantDict* dict = broker ? enchant_broker_request_dict(broker, "en_US") : nullptr;
    if (!dict) {
        state.SkipWithError("Enchant has no en_US dictionary");
        if (broker)
            enchant_broker_free(broker);
        return;
    }

    // Enchant takes milliseconds a word: one timed pass also counts the hits.
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Misspelling& m : gMisspellings) {
            size_t count = 0;
            char** list = enchant_dict_suggest(dict, m.misspelled.c_str(),
                                               ssize_t(m.misspelled.size()), &count);
            for (size_t i = 0; i < count; ++i) {
                if (m.original == list[i]) {
                    ++found;
                    break;
                }
            }
            if (list)
                enchant_dict_free_string_list(dict, list);
        }
    }
    int flagged = 0;
    for (const Misspelling& m : gMisspellings) {
        if (enchant_dict_check(dict, m.misspelled.c_str(), ssize_t(m.misspelled.size())) != 0)
            ++flagged;
    }
    state.counters["time_per_word"] = benchmark::Counter(
        double(gMisspellings.size()), benchmark::Counter::kIsIterationInvariantRate
                                          | benchmark::Counter::kInvert);
    state.counters["original_found_pct"] = 100.0 * found / double(gMisspellings.size());
    state.counters["flagged_pct"] = 100.0 * flagged / double(gMisspellings.size());
    enchant_broker_free_dict(broker, dict);
    enchant_broker_free(broker);
}

// Reading the file and building the keyed dictionary, as at the first check of a run.
void BM_LoadPhonDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        PhoneticDictFile file(kDictionaryPath);
        SetPhoneticDictSource(&file);
        DictionarySpellPhon::LoadPhonDictionary();
        SetPhoneticDictSource(nullptr);
    }
}

} // namespace

BENCHMARK(BM_OurSuggestSpelling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnchantSuggest)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadPhonDictionary)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const QStringList wordList = ReadWordList();
    if (wordList.isEmpty()) {
        std::fprintf(stderr, "spelling_bench: cannot read the word list\n");
        return 1;
    }
    gMisspellings = MakeMisspellings(wordList);

    // The dictionary's memory: heap in use before and after the first load of the run.
    {
        const size_t before = HeapInUse();
        PhoneticDictFile file(kDictionaryPath);
        SetPhoneticDictSource(&file);
        DictionarySpellPhon::LoadPhonDictionary();
        const size_t after = HeapInUse();
        SetPhoneticDictSource(nullptr);
        std::printf("Dictionary loaded: %lld words of the list, %.1f MB of heap kept\n",
                    static_cast<long long>(wordList.size()), double(after - before) / 1e6);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
