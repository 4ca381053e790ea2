#pragma once

#include <QSyntaxHighlighter>
#include <QList>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

class QTextDocument;

// Marks the words of a text that the shared system checker does not know and no spelling check
// of this run learned or ignored, as the user types, and marks the whole text again when the
// checker's language or those words change. The marks are layout formats only: they are not
// part of the document's text or styles, so the field's HTML and its undo history never see them.
//
// A change of a long text (a paste, a text set by Undo) is marked in slices while the
// program is idle, so that the marks come in after the change instead of holding it up.
class MisspellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit MisspellingHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    // The ranges of the text's words that the checker does not know, with the mark.
    static QList<QTextLayout::FormatRange> Misspellings(const QString& text);
    // Whether the time spent marking since the event loop last turned leaves room for a block.
    bool HasTimeLeft() const;
    // Leaves the current block unmarked for now, to be marked when the program is idle.
    void Defer();
    // Marks the whole text again, a slice now and the rest while the program is idle, without
    // touching the document's text: the field sees no change.
    void MarkAgain();
    // Marks the blocks left for later, for one slice of time.
    void CatchUp();

    qint64 mSpentNanoseconds = 0; // marking, since the event loop last turned
    QTimer mTurn;                 // fires when the event loop turns
    QTimer mCatchUp;
    QTextCursor mUnmarked;        // selects the blocks left for later; null when none
};
