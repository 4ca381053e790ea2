#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace DictionaryCore {

// A word's place in a text: 0-based, end exclusive.
struct WordSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
};

// Walks the words of a text in order, each once. Spaces of every kind and ASCII delimiters cut
// the text into runs; a run of ASCII characters only is one word, and a run holding other
// characters is cut at the Unicode word boundaries into its pieces that hold a letter or a number.
// A whole walk takes time in proportion to the length of the text.
class WordWalk
{
public:
    // The walk starts with the word that holds the 0-based index, or the first after it. The text
    // must outlive the walk.
    WordWalk(QStringView text, qsizetype index);

    // The next word, or none at the end of the text.
    std::optional<WordSpan> Next();

private:
    QStringView mText;
    qsizetype mIndex;
    qsizetype mRunStart = 0;
    qsizetype mRunEnd = 0;
    QList<WordSpan> mPieces; // of the run, while it holds characters outside ASCII
    qsizetype mPiece = 0;
};

// GetNextWord for a check that walks a text word by word: a call in the same text at the pos the
// call before left goes on with that call's walk, so that each word is found once. Any other call
// starts a new walk.
class WordScanner
{
public:
    QString GetNextWord(const QString& text, int& pos);

private:
    // Shares the walked text's data: a text changed since, or another text, does not share it.
    QString mText;
    int mPos = 0;
    std::optional<WordWalk> mWalk;
};

} // namespace DictionaryCore
