#pragma once

#include <QString>

#include <memory>

class ActionWindow;
class Question;
class Quiz;
class UberEditListener;
class UndoState;
struct StyleRun;

// What the application's own controls call in the document window that holds them. The
// document window implements it; GetMainWindow (getmainwindow.h) climbs to it from any
// control inside the window. Every call is made on the GUI thread.
class ControlsWindow
{
public:
    virtual ~ControlsWindow() = default;

    // The window's quiz and its undo state; both live as long as the window.
    virtual Quiz* GetQuiz() = 0;
    virtual UndoState* GetUndoState() = 0;
    // The window as the actions know it (their refresh target).
    virtual ActionWindow* GetActionWindow() = 0;
    // The current question, or null at the new-question position past the last question.
    virtual std::shared_ptr<Question> GetCurrentQuestion() = 0;
    // The run (the quiz's default font and size) that HTML text starts from.
    virtual StyleRun GetDefaultStyleRun() = 0;

    // Whether the clipboard holds media the current question can take, and pasting them
    // as its media (false when nothing was attached).
    virtual bool PasteMultiMediaAvailable() = 0;
    virtual bool PasteMultiMedia() = 0;
    // The media formats the window accepts, for the Load dialog and the help text.
    virtual QString GetSupportedMultiMediaFormatNames() = 0;

    // The format strip of the window's editor pane, or null while there is none. Not owned.
    virtual UberEditListener* GetFontStrip() = 0;
    // Tells a spelling check running in the window that a text changed (nothing without one).
    virtual void SpellingTextChanged() = 0;
};
