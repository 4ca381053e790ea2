#include "interchange/documentimportwindow.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "undo/actionwindow.h"

#include <QMainWindow>

DocumentImportWindow::DocumentImportWindow(DocumentWindow& window)
    : QObject(window.GetWindow())
    , mWindow(window)
{
}

Quiz& DocumentImportWindow::GetQuiz()
{
    return *mWindow.GetQuiz();
}

void DocumentImportWindow::UpdateDataViews()
{
    if (ActionWindow* views = mWindow.GetActionWindow()) {
        views->UpdateDataViews();
        views->NavigatorUpdateEnabledState();
    }
}

void DocumentImportWindow::SetDirtyFlag()
{
    mWindow.SetDirtyFlag();
}

void DocumentImportWindow::Discard()
{
    // Unchanged, it closes without a question.
    mWindow.GetWindow()->close();
}

ImportWindow* DocumentImportWindow::MakeNew()
{
    DocumentWindow* window = App().HandleNew();
    // A window without a quiz (a test's stand-in) has nothing to import into.
    if (!window || !window->GetQuiz())
        return nullptr;
    return new DocumentImportWindow(*window);
}
