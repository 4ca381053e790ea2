#pragma once

#include <QString>

class PanelCheck;
class QWidget;
class SpellingPanel;

// The system check's spelling panel: one floating "Spelling" window for the run, whose buttons
// and language pop-up drive the check registered with it. Everything runs on the GUI thread.
namespace CocoaSpellingPanel {

// True once Initialize found a dictionary for the shared system checker; never set back.
extern bool mInitSuccessful;
// The check the panel's actions drive, or none. Not owned: a check clears it with Unregister
// before it goes away.
extern PanelCheck* mSpellingThread;

// Succeeds when the shared checker has a dictionary; otherwise beeps.
void Initialize();
// Shows the word and the checker's guesses for it, and brings the panel up to the front, also
// when it is shown already (behind another window). The panel floats above the document window
// whose word it shows.
void Update(const QString& word, QWidget* documentWindow = nullptr);
// The word field's text when the user changed it (letter case counts), else the selected
// guess, else the word itself.
QString GetReplacementWord(const QString& word);
// Each does nothing (Visible: false) before a successful Initialize.
void Show();
void Close();
bool Visible();

// What the panel's window reports: an action button (0 to 4), a language chosen, the window
// closing.
void SpellButtonPushed(int code);
void DictionaryChanged();
void WillClose();
// Resumes the registered check; one that has already ended gets the alert, a warning in the
// log and the panel closed instead.
void ResumeSpellingThread();

// A check whose window went: when it is the registered one, the panel drives no check and its
// word is cleared.
void Unregister(const PanelCheck* check);
// A check that is deleted: when it is the registered one, the panel goes on driving an ended
// check, so that an action brings the alert rather than nothing.
void CheckGone(const PanelCheck* check);

// The window (made when needed), or none before a successful Initialize.
SpellingPanel* Window();

} // namespace CocoaSpellingPanel
