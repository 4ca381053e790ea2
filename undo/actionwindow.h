#pragma once

#include "undo/changeplace.h"

#include <QtGlobal>

#include <memory>

class Quiz;
class PageSetup;
class QPrinter;
namespace Globals {
enum class AnswerType : qint32;
}

// What the undo state and its actions call in the document window that owns them.
// The document window implements it; tests fake it. Every call is made on the GUI thread.
class ActionWindow
{
public:
    virtual ~ActionWindow() = default;

    // The window's quiz; owned by the window and alive as long as its undo state.
    virtual Quiz* GetQuiz() = 0;

    // The document changed: the window is in use and marked changed. A change made outside the
    // undo state's steps stays marked until the next save (UndoState::NoteDocumentChanged).
    virtual void SetDirtyFlag() = 0;
    // With false the undo state records the saved state; the mark then follows the undo state.
    virtual void SetDirtyFlag(bool dirty) = 0;

    // Refreshes the editor pane (page of the current question's kind), the question list and the
    // media viewer from the current question, without making actions. Changes no model data.
    virtual void UpdateDataViews() = 0;
    // The current question's texts changed: its row of the question list shows them.
    virtual void UpdateQuestionList() = 0;
    // The record navigator's MoveToAbsolute: makes the question at index current (clamped),
    // shows its number and refreshes the views.
    virtual void NavigatorMoveToAbsolute(int index) = 0;
    // The record navigator's UpdateEnabledState for the quiz's current position.
    virtual void NavigatorUpdateEnabledState() = 0;
    // The kind of the editor page that the editor pane's kind pop-up shows.
    virtual Globals::AnswerType EditorPaneCurrentAnswerType() = 0;
    // Around each undo or redo step. NoteKeys, before it, remembers where the teacher's keys are:
    // the control, its caret and selection, the question shown. ReturnKeys, after it, gives them
    // back there; where the step shows another question, they go to that question's text (see
    // StepKeys).
    virtual void NoteKeys() = 0;
    virtual void ReturnKeys(const StepKeys& step) = 0;

    // The document's printer setup (its setup string) and page geometry; either may be null.
    virtual std::shared_ptr<QPrinter> GetPrinterSetup() = 0;
    virtual std::shared_ptr<PageSetup> GetPageSetup() = 0;
    // Runs the modal margins dialog; on OK stores its new setups (Act_SetPageSetup) and answers true.
    virtual bool HandlePageMargins() = 0;
    // Makes the two objects the window's own and marks the window dirty; refreshes nothing.
    virtual void Act_SetPageSetup(std::shared_ptr<QPrinter> printerSetup, std::shared_ptr<PageSetup> pageSetup) = 0;
};
