#pragma once

#include <QString>

#include <functional>

class EditorPaneInterface;
class MainWindow;
class QWidget;

// How the document window reaches the windows and writers built above or beside it. Each
// starts as a plain stand-in; the subsystem that builds the real one replaces its entry at
// start-up.
struct DocWindowHooks
{
    // Prints the quiz or its answer key.
    std::function<void(MainWindow& window, bool answerKey)> print;
    // Runs the modal margins dialog over the window; true when accepted (the window's setups
    // are then replaced through Act_SetPageSetup).
    std::function<bool(MainWindow& window)> pageMargins;
    // The Make Quiz dialog, the spelling check and the three exports for the window.
    std::function<void(MainWindow& window)> makeQuiz;
    std::function<void(MainWindow& window)> checkSpelling;
    std::function<void(MainWindow& window)> exportiQuiz;
    std::function<void(MainWindow& window)> exportBlackboard;
    std::function<void(MainWindow& window)> exportGIFT;
};

// The hooks in force (never empty: the stand-ins until replaced).
DocWindowHooks& DocHooks();
// Puts every stand-in back.
void ResetDocWindowHooks();

// Makes the shell create MainWindow for its document windows.
void RegisterMainWindow();

// How a document window makes its editor pane (a child of parent); the question editors
// register theirs at start-up, before the first window.
void SetEditorPaneMaker(std::function<EditorPaneInterface*(QWidget* parent)> maker);
EditorPaneInterface* MakeEditorPane(QWidget* parent);
