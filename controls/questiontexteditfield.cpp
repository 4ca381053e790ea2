/*
 * Ties a question's text field to its document window through three hooks of the base field:
 * opening links the format strip, a change runs an undoable action, and a paste without text is
 * tried as media.
 */
#include "controls/questiontexteditfield.h"

#include "controls/controlswindow.h"
#include "undo/changequestionaction.h"
#include "undo/undostate.h"

QuestionTextEditField::QuestionTextEditField(QWidget* parent)
    : UberEditField(parent)
{
}

void QuestionTextEditField::RaiseOpen()
{
    if (ControlsWindow* window = MainWindow()) {
        if (UberEditListener* strip = window->GetFontStrip())
            AddListener(strip);
    }
    // Comes last, so that a handler of Open finds the strip already listening.
    UberEditField::RaiseOpen();
}

void QuestionTextEditField::RaiseNotifyStateChanged()
{
    ControlsWindow* window = MainWindow();
    if (!window)
        return;
    // At the new-question position the question is null: doing the action creates it.
    window->GetUndoState()->DoAction(std::make_unique<ChangeQuestionAction>(
        window->GetActionWindow(), window->GetCurrentQuestion(), TextSource(static_cast<ActionEditField*>(this))));
}

bool QuestionTextEditField::RaiseHandlePaste()
{
    // The base is not called, so HandlePaste is not emitted for this field.
    return HandlePasteMultiMedia();
}
