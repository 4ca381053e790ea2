#pragma once

#include <QString>

#include <functional>
#include <memory>

class DocumentWindow;
class ImportQAPairsSheet;
class QuizSettings;
class QWidget;
class WindowParent;

// How the shell makes the windows of the subsystems above it. Each starts as a small
// stand-in; the subsystem that builds the real window replaces its entry at start-up.
struct AppHooks
{
    // A new document window, not yet shown: the maker registered with SetDocumentWindowMaker.
    std::function<DocumentWindow*()> makeDocumentWindow;
    // The floating "Fonts" and "Multimedia" windows, hidden when made.
    std::function<QWidget*()> makeFontWindow;
    std::function<QWidget*()> makeMultimediaViewer;
    // A floating window that edits the settings live and tells the parent when it closes.
    std::function<QWidget*(QuizSettings& settings, WindowParent* parent)> makeQuizSettingsWindow;
    // A new "Decrypt Email" results window, not yet shown; none until the results windows
    // are registered (File > Decrypt Email... then does nothing).
    std::function<QWidget*()> makeEmailDecrypt;
    // Runs the modal "Make a New Quiz" window.
    std::function<void()> showExtractQuestionsWindow;
    // The application's own file browser: the chosen package or file, "" when cancelled.
    std::function<QString(const QString& startFolder)> askUserForFolderItem;
    std::function<void()> importBlackboard;
    std::function<void()> importiQuiz;
    std::function<std::unique_ptr<ImportQAPairsSheet>(DocumentWindow* window, bool newDocument)>
        makeImportQAPairsSheet;
    // Closes the system spelling panel when there is one.
    std::function<void()> closeSpellingPanel;
};

// The hooks in force (never empty: the stand-ins until replaced).
AppHooks& Hooks();
// Puts every stand-in back, and the registered document window maker.
void ResetHooks();
// How the shell makes its document windows; the document window registers it at start-up.
void SetDocumentWindowMaker(std::function<DocumentWindow*()> maker);
