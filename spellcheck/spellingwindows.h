#pragma once

class MainWindow;
class SpellingThread;
struct AppParts;
struct DocWindowParts;

// Makes the document window's Check Spelling command run CheckSpelling.
void AddSpellingWindows(DocWindowParts& parts);
// Makes the shell close the system check's spelling panel when its last document window goes.
void AddSpellingPanel(AppParts& parts);

// The Check Spelling command: ends the window's current run of merged edits, then starts a
// check of its quiz with the engine that MakeSpellingCheck chooses (Shift read as the command
// runs).
void CheckSpelling(MainWindow& window);

// The check to run for the window, not started yet: the one place where the engine is chosen.
// The system check unless Shift is held or it has no dictionary (it beeps then); else the
// built-in check. Either ends the window's waiting system check. With Shift no system check is
// made, so another window's waiting check keeps the panel.
SpellingThread* MakeSpellingCheck(MainWindow& window, bool shiftHeld);
