#include "spelling/dictionarycore.h"

#include <QChar>

#include <algorithm>

namespace DictionaryCore {

QStringList mUserDictionary;
QStringList mIgnoreWordList;

namespace {

bool IsAsciiWordByte(char16_t c)
{
    return c == u'\'' || (c >= u'a' && c <= u'z');
}

// The character at the 1-based position; positions outside the text hold no character.
bool IsDelimiterAt(const QString& text, int position)
{
    if (position < 1 || position > text.size())
        return true;
    return IsCharDelimiter(QStringView(text).mid(position - 1, 1));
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

bool IsCharDelimiter(QStringView character)
{
    if (character.isEmpty())
        return true;
    const QChar c = character.front();
    if (c.isSurrogate())
        return false;
    const char16_t lower = c.toLower().unicode();
    // Outside ASCII, marks that end or part sentences and clauses ("?" "," ";" "." of Arabic,
    // "…", "¿", "。") cut words; letters, curly apostrophes and dashes are word characters.
    if (lower >= 0x80)
        return c.category() == QChar::Punctuation_Other;
    return !IsAsciiWordByte(lower);
}

void BacktrackToWordStart(const QString& text, int& pos)
{
    if (pos > text.size())
        return;
    pos = std::max(pos, 0);
    while (pos >= 1 && !IsDelimiterAt(text, pos))
        --pos;
}

QString GetNextWord(const QString& text, int& pos)
{
    const int n = int(text.size());
    BacktrackToWordStart(text, pos);
    int wordStart = 0;
    int p = pos;
    for (; p <= n; ++p) {
        if (IsDelimiterAt(text, p)) {
            if (wordStart > 0)
                break;
        } else if (wordStart == 0) {
            wordStart = p;
        }
    }
    if (wordStart == 0) {
        pos = std::max(pos, n + 1);
        return QString();
    }
    pos = p;
    return text.mid(wordStart - 1, p - wordStart);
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
