#pragma once

#include <QPlainTextEdit>

// A multi-line text area whose Paste inserts the clipboard's text without its styles; the
// keyboard's paste and drops insert plain text alike. Its window binds Edit > Paste to
// _EditPaste_Action.
//
// It holds plain text only, and takes in a paste of millions of lines at once: Qt makes one
// text block per line, at a cost that grows faster than the text, so a text of very many lines
// is kept in blocks of several lines joined by line separators. toPlainText() and every copy
// give each line back on its own, ended by "\n".
class EditFieldNoStylePaste : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit EditFieldNoStylePaste(QWidget* parent = nullptr);

    // Inserts the clipboard's text in place of the selection; nothing without text. Always
    // true, so no styled paste runs after it.
    bool _EditPaste_Action();

    // Puts text in place of the selection, as a paste does.
    void InsertText(const QString& text);
    // Replaces the whole text, with the caret at its start.
    void SetText(const QString& text);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
