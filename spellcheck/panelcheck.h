#pragma once

// The system check as the spelling panel drives it: the panel stores the user's action or a
// language change on the check that is registered with it, then resumes it.
class PanelCheck
{
public:
    virtual ~PanelCheck() = default;

    // Action codes: 0 Change, 1 Find Next, 2 Ignore, 3 Learn, 4 Forget.
    virtual void SetAction(int code) = 0;
    virtual void DictionaryChanged() = 0;
    // The panel closed: the check's window forgets it and keeps the checker's language.
    virtual void DisconnectFromMainWindow() = 0;
    // Runs the check on to its next misspelled word or to its end.
    virtual void Resume() = 0;
    // False once the check has ended, and before it ran.
    virtual bool IsRunning() const = 0;
};
