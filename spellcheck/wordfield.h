#pragma once

#include <QPlainTextEdit>

// A one-line plain text field on a text document, so that the editors' as-you-type spelling
// marks work on it: no wrapping and no scroll bars, pasted and dropped text taken as one line,
// Tab moving the focus and Return left to the dialog's default button.
class WordField : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit WordField(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
