#include "tests/model/modelfixture.h"

#include "model/quiz.h"

#include "prefs/quizsettings.h"

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::RelativePosition;

namespace {

class QuizTest : public ModelTest
{
protected:
    std::vector<QuestionPtr> AddKinds(std::initializer_list<AnswerType> kinds)
    {
        std::vector<QuestionPtr> added;
        for (const AnswerType kind : kinds)
            added.push_back(mQuiz.AddQuestion(nullptr, kind));
        return added;
    }

    void ExpectOrder(const std::vector<QuestionPtr>& expected)
    {
        ASSERT_EQ(mQuiz.GetQuestionCount(), qint32(expected.size()));
        for (qint32 i = 0; i < mQuiz.GetQuestionCount(); ++i) {
            EXPECT_EQ(mQuiz.GetQuestionAtIndex(i), expected[std::size_t(i)]);
            EXPECT_EQ(mQuiz.GetQuestionAtIndex(i)->GetIndex(), i);
        }
    }

    Quiz mQuiz;
};

TEST_F(QuizTest, EmptyQuizStaysAtTheNewQuestionPlace)
{
    EXPECT_EQ(mQuiz.GetQuestionCount(), 0);
    EXPECT_EQ(mQuiz.GetLastIndexPlusOne(), 0);
    EXPECT_EQ(mQuiz.GetCurrentQuestion(), nullptr);
    for (const RelativePosition where : {RelativePosition::First, RelativePosition::Previous, RelativePosition::Next,
                                         RelativePosition::Last}) {
        mQuiz.MoveToQuestionRelative(where);
        EXPECT_EQ(mQuiz.GetCurrentIndex(), 0);
    }
    mQuiz.MoveToQuestionAbsolute(5);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 0);
    EXPECT_TRUE(mQuiz.GetQuestionNumberText(0).isEmpty());
    ASSERT_EQ(mApp->mErrorMessages.size(), 1);
    EXPECT_TRUE(mApp->mErrorMessages[0].endsWith(u"Out of bounds question index "_s));
}

TEST_F(QuizTest, RelativeMovesStopAtBothEnds)
{
    AddKinds({AnswerType::Essay});
    struct Step { RelativePosition where; qint32 expected; };
    for (const Step step : {Step{RelativePosition::Next, 1}, Step{RelativePosition::Next, 1},
                            Step{RelativePosition::Previous, 0}, Step{RelativePosition::Previous, 0},
                            Step{RelativePosition::Last, 1}, Step{RelativePosition::First, 0}}) {
        mQuiz.MoveToQuestionRelative(step.where);
        EXPECT_EQ(mQuiz.GetCurrentIndex(), step.expected);
    }
    mQuiz.MoveToQuestionAbsolute(-3);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 0);
    mQuiz.MoveToQuestionAbsolute(8);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 1);
    EXPECT_EQ(mQuiz.GetCurrentQuestion(), nullptr);
}

TEST_F(QuizTest, AddingInsertingAndMovingRenumber)
{
    const auto q = AddKinds({AnswerType::Essay, AnswerType::Short, AnswerType::Multiple});
    EXPECT_EQ(q[2]->GetIndex(), 2);
    EXPECT_EQ(q[0]->mAnswer->mType, AnswerType::Essay);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 0);

    const auto inserted = std::make_shared<Question>(AnswerType::Cloze);
    EXPECT_EQ(mQuiz.InsertQuestionAtPos(0, inserted, AnswerType::Essay), inserted);
    ExpectOrder({inserted, q[0], q[1], q[2]});
    const QuestionPtr appended = mQuiz.InsertQuestionAtPos(4, nullptr, AnswerType::TitleText);
    ExpectOrder({inserted, q[0], q[1], q[2], appended});

    mQuiz.RemoveQuestion(inserted);
    mQuiz.RemoveQuestion(appended);
    mQuiz.SwapQuestionIndexes(0, 2);
    ExpectOrder({q[1], q[2], q[0]});
    mQuiz.SwapQuestionIndexes(2, 0);
    ExpectOrder({q[0], q[1], q[2]});
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
}

TEST_F(QuizTest, RemovingAForeignQuestionIsReportedAndChangesNothing)
{
    const auto q = AddKinds({AnswerType::Essay});
    mQuiz.RemoveQuestion(std::make_shared<Question>(AnswerType::Essay));
    ExpectOrder(q);
    EXPECT_EQ(mApp->mErrorMessages.size(), 1);
}

TEST_F(QuizTest, RemovingAQuestionWhoseIndexIsOffRenumbersTheWholeList)
{
    const auto q = AddKinds({AnswerType::Essay, AnswerType::Essay, AnswerType::Essay});
    q[0]->SetIndex(7);
    q[1]->SetIndex(9);
    mQuiz.RemoveQuestion(q[1]);
    EXPECT_EQ(mApp->mErrorMessages.size(), 1);
    ExpectOrder({q[0], q[2]});
}

TEST_F(QuizTest, TitleTextAndKindlessQuestionsAreNotNumbered)
{
    mQuiz.mQuizSettings->Set(u"DefaultTextFont"_s, true, u"Verdana"_s);
    mQuiz.mQuizSettings->Set(u"DefaultTextSize"_s, true, 14);
    AddKinds({AnswerType::TitleText, AnswerType::Multiple, AnswerType::None, AnswerType::Essay, AnswerType::Short});
    const QStringList expected{QString(), u"1. "_s, QString(), u"2. "_s, u"3. "_s};
    for (qint32 i = 0; i < 5; ++i) {
        const QString text = mQuiz.GetQuestionNumberText(i);
        if (expected[i].isEmpty()) {
            EXPECT_TRUE(text.isEmpty());
            continue;
        }
        EXPECT_TRUE(text.contains(expected[i])) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Verdana"_s));
        EXPECT_TRUE(text.startsWith(u"<font"_s));
    }
    // The numbers of a save come from one pass over the quiz; they must agree.
    const QString saved = Save(mQuiz);
    EXPECT_TRUE(saved.contains(u"3. "_s));
}

TEST_F(QuizTest, ReplacingTheDefaultFontTouchesOnlyTheOldFace)
{
    const QuestionPtr q = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    q->SetHTMLText(u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">a</font>"
                   "<font face=\"Helvetica\" size=\"18\" color=\"#000000\">b</font>"
                   "<font face=\"Courier\" size=\"12\" color=\"#000000\">c</font>"_s);
    mQuiz.ReplaceFontAndSize(u"Helvetica"_s, u"12"_s, u"Times"_s, u"14"_s);
    const QString html = q->GetHTMLText();
    EXPECT_FALSE(html.contains(u"Helvetica"_s));
    EXPECT_EQ(html.count(u"Times"_s), 2);
    EXPECT_TRUE(html.contains(u"18"_s));
    EXPECT_TRUE(html.contains(u"Courier"_s));
    EXPECT_EQ(html.count(u"14"_s), 1);
}

TEST_F(QuizTest, MediaLimitsComeFromTheSettings)
{
    qint32 width = 0;
    qint32 height = 0;
    mQuiz.GetMMMaxValues(width, height);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
    mQuiz.mQuizSettings->Set(u"MM_MaxWidth"_s, true, 400);
    mQuiz.GetMMMaxValues(width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, -1);
}

TEST_F(QuizTest, NewQuizCopiesTheApplicationDefaults)
{
    mAppSettings->Set(u"DefaultTextFont"_s, true, u"Gill Sans"_s);
    Quiz quiz;
    EXPECT_EQ(quiz.mQuizSettings->GetString(u"DefaultTextFont"_s, QString()), u"Gill Sans"_s);
    quiz.mQuizSettings->Set(u"DefaultTextFont"_s, true, u"Other"_s);
    EXPECT_EQ(mAppSettings->GetString(u"DefaultTextFont"_s, QString()), u"Gill Sans"_s);
}

TEST_F(QuizTest, TextWalkFollowsTheKindOfEachQuestion)
{
    struct Case { AnswerType kind; std::vector<qint32> visited; };
    const Case cases[] = {
        {AnswerType::Multiple, {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}},
        {AnswerType::Short, {0, 1, -1}},
        {AnswerType::TrueFalse, {0, -1}},
        {AnswerType::FillIn, {0, -1}},
        {AnswerType::Cloze, {0, -1}},
        {AnswerType::Essay, {0, -1}},
        {AnswerType::TitleText, {0, -1}},
    };
    for (const Case& c : cases) {
        const Question question(c.kind);
        std::vector<qint32> visited{0};
        while (visited.back() != -1)
            visited.push_back(question.TI_GetNextMinorIndex(visited.back()));
        EXPECT_EQ(visited, c.visited) << qint32(c.kind);
    }
    Question question(AnswerType::Short);
    question.SetHTMLText(u"one<br />two &amp; <b>three</b>"_s);
    EXPECT_EQ(question.TI_GetText(0), u"one\ntwo & three"_s);
    EXPECT_TRUE(question.TI_GetText(1).isEmpty());
    question.mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
    question.mAnswer->GetShortAnswerData()->mText = u"Paris"_s;
    EXPECT_EQ(question.TI_GetText(1), u"Paris"_s);
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
    EXPECT_EQ(question.mAnswer->GetShortAnswerData()->TI_GetText(2), u"Paris"_s);
    EXPECT_TRUE(mApp->mErrorMessages.last().endsWith(u"should be 1.  It was 2"_s));

    Question odd(AnswerType(9));
    EXPECT_EQ(odd.TI_GetNextMinorIndex(0), -1);
    EXPECT_TRUE(mApp->mErrorMessages.last().endsWith(u"Unknown AnswerType 9"_s));
}

} // namespace
