// Reads our GIFT with a real GIFT parser (gift-pegjs, installed into the build tree by the
// interchange_gift_parser_install test).
#include "tests/interchange/giftparser.h"
#include "tests/interchange/interchangefixture.h"

#include "interchange/exportengine.h"

#include "model/quiz.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

class GIFTParserTest : public InterchangeTest
{
protected:
    // The parser's questions for our export of the quiz.
    QJsonArray Parse(const Quiz& quiz)
    {
        const QString file = MakeFile(u"export.gift"_s, Export(quiz, IXPort::IXPortType::GIFT));
        return ParseGIFTFile(file);
    }

    static QString Text(const QJsonValue& value) { return value[u"text"_s].toString(); }
};

TEST_F(GIFTParserTest, ReadsTheWorkedQuizWithItsAnswersAndFeedback)
{
    auto quiz = WorkedQuiz();
    AddShort(*quiz, u"Capital of France?"_s, u"Paris"_s);
    const QJsonArray questions = Parse(*quiz);
    ASSERT_EQ(questions.size(), 3);

    const QJsonObject mc = questions[0].toObject();
    EXPECT_EQ(mc[u"type"_s].toString(), u"MC"_s);
    EXPECT_EQ(Text(mc[u"stem"_s]), u"Which planet is largest?"_s);
    const QJsonArray choices = mc[u"choices"_s].toArray();
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(Text(choices[0][u"text"_s]), u"Mars"_s);
    EXPECT_FALSE(choices[0][u"isCorrect"_s].toBool());
    EXPECT_TRUE(choices[0][u"feedback"_s].isNull());
    EXPECT_EQ(Text(choices[1][u"text"_s]), u"Jupiter"_s);
    EXPECT_TRUE(choices[1][u"isCorrect"_s].toBool());
    EXPECT_EQ(Text(choices[1][u"feedback"_s]), u"A gas giant"_s);

    const QJsonObject tf = questions[1].toObject();
    EXPECT_EQ(tf[u"type"_s].toString(), u"TF"_s);
    EXPECT_TRUE(tf[u"isTrue"_s].toBool());
    // The wrong answer's feedback comes first, then the right one's.
    EXPECT_TRUE(tf[u"trueFeedback"_s].isNull());
    EXPECT_EQ(Text(tf[u"falseFeedback"_s]), u"It is less dense"_s);

    const QJsonObject shortAnswer = questions[2].toObject();
    EXPECT_EQ(shortAnswer[u"type"_s].toString(), u"Short"_s);
    EXPECT_EQ(Text(shortAnswer[u"choices"_s][0][u"text"_s]), u"Paris"_s);
    EXPECT_TRUE(shortAnswer[u"choices"_s][0][u"isCorrect"_s].toBool());
}

TEST_F(GIFTParserTest, SpecialCharactersAndLineBreaksComeBackAsTyped)
{
    const QString special = u"a{b}=c~d#e:f\\g x\\~y \\"_s;
    auto quiz = NewQuiz();
    AddMC(*quiz, special + u"<br>end"_s, {{u"x\\~y"_s, u"why: {so}"_s}, {u"1=2\rthree"_s, {}}}, 0);
    AddTF(*quiz, u"Note: {T}"_s, false, u"because = #"_s, QString());
    AddShort(*quiz, u"Path?"_s, u"C:\\dir~"_s);
    const QJsonArray questions = Parse(*quiz);
    ASSERT_EQ(questions.size(), 3);

    const QJsonObject mc = questions[0].toObject();
    EXPECT_EQ(Text(mc[u"stem"_s]), special + u" end"_s);
    const QJsonArray choices = mc[u"choices"_s].toArray();
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(Text(choices[0][u"text"_s]), u"x\\~y"_s);
    EXPECT_TRUE(choices[0][u"isCorrect"_s].toBool());
    EXPECT_EQ(Text(choices[0][u"feedback"_s]), u"why: {so}"_s);
    EXPECT_EQ(Text(choices[1][u"text"_s]), u"1=2 three"_s);

    const QJsonObject tf = questions[1].toObject();
    EXPECT_EQ(Text(tf[u"stem"_s]), u"Note: {T}"_s);
    EXPECT_FALSE(tf[u"isTrue"_s].toBool());
    EXPECT_EQ(Text(tf[u"trueFeedback"_s]), u"because = #"_s);

    EXPECT_EQ(Text(questions[2][u"choices"_s][0][u"text"_s]), u"C:\\dir~"_s);
}

} // namespace
