#include "spelling/dictionaryspellphon.h"

#include "platform/languagescripts.h"
#include "spelling/dictionarycore.h"
#include "spelling/phoneticdictsource.h"

#include <QByteArray>
#include <QHash>
#include <QStringView>

#include <algorithm>
#include <array>

namespace DictionarySpellPhon {

bool sPhonDictionaryLoaded = false;
QList<SpellingSuggestion> mSuggestions;

namespace {

// Keys and word lists are views into mPhoneticWordsString, which lives as long as they do.
QString mPhoneticWordsString;
QList<QStringView> mPhoneticWordArray;
QHash<QStringView, QStringView> mPhoneticDictionary;
std::array<char, DictionaryCore::kMaxDistanceBytes> s1;
std::array<char, DictionaryCore::kMaxDistanceBytes> s2;
QList<QStringView> mIntermediateSuggestions;
QList<QStringView> mIntermediateSuggestions2;

constexpr QChar kLineEnd = u'\r';
constexpr QChar kKeyEnd = u'/';
constexpr QChar kWordSeparator = u' ';

// Appends the words of a list cut at single spaces; an empty list holds no words.
void AppendWords(QStringView list, QList<QStringView>& words)
{
    if (list.isEmpty())
        return;
    qsizetype start = 0;
    for (;;) {
        const qsizetype space = list.indexOf(kWordSeparator, start);
        if (space < 0) {
            words.append(list.mid(start));
            return;
        }
        words.append(list.mid(start, space - start));
        start = space + 1;
    }
}

// Copies at most 28 bytes of the text into the buffer and answers how many.
int FillBuffer(std::array<char, DictionaryCore::kMaxDistanceBytes>& buffer, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    const int length = int(std::min<qsizetype>(bytes.size(), buffer.size()));
    std::copy_n(bytes.constData(), length, buffer.begin());
    return length;
}

bool ListHoldsWord(const QList<QStringView>& words, QStringView word)
{
    return std::any_of(words.cbegin(), words.cend(), [word](QStringView entry) {
        return entry.compare(word, Qt::CaseInsensitive) == 0;
    });
}

// Keeps at most ten suggestions and ends the list at the first rise of more than 1.0
// between neighbours; a rise from a score of exactly 0 never ends it.
void CutSuggestions()
{
    // Scores are whole tenths; the margin keeps a rise of exactly 1.0 from counting as more.
    constexpr double kMargin = 1e-9;
    const qsizetype last = std::min<qsizetype>(9, mSuggestions.size() - 1);
    double previous = 0;
    qsizetype kept = 0;
    for (; kept <= last; ++kept) {
        const double score = mSuggestions.at(kept).score;
        if (previous != 0 && score > previous + 1.0 + kMargin)
            break;
        previous = score;
    }
    mSuggestions.erase(mSuggestions.begin() + kept, mSuggestions.end());
}

} // namespace

void LoadPhonDictionary()
{
    // Every view into the old text goes before the text is replaced.
    mPhoneticDictionary.clear();
    mPhoneticWordArray.clear();
    mIntermediateSuggestions.clear();
    mIntermediateSuggestions2.clear();
    mPhoneticWordsString = PhoneticDict();

    const QStringView text(mPhoneticWordsString);
    qsizetype lineStart = 0;
    for (;;) {
        const qsizetype lineEnd = text.indexOf(kLineEnd, lineStart);
        mPhoneticWordArray.append(
            text.mid(lineStart, (lineEnd < 0 ? text.size() : lineEnd) - lineStart));
        if (lineEnd < 0)
            break;
        lineStart = lineEnd + 1;
    }

    for (QStringView line : std::as_const(mPhoneticWordArray)) {
        const qsizetype keyEnd = line.indexOf(kKeyEnd);
        if (keyEnd < 0) {
            mPhoneticDictionary.insert(line, QStringView());
            continue;
        }
        const qsizetype listEnd = line.indexOf(kKeyEnd, keyEnd + 1);
        const QStringView words = listEnd < 0 ? line.mid(keyEnd + 1)
                                              : line.mid(keyEnd + 1, listEnd - keyEnd - 1);
        mPhoneticDictionary.insert(line.left(keyEnd), words);
    }
    sPhonDictionaryLoaded = true;
}

void AddSuggestion(const QString& text, double score)
{
    const qsizetype last = mSuggestions.size() - 1;
    qsizetype at = 0;
    for (; at <= last; ++at) {
        const SpellingSuggestion& entry = mSuggestions.at(at);
        if (entry.word.compare(text, Qt::CaseInsensitive) == 0)
            return;
        if (score < entry.score)
            break;
    }
    mSuggestions.insert(at, SpellingSuggestion(text, score));
}

bool SuggestSpelling(const QString& passedWord)
{
    using namespace DictionaryCore;

    if (IsWordInUserWordList(passedWord))
        return false;
    // The dictionary is an English word list.
    static const QList<QChar::Script> dictionaryScripts = LanguageScripts::Of(QStringLiteral("en"));
    if (!LanguageScripts::HoldsLetterOf(passedWord, dictionaryScripts))
        return false;
    const int caseKind = AnalyzeCase(passedWord);
    QString word = StripPossesives(passedWord);
    if (!sPhonDictionaryLoaded)
        LoadPhonDictionary();
    mIntermediateSuggestions.clear();
    word = word.toLower();

    QString primary;
    QString secondary;
    Metaphone(word, primary, secondary);

    const auto primaryEntry = mPhoneticDictionary.constFind(primary);
    if (primaryEntry != mPhoneticDictionary.cend()) {
        AppendWords(primaryEntry.value(), mIntermediateSuggestions);
        if (ListHoldsWord(mIntermediateSuggestions, word))
            return false;
    }

    mSuggestions.clear();
    mIntermediateSuggestions2.clear();
    const int wordLength = FillBuffer(s1, word);
    const double cutoff = wordLength / 3 + 1;

    if (secondary != primary) {
        const auto secondaryEntry = mPhoneticDictionary.constFind(secondary);
        if (secondaryEntry != mPhoneticDictionary.cend()) {
            AppendWords(secondaryEntry.value(), mIntermediateSuggestions2);
            mIntermediateSuggestions.append(mIntermediateSuggestions2);
        }
    }

    for (QStringView candidate : std::as_const(mIntermediateSuggestions)) {
        // An empty word (from stray spaces in the file) would offer to erase the word.
        if (candidate.isEmpty())
            continue;
        const int candidateLength = FillBuffer(s2, candidate);
        const double score = HighResEditDistance(s1.data(), wordLength, s2.data(),
                                                 candidateLength, cutoff);
        AddSuggestion(ChangeCase(candidate.toString(), caseKind), score);
    }
    CutSuggestions();
    return true;
}

} // namespace DictionarySpellPhon
