#include "tests/model/modelfixture.h"

#include "model/answer.h"
#include "model/question.h"

#include "markup/stylerun.h"
#include "prefs/quizsettings.h"

#include <set>

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::MCOptionComponent;

namespace {

class AnswerDataTest : public ModelTest
{
protected:
    static StyleRun Run()
    {
        StyleRun run;
        run.mFont = u"Helvetica"_s;
        run.mSize = 12;
        return run;
    }

    static std::set<std::pair<qint32, QString>> Bank(const ClozeData& data)
    {
        std::set<std::pair<qint32, QString>> bank;
        for (const MCOptionPtr& option : data.GetShuffledChoices()) {
            EXPECT_TRUE(option->mIsCorrect);
            bank.insert({option->mIndex, option->mText});
        }
        return bank;
    }
};

TEST_F(AnswerDataTest, NewShortAnswerQuestionIsEmptyWithDataOfEveryChoiceKind)
{
    const Question question(AnswerType::Short);
    EXPECT_TRUE(question.GetHTMLText().isEmpty());
    EXPECT_EQ(question.GetIndex(), -1);
    EXPECT_EQ(question.GetMMObjectIndex(), -1);
    EXPECT_EQ(question.GetHowGradedProperty(), u"AutoGrade"_s);
    ASSERT_TRUE(question.mAnswer);
    EXPECT_EQ(question.mAnswer->mType, AnswerType::Short);
    EXPECT_TRUE(question.mAnswer->IsEmpty());
    EXPECT_TRUE(question.mAnswer->GetMultipleChoiceData());
    ASSERT_TRUE(question.mAnswer->GetTrueFalseData());
    EXPECT_EQ(question.mAnswer->GetTrueFalseData()->Get1Answer(), 0);
    EXPECT_FALSE(question.mAnswer->GetShortAnswerData());
}

TEST_F(AnswerDataTest, ConvertingAnEmptyAnswerChangesOnlyTheKind)
{
    Answer answer(AnswerType::Short);
    answer.ConvertAnswerData(AnswerType::Multiple);
    answer.ConvertAnswerData(AnswerType::Short);
    EXPECT_FALSE(answer.GetShortAnswerData());
    answer.ConvertAnswerData(AnswerType(9));
    EXPECT_EQ(answer.mType, AnswerType(9));
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
}

TEST_F(AnswerDataTest, ConversionsKeepTheDataOfEveryKind)
{
    Answer answer(AnswerType::Multiple);
    auto choices = std::make_shared<MultipleChoiceData>(qint32(3));
    choices->SetAnswerChoiceText(1, MCOptionComponent::Text, u"Paris"_s);
    choices->Set1Answer(1);
    answer.SetMultipleChoiceData(choices);

    answer.ConvertAnswerData(AnswerType::Short);
    ASSERT_TRUE(answer.GetShortAnswerData());
    EXPECT_EQ(answer.GetShortAnswerData()->mText, u"Paris"_s);
    answer.ConvertAnswerData(AnswerType::Multiple);
    EXPECT_EQ(answer.GetMultipleChoiceData(), choices);
    choices->SetAnswerChoiceText(1, MCOptionComponent::Text, u"Rome"_s);
    for (const AnswerType kind : {AnswerType::Short, AnswerType::TrueFalse, AnswerType::Essay, AnswerType::TitleText,
                                  AnswerType::Short}) {
        answer.ConvertAnswerData(kind);
        EXPECT_EQ(answer.GetShortAnswerData()->mText, u"Paris"_s);
    }
}

TEST_F(AnswerDataTest, UnknownKindsAreReported)
{
    Answer answer(AnswerType::Short);
    answer.SetShortAnswerData(std::make_shared<ShortAnswerData>());
    answer.ConvertAnswerData(AnswerType(9));
    EXPECT_EQ(answer.mType, AnswerType(9));
    ASSERT_EQ(mApp->mErrorMessages.size(), 1);
    EXPECT_TRUE(mApp->mErrorMessages[0].endsWith(u"Unknown AnswerType 9"_s));

    Answer essay(AnswerType::Essay);
    const auto original = essay.GetMultipleChoiceData();
    essay.SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(qint32(2)));
    EXPECT_TRUE(mApp->mErrorMessages.last().endsWith(u"Unknown MultipleChoice Type Question"_s));
    EXPECT_EQ(essay.GetMultipleChoiceData(), original);
    EXPECT_FALSE(essay.IsEmpty());
    essay.ConvertAnswerData(AnswerType::Short);
    EXPECT_TRUE(essay.GetShortAnswerData());
}

TEST_F(AnswerDataTest, TypeStringsNameTheKinds)
{
    EXPECT_EQ(Answer::GetTypeFromString(u"trueFalse"_s), AnswerType::TrueFalse);
    EXPECT_EQ(Answer::GetTypeFromString(u"unknown"_s), AnswerType::None);
    EXPECT_EQ(Answer::GetTypeFromString(QString()), AnswerType::None);
    EXPECT_EQ(Answer::GetStringFromType(AnswerType::TitleText), u"text"_s);
    EXPECT_EQ(Answer::GetStringFromType(AnswerType(12)), u"unknown"_s);
    for (qint32 kind = 0; kind <= 7; ++kind)
        EXPECT_EQ(Answer::GetTypeFromString(Answer::GetStringFromType(AnswerType(kind))), AnswerType(kind));
}

TEST_F(AnswerDataTest, NewQuestionsTakeTheLastGradingModeChosen)
{
    EXPECT_EQ(Question::GetDefaultHowGradedProperty(), u"AutoGrade"_s);
    Question::SetDefaultHowGradedProperty(u"HandGrade"_s);
    EXPECT_EQ(Question(AnswerType::Essay).GetHowGradedProperty(), u"HandGrade"_s);
}

TEST_F(AnswerDataTest, MarkingMediaInUseChecksTheIndex)
{
    Question question(AnswerType::Essay);
    std::vector<bool> inUse(3, false);
    question.MarkMMsInUse(inUse);
    EXPECT_EQ(inUse, std::vector<bool>(3, false));
    question.SetMMObjectIndex(nullptr, 3);
    question.MarkMMsInUse(inUse);
    ASSERT_EQ(mApp->mErrorMessages.size(), 1);
    EXPECT_TRUE(mApp->mErrorMessages[0].endsWith(u"MMMIU -- Index Out of Range"_s));
    question.SetMMObjectIndex(nullptr, 1);
    question.MarkMMsInUse(inUse);
    EXPECT_EQ(inUse, (std::vector<bool>{false, true, false}));
}

TEST_F(AnswerDataTest, ShortAnswerAndChoicesConvertIntoEachOther)
{
    EXPECT_EQ(ShortAnswerData(MultipleChoiceData()).mText, u"option a"_s);
    MultipleChoiceData withoutCorrect;
    withoutCorrect.RemoveChoice(0);
    EXPECT_TRUE(ShortAnswerData(withoutCorrect).mText.isEmpty());

    ShortAnswerData paris;
    paris.mText = u"Paris"_s;
    const MultipleChoiceData choices(paris);
    ASSERT_EQ(choices.GetChoiceCount(), 4);
    const qint32 correct = choices.Get1Answer();
    std::set<QString> letters;
    for (qint32 i = 0; i < 4; ++i) {
        const QString text = choices.GetAnswerChoiceText(i, MCOptionComponent::Text);
        EXPECT_EQ(text == u"Paris"_s, i == correct);
        if (i != correct)
            letters.insert(text);
    }
    EXPECT_EQ(letters.size(), 3u);
}

TEST_F(AnswerDataTest, ClozeBlanksComeFromTheUnderlinedRuns)
{
    const ClozeData data(u"The capital of France is <u>Paris</u> and of Italy <u>Rome</u>."_s, Run());
    EXPECT_EQ(data.GetChoices(), (std::vector<QString>{u"Paris"_s, u"Rome"_s}));
    EXPECT_EQ(data.GetHTMLText().count(u'~'), 2);
    EXPECT_LT(data.GetHTMLText().indexOf(u"France"_s), data.GetHTMLText().indexOf(u'~'));
    EXPECT_FALSE(data.GetHTMLText().contains(u"Paris"_s));
    EXPECT_EQ(Bank(data), (std::set<std::pair<qint32, QString>>{{0, u"Paris"_s}, {1, u"Rome"_s}}));
}

TEST_F(AnswerDataTest, ClozeEdgeCases)
{
    struct Case { const char* name; QString html; std::vector<QString> words; QString mustContain; };
    const Case cases[] = {
        {"empty", QString(), {}, QString()},
        {"no blanks", u"plain text"_s, {}, u"plain text"_s},
        {"typed tilde", u"a~b <u>w</u>"_s, {u"w"_s}, u"a-b"_s},
        {"adjacent runs", u"<u>one</u><b><u>two</u></b>"_s, {u"one"_s, u"two"_s}, u"~~"_s},
        {"space kept", u"x <u>cat </u>y"_s, {u"cat "_s}, QString()},
        {"markup characters", u"1 &lt; 2 <u>&amp;&lt;</u>"_s, {u"&<"_s}, u"&lt;"_s},
        {"non-Latin", u"日本の首都は<u>東京</u>です"_s, {u"東京"_s}, u"日本の首都は"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClozeData data(c.html, Run());
        EXPECT_EQ(data.GetChoices(), c.words);
        EXPECT_EQ(data.GetHTMLText().count(u'~'), qsizetype(c.words.size()));
        EXPECT_EQ(data.GetShuffledChoices().size(), c.words.size());
        EXPECT_TRUE(data.GetHTMLText().contains(c.mustContain));
    }
}

TEST_F(AnswerDataTest, ReadingClozeDataPlacesWordsByTheirIndex)
{
    struct Case { const char* name; QString content; QString questionHtml; std::vector<QString> words; };
    const Case cases[] = {
        {"shuffled order", u"<Text>A ~ and ~.</Text><Choice index=\"1\">B</Choice><Choice index=\"0\">A</Choice>"_s,
         u"A <u>A</u> and <u>B</u>."_s, {u"A"_s, u"B"_s}},
        {"index out of range", u"<Text>~ ~</Text><Choice index=\"0\">A</Choice><Choice index=\"5\">F</Choice>"_s,
         u"<u>A</u> <u></u>"_s, {u"A"_s, QString()}},
        {"missing index", u"<Text>~</Text><Choice>A</Choice>"_s, u"<u></u>"_s, {QString()}},
        {"later wins", u"<Text>~</Text><Choice index=\"0\">A</Choice><Choice index=\"0\">B</Choice>"_s,
         u"<u>B</u>"_s, {u"B"_s, QString()}},
        {"more markers than words", u"<Text>~ ~ ~</Text><Choice index=\"0\">A</Choice>"_s, u"<u>A</u> ~ ~"_s, {u"A"_s}},
        {"coded text", u"<Text>a &amp;lt; b&#10;~</Text><Choice index=\"0\">x&amp;y</Choice>"_s,
         u"a &amp;lt; b<br /><u>x&amp;y</u>"_s, {u"x&y"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Question question(AnswerType::Cloze);
        const ClozeData data(c.content, question);
        EXPECT_EQ(data.GetChoices(), c.words);
        EXPECT_EQ(question.GetHTMLText(), c.questionHtml);
        EXPECT_EQ(data.GetHTMLText(), c.questionHtml);
    }
}

} // namespace
