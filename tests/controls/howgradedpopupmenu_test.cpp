/*
 * Checks how a popup shows and changes a question's grading, against a real quiz and undo state.
 * The fixture puts two popups, built with true and with false, into one fake window and has the
 * window's refresh hook update both. A choice in a popup changes the question through the undo
 * state, and the refresh after an action, undo or redo brings the rows back in line. The
 * remembered default is static in Question, so tests that depend on it set it first.
 */
#include "controls/howgradedpopupmenu.h"

#include "model/question.h"
#include "model/quiz.h"
#include "tests/controls/controlsfixture.h"
#include "undo/undostate.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

class HowGradedPopupMenuTest : public ControlsFixture
{
protected:
    // The hook is set last because it uses both popups, which must exist by the first refresh.
    void SetUp() override
    {
        ControlsFixture::SetUp();
        mAuto = Place(new HowGradedPopupMenu(true), QRect(10, 10, 180, 24));
        mHand = Place(new HowGradedPopupMenu(false), QRect(10, 40, 180, 24));
        // The editors' refresh after every action and navigation.
        mWindow->mOnUpdateDataViews = [this] {
            mAuto->UpdateUI();
            mHand->UpdateUI();
        };
    }
    // Writes the grading straight to the question, not through an action, so the undo list stays
    // empty until a popup is used.
    std::shared_ptr<Question> AddGraded(AnswerType type, const QString& howGraded)
    {
        std::shared_ptr<Question> question = AddCurrentQuestion(type);
        question->SetHowGradedProperty(howGraded);
        return question;
    }
    // Joins text and data, as in "Not Graded=NoGrade", so that one comparison covers labels,
    // stored values and order.
    static QStringList Rows(const QComboBox& popup)
    {
        QStringList rows;
        for (int i = 0; i < popup.count(); ++i)
            rows.append(popup.itemText(i) + u'=' + popup.itemData(i).toString());
        return rows;
    }

    HowGradedPopupMenu* mAuto = nullptr;
    HowGradedPopupMenu* mHand = nullptr;
};

TEST_F(HowGradedPopupMenuTest, AutomaticRowOnlyWhereTheKindCanBeGradedAutomatically)
{
    EXPECT_EQ(Rows(*mAuto), (QStringList{u"Automatically Graded=AutoGrade"_s, u"Graded By Hand=HandGrade"_s,
                                         u"Not Graded=NoGrade"_s}));
    EXPECT_EQ(Rows(*mHand), (QStringList{u"Graded By Hand=HandGrade"_s, u"Not Graded=NoGrade"_s}));
}

TEST_F(HowGradedPopupMenuTest, ShowsTheCurrentQuestionsGradingOrTheFirstRowWithoutChangingIt)
{
    // The hand popup lacks the automatic row, so its other rows sit one lower: NoGrade is row 2 in
    // one popup and row 1 in the other. Letter case does not matter, and an unknown value such as
    // Bogus shows row 0 while the question keeps it.
    struct Case
    {
        QString stored;
        int autoRow;
        int handRow;
    };
    const Case cases[] = {
        {u"AutoGrade"_s, 0, 0}, // an essay takes the remembered default, whatever its kind
        {u"HandGrade"_s, 1, 0},
        {u"NoGrade"_s, 2, 1},
        {u"nograde"_s, 2, 1},
        {u"Bogus"_s, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const std::shared_ptr<Question> question = AddGraded(AnswerType::Essay, c.stored);
        mAuto->UpdateUI();
        mHand->UpdateUI();
        EXPECT_EQ(mAuto->currentIndex(), c.autoRow);
        EXPECT_EQ(mHand->currentIndex(), c.handRow);
        EXPECT_EQ(question->GetHowGradedProperty(), c.stored);
    }
    EXPECT_TRUE(mWindow->mUndoState->UndoListEmpty()) << "showing a question creates no action";
    EXPECT_FALSE(mWindow->mDirty);
}

TEST_F(HowGradedPopupMenuTest, NewQuestionPositionShowsTheRememberedDefault)
{
    Question::SetDefaultHowGradedProperty(u"NoGrade"_s);
    mAuto->UpdateUI();
    EXPECT_EQ(mAuto->currentData().toString(), u"NoGrade"_s);
    EXPECT_EQ(mAuto->GetHowGradedProperty(), u"NoGrade"_s);
}

TEST_F(HowGradedPopupMenuTest, ChoicesOnOneQuestionAreOneUndoStepBackToTheGradingBefore)
{
    Question::SetDefaultHowGradedProperty(u"AutoGrade"_s);
    const std::shared_ptr<Question> question = AddGraded(AnswerType::Multiple, u"AutoGrade"_s);
    mAuto->UpdateUI();
    mAuto->setFocus();
    QTest::keyClick(mAuto, Qt::Key_Down); // the user moves to "Graded By Hand"
    EXPECT_EQ(question->GetHowGradedProperty(), u"HandGrade"_s);
    mAuto->setCurrentIndex(2); // then "Not Graded"
    EXPECT_EQ(question->GetHowGradedProperty(), u"NoGrade"_s);
    EXPECT_EQ(Question::GetDefaultHowGradedProperty(), u"NoGrade"_s);
    EXPECT_EQ(mWindow->mUndoState->GetNextUndoText(), u"&Undo How Question Graded Change"_s);
    EXPECT_TRUE(mWindow->mDirty);

    // A single undo passes over HandGrade straight to AutoGrade, because the two choices merged.
    mWindow->mUndoState->UndoIt();
    EXPECT_EQ(question->GetHowGradedProperty(), u"AutoGrade"_s);
    EXPECT_TRUE(mWindow->mUndoState->UndoListEmpty()) << "one step, and the refresh made none";
    EXPECT_EQ(mAuto->currentIndex(), 0);
    EXPECT_EQ(Question::GetDefaultHowGradedProperty(), u"NoGrade"_s) << "undo keeps the remembered default";

    mWindow->mUndoState->RedoIt();
    EXPECT_EQ(question->GetHowGradedProperty(), u"NoGrade"_s);
    EXPECT_EQ(mAuto->currentIndex(), 2);
}

TEST_F(HowGradedPopupMenuTest, ChoiceAtTheNewQuestionPositionCreatesAGradedQuestionAndUndoRemovesIt)
{
    // This popup has no row for AutoGrade and shows row 0, so moving to row 1 is a real change;
    // QComboBox signals no index change when the index stays the same.
    Question::SetDefaultHowGradedProperty(u"AutoGrade"_s);
    mHand->UpdateUI();
    mHand->setCurrentIndex(1);
    ASSERT_EQ(mWindow->mQuiz->GetQuestionCount(), 1);
    EXPECT_EQ(mWindow->mQuiz->GetQuestionAtIndex(0)->GetHowGradedProperty(), u"NoGrade"_s);

    mWindow->mUndoState->UndoIt();
    EXPECT_EQ(mWindow->mQuiz->GetQuestionCount(), 0);
    EXPECT_EQ(Question::GetDefaultHowGradedProperty(), u"NoGrade"_s);
}

} // namespace
