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

// Sends quizzes through the GIFT export and back, and compares what the parser understood with
// what the quiz held. A test builds a quiz, Parse() turns it into the parser's JSON, and Text()
// takes the wording out of that JSON. The tests go from the worked quiz, through characters that
// GIFT gives a meaning, to a table of questions that must be kept or left out. A question left out
// moves the later ones up, so the number of questions is checked before any is read by index.
class GIFTParserTest : public InterchangeTest
{
protected:
    // The parser's questions for our export of the quiz.
    QJsonArray Parse(const Quiz& quiz)
    {
        // Calls share one file name, but the returned array holds the whole result, so nothing
        // depends on the file once it is parsed.
        const QString file = MakeFile(u"export.gift"_s, Export(quiz, IXPort::IXPortType::GIFT));
        return ParseGIFTFile(file);
    }

    // The parser wraps each wording in an object with a "text" member. A null or missing value
    // gives an empty string here, so where the difference matters the tests ask isNull() instead.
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
    // True only for a JSON null, not for a missing member, so this also checks that the parser
    // reports the field.
    EXPECT_TRUE(choices[0][u"feedback"_s].isNull());
    EXPECT_EQ(Text(choices[1][u"text"_s]), u"Jupiter"_s);
    EXPECT_TRUE(choices[1][u"isCorrect"_s].toBool());
    EXPECT_EQ(Text(choices[1][u"feedback"_s]), u"A gas giant"_s);

    const QJsonObject tf = questions[1].toObject();
    EXPECT_EQ(tf[u"type"_s].toString(), u"TF"_s);
    EXPECT_TRUE(tf[u"isTrue"_s].toBool());
    // The wrong answer's feedback comes first, then the right one's.
    EXPECT_TRUE(tf[u"trueFeedback"_s].isNull());
    // The statement is true, so "False" is the wrong answer and its feedback is found here.
    EXPECT_EQ(Text(tf[u"falseFeedback"_s]), u"It is less dense"_s);

    const QJsonObject shortAnswer = questions[2].toObject();
    EXPECT_EQ(shortAnswer[u"type"_s].toString(), u"Short"_s);
    // A short answer comes back as a list of choices, with the accepted answer marked correct.
    EXPECT_EQ(Text(shortAnswer[u"choices"_s][0][u"text"_s]), u"Paris"_s);
    EXPECT_TRUE(shortAnswer[u"choices"_s][0][u"isCorrect"_s].toBool());
}

TEST_F(GIFTParserTest, SpecialCharactersAndLineBreaksComeBackAsTyped)
{
    // Holds GIFT's control characters, a backslash right before a tilde, and a backslash at the
    // end, which would swallow the character after it if it were written singly.
    const QString special = u"a{b}=c~d#e:f\\g x\\~y \\"_s;
    auto quiz = NewQuiz();
    // The <br> in the stem and the carriage return in the second option should both come back as a
    // single space, as the checks below expect.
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
    // This statement is false, so the wrong answer is "True" and the feedback lands on the
    // opposite side from the worked quiz's.
    EXPECT_EQ(Text(tf[u"trueFeedback"_s]), u"because = #"_s);

    EXPECT_EQ(Text(questions[2][u"choices"_s][0][u"text"_s]), u"C:\\dir~"_s);
}

// Each text that GIFT would reject or read as something else, in a question before a plain one:
// a question that GIFT can hold reads back as written, less its blank wrong options; one it
// cannot is left out, and the file always parses.
TEST_F(GIFTParserTest, WritesOnlyWhatReadsBackAsWritten)
{
    struct Case
    {
        const char* name;
        QString stem;
        std::vector<Option> options;  // a short answer: its one answer, with correct 0
        // Index into options with the blank ones counted, or -1 when no option is correct.
        int correct;
        bool isShort;
        // Whether the export should write the question at all.
        bool kept;
    };
    // The rows pin down these rules: at least two options must remain once blank ones are dropped,
    // a correct option must not be blank, and no option or short answer may contain "->", which
    // marks a matching pair in GIFT. An arrow in the question itself is fine, and so is having no
    // correct option. Text that starts like a comment, a weight or a format is kept and must read
    // back as plain text.
    const Case cases[] = {
        {"unfilled fourth option", u"Pick"_s, {{u"a"_s, {}}, {u"b"_s, {}}, {u"c"_s, {}}, {QString(), {}}}, 1, false, true},
        {"blank wrong options", u"Pick"_s, {{u"  \t"_s, {}}, {u"a"_s, {}}, {QString(), u"why"_s}, {u"b"_s, {}}}, 3, false, true},
        {"blank options and none correct", u"Pick"_s, {{u"a"_s, {}}, {u" "_s, {}}, {u"b"_s, {}}}, -1, false, true},
        {"blank correct option", u"Pick"_s, {{u"a"_s, {}}, {u"  "_s, {}}, {u"b"_s, {}}}, 1, false, false},
        {"one option left", u"Pick"_s, {{u"a"_s, {}}, {QString(), {}}, {QString(), {}}, {QString(), {}}}, -1, false, false},
        {"lone correct option left", u"Pick"_s, {{QString(), {}}, {u"b"_s, {}}}, 1, false, false},
        {"no options", u"Pick"_s, {}, -1, false, false},
        {"lone correct option", u"Pick"_s, {{u"a"_s, {}}}, 0, false, false},
        {"arrow in the correct option", u"Pick"_s, {{u"a->b"_s, {}}, {u"c"_s, {}}}, 0, false, false},
        {"arrow in a wrong option", u"Pick"_s, {{u"a"_s, {}}, {u"b -> c"_s, {}}}, 0, false, false},
        {"empty short answer", u"Name it"_s, {{QString(), {}}}, 0, true, false},
        {"arrow in a short answer", u"Name it"_s, {{u"x->y"_s, {}}}, 0, true, false},
        {"comment start", u"// not a comment"_s, {{u"a"_s, {}}, {u"b"_s, {}}}, 0, false, true},
        {"weight start", u"Price?"_s, {{u"%50% off"_s, u"%1%"_s}, {u" %full%"_s, {}}}, 1, false, true},
        {"format start", u" [html] <b>bold</b>"_s, {{u"[PLAIN]a"_s, u"[html]b"_s}, {u"c"_s, {}}}, 1, false, true},
        {"weight in a short answer", u"Rate"_s, {{u"%100%"_s, {}}}, 0, true, true},
        {"arrow in the question", u"a -&gt; b?"_s, {{u"yes"_s, {}}}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto quiz = NewQuiz();
        if (c.isShort)
            AddShort(*quiz, c.stem, c.options[0].text);
        else
            AddMC(*quiz, c.stem, c.options, c.correct);
        // Follows every case, so a badly written question that swallowed its neighbour or broke
        // the parse would show in the count or in the last stem.
        AddShort(*quiz, u"Capital of France?"_s, u"Paris"_s);
        const QJsonArray questions = Parse(*quiz);
        const qsizetype expected = c.kept ? 2 : 1;
        EXPECT_EQ(questions.size(), expected);
        // Goes on to the next row instead of ending the test, and keeps the reads below from using
        // a wrong index.
        if (questions.size() != expected)
            continue;
        EXPECT_EQ(Text(questions.last()[u"stem"_s]), u"Capital of France?"_s);
        if (!c.kept)
            continue;
        const QJsonObject question = questions[0].toObject();
        EXPECT_EQ(question[u"type"_s].toString(), c.isShort ? u"Short"_s : u"MC"_s);
        // Compared with the quiz's own plain text, because some stems in the table contain markup
        // or entities.
        EXPECT_EQ(Text(question[u"stem"_s]), quiz->GetQuestionAtIndex(0)->GetPlainText().trimmed());
        // The written options: every one but the blank ones, with their places in the quiz.
        std::vector<int> written;
        // For "blank wrong options" the places 0 and 2 are blank, so written becomes 1, 3 and the
        // parser's second choice stands for option 3.
        for (int i = 0; i < int(c.options.size()); ++i) {
            if (!c.options[i].text.trimmed().isEmpty())
                written.push_back(i);
        }
        const QJsonArray choices = question[u"choices"_s].toArray();
        // Guards the lookups in written below, which are only valid if both lists have the same
        // length.
        ASSERT_EQ(choices.size(), qsizetype(written.size()));
        for (int i = 0; i < choices.size(); ++i) {
            const Option& option = c.options[written[i]];
            EXPECT_EQ(Text(choices[i][u"text"_s]), option.text.trimmed());
            // In that example written[1] is 3, equal to correct, so the second choice must be the
            // right one. With correct at -1 nothing matches, and every choice must come back as
            // wrong.
            EXPECT_EQ(choices[i][u"isCorrect"_s].toBool(), written[i] == c.correct);
            // A leading "%50%" or "%100%" taken for a weight would show up here and be missing
            // from the text.
            EXPECT_TRUE(choices[i][u"weight"_s].isNull());
            if (!c.isShort) {
                // An option without an explanation has an empty string, which equals what Text()
                // makes of the parser's null.
                EXPECT_EQ(Text(choices[i][u"feedback"_s]), option.explanation);
            }
        }
    }
}

} // namespace
