#pragma once

#include "model/quiz.h"
#include "tests/support/fakeapp.h"
#include "tests/undo/fakeactionwindow.h"
#include "undo/undostate.h"

#include <gtest/gtest.h>

#include <QList>

class Action;

// A document window with a real quiz and undo state; the emphasis pause is recorded, not waited.
class QuizFixture : public ::testing::Test
{
protected:
    QuizFixture();
    ~QuizFixture() override;

    // The quiz body as saving writes it.
    QString Saved();
    // The body without its media table, whose reference counts also count the undo history.
    QString SavedWithoutMediaTable();
    // Hands the action to the undo state.
    void Do(std::unique_ptr<Action> action);
    // Does the action, then checks that undo gives back the document from before and redo the
    // one from after, twice over; returns the document after.
    QString ExpectExactDoUndoRedo(std::unique_ptr<Action> action, bool withoutMediaTable = false);
    QuestionPtr AddQuestion(Globals::AnswerType type, const QString& text);
    QuestionPtr At(int index) { return mQuiz.GetQuestionAtIndex(index); }

    ScopedFakeApp mApp;
    Quiz mQuiz;
    FakeActionWindow mWindow;
    UndoState mUndo{&mWindow};
    QList<int> mWaits;
};
