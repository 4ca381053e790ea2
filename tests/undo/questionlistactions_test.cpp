#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "tests/undo/quizfixture.h"
#include "undo/changeanswertypeaction.h"
#include "undo/deletequestionaction.h"
#include "undo/movequestionaction.h"
#include "undo/newquestionaction.h"

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

class QuestionListActionsTest : public QuizFixture
{
protected:
    // Questions "A" to "E" (or fewer), multiple choice.
    void AddLettered(int count = 5)
    {
        for (int i = 0; i < count; ++i)
            AddQuestion(AnswerType::Multiple, QString(QChar(u'A' + i)));
    }
    QString Order()
    {
        QString order;
        for (int i = 0; i < mQuiz.GetQuestionCount(); ++i)
            order += At(i)->GetHTMLText();
        return order;
    }
};

TEST_F(QuestionListActionsTest, EachListChangeRestoresTheDocumentExactly)
{
    AddLettered();
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<Action>()> make;
    };
    const Case cases[] = {
        {"insert a new question", [&] { return std::make_unique<NewQuestionAction>(&mWindow, 1, true, AnswerType::Essay); }},
        {"append a given question", [&] {
             auto question = std::make_shared<Question>(AnswerType::Short);
             question->SetHTMLText(u"pasted"_s);
             return std::make_unique<NewQuestionAction>(&mWindow, -1, true, question);
         }},
        {"delete the first", [&] { return std::make_unique<DeleteQuestionAction>(&mWindow, At(0)); }},
        {"delete the last", [&] { return std::make_unique<DeleteQuestionAction>(&mWindow, At(4)); }},
        {"move down", [&] { return std::make_unique<MoveQuestionAction>(&mWindow, 0, 3); }},
        {"move up", [&] { return std::make_unique<MoveQuestionAction>(&mWindow, 4, 1); }},
        {"change the kind", [&] { return std::make_unique<ChangeAnswerTypeAction>(&mWindow, At(2), AnswerType::Short); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectExactDoUndoRedo(c.make());
        mUndo.UndoIt();
        mUndo.ClearAll();
        EXPECT_EQ(Order(), u"ABCDE"_s);
    }
}

TEST_F(QuestionListActionsTest, InsertOfKindNoneTakesTheEditorKindOnceAndRedoGivesTheSameQuestion)
{
    AddLettered(5);
    mQuiz.MoveToQuestionAbsolute(4);
    mWindow.mEditorAnswerType = AnswerType::Essay;
    auto action = std::make_unique<NewQuestionAction>(&mWindow, mQuiz.GetCurrentIndex() + 1, true, AnswerType::None);
    NewQuestionAction* insert = action.get();
    Do(std::move(action));
    QuestionPtr created = insert->GetQuestion();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetIndex(), 5) << "index 5 of five questions appends";
    EXPECT_EQ(created->mAnswer->mType, AnswerType::Essay);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 5);

    mUndo.UndoIt();
    EXPECT_EQ(mQuiz.GetQuestionCount(), 5);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 5) << "the place of a question not yet created";
    mWindow.mEditorAnswerType = AnswerType::Short;
    mUndo.RedoIt();
    EXPECT_EQ(At(5), created);
    EXPECT_EQ(created->mAnswer->mType, AnswerType::Essay);
}

TEST_F(QuestionListActionsTest, DeleteMovesToThePreviousQuestionAndUndoBringsItBackCurrent)
{
    AddLettered();
    mQuiz.MoveToQuestionAbsolute(2);
    QuestionPtr deleted = At(2);
    auto action = std::make_unique<DeleteQuestionAction>(&mWindow, deleted);
    action->SetDescription(u"Cut Question"_s);
    Do(std::move(action));
    EXPECT_EQ(Order(), u"ABDE"_s);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 1);
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Cut Question"_s);
    EXPECT_TRUE(mWaits.isEmpty()) << "the first delete shows no context";

    mUndo.UndoIt();
    EXPECT_EQ(Order(), u"ABCDE"_s);
    EXPECT_EQ(At(2), deleted);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 2);

    mWindow.mCalls.clear();
    mWaits.clear();
    mUndo.RedoIt();
    EXPECT_EQ(mWindow.mCalls.first(), u"move 2"_s);
    EXPECT_EQ(mWaits, QList<int>{10});
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 1);
}

TEST_F(QuestionListActionsTest, DeletingTheOnlyQuestionLeavesTheNewQuestionPlace)
{
    AddLettered(1);
    Do(std::make_unique<DeleteQuestionAction>(&mWindow, At(0)));
    EXPECT_EQ(mQuiz.GetQuestionCount(), 0);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 0);
    EXPECT_FALSE(mQuiz.GetCurrentQuestion());
}

TEST_F(QuestionListActionsTest, DeleteWithoutAQuestionLeavesNoTrace)
{
    AddLettered(2);
    Do(std::make_unique<DeleteQuestionAction>(&mWindow, nullptr));
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_FALSE(mWindow.mDirty);
    EXPECT_EQ(Order(), u"AB"_s);
}

TEST_F(QuestionListActionsTest, MovesReorderAndMakeTheMovedQuestionCurrent)
{
    struct Case
    {
        int from;
        int to;
        const char16_t* order;
    };
    const Case cases[] = {{0, 3, u"BCDAE"}, {4, 1, u"AEBCD"}, {2, 2, u"ABCDE"}};
    AddLettered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.to);
        Do(std::make_unique<MoveQuestionAction>(&mWindow, c.from, c.to));
        EXPECT_EQ(Order(), QString::fromUtf16(c.order));
        EXPECT_EQ(mQuiz.GetCurrentIndex(), c.to);
        mUndo.UndoIt();
        EXPECT_EQ(Order(), u"ABCDE"_s);
        EXPECT_EQ(mQuiz.GetCurrentIndex(), c.from);
    }
    EXPECT_TRUE(mWaits.isEmpty()) << "moves do not pause";
}

TEST_F(QuestionListActionsTest, KindChangeAndBackKeepsTheOptions)
{
    AddLettered(1);
    QuestionPtr question = At(0);
    auto options = question->mAnswer->GetMultipleChoiceData();
    options->Set1Answer(2);
    const int count = options->GetChoiceCount();
    Do(std::make_unique<ChangeAnswerTypeAction>(&mWindow, question, AnswerType::Short));
    EXPECT_EQ(question->mAnswer->mType, AnswerType::Short);
    auto shortAnswer = question->mAnswer->GetShortAnswerData();
    mUndo.UndoIt();
    EXPECT_EQ(question->mAnswer->mType, AnswerType::Multiple);
    EXPECT_EQ(question->mAnswer->GetMultipleChoiceData(), options);
    EXPECT_EQ(options->GetChoiceCount(), count);
    EXPECT_EQ(options->Get1Answer(), 2);
    Do(std::make_unique<ChangeAnswerTypeAction>(&mWindow, question, AnswerType::Short));
    EXPECT_EQ(question->mAnswer->GetShortAnswerData(), shortAnswer) << "the data made the first time is found";
}

} // namespace
