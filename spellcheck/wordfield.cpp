#include "spellcheck/wordfield.h"

#include "controls/singlelinetext.h"

#include <QKeyEvent>
#include <QMimeData>

WordField::WordField(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize WordField::sizeHint() const
{
    const int height = fontMetrics().height() + 2 * (frameWidth() + int(document()->documentMargin())) + 2;
    return {QPlainTextEdit::sizeHint().width(), height};
}

QSize WordField::minimumSizeHint() const
{
    return {40, sizeHint().height()};
}

void WordField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void WordField::insertFromMimeData(const QMimeData* source)
{
    insertPlainText(SingleLineText(source->text()));
}
