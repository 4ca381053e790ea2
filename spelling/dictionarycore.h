#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

// Spelling routines shared by the built-in engine and the system checker: phonetic keys,
// the weighted edit distance, word scanning, letter case and the user word lists.
namespace DictionaryCore {

// ---- Double Metaphone keys --------------------------------------------------------------

// Computes the primary and secondary phonetic keys of the word, whole and in upper-case
// code letters. Both are always stored; they are equal when the word has one pronunciation.
void Metaphone(const QString& word, QString& primary, QString& secondary);

// True when the character of s at the 1-based position is one of A E I O U Y.
// Position 0 (before the first letter) and positions past the end are no vowel.
bool MIsVowel(std::u32string_view s, int position);

// True when the text of s starting at the 1-based start, length characters long (or fewer
// where s ends), equals one of the candidates. A start below 1 gives false; a start past
// the end of s compares a single space.
bool MStringAt(std::u32string_view s, int start, int length,
               std::initializer_list<std::u32string_view> candidates);

// ---- Weighted edit distance -------------------------------------------------------------

// Longest word, in bytes, that the distance looks at.
inline constexpr int kMaxDistanceBytes = 28;

// Weighted distance from the word's first wordLength bytes to the candidate's first
// candidateLength bytes (each at most 28). Answers the cutoff itself once the distance is
// judged to reach it; the result can exceed the cutoff for a word longer than the candidate.
double HighResEditDistance(const char* word, int wordLength, const char* candidate,
                           int candidateLength, double cutoff);

// 0.9 when NearMiss holds for the two letters in that order, else 1.0.
double ComputeCost(char wordLetter, char candidateLetter);

// True when the candidate's letter is a keyboard neighbour or a look-alike of the word's
// letter. Not symmetric; letter case is ignored; anything outside a to z but x has no row.
bool NearMiss(char wordLetter, char candidateLetter);

// ---- Word scanning, case and user word lists --------------------------------------------
// Positions are 1-based indexes into the QString (UTF-16 units, as Qt's text fields count);
// a word never splits a character outside the Basic Multilingual Plane.

// Case kinds of AnalyzeCase and ChangeCase.
inline constexpr int kCaseAsWritten = 0;
inline constexpr int kCaseAllCapitals = 1;
inline constexpr int kCaseCapitalised = 2;

// Words: ASCII letters and the ASCII apostrophe are word characters, other ASCII characters and
// spaces of every kind (general category Zs) are delimiters. Where a run of word characters holds
// characters outside ASCII, the Unicode word boundaries cut it, and its words are the pieces
// holding a letter or a number ("col·lecció" and "l’home" are one word each; "…", "¿", "。" and
// the Arabic "؟" "،" "؛" end one).

// The next word at or after pos (a pos inside a word yields that whole word), or "" when none
// is left. pos is left just after the word (on the delimiter after it, or on the next word where
// none lies between), or one past the end. A walk over a whole text goes through WordScanner.
QString GetNextWord(const QString& text, int& pos);
// Moves pos back to the position before the word that holds it, or to 0.
void BacktrackToWordStart(const QString& text, int& pos);
// True for an ASCII character that cannot be part of a word and for a space of any kind; an empty
// string is a delimiter. Other characters outside ASCII are word characters here: the word
// boundaries around them decide.
bool IsCharDelimiter(QStringView character);

// A word's place in a text: 0-based start and length, in UTF-16 units.
struct WordRange
{
    qsizetype start = 0;
    qsizetype length = 0;
};
// Whether a spelling checker knows the word.
using WordJudge = std::function<bool(QStringView word)>;
// Calls found, in order, for each word from the 0-based start on that the judge rejects and no
// check of this run learned or ignored, until found answers false. The letters of the words are
// judged, without apostrophes around them; a word joined to a number ("4th", "x2") is not, nor
// the rest of a word that start falls in.
void ForEachMisspelling(QStringView text, qsizetype start, const WordJudge& isCorrect,
                        const std::function<bool(WordRange)>& found);
// The first of those words, or none.
std::optional<WordRange> FindNextMisspelling(QStringView text, qsizetype start, const WordJudge& isCorrect);
// The word without its possessive ending: when it holds "'s" anywhere, its last two
// characters are removed.
QString StripPossesives(const QString& word);
int AnalyzeCase(const QString& word);
QString ChangeCase(const QString& word, int caseKind);
// True when an element of the list equals the word, letter case ignored.
bool FindWord(const QStringList& list, const QString& word);
bool IsWordIgnored(const QString& word);
// True when the word is in the ignore list or among the learned words.
bool IsWordInUserWordList(const QString& word);

// Appends the word to the learned words, or to the ignored words, and tells UserWordLists.
void LearnWord(const QString& word);
void IgnoreWord(const QString& word);
// Removes the first learned word equal to the word (letter case ignored) and tells
// UserWordLists; false when none was learned.
bool ForgetWord(const QString& word);

// Tells those who mark misspellings as the user types that a word was learned, ignored or
// forgotten, so that its marks come off (or back) at once in every field.
class UserWordListsNotifier : public QObject
{
    Q_OBJECT

signals:
    void Changed();
};
UserWordListsNotifier& UserWordLists();

// Words learned during this run, shared by every spelling check; never saved.
extern QStringList mUserDictionary;
// Words ignored during this run, shared by every spelling check; never saved.
extern QStringList mIgnoreWordList;

} // namespace DictionaryCore
