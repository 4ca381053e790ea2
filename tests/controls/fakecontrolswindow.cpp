#include "tests/controls/fakecontrolswindow.h"

#include "markup/stylerun.h"
#include "model/modeltypes.h"
#include "model/quiz.h"
#include "undo/undostate.h"

FakeControlsWindow::FakeControlsWindow()
    : mQuiz(std::make_unique<Quiz>())
    , mUndoState(std::make_unique<UndoState>(this))
    , mEditorPaneType(Globals::AnswerType::Multiple)
{
    setCentralWidget(new QWidget(this));
}

FakeControlsWindow::~FakeControlsWindow()
{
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
    ++mPastes;
    return mPasteResult;
}

void FakeControlsWindow::NavigatorMoveToAbsolute(int index)
{
    mQuiz->MoveToQuestionAbsolute(index);
    UpdateDataViews();
}
