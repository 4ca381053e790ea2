/*
 * Declares a window with three roles: a Qt main window, the document the application deals with,
 * and the target that undo actions work on. GetWindow and GetActionWindow return the same object
 * under different types, while GetQuiz and GetUndoState lend pointers to objects the window goes
 * on owning. Requests about printing and page setup get null, false or no effect.
 */
#pragma once

#include "app/documentwindow.h"
#include "undo/actionwindow.h"

#include <QMainWindow>

#include <memory>

class QListWidget;
class Quiz;
class UndoState;

// A plain document window: it holds a quiz and its undo state, lists the questions, undoes
// and redoes, and asks before closing with changes. It serves until the full document
// window is registered in its place.
class StandInDocumentWindow : public QMainWindow, public DocumentWindow, public ActionWindow
{
    Q_OBJECT

public:
    StandInDocumentWindow();
    // Defined in the .cpp file, where Quiz and UndoState are complete types; a unique_ptr can't
    // delete a type that is only forward-declared.
    ~StandInDocumentWindow() override;

    // DocumentWindow
    QMainWindow* GetWindow() override { return this; }
    QString GetCoreWindowName() const override { return mCoreWindowName; }
    void SetWindowName(const QString& name) override;
    bool InUse() const override { return mInUse; }
    QString GetProjectFolder() const override { return mProjectFolder; }
    void SetProjectFolder(const QString& packageFolder, const QString& dataFile) override;
    bool HandleOpen(const QString& content, const QString& packageFolder) override;
    bool GetDirtyFlag() const override { return mDirtyFlag; }
    void SetDirtyFlag() override;
    void ClearDirtyFlag() override;
    bool HandleSave(const QString& packageFolder) override;
    UndoState* GetUndoState() override { return mUndoState.get(); }
    ActionWindow* GetActionWindow() override { return this; }
    void HandleInsertQuestion(std::shared_ptr<Question> question, bool select, const QString& description,
                              Globals::AnswerType answerType) override;

    // ActionWindow
    Quiz* GetQuiz() override { return mQuiz.get(); }
    void SetDirtyFlag(bool dirty) override;
    void UpdateDataViews() override;
    void UpdateQuestionList() override;
    void NavigatorMoveToAbsolute(int index) override;
    void NavigatorUpdateEnabledState() override {}
    Globals::AnswerType EditorPaneCurrentAnswerType() override;
    std::shared_ptr<QPrinter> GetPrinterSetup() override { return nullptr; }
    std::shared_ptr<PageSetup> GetPageSetup() override { return nullptr; }
    bool HandlePageMargins() override { return false; }
    void Act_SetPageSetup(std::shared_ptr<QPrinter>, std::shared_ptr<PageSetup>) override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddMenuHandlers();

    std::unique_ptr<Quiz> mQuiz;
    // Declared after mQuiz and therefore destroyed before it, so the quiz outlives the undo state.
    std::unique_ptr<UndoState> mUndoState;
    // Owned by Qt as a child of this window; not to be deleted by hand.
    QListWidget* mQuestionList = nullptr;
    QString mCoreWindowName;
    QString mProjectFolder;
    // Set by a project name or a first edit and not reset afterwards.
    bool mInUse = false;
    bool mDirtyFlag = false;
};
