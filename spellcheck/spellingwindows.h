#pragma once

class MainWindow;
class SpellingThread;
struct DocWindowParts;

// Makes the document window's Check Spelling command run CheckSpelling.
void AddSpellingWindows(DocWindowParts& parts);

// The Check Spelling command: ends the window's current run of merged edits, then starts a
// check of its quiz with the engine that MakeSpellingCheck chooses (Shift read as the command
// runs).
void CheckSpelling(MainWindow& window);

// The check to run for the window, not started yet: the one place where the engine is chosen.
SpellingThread* MakeSpellingCheck(MainWindow& window, bool shiftHeld);
