#include "model/mcoption.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "tests/undo/fakeeditfield.h"
#include "tests/undo/quizfixture.h"
#include "undo/changemcdatchoiceaction.h"
#include "undo/changemcdatchoiceidxaction.h"
#include "undo/macroactionsentry.h"
#include "undo/sethowgradedpropaction.h"
#include "undo/setmcdatrandpropaction.h"

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::IsAddRemoveOrChange;

namespace {

class ChoiceActionsTest : public QuizFixture
{
protected:
    ChoiceActionsTest()
    {
        mQuestion = AddQuestion(AnswerType::Multiple, u"Pick one"_s);
        mData = mQuestion->mAnswer->GetMultipleChoiceData();
    }

    std::unique_ptr<Action> Choice(IsAddRemoveOrChange kind, int index, MCOptionPtr option = nullptr)
    {
        return std::make_unique<ChangeMCDatChoiceAction>(&mWindow, mQuestion, mData, kind, index, option);
    }
    std::unique_ptr<Action> MarkCorrect(int index)
    {
        return std::make_unique<ChangeMCDatChoiceIdxAction>(&mWindow, mQuestion, mData, index, AnswerType::Multiple);
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (int i = 0; i < mData->GetChoiceCount(); ++i)
            texts.append(mData->GetAnswerChoiceText(i, Globals::MCOptionComponent::Text));
        return texts;
    }
    int UndoSteps()
    {
        int steps = 0;
        for (; !mUndo.UndoListEmpty(); ++steps)
            mUndo.UndoIt();
        return steps;
    }

    QuestionPtr mQuestion;
    MultipleChoiceDataPtr mData;
};

TEST_F(ChoiceActionsTest, EachChoiceChangeRestoresTheDocumentExactly)
{
    mData->Set1Answer(1);
    auto changed = std::make_shared<MCOption>(0, u"changed"_s, false, u"because"_s);
    auto added = std::make_shared<MCOption>(0, u"added"_s, true, u"why"_s);
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<Action>()> make;
    };
    const Case cases[] = {
        {"mark another correct", [&] { return MarkCorrect(3); }},
        {"add a correct option in front", [&] { return Choice(IsAddRemoveOrChange::Add, 0, added->Clone()); }},
        {"add a fresh option at the end", [&] { return Choice(IsAddRemoveOrChange::Add, -1); }},
        {"remove the correct option", [&] { return Choice(IsAddRemoveOrChange::Remove, 1); }},
        {"remove an option before the correct one", [&] { return Choice(IsAddRemoveOrChange::Remove, 0); }},
        {"change an option", [&] { return Choice(IsAddRemoveOrChange::Change, 2, changed); }},
        {"random order", [&] {
             return std::make_unique<SetMCDatRandPropAction>(&mWindow, mQuestion, mData, !mData->GetRandomizeProperty());
         }},
        {"grading", [&] { return std::make_unique<SetHowGradedPropAction>(&mWindow, mQuestion, u"HandGrade"_s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectExactDoUndoRedo(c.make());
        mUndo.UndoIt();
        mUndo.ClearAll();
    }
}

TEST_F(ChoiceActionsTest, MarkingARunOfAnswersIsOneStepBackToTheFirst)
{
    QuestionPtr trueFalse = AddQuestion(AnswerType::TrueFalse, u"Sky is blue"_s);
    auto tfData = trueFalse->mAnswer->GetTrueFalseData();
    ASSERT_EQ(tfData->Get1Answer(), 0);
    Do(std::make_unique<ChangeMCDatChoiceIdxAction>(&mWindow, trueFalse, tfData, 1, AnswerType::TrueFalse));
    Do(std::make_unique<ChangeMCDatChoiceIdxAction>(&mWindow, trueFalse, tfData, 0, AnswerType::TrueFalse));
    Do(std::make_unique<ChangeMCDatChoiceIdxAction>(&mWindow, trueFalse, tfData, 1, AnswerType::TrueFalse));
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Answer Change"_s);
    mQuiz.MoveToQuestionAbsolute(0);
    mUndo.UndoIt();
    EXPECT_EQ(tfData->Get1Answer(), 0);
    EXPECT_TRUE(mUndo.UndoListEmpty());
    mQuiz.MoveToQuestionAbsolute(0);
    mWaits.clear();
    mUndo.RedoIt();
    EXPECT_EQ(tfData->Get1Answer(), 1);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 1) << "redo shows the question";
    EXPECT_EQ(mWaits, QList<int>{10});
}

TEST_F(ChoiceActionsTest, EditsOfOneOptionMergeAndOfAnotherDoNot)
{
    const QStringList before = Texts();
    auto edit = [&](int index, const QString& text) {
        auto option = mData->GetMCOption(index)->Clone();
        option->mText = text;
        Do(Choice(IsAddRemoveOrChange::Change, index, option));
    };
    edit(1, u"x"_s);
    edit(1, u"xy"_s);
    edit(2, u"z"_s);
    EXPECT_EQ(Texts()[1], u"xy"_s);
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_EQ(Texts(), before);
}

// An explanation typed into a field: undo and redo put the field's caret where the change was;
// a change typed into another field is a step of its own.
TEST_F(ChoiceActionsTest, ATypedOptionChangePutsItsFieldsCaretBack)
{
    FakeEditField field;
    FakeEditField otherField;
    auto type = [&](FakeEditField& into, QChar c) {
        into.Type(c);
        auto option = mData->GetMCOption(0)->Clone();
        option->mExplanation = into.mText;
        Do(std::make_unique<ChangeMCDatChoiceAction>(&mWindow, mQuestion, mData, IsAddRemoveOrChange::Change, 0,
                                                     option, &into));
    };
    field.mText = u"ab"_s;
    field.mSelStart = 2;
    type(field, u'c');
    type(field, u'd');
    EXPECT_EQ(field.mSelectionSets, 0) << "the first do leaves the field's caret alone";
    type(otherField, u'x');
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_EQ(field.mSelStart, 2);
    EXPECT_EQ(field.mSelLength, 0);
    field.mSelStart = 0;
    mUndo.RedoIt();
    EXPECT_EQ(mData->GetAnswerChoiceText(0, Globals::MCOptionComponent::Explanation), u"abcd"_s);
    EXPECT_EQ(field.mSelStart, 4);
}

TEST_F(ChoiceActionsTest, AddAndRemoveRecordTheOptionCountForNewQuestions)
{
    const int count = mData->GetChoiceCount();
    Do(Choice(IsAddRemoveOrChange::Add, -1));
    EXPECT_EQ(mData->GetChoiceCount(), count + 1);
    EXPECT_EQ(MultipleChoiceData::GetDefaultMCOptionCount(), count + 1);
    mUndo.UndoIt();
    EXPECT_EQ(mData->GetChoiceCount(), count);
    EXPECT_EQ(MultipleChoiceData::GetDefaultMCOptionCount(), count);
    mUndo.RedoIt();
    Do(Choice(IsAddRemoveOrChange::Add, -1));
    EXPECT_EQ(UndoSteps(), 2) << "adds never merge";
}

TEST_F(ChoiceActionsTest, UndoingARemovalRestoresWhichOptionWasCorrect)
{
    // The first option's own flag says correct, but the data's answer has moved on to option 2.
    Do(Choice(IsAddRemoveOrChange::Add, 0, std::make_shared<MCOption>(0, u"flagged"_s, true, QString())));
    Do(MarkCorrect(2));
    mUndo.LastActionNoMoreCombines();
    const QString before = Saved();
    Do(Choice(IsAddRemoveOrChange::Remove, 0));
    mUndo.UndoIt();
    EXPECT_EQ(mData->Get1Answer(), 2);
    EXPECT_EQ(Saved(), before);

    // Removing the correct option and undoing brings its correctness back.
    Do(Choice(IsAddRemoveOrChange::Remove, 2));
    EXPECT_EQ(mData->Get1Answer(), -1);
    mUndo.UndoIt();
    EXPECT_EQ(mData->Get1Answer(), 2);
    EXPECT_EQ(Saved(), before);
}

TEST_F(ChoiceActionsTest, UndoingAddOrRemoveKeepsEveryCorrectOptionOfADocument)
{
    // A document may mark several options correct.
    mData->HandleOpen(u"<Choice isCorrect=\"1\" explanation=\"\">a</Choice>"
                      "<Choice isCorrect=\"\" explanation=\"\">b</Choice>"
                      "<Choice isCorrect=\"1\" explanation=\"\">c</Choice>"
                      "<Choice isCorrect=\"1\" explanation=\"\">d</Choice>"_s);
    ASSERT_TRUE(mData->IsAnswerCorrect(0) && mData->IsAnswerCorrect(2) && mData->IsAnswerCorrect(3));
    const QString before = Saved();
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<Action>()> make;
    };
    const Case cases[] = {
        {"remove a correct option after the first", [&] { return Choice(IsAddRemoveOrChange::Remove, 2); }},
        {"remove the first correct option", [&] { return Choice(IsAddRemoveOrChange::Remove, 0); }},
        {"add a correct option", [&] {
             return Choice(IsAddRemoveOrChange::Add, 1, std::make_shared<MCOption>(0, u"new"_s, true, QString()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectExactDoUndoRedo(c.make());
        mUndo.UndoIt();
        EXPECT_EQ(Saved(), before);
        mUndo.ClearAll();
    }
}

TEST_F(ChoiceActionsTest, UndoingAddOrRemoveKeepsTheOptionObjectsThatOthersHold)
{
    // Several correct options: the editors and the question list hold the option objects they
    // fetched, so undo and redo must put back the correct list, not new options.
    mData->HandleOpen(u"<Choice isCorrect=\"1\" explanation=\"why a\">a</Choice>"
                      "<Choice isCorrect=\"\" explanation=\"\">b</Choice>"
                      "<Choice isCorrect=\"1\" explanation=\"\">c</Choice>"
                      "<Choice isCorrect=\"1\" explanation=\"\">d</Choice>"_s);
    const std::vector<qint32> correct = mData->GetCorrectAnswers();
    ASSERT_EQ(correct, (std::vector<qint32>{0, 2, 3}));
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<Action>()> make;
        int removed; // the option that comes back as a copy, -1 for none
    };
    const Case cases[] = {
        {"remove the first correct option", [&] { return Choice(IsAddRemoveOrChange::Remove, 0); }, 0},
        {"remove a correct option after the first", [&] { return Choice(IsAddRemoveOrChange::Remove, 2); }, 2},
        {"add a correct option", [&] {
             return Choice(IsAddRemoveOrChange::Add, 1, std::make_shared<MCOption>(0, u"new"_s, true, QString()));
         }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MCOptionPtr> held;
        for (int i = 0; i < mData->GetChoiceCount(); ++i)
            held.push_back(mData->GetMCOption(i));
        auto expectTheHeldOptions = [&] {
            ASSERT_EQ(mData->GetChoiceCount(), int(held.size()));
            for (int i = 0; i < int(held.size()); ++i) {
                if (i == c.removed)
                    EXPECT_EQ(mData->GetMCOption(i)->mText, held[std::size_t(i)]->mText);
                else
                    EXPECT_EQ(mData->GetMCOption(i), held[std::size_t(i)]) << "option " << i;
            }
            EXPECT_EQ(mData->GetCorrectAnswers(), correct);
        };
        Do(c.make());
        mUndo.UndoIt();
        expectTheHeldOptions();
        mUndo.RedoIt();
        mUndo.UndoIt();
        expectTheHeldOptions();
        mUndo.ClearAll();
    }
}

TEST_F(ChoiceActionsTest, DraggingAnOptionIsOneStepThatRestoresOrderAndCorrectness)
{
    mData->Set1Answer(0);
    const QStringList before = Texts();
    const QString saved = Saved();
    {
        MacroActionSentry move(&mUndo, u"Move Choice"_s);
        auto removed = mData->GetMCOption(0)->Clone();
        removed->mIsCorrect = mData->IsAnswerCorrect(0);
        Do(Choice(IsAddRemoveOrChange::Remove, 0));
        Do(Choice(IsAddRemoveOrChange::Add, 2, removed));
    }
    EXPECT_EQ(Texts()[2], before[0]);
    EXPECT_EQ(mData->Get1Answer(), 2);
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Move Choice"_s);
    mUndo.UndoIt();
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(Saved(), saved);
}

TEST_F(ChoiceActionsTest, ActionsOnAMissingOptionFailInsteadOfTakingAnother)
{
    const QString before = Saved();
    Do(Choice(IsAddRemoveOrChange::Remove, 9));
    Do(Choice(IsAddRemoveOrChange::Change, -1, std::make_shared<MCOption>()));
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_EQ(Saved(), before);
}

TEST_F(ChoiceActionsTest, ToggleAndGradingRunsAreOneStepEach)
{
    const bool ordering = mData->GetRandomizeProperty();
    const QString graded = mQuestion->GetHowGradedProperty();
    Do(std::make_unique<SetMCDatRandPropAction>(&mWindow, mQuestion, mData, !ordering));
    Do(std::make_unique<SetMCDatRandPropAction>(&mWindow, mQuestion, mData, ordering));
    Do(std::make_unique<SetHowGradedPropAction>(&mWindow, mQuestion, u"HandGrade"_s));
    Do(std::make_unique<SetHowGradedPropAction>(&mWindow, mQuestion, u"NoGrade"_s));
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo How Question Graded Change"_s);
    EXPECT_EQ(mQuestion->GetHowGradedProperty(), u"NoGrade"_s);
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_EQ(mData->GetRandomizeProperty(), ordering);
    EXPECT_EQ(mQuestion->GetHowGradedProperty(), graded);
}

TEST_F(ChoiceActionsTest, ChangeAtTheNewQuestionPlaceCreatesTheQuestionForOneStep)
{
    mQuiz.MoveToQuestionAbsolute(1);
    const QString before = Saved();
    auto editorData = std::make_shared<MultipleChoiceData>(qint32(-1));
    Do(std::make_unique<ChangeMCDatChoiceIdxAction>(&mWindow, nullptr, editorData, 2, AnswerType::Multiple));
    ASSERT_EQ(mQuiz.GetQuestionCount(), 2);
    EXPECT_EQ(At(1)->mAnswer->GetMultipleChoiceData(), editorData) << "the editor's data became the question's";
    EXPECT_EQ(editorData->Get1Answer(), 2);
    mUndo.UndoIt();
    EXPECT_EQ(mQuiz.GetQuestionCount(), 1);
    EXPECT_EQ(Saved(), before);
}

} // namespace
