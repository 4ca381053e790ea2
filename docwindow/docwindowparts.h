#pragma once

#include <QString>

#include <functional>
#include <memory>

class EditorPaneInterface;
class MainWindow;
class PageSetup;
class QPrinter;
class QWidget;

// What a document window makes or opens that is built above or beside it: its editor pane,
// and the windows and writers of its print, margins, Make Quiz, spelling and export commands.
// The composition root builds them; each window keeps its own copy.
struct DocWindowParts
{
    // The window's editor pane, a child of parent.
    std::function<EditorPaneInterface*(QWidget* parent)> makeEditorPane;
    // Prints the print HTML of the window's quiz, or with preview shows the pages first, and
    // deletes the scratch folder (the copy of the package its pictures resolve against) when
    // done. The window's progress window is up and is finished by it.
    std::function<void(MainWindow& window, const QString& html, const QString& scratchFolder,
                       std::shared_ptr<QPrinter> printerSetup, std::shared_ptr<PageSetup> pageSetup, bool preview)>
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
