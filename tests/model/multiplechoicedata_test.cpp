#include "tests/model/modelfixture.h"

#include "model/multiplechoicedata.h"

#include "prefs/quizsettings.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using Globals::MCOptionComponent;

namespace {

class MultipleChoiceDataTest : public ModelTest
{
protected:
    // Options a to d with option 2 correct and random order off.
    static MultipleChoiceData FourWithCorrect(qint32 correct)
    {
        MultipleChoiceData data(qint32(4));
        data.Set1Answer(correct);
        data.SetRandomizeProperty(false);
        return data;
    }

    static std::vector<qint32> CorrectIndexes(const MultipleChoiceData& data)
    {
        std::vector<qint32> correct;
        for (qint32 i = -1; i <= data.GetChoiceCount() + 2; ++i)
            if (data.IsAnswerCorrect(i))
                correct.push_back(i);
        return correct;
    }

    static QString Text(const MultipleChoiceData& data, qint32 index)
    {
        return data.GetAnswerChoiceText(index, MCOptionComponent::Text);
    }
};

TEST_F(MultipleChoiceDataTest, DefaultDataHasFourLetteredOptionsFirstCorrectRandomised)
{
    const MultipleChoiceData data;
    ASSERT_EQ(data.GetChoiceCount(), 4);
    for (qint32 i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(data, i), u"option "_s + QChar(u'a' + i));
        EXPECT_EQ(data.GetMCOption(i)->mIndex, i);
        EXPECT_TRUE(data.GetAnswerChoiceText(i, MCOptionComponent::Explanation).isEmpty());
    }
    EXPECT_EQ(data.Get1Answer(), 0);
    EXPECT_TRUE(data.GetRandomizeProperty());
}

TEST_F(MultipleChoiceDataTest, DefaultDataFollowsTheUsersLastChoices)
{
    MultipleChoiceData::SetDefaultMCOptionCount(2);
    MultipleChoiceData::SetDefaultRandomizeProperty(false);
    const MultipleChoiceData data;
    ASSERT_EQ(data.GetChoiceCount(), 2);
    EXPECT_EQ(Text(data, 1), u"option b"_s);
    EXPECT_FALSE(data.GetRandomizeProperty());
}

TEST_F(MultipleChoiceDataTest, EmptyDataKeepsNoOptionCorrectWhileOptionsAreAppended)
{
    MultipleChoiceData data(qint32(0));
    EXPECT_EQ(data.GetChoiceCount(), 0);
    for (qint32 i = 0; i < 3; ++i)
        data.AddChoice(i, u"w"_s + QString::number(i), false);
    EXPECT_EQ(data.Get1Answer(), 3);
    EXPECT_EQ(CorrectIndexes(data), std::vector<qint32>{3});
    data.Set1Answer(1);
    EXPECT_TRUE(data.IsAnswerCorrect(1));
}

TEST_F(MultipleChoiceDataTest, TrueFalseDataNamesItsCorrectOption)
{
    const MultipleChoiceData yes(true);
    const MultipleChoiceData no(false);
    EXPECT_EQ(Text(yes, 0), u"True"_s);
    EXPECT_EQ(Text(yes, 1), u"False"_s);
    EXPECT_EQ(yes.GetMCOption(1)->mIndex, 1);
    EXPECT_EQ(yes.Get1Answer(), 0);
    EXPECT_EQ(no.Get1Answer(), 1);
    EXPECT_FALSE(yes.GetRandomizeProperty());
    EXPECT_EQ(yes.GetDetailedExplanationCaption(0), u"Why is \"true\" correct?"_s);
    EXPECT_EQ(yes.GetDetailedExplanationCaption(1), u"Why is \"false\" incorrect?"_s);
}

TEST_F(MultipleChoiceDataTest, AddingKeepsTheCorrectOption)
{
    MultipleChoiceData data = FourWithCorrect(2);
    EXPECT_EQ(data.AddChoice(0, nullptr), 0);
    EXPECT_EQ(Text(data, 0), u"option e"_s);
    EXPECT_EQ(data.Get1Answer(), 3);

    for (const qint32 requested : {-1, 9}) {
        MultipleChoiceData other = FourWithCorrect(2);
        EXPECT_EQ(other.AddChoice(requested, nullptr), 4);
        EXPECT_EQ(other.Get1Answer(), 2);
    }
}

TEST_F(MultipleChoiceDataTest, AddingAFlaggedOptionMakesItTheCorrectOne)
{
    MultipleChoiceData data = FourWithCorrect(2);
    auto option = std::make_shared<MCOption>(1, u"Paris"_s, true, QString());
    EXPECT_EQ(data.AddChoice(1, option), 1);
    EXPECT_EQ(data.GetMCOption(1), option);
    EXPECT_EQ(CorrectIndexes(data), std::vector<qint32>{1});
}

TEST_F(MultipleChoiceDataTest, RemovingMovesOrClearsTheCorrectOption)
{
    struct Case { qint32 removed; qint32 expectedCorrect; bool returnedFlag; };
    for (const Case c : {Case{0, 1, false}, Case{3, 2, false}, Case{2, -1, true}, Case{-1, 2, false}, Case{99, 2, false}}) {
        SCOPED_TRACE(c.removed);
        MultipleChoiceData data = FourWithCorrect(2);
        const MCOptionPtr removed = data.RemoveChoice(c.removed);
        ASSERT_TRUE(removed);
        EXPECT_EQ(removed->mIsCorrect, c.returnedFlag);
        EXPECT_EQ(data.GetChoiceCount(), 3);
        EXPECT_EQ(data.Get1Answer(), c.expectedCorrect);
    }
    MultipleChoiceData none(qint32(0));
    EXPECT_EQ(none.RemoveChoice(0), nullptr);
}

TEST_F(MultipleChoiceDataTest, EveryCorrectEntryFollowsItsOptionThroughAddsAndRemoves)
{
    // A document may mark several options correct: options 1 and 3 of a to d.
    MultipleChoiceData data(u"<Choice isCorrect=\"\" explanation=\"\">a</Choice>\n"
                            "<Choice isCorrect=\"1\" explanation=\"\">b</Choice>\n"
                            "<Choice isCorrect=\"\" explanation=\"\">c</Choice>\n"
                            "<Choice isCorrect=\"1\" explanation=\"\">d</Choice>\n"_s);
    ASSERT_EQ(CorrectIndexes(data), (std::vector<qint32>{1, 3}));
    data.AddChoice(0, u"new"_s, false);
    EXPECT_EQ(CorrectIndexes(data), (std::vector<qint32>{2, 4}));
    data.RemoveChoice(3);  // c
    EXPECT_EQ(CorrectIndexes(data), (std::vector<qint32>{2, 3}));
    data.RemoveChoice(2);  // b, a correct option: its entry goes
    EXPECT_EQ(CorrectIndexes(data), std::vector<qint32>{2});
    EXPECT_EQ(Text(data, 2), u"d"_s);
}

TEST_F(MultipleChoiceDataTest, SetOneAnswerReplacesOnlyTheFirstEntry)
{
    MultipleChoiceData empty{QString()};
    EXPECT_EQ(empty.Get1Answer(), -1);
    empty.Set1Answer(3);
    EXPECT_EQ(empty.Get1Answer(), 3);
    MultipleChoiceData data(u"<Choice isCorrect=\"\">a</Choice><Choice isCorrect=\"1\">b</Choice>"
                            "<Choice isCorrect=\"1\">c</Choice><Choice>d</Choice>"_s);
    data.Set1Answer(3);
    EXPECT_EQ(CorrectIndexes(data), (std::vector<qint32>{2, 3}));
    EXPECT_EQ(data.Get1Answer(), 3);
}

TEST_F(MultipleChoiceDataTest, ChangeChoiceCopiesFieldsButNotCorrectness)
{
    MultipleChoiceData data = FourWithCorrect(2);
    const MCOptionPtr stored = data.GetMCOption(0);
    data.ChangeChoice(0, MCOption(7, u"Rome"_s, true, u"why"_s));
    EXPECT_EQ(data.GetMCOption(0), stored);
    EXPECT_EQ(stored->mText, u"Rome"_s);
    EXPECT_EQ(stored->mExplanation, u"why"_s);
    EXPECT_EQ(data.Get1Answer(), 2);
}

TEST_F(MultipleChoiceDataTest, IndexArrayIsAPermutationInOrderUnlessRandomised)
{
    EXPECT_TRUE(MultipleChoiceData(qint32(0)).GetMCIndexArray().empty());
    MultipleChoiceData data = FourWithCorrect(0);
    EXPECT_EQ(data.GetMCIndexArray(), (std::vector<qint32>{0, 1, 2, 3}));
    data.SetRandomizeProperty(true);
    std::vector<qint32> shuffled = data.GetMCIndexArray();
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<qint32>{0, 1, 2, 3}));
}

TEST_F(MultipleChoiceDataTest, CaptionLowerCasesTheOptionText)
{
    MultipleChoiceData data = FourWithCorrect(0);
    data.SetAnswerChoiceText(0, MCOptionComponent::Text, u"Paris"_s);
    EXPECT_EQ(data.GetDetailedExplanationCaption(0), u"Why is \"paris\" correct?"_s);
    EXPECT_EQ(data.GetDetailedExplanationCaption(9), u"Why is \"\" incorrect?"_s);
}

TEST_F(MultipleChoiceDataTest, LettersRunPastZWithoutWrapping)
{
    const MultipleChoiceData data(qint32(27));
    EXPECT_EQ(Text(data, 25), u"option z"_s);
    EXPECT_EQ(Text(data, 26), u"option {"_s);
}

TEST_F(MultipleChoiceDataTest, UnknownComponentsAreReported)
{
    MultipleChoiceData data = FourWithCorrect(0);
    EXPECT_TRUE(data.GetAnswerChoiceText(0, MCOptionComponent(5)).isEmpty());
    data.SetAnswerChoiceText(0, MCOptionComponent(5), u"x"_s);
    ASSERT_EQ(mApp->mErrorMessages.size(), 2);
    EXPECT_TRUE(mApp->mErrorMessages[0].endsWith(u"unknown choice component"_s));
    EXPECT_TRUE(mApp->mErrorMessages[1].endsWith(u"unknown optionComponent"_s));
    EXPECT_EQ(Text(data, 0), u"option a"_s);
}

TEST_F(MultipleChoiceDataTest, TextWalkVisitsEveryTextAndExplanation)
{
    MultipleChoiceData data = FourWithCorrect(0);
    data.RemoveChoice(3);
    data.SetAnswerChoiceText(1, MCOptionComponent::Explanation, u"because"_s);
    std::vector<qint32> visited{0};
    while (visited.back() != -1)
        visited.push_back(data.TI_GetNextMinorIndex(visited.back()));
    EXPECT_EQ(visited, (std::vector<qint32>{0, 1, 2, 3, 4, 5, 6, -1}));
    EXPECT_EQ(data.TI_GetText(3), u"option b"_s);
    EXPECT_EQ(data.TI_GetText(4), u"because"_s);
    EXPECT_TRUE(data.TI_GetText(7).isEmpty());

    qint32 option = 0;
    qint32 part = 0;
    MultipleChoiceData::GetChoiceIndexFromMinorIndex(3, option, part);
    EXPECT_EQ(option, 1);
    EXPECT_EQ(part, 0);
    MultipleChoiceData::GetChoiceIndexFromMinorIndex(2, option, part);
    EXPECT_EQ(option, 0);
    EXPECT_EQ(part, 1);
}

} // namespace
