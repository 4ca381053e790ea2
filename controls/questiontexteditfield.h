#pragma once

#include "controls/ubereditfield.h"

// The field in which the current question's text is typed. It links the editor pane's format
// strip when it opens, turns each change of its text (typed or styled) into a "Question
// Change" in the window's undo state, and pastes the clipboard's media into the question when
// a paste finds no text. Its owner still receives Open after the field's own open handling.
class QuestionTextEditField : public UberEditField
{
    Q_OBJECT

public:
    explicit QuestionTextEditField(QWidget* parent = nullptr);

protected:
    void RaiseOpen() override;
    void RaiseNotifyStateChanged() override;
    bool RaiseHandlePaste() override;
};
