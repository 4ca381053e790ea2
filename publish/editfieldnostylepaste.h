#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

// A multi-line text area whose Paste inserts the clipboard's text without its styles; the
// keyboard's paste and drops insert plain text alike. Its window binds Edit > Paste to
// _EditPaste_Action.
//
// It holds plain text only, and takes in a paste of millions of lines at once: Qt makes one
// text block per line, at a cost that grows faster than the text, so a text of very many lines
// is kept in blocks of several lines joined by line separators. Text() and every copy give each
// line back on its own, ended by "\n", and every other character as it was pasted; a triple
// click selects one line, as in a text of one block per line.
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
    // The whole text as pasted, each line ended by "\n". Unlike toPlainText(), it keeps
    // no-break spaces.
    QString Text() const;

protected:
    void insertFromMimeData(const QMimeData* source) override;
    // The selection as plain text only, as Text() gives it.
    QMimeData* createMimeDataFromSelection() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The line at position with the line end after it, as a triple click selects it.
    QTextCursor LineAt(int position) const;
    // Selects from the triple-clicked line to the whole line at position.
    void SelectLinesTo(int position);

    // The line a triple click selected, which a drag or a Shift+click extends line by line.
    QTextCursor mClickedLine;
    // The mouse button went down on a triple click or a Shift+click extending its line.
    bool mSelectingLines = false;
};
