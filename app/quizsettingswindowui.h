#pragma once

// What a document window asks of the quiz settings window it opened through
// App().Parts().makeQuizSettingsWindow. The settings window implements it; a window that does
// not (a test's double) has no checks and is closed plainly.
class QuizSettingsWindowUI
{
public:
    virtual ~QuizSettingsWindowUI() = default;

    // Runs the checks that the window's own close runs (they may ask the user); true when
    // they pass. A check answered once passes next time unless its value changed.
    virtual bool PassesCloseChecks() = 0;
    // Closes the window without its checks: the settings it edits are about to go.
    virtual void CloseWithoutChecks() = 0;
};
