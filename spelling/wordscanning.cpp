#include "spelling/dictionarycore.h"
#include "spelling/wordwalk.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace DictionaryCore {

QStringList mUserDictionary;
QStringList mIgnoreWordList;

namespace {

bool IsAsciiWordByte(char16_t c)
{
    return c == u'\'' || (c >= u'a' && c <= u'z');
}

// A character that ends a word wherever it stands: an ASCII delimiter or a space of any kind (the
// no-break and narrow no-break spaces of French typography too, which the Unicode word boundaries
// would keep inside a word).
bool CutsWords(QChar c)
{
    if (c.unicode() < 0x80)
        return !IsAsciiWordByte(c.toLower().unicode());
    return c.category() == QChar::Separator_Space;
}

// Whether a code point of the text passes the test.
template <typename Test>
bool Holds(QStringView text, Test test)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (test(c))
            return true;
    }
    return false;
}

bool HoldsNumber(QStringView text)
{
    return Holds(text, [](char32_t c) { return QChar::isNumber(c); });
}

bool HoldsLetterOrNumber(QStringView text)
{
    return Holds(text, [](char32_t c) { return QChar::isLetterOrNumber(c); });
}

// The pieces of a run of word characters holding characters outside ASCII that hold a letter or
// a number, 0-based in the run and in order: the run cut at the Unicode word boundaries.
QList<WordSpan> PiecesOf(QStringView run)
{
    QList<WordSpan> pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, run.data(), run.size());
    qsizetype from = 0;
    for (qsizetype to = finder.toNextBoundary(); to > 0; from = to, to = finder.toNextBoundary()) {
        if (HoldsLetterOrNumber(run.sliced(from, to - from)))
            pieces.append({from, to});
    }
    return pieces;
}

// Whether the character that ends before the 0-based index, or starts at it, is a number.
bool NumberEndsAt(QStringView text, qsizetype index)
{
    if (index <= 0)
        return false;
    const qsizetype from = index >= 2 && text[index - 1].isLowSurrogate() && text[index - 2].isHighSurrogate()
        ? index - 2 : index - 1;
    return HoldsNumber(text.sliced(from, index - from));
}

bool NumberStartsAt(QStringView text, qsizetype index)
{
    if (index >= text.size())
        return false;
    const qsizetype length = text[index].isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    return HoldsNumber(text.sliced(index, length));
}

// The letters a checker judges in the word from the 0-based index on: apostrophes are skipped
// there, and the letters end before an apostrophe that no letter follows ("'quoted'", "a''b").
WordSpan LettersAt(QStringView text, const WordSpan& word, qsizetype index)
{
    while (index < word.end && text[index] == u'\'')
        ++index;
    qsizetype end = index;
    while (end < word.end && (text[end] != u'\'' || (end + 1 < word.end && text[end + 1] != u'\'')))
        ++end;
    return {index, end};
}

// The first word of the text that ends after the 0-based index.
std::optional<WordSpan> WordEndingAfter(QStringView text, qsizetype index)
{
    WordWalk walk(text, index);
    for (std::optional<WordSpan> word = walk.Next(); word; word = walk.Next()) {
        if (word->end > index)
            return word;
    }
    return std::nullopt;
}

// The first character of the word as one code point, 0 for an empty word.
char32_t CodePointAt(const QString& word, qsizetype index)
{
    if (index >= word.size())
        return 0;
    const QChar c = word.at(index);
    if (c.isHighSurrogate() && index + 1 < word.size() && word.at(index + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, word.at(index + 1));
    return c.unicode();
}

// Word equality in the user word lists: letter case ignored.
bool SameWord(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool EqualsItsCapital(char32_t c)
{
    const QString single = QString::fromUcs4(&c, 1);
    return single.toUpper() == single;
}

} // namespace

WordWalk::WordWalk(QStringView text, qsizetype index)
    : mText(text)
    , mIndex(index)
    , mRunStart(std::clamp<qsizetype>(index, 0, text.size()))
{
    while (mRunStart > 0 && mRunStart < text.size() && !CutsWords(text[mRunStart]) && !CutsWords(text[mRunStart - 1]))
        --mRunStart;
    mRunEnd = mRunStart;
}

std::optional<WordSpan> WordWalk::Next()
{
    for (;;) {
        if (mPiece < mPieces.size()) {
            const WordSpan& piece = mPieces[mPiece++];
            return WordSpan{mRunStart + piece.start, mRunStart + piece.end};
        }
        qsizetype start = mRunEnd;
        while (start < mText.size() && CutsWords(mText[start]))
            ++start;
        if (start >= mText.size())
            return std::nullopt;
        qsizetype end = start;
        bool ascii = true;
        for (; end < mText.size() && !CutsWords(mText[end]); ++end)
            ascii = ascii && mText[end].unicode() < 0x80;
        mRunStart = start;
        mRunEnd = end;
        if (ascii) {
            mPieces.clear();
            mPiece = 0;
            return WordSpan{start, end};
        }
        mPieces = PiecesOf(mText.sliced(start, end - start));
        // Pieces that end before the walk's start are passed over at once.
        mPiece = std::partition_point(mPieces.cbegin(), mPieces.cend(),
                                      [this](const WordSpan& piece) { return mRunStart + piece.end <= mIndex; })
            - mPieces.cbegin();
    }
}

QString WordScanner::GetNextWord(const QString& text, int& pos)
{
    const int n = int(text.size());
    if (pos > n)
        return QString();
    if (!mWalk || pos != mPos || !text.isSharedWith(mText)) {
        mText = text;
        mWalk.emplace(mText, qsizetype(pos) - 1);
    }
    const std::optional<WordSpan> word = mWalk->Next();
    pos = word ? int(word->end) + 1 : n + 1;
    mPos = pos;
    return word ? text.sliced(word->start, word->end - word->start) : QString();
}

bool IsCharDelimiter(QStringView character)
{
    return character.isEmpty() || CutsWords(character.front());
}

void BacktrackToWordStart(const QString& text, int& pos)
{
    if (pos > text.size())
        return;
    pos = std::max(pos, 0);
    const std::optional<WordSpan> word = WordEndingAfter(text, pos - 1);
    if (word && word->start < pos)
        pos = int(word->start);
}

QString GetNextWord(const QString& text, int& pos)
{
    return WordScanner().GetNextWord(text, pos);
}

void ForEachMisspelling(QStringView text, qsizetype start, const WordJudge& isCorrect,
                        const std::function<bool(WordRange)>& found)
{
    WordWalk walk(text, start);
    for (std::optional<WordSpan> word = walk.Next(); word; word = walk.Next()) {
        // Letters joined to a number belong to a word holding it ("4th", "x2"), which is not judged.
        if (NumberEndsAt(text, word->start) || NumberStartsAt(text, word->end))
            continue;
        for (qsizetype i = word->start; i < word->end;) {
            const WordSpan letters = LettersAt(text, *word, i);
            i = letters.end;
            const QStringView judged = text.sliced(letters.start, letters.end - letters.start);
            if (judged.isEmpty() || letters.start < start || HoldsNumber(judged) || isCorrect(judged)
                || IsWordInUserWordList(judged.toString()))
                continue;
            if (!found({letters.start, letters.end - letters.start}))
                return;
        }
    }
}

std::optional<WordRange> FindNextMisspelling(QStringView text, qsizetype start, const WordJudge& isCorrect)
{
    std::optional<WordRange> first;
    ForEachMisspelling(text, start, isCorrect, [&first](WordRange word) {
        first = word;
        return false;
    });
    return first;
}

QString StripPossesives(const QString& word)
{
    if (word.contains(u"'s", Qt::CaseInsensitive))
        return word.chopped(2);
    return word;
}

int AnalyzeCase(const QString& word)
{
    int kind = kCaseAsWritten;
    const char32_t first = CodePointAt(word, 0);
    if (first == 0)
        return kind;
    if (EqualsItsCapital(first)) {
        kind = kCaseCapitalised;
        const char32_t second = CodePointAt(word, first > 0xFFFF ? 2 : 1);
        if (second != 0 && EqualsItsCapital(second))
            kind = kCaseAllCapitals;
    }
    return kind;
}

QString ChangeCase(const QString& word, int caseKind)
{
    switch (caseKind) {
    case kCaseAllCapitals:
        return word.toUpper();
    case kCaseCapitalised: {
        const char32_t first = CodePointAt(word, 0);
        if (first == 0)
            return word;
        const char32_t title = QChar::toTitleCase(first);
        const qsizetype firstUnits = first > 0xFFFF ? 2 : 1;
        return QString::fromUcs4(&title, 1) + word.mid(firstUnits);
    }
    default:
        return word;
    }
}

bool FindWord(const QStringList& list, const QString& word)
{
    return std::any_of(list.cbegin(), list.cend(), [&word](const QString& entry) { return SameWord(entry, word); });
}

bool IsWordIgnored(const QString& word)
{
    return FindWord(mIgnoreWordList, word);
}

bool IsWordInUserWordList(const QString& word)
{
    return IsWordIgnored(word) || FindWord(mUserDictionary, word);
}

void LearnWord(const QString& word)
{
    mUserDictionary.append(word);
    emit UserWordLists().Changed();
}

void IgnoreWord(const QString& word)
{
    mIgnoreWordList.append(word);
    emit UserWordLists().Changed();
}

bool ForgetWord(const QString& word)
{
    const auto found = std::find_if(mUserDictionary.begin(), mUserDictionary.end(),
                                    [&word](const QString& entry) { return SameWord(entry, word); });
    if (found == mUserDictionary.end())
        return false;
    mUserDictionary.erase(found);
    emit UserWordLists().Changed();
    return true;
}

UserWordListsNotifier& UserWordLists()
{
    static UserWordListsNotifier notifier;
    return notifier;
}

} // namespace DictionaryCore
