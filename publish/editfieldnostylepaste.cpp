#include "publish/editfieldnostylepaste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

EditFieldNoStylePaste::EditFieldNoStylePaste(QWidget* parent)
    : QTextEdit(parent)
{
}

bool EditFieldNoStylePaste::_EditPaste_Action()
{
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        insertFromMimeData(data);
    return true;
}

void EditFieldNoStylePaste::insertFromMimeData(const QMimeData* source)
{
    // QTextEdit would take HTML or Markdown even with rich text turned off.
    if (source && source->hasText())
        insertPlainText(source->text());
}
