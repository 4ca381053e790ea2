#pragma once

#include <QSyntaxHighlighter>

class QTextDocument;

// Marks the words of a text that the shared system checker does not know, as the user
// types, and marks the whole text again when the checker's language changes. The marks are layout formats only: they are not part of the document's text or
// styles, so the field's HTML and its undo history never see them.
class MisspellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit MisspellingHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};
