/*
 * Connects a quiz, its undo state and a plain list of questions inside one main window. Menu
 * commands reach the undo state through handlers registered with the router, and new questions go
 * in as undo actions, so they can be taken back. The list is a copy for display, rebuilt from the
 * quiz by the update methods. The dirty flag decides whether closing asks first, and a refused
 * close leaves the window registered with the application.
 */
#include "app/standindocumentwindow.h"

#include "app/app.h"
#include "app/documentframe.h"
#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "app/projectwindowname.h"
#include "app/savechangesdialog.h"
#include "foundation/filetypes.h"
#include "foundation/msgbox.h"
#include "foundation/windowextensions.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/newquestionaction.h"
#include "undo/undostate.h"

#include <QAction>
#include <QCloseEvent>
#include <QListWidget>
#include <QTextDocumentFragment>

StandInDocumentWindow::StandInDocumentWindow()
    : mQuiz(std::make_unique<Quiz>())
    , mUndoState(std::make_unique<UndoState>(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetDocumentFrame(this);
    MainMenuBar().InstallIn(this);
    mQuestionList = new QListWidget(this);
    setCentralWidget(mQuestionList);
    resize(640, 377);
    AddMenuHandlers();
}

StandInDocumentWindow::~StandInDocumentWindow()
{
    // Both objects are told while both still exist; the members themselves are destroyed only
    // after this body has ended.
    mUndoState->PrepareForDestruction();
    mQuiz->PrepareForDestruction();
}

void StandInDocumentWindow::AddMenuHandlers()
{
    MenuRouter& router = MenuRouter::Instance();
    router.AddMenuHandler(this, MenuLevel::Window, QStringLiteral("EditUndo"), [this] {
        mUndoState->UndoIt();
        return true;
    });
    router.AddMenuHandler(this, MenuLevel::Window, QStringLiteral("EditRedo"), [this] {
        mUndoState->RedoIt();
        return true;
    });
    router.AddMenuHandler(this, MenuLevel::Window, QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    // Keeps the two items in step with the undo state: each is enabled only while its list has an
    // entry, and its text comes from the next step.
    router.SetEnableMenuItems(this, MenuLevel::Window, [this] {
        QAction* undo = MainMenuBar().Item(QStringLiteral("EditUndo"));
        undo->setEnabled(!mUndoState->UndoListEmpty());
        undo->setText(mUndoState->GetNextUndoText());
        QAction* redo = MainMenuBar().Item(QStringLiteral("EditRedo"));
        redo->setEnabled(!mUndoState->RedoListEmpty());
        redo->setText(mUndoState->GetNextRedoText());
    });
}

void StandInDocumentWindow::SetWindowName(const QString& name)
{
    mCoreWindowName = name;
    // Qt shows "[*]" as the modified mark or as nothing, depending on the window's modified state.
    // The stored name stays without it, so "Biology" gives the title "Biology[*]".
    setWindowTitle(name + QStringLiteral("[*]"));
}

void StandInDocumentWindow::SetProjectFolder(const QString& packageFolder, const QString& dataFile)
{
    // Either argument is enough to mark the window as used; two empty ones leave the mark as it
    // was rather than clearing it.
    if (!packageFolder.isEmpty() || !dataFile.isEmpty())
        mInUse = true;
    const ProjectWindowName naming = NameForProject(packageFolder, dataFile);
    mProjectFolder = naming.projectFolder;
    SetWindowName(naming.name);
    WindowExtensions::SetProxyIcon(this, mProjectFolder, VeltraneTypes::VeltraneProject());
}

bool StandInDocumentWindow::HandleOpen(const QString& content, const QString& packageFolder)
{
    // Loading touches neither the dirty flag nor mInUse, and the result is true in every case.
    mQuiz->HandleOpen(packageFolder, content);
    UpdateDataViews();
    return true;
}

void StandInDocumentWindow::SetDirtyFlag()
{
    // The overload with a parameter leaves mInUse alone, so only this one counts an edit as use.
    mInUse = true;
    SetDirtyFlag(true);
}

void StandInDocumentWindow::SetDirtyFlag(bool dirty)
{
    mDirtyFlag = dirty;
    // Becoming clean this way also records the present undo position as the saved one;
    // ClearDirtyFlag does not.
    if (!dirty)
        mUndoState->SetLastSaveUndoStackPosition();
    WindowExtensions::UpdateDirtyWindowUI(this, dirty);
}

void StandInDocumentWindow::ClearDirtyFlag()
{
    mDirtyFlag = false;
    WindowExtensions::UpdateDirtyWindowUI(this, false);
}

bool StandInDocumentWindow::HandleSave(const QString&)
{
    // No save succeeds here, so answering Save when closing a changed window shows this message
    // and keeps the window open.
    MsgBox(QStringLiteral("Couldn't create the file.  Check to see that the file isn't locked or otherwise in use."));
    return false;
}

void StandInDocumentWindow::HandleInsertQuestion(std::shared_ptr<Question> question, bool select,
                                                 const QString& description, Globals::AnswerType answerType)
{
    // The new question goes right after the current one: with 2 current, index is 3. With no
    // current question the -1 is passed on as it is.
    const int current = mQuiz->GetCurrentIndex();
    const int index = current == -1 ? current : current + 1;
    // A question passed in is moved into the action, and answerType is then ignored; it matters
    // only when question is null.
    std::unique_ptr<NewQuestionAction> action =
        question ? std::make_unique<NewQuestionAction>(this, index, select, std::move(question))
                 : std::make_unique<NewQuestionAction>(this, index, select, answerType);
    if (!description.isEmpty())
        action->SetDescription(description);
    mUndoState->DoAction(std::move(action));
    // The count is read after the action ran. An index of -1 or one past the end falls back to the
    // last question: with 4 questions now present, -1 becomes 3.
    const int inserted = index >= 0 && index < mQuiz->GetQuestionCount() ? index : mQuiz->GetQuestionCount() - 1;
    mQuiz->MoveToQuestionAbsolute(inserted);
}

void StandInDocumentWindow::UpdateDataViews()
{
    UpdateQuestionList();
}

void StandInDocumentWindow::UpdateQuestionList()
{
    mQuestionList->clear();
    for (int i = 0; i < mQuiz->GetQuestionCount(); ++i) {
        // Question text is HTML, so it is reduced to plain text to keep tags out of the list.
        const QString text = QTextDocumentFragment::fromHtml(mQuiz->GetQuestionAtIndex(i)->GetHTMLText()).toPlainText();
        mQuestionList->addItem(text);
    }
    // clear() lost the current row, so it is set again once the rows exist; -1 selects none.
    mQuestionList->setCurrentRow(mQuiz->GetCurrentIndex());
}

void StandInDocumentWindow::NavigatorMoveToAbsolute(int index)
{
    mQuiz->MoveToQuestionAbsolute(index);
    UpdateDataViews();
}

Globals::AnswerType StandInDocumentWindow::EditorPaneCurrentAnswerType()
{
    return Globals::AnswerType::Multiple;
}

void StandInDocumentWindow::closeEvent(QCloseEvent* event)
{
    // A clean window closes without a question. On refusal the return comes before
    // RemoveMainWindow, so the application keeps its entry for a window that stays open.
    if (mDirtyFlag && !SaveChangesDialog::AskUser(this)) {
        event->ignore();
        return;
    }
    event->accept();
    App().RemoveMainWindow(this);
}
