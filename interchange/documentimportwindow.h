#pragma once

#include "interchange/importwindow.h"

#include <QObject>

class DocumentWindow;

// The import's view of a new document window. It lives as long as the window (a child of it),
// so the engine may hold it for the whole import.
class DocumentImportWindow : public QObject, public ImportWindow
{
    Q_OBJECT

public:
    explicit DocumentImportWindow(DocumentWindow& window);

    Quiz& GetQuiz() override;
    void UpdateDataViews() override;
    void SetDirtyFlag() override;
    void Discard() override;

    // A new untitled document window from the application (App::HandleNew), for the engine.
    static ImportWindow* MakeNew();

private:
    DocumentWindow& mWindow;
};
