#include "editors/singlelinefield.h"

#include <QTextEdit>

void SetUpSingleLineField(QTextEdit* field)
{
    field->setAcceptRichText(false);
    field->setTabChangesFocus(true);
    field->setLineWrapMode(QTextEdit::NoWrap);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->document()->setDocumentMargin(1);
}
