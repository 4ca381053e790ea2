#include "tests/controls/fieldfixture.h"

#include "app/app.h"
#include "foundation/eventsuppressor.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/action.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QTest>

void FieldFixture::SetUp()
{
    AppFixture::SetUp();
    // The suppressor comes with the application's Open, which these tests do not run (its
    // splash is modal).
    if (!App().mEventSuppressor) {
        static EventSuppressor suppressor;
        App().mEventSuppressor = &suppressor;
    }
    mWindow = std::make_unique<FakeControlsWindow>();
    mLayout = new QVBoxLayout(mWindow->centralWidget());
    mWindow->resize(400, 300);
}

void FieldFixture::TearDown()
{
    mWindow.reset();
    AppFixture::TearDown();
}

void FieldFixture::ShowWindow()
{
    App().BringToFront(mWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow.get()));
}

std::shared_ptr<Question> FieldFixture::AddCurrentQuestion(const QString& html)
{
    std::shared_ptr<Question> question = mWindow->mQuiz->AddQuestion(nullptr, Globals::AnswerType::Multiple);
    question->SetHTMLText(html);
    mWindow->mQuiz->MoveToQuestionAbsolute(question->GetIndex());
    return question;
}

int FieldFixture::UndoSteps() const
{
    // Undo everything on a count, then redo it back: the stack's depth in whole steps.
    UndoState& undo = *mWindow->mUndoState;
    int steps = 0;
    while (!undo.UndoListEmpty()) {
        undo.GetLastAction()->SetDelayTime(0);
        undo.UndoIt();
        ++steps;
    }
    for (int i = 0; i < steps; ++i)
        undo.RedoIt();
    return steps;
}

bool WaitForFocus(QWidget* widget)
{
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 2000);
}
