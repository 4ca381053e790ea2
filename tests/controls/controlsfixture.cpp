/*
 * Surrounds each test with an application run and a shown window, replacing the undo pause and the
 * beep by hooks for that time.
 */
#include "tests/controls/controlsfixture.h"

#include "controls/systembeep.h"
#include "model/quiz.h"
#include "undo/emphasisdelay.h"

#include <QTest>

void ControlsFixture::SetUp()
{
    AppFixture::SetUp();
    OpenApp();
    EmphasisDelay::SetWaiter([](int) {});
    SetSystemBeepForTesting([this] { ++mBeeps; });
    mWindow = std::make_unique<FakeControlsWindow>();
    mWindow->resize(420, 320);
    mWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
}

void ControlsFixture::TearDown()
{
    // The window goes before the run ends: ending it deletes every window left.
    mWindow.reset();
    // The hook holds a pointer to this fixture, so it must not outlive it.
    SetSystemBeepForTesting({});
    EmphasisDelay::SetWaiter({});
    AppFixture::TearDown();
}

std::shared_ptr<Question> ControlsFixture::AddCurrentQuestion(Globals::AnswerType type)
{
    Quiz& quiz = *mWindow->mQuiz;
    std::shared_ptr<Question> question = quiz.AddQuestion(nullptr, type);
    // Indexes start at 0, so the question added last is at the count less one.
    quiz.MoveToQuestionAbsolute(quiz.GetQuestionCount() - 1);
    return question;
}
