#pragma once

#include <QTextEdit>

// A multi-line text area whose Paste inserts the clipboard's text without its styles; the
// keyboard's paste and drops insert plain text alike. Its window binds Edit > Paste to
// _EditPaste_Action.
class EditFieldNoStylePaste : public QTextEdit
{
    Q_OBJECT

public:
    explicit EditFieldNoStylePaste(QWidget* parent = nullptr);

    // Inserts the clipboard's text in place of the selection; nothing without text. Always
    // true, so no styled paste runs after it.
    bool _EditPaste_Action();

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
