#pragma once

#include <QString>

#include <functional>
#include <memory>

class EditorPaneInterface;
class MainWindow;
class PageSetup;
class QPrinter;
class QWidget;

// How the document window reaches the windows and writers built above or beside it. Each
// starts as a plain stand-in; the subsystem that builds the real one replaces its entry at
// start-up.
struct DocWindowHooks
{
    // Prints the print HTML of the window's quiz, or previews it first, and deletes the scratch
    // folder (the copy of the package its pictures resolve against) when done. The window's
    // progress window is up and is finished by it.
    std::function<void(MainWindow& window, const QString& html, const QString& scratchFolder,
                       std::shared_ptr<QPrinter> printerSetup, std::shared_ptr<PageSetup> pageSetup)>
        print;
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
