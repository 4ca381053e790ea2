#include "model/question.h"
#include "model/shortanswerdata.h"
#include "tests/undo/fakeeditfield.h"
#include "tests/undo/quizfixture.h"
#include "undo/changequestionaction.h"
#include "undo/changesadattxtaction.h"

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

class TextActionsTest : public QuizFixture
{
protected:
    // A short-answer question gets its data from its editor or a change of kind.
    ShortAnswerDataPtr ShortAnswerOf(const QuestionPtr& question)
    {
        if (!question->mAnswer->GetShortAnswerData())
            question->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
        return question->mAnswer->GetShortAnswerData();
    }

    // Types the text into the field, one action per character, as the field reports changes.
    void TypeQuestion(FakeEditField& field, const QString& text, QuestionPtr question)
    {
        for (QChar c : text) {
            field.Type(c);
            Do(std::make_unique<ChangeQuestionAction>(&mWindow, question, &field));
        }
    }
};

TEST_F(TextActionsTest, EachTextChangeRestoresTheDocumentExactly)
{
    QuestionPtr question = AddQuestion(AnswerType::Essay, u"<b>Old</b> text"_s);
    QuestionPtr shortQuestion = AddQuestion(AnswerType::Short, u"Capital of France?"_s);
    ShortAnswerOf(shortQuestion);
    ExpectExactDoUndoRedo(std::make_unique<ChangeQuestionAction>(&mWindow, question, u"<i>New</i> text"_s));
    mUndo.LastActionNoMoreCombines();
    ExpectExactDoUndoRedo(std::make_unique<ChangeSADatTxtAction>(&mWindow, shortQuestion, u"Paris"_s,
        ShortAnswerOf(shortQuestion)));
}

TEST_F(TextActionsTest, TypingARunIsOneStepThatRestoresTextAndSelection)
{
    QuestionPtr question = AddQuestion(AnswerType::Essay, u"ab"_s);
    FakeEditField field;
    field.mText = u"ab"_s;
    field.mSelStart = 1;
    const QString before = Saved();
    TypeQuestion(field, u"xyz"_s, question);

    EXPECT_EQ(question->GetHTMLText(), u"axyzb"_s);
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Question Change"_s);
    EXPECT_EQ(field.mSelectionSets, 0) << "the first do leaves the field's caret alone";
    EXPECT_FALSE(mWindow.mCalls.contains(u"views"_s)) << "the first do rebuilds only the list";
    EXPECT_TRUE(mWindow.mCalls.contains(u"list"_s));

    mUndo.UndoIt();
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(field.mSelStart, 1);
    EXPECT_EQ(field.mSelLength, 0);
    mUndo.RedoIt();
    EXPECT_EQ(question->GetHTMLText(), u"axyzb"_s);
    EXPECT_EQ(field.mSelStart, 4) << "the caret where it stood after the last character";
}

TEST_F(TextActionsTest, RunsEndAtAnotherFieldAnotherQuestionOrTheEndOfTheRun)
{
    QuestionPtr first = AddQuestion(AnswerType::Short, QString());
    QuestionPtr second = AddQuestion(AnswerType::Essay, QString());
    FakeEditField questionField;
    FakeEditField answerField;

    TypeQuestion(questionField, u"q"_s, first);
    answerField.Type(u'a');
    Do(std::make_unique<ChangeSADatTxtAction>(&mWindow, first, &answerField, ShortAnswerOf(first)));
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Answer Change"_s);
    TypeQuestion(questionField, u"r"_s, second); // the same field now shows another question
    TypeQuestion(questionField, u"s"_s, second);
    mUndo.LastActionNoMoreCombines();
    TypeQuestion(questionField, u"t"_s, second);

    int steps = 0;
    for (; !mUndo.UndoListEmpty(); ++steps)
        mUndo.UndoIt();
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(first->GetHTMLText(), QString());
    EXPECT_EQ(ShortAnswerOf(first)->mText, QString());
}

TEST_F(TextActionsTest, AnswerIsStoredAsPlainTextAndQuestionAsHTML)
{
    QuestionPtr question = AddQuestion(AnswerType::Short, QString());
    Do(std::make_unique<ChangeQuestionAction>(&mWindow, question, u"<b>Bold</b>"_s));
    Do(std::make_unique<ChangeSADatTxtAction>(&mWindow, question, u"a < b"_s, ShortAnswerOf(question)));
    EXPECT_EQ(question->GetHTMLText(), u"<b>Bold</b>"_s);
    EXPECT_EQ(ShortAnswerOf(question)->mText, u"a < b"_s);
}

TEST_F(TextActionsTest, TypingAtTheNewQuestionPlaceCreatesTheQuestionForOneStep)
{
    AddQuestion(AnswerType::Essay, u"first"_s);
    mQuiz.MoveToQuestionAbsolute(1);
    mWindow.mEditorAnswerType = AnswerType::TrueFalse;
    const QString before = Saved();
    FakeEditField field;
    TypeQuestion(field, u"h"_s, nullptr);
    ASSERT_TRUE(mQuiz.GetCurrentQuestion());
    TypeQuestion(field, u"i!"_s, mQuiz.GetCurrentQuestion());

    ASSERT_EQ(mQuiz.GetQuestionCount(), 2);
    QuestionPtr created = At(1);
    EXPECT_EQ(created->mAnswer->mType, AnswerType::TrueFalse);
    EXPECT_EQ(created->GetHTMLText(), u"hi!"_s);

    mUndo.UndoIt();
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 1);
    EXPECT_EQ(created->GetHTMLText(), QString());
    mUndo.RedoIt();
    ASSERT_EQ(mQuiz.GetQuestionCount(), 2);
    EXPECT_EQ(At(1), created) << "the same question object comes back";
    EXPECT_EQ(created->GetHTMLText(), u"hi!"_s);
}

TEST_F(TextActionsTest, UndoShowsTheChangedQuestionAndPausesBeforeTheTextChanges)
{
    for (int i = 0; i < 6; ++i)
        AddQuestion(AnswerType::Essay, u"q%1"_s.arg(i));
    Do(std::make_unique<ChangeQuestionAction>(&mWindow, At(5), u"changed"_s));
    mQuiz.MoveToQuestionAbsolute(2);
    mWindow.mCalls.clear();
    mWaits.clear();

    mUndo.UndoIt();
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 5);
    EXPECT_EQ(mWaits, QList<int>{10});
    EXPECT_EQ(mWindow.mCalls.first(), u"move 5"_s);
    EXPECT_EQ(At(5)->GetHTMLText(), u"q5"_s);
}

TEST_F(TextActionsTest, ActionWithoutATextSourceFailsInsteadOfErasingTheText)
{
    QuestionPtr question = AddQuestion(AnswerType::Essay, u"keep me"_s);
    Do(std::make_unique<ChangeQuestionAction>(&mWindow, question, TextSource{}));
    Do(std::make_unique<ChangeSADatTxtAction>(&mWindow, question, u"text"_s, nullptr));
    EXPECT_EQ(question->GetHTMLText(), u"keep me"_s);
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_FALSE(mWindow.mDirty);
}

} // namespace
