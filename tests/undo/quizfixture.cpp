#include "tests/undo/quizfixture.h"

#include "markup/ubermemoryblock.h"
#include "model/question.h"
#include "undo/action.h"
#include "undo/emphasisdelay.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QuizFixture::QuizFixture()
{
    mWindow.mQuiz = &mQuiz;
    mWindow.mUndoState = &mUndo;
    mWindow.mEditorAnswerType = Globals::AnswerType::Multiple;
    EmphasisDelay::SetWaiter([this](int ticks) { mWaits.append(ticks); });
}

QuizFixture::~QuizFixture()
{
    EmphasisDelay::SetWaiter({});
    mUndo.PrepareForDestruction();
    mQuiz.PrepareForDestruction();
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty()) << mApp->mErrorMessages.join(u'\n').toStdString();
}

QString QuizFixture::Saved()
{
    UberMemoryBlock block;
    mQuiz.HandleSave(block);
    return block.ToString();
}

QString QuizFixture::SavedWithoutMediaTable()
{
    static const QRegularExpression table(u"<MultiMediaTable.*</MultiMediaTable>"_s,
        QRegularExpression::DotMatchesEverythingOption);
    return Saved().remove(table);
}

void QuizFixture::Do(std::unique_ptr<Action> action)
{
    mUndo.DoAction(std::move(action));
}

QString QuizFixture::ExpectExactDoUndoRedo(std::unique_ptr<Action> action, bool withoutMediaTable)
{
    auto save = [&] { return withoutMediaTable ? SavedWithoutMediaTable() : Saved(); };
    const QString before = save();
    Do(std::move(action));
    EXPECT_FALSE(mUndo.UndoListEmpty()) << "the action was recorded";
    const QString after = save();
    EXPECT_NE(before, after) << "the action changed the document";
    for (int round = 0; round < 2; ++round) {
        mUndo.UndoIt();
        EXPECT_EQ(save(), before) << "undo, round " << round;
        mUndo.RedoIt();
        EXPECT_EQ(save(), after) << "redo, round " << round;
    }
    return after;
}

QuestionPtr QuizFixture::AddQuestion(Globals::AnswerType type, const QString& text)
{
    QuestionPtr question = mQuiz.AddQuestion(nullptr, type);
    question->SetHTMLText(text);
    return question;
}
