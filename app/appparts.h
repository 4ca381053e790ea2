#pragma once

#include <QString>

#include <functional>
#include <memory>

class DocumentWindow;
class ImportQAPairsSheet;
class QuizSettings;
class QWidget;
class WindowParent;

// The windows of the subsystems above the shell, as the shell makes them. The composition
// root builds them and hands them to the application object (App::SetParts); a test passes
// other ones in their place.
struct AppParts
{
    // A new document window, not yet shown.
    std::function<DocumentWindow*()> makeDocumentWindow;
    // The floating "Fonts" and "Multimedia" windows, hidden when made.
    std::function<QWidget*()> makeFontWindow;
    std::function<QWidget*()> makeMultimediaViewer;
    // A floating window that edits the settings live and tells the parent when it closes.
    std::function<QWidget*(QuizSettings& settings, WindowParent* parent)> makeQuizSettingsWindow;
    // A new "Decrypt Email" results window, not yet shown; none when the results windows
    // are not given (File > Decrypt Email... then does nothing).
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
