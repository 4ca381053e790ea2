#pragma once

#include "controls/controlswindow.h"

class QMimeData;
class QObject;

// What the question editors call in the document window that holds them, beyond what every
// control calls (ControlsWindow: the quiz, its undo state and the current question). The
// document window implements it; the editors never see the window's class.
class EditorHost : public ControlsWindow
{
public:
    // Goes on to the next question as the navigator's Next button does, flash included.
    virtual void GoToNextQuestion() = 0;
    // Attaches the drop's file, PDF or picture to the current question; nothing without one.
    virtual void PasteMultiMediaFromDrag(const QMimeData* item) = 0;
    // Shows the current question in the editor pane, the list and the media viewer.
    virtual void UpdateDataViews() = 0;
    // Asks for one refresh at the end of the quiz settings change being announced.
    virtual void DataViewsNeedUpdate() = 0;
    // Shows or hides the answer explanations in the editors.
    virtual void ShowHideExplanations(bool show) = 0;
};

// The document window that holds the control, or null outside one (GetMainWindow's climb).
EditorHost* GetEditorHost(const QObject* control);
