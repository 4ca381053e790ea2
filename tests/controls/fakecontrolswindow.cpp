/*
 * Stands in for a document window, with a real quiz and undo state behind it. It counts view
 * updates and pastes, and can run a callback on each update. Undo and redo reach the undo state
 * through menu handlers, once a test has bound them.
 */
#include "tests/controls/fakecontrolswindow.h"

#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "markup/stylerun.h"
#include "model/modeltypes.h"
#include "model/quiz.h"
#include "model/tempstorage.h"
#include "undo/addremovequestionmultimediaaction.h"
#include "undo/undostate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

FakeControlsWindow::FakeControlsWindow()
    : mQuiz(std::make_unique<Quiz>())
    , mUndoState(std::make_unique<UndoState>(this))
    , mEditorPaneType(Globals::AnswerType::Multiple)
{
    setCentralWidget(new QWidget(this));
}

FakeControlsWindow::~FakeControlsWindow()
{
    // Both objects still exist during these calls, as members are destroyed only after the
    // destructor's body.
    mUndoState->PrepareForDestruction();
    mQuiz->PrepareForDestruction();
}

std::shared_ptr<Question> FakeControlsWindow::GetCurrentQuestion()
{
    return mQuiz->GetCurrentQuestion();
}

StyleRun FakeControlsWindow::GetDefaultStyleRun()
{
    return mQuiz->GetDefaultStyleRun();
}

void FakeControlsWindow::UpdateDataViews()
{
    ++mViewUpdates;
    if (mOnUpdateDataViews)
        mOnUpdateDataViews();
}

bool FakeControlsWindow::PasteMultiMedia()
{
    // Counted before anything can fail, so a failed paste counts too.
    ++mPastes;
    if (mAttachClipboardPicture) {
        const QImage picture = QGuiApplication::clipboard()->image();
        const QString file = mQuiz->GetTempStorage()->GetBlankTempFile(QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(file))
            return false;
        // Going through the undo state makes the attached picture a step that can be undone.
        mUndoState->DoAction(std::make_unique<AddRemoveQuestionMultiMediaAction>(
            this, mQuiz.get(), GetCurrentQuestion(), file));
    }
    return mPasteResult;
}


void FakeControlsWindow::BindUndoMenuCommands()
{
    MainMenuBar().InstallIn(this);
    MenuRouter& router = MenuRouter::Instance();
    router.AddMenuHandler(this, MenuLevel::Window, QStringLiteral("EditUndo"), [this] {
        mUndoState->UndoIt();
        return true;
    });
    router.AddMenuHandler(this, MenuLevel::Window, QStringLiteral("EditRedo"), [this] {
        mUndoState->RedoIt();
        return true;
    });
}

void FakeControlsWindow::NavigatorMoveToAbsolute(int index)
{
    // The move comes first, so that the update callback already sees the new current question.
    mQuiz->MoveToQuestionAbsolute(index);
    UpdateDataViews();
}
