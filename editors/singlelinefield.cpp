/*
 * Applies one-line settings to a field its caller owns and keeps no state, so one call while
 * building controls is enough.
 */
#include "editors/singlelinefield.h"

#include "controls/ubereditfield.h"

void SetUpSingleLineField(UberEditField* field)
{
    field->SetSingleLine(true);
    field->setAcceptRichText(false);
    field->setTabChangesFocus(true);
    field->setLineWrapMode(QTextEdit::NoWrap);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->document()->setDocumentMargin(1);
}
