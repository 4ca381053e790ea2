/*
 * Builds small quizzes in memory and checks the HTML and styled text they render to, with
 * ToHTML(false) giving the quiz as handed out and ToHTML(true) the answer key. The fixture pins
 * the default font and size, and Plain builds expected fragments with that same default style, so
 * a fragment matches the output together with its font markup. The tests add questions, set their
 * text or answer data through the returned pointer, and then compare or search the rendering.
 * Expected fragments have to be computed under the style the quiz has when it is rendered.
 */
#include "tests/model/modelfixture.h"

#include "model/printhtml.h"
#include "model/quiz.h"

#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"
#include "prefs/quizsettings.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::MCOptionComponent;

namespace {

class RenderingTest : public ModelTest
{
protected:
    RenderingTest()
    {
        // Both values are set before any question exists, so expected and rendered text start from
        // Verdana 12 unless a test sets them again.
        mQuiz.mQuizSettings->Set(u"DefaultTextFont"_s, true, u"Verdana"_s);
        mQuiz.mQuizSettings->Set(u"DefaultTextSize"_s, true, 12);
    }

    // Reads the quiz's default style at each call and escapes the text on the way: "Rome &
    // <Lazio>" comes out with &amp;, &lt; and &gt;. A fragment kept from before a style change
    // would no longer match.
    QString Plain(const QString& text) { return StyledTextExtensions::PlainTextToHTML(text, mQuiz.GetDefaultStyleRun()); }

    // Adds a question with two choices, the first one right. The data is filled before the answer
    // gets it, and the returned pointer lets a test alter the answer afterwards.
    QuestionPtr AddChoices(bool randomize)
    {
        const QuestionPtr q = mQuiz.AddQuestion(nullptr, AnswerType::Multiple);
        q->SetHTMLText(u"Capital?"_s);
        // The argument is typed as qint32, unlike the bool that TrueFalseKeyMarksFalse passes to
        // get its True and False choices.
        auto data = std::make_shared<MultipleChoiceData>(qint32(0));
        data->AddChoice(0, u"Paris"_s, true);
        data->AddChoice(1, u"Rome & <Lazio>"_s, false);
        data->SetRandomizeProperty(randomize);
        q->mAnswer->SetMultipleChoiceData(data);
        return q;
    }

    Quiz mQuiz;
};

TEST_F(RenderingTest, EmptyQuizRendersNothing)
{
    EXPECT_TRUE(mQuiz.ToHTML(false).isEmpty());
    // The styled form reports an empty quiz by an empty optional, not by empty text, so a caller
    // has to test it before use.
    EXPECT_FALSE(mQuiz.ToStyledText(false).has_value());
}

TEST_F(RenderingTest, MultipleChoiceListsBoxesLettersAndTexts)
{
    const QuestionPtr q = AddChoices(false);
    const QString eol = u"\n"_s;
    // The whole output is spelled out, so the order of the parts and each line break count. Both
    // boxes are empty here because the quiz must not show which choice is right; the letters
    // follow the position, index 0 giving a. and index 1 giving b.
    const QString expectedQuiz = mQuiz.GetQuestionNumberText(0) + PrintHTML::QuestionTextSubset(u"Capital?"_s, mQuiz.GetDefaultStyleRun())
        + u"<br />"_s + eol + u"<ul><li>"_s + Plain(u"[   ] a. Paris"_s) + u"</li>"_s + eol + u"<li>"_s
        + Plain(u"[   ] b. Rome & <Lazio>"_s) + u"</li>"_s + eol + u"</ul><br /><br />"_s + eol
        + u"<safeToBreakPage />"_s;
    EXPECT_EQ(mQuiz.ToHTML(false), expectedQuiz);
    const QString key = mQuiz.ToHTML(true);
    EXPECT_TRUE(key.contains(Plain(u"[x] a. Paris"_s)));
    EXPECT_TRUE(key.contains(Plain(u"[   ] b. Rome & <Lazio>"_s)));
    // Plain escapes the expected text itself, so the checks above do not show what the escaped
    // form is. This literal does.
    EXPECT_TRUE(key.contains(u"Rome &amp; &lt;Lazio&gt;"_s));
    // An explanation belongs to the choice data but not to print: it has to stay out even of the
    // key.
    q->mAnswer->GetMultipleChoiceData()->SetAnswerChoiceText(0, MCOptionComponent::Explanation, u"SECRET"_s);
    EXPECT_FALSE(mQuiz.ToHTML(true).contains(u"SECRET"_s));
}

// With randomised options the box is followed directly by the text. Each option is searched for on
// its own, so the test holds in whatever order they come out.
TEST_F(RenderingTest, RandomisedOptionsHaveNoLetters)
{
    AddChoices(true);
    const QString html = mQuiz.ToHTML(true);
    EXPECT_TRUE(html.contains(Plain(u"[x] Paris"_s)));
    EXPECT_TRUE(html.contains(Plain(u"[   ] Rome & <Lazio>"_s)));
}

TEST_F(RenderingTest, TrueFalseKeyMarksFalse)
{
    const QuestionPtr q = mQuiz.AddQuestion(nullptr, AnswerType::TrueFalse);
    // The false passed here names the right answer, so the key's cross lands on the second choice,
    // False.
    q->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(false));
    const QString html = mQuiz.ToHTML(true);
    EXPECT_TRUE(html.contains(Plain(u"[   ] a. True"_s)));
    EXPECT_TRUE(html.contains(Plain(u"[x] b. False"_s)));
}

TEST_F(RenderingTest, ShortAnswersGetAnInputTwentyWiderOrTheKey)
{
    const QuestionPtr q = mQuiz.AddQuestion(nullptr, AnswerType::Short);
    // No answer data has been set yet, which counts as an answer of length 0: 0 + 20 gives size
    // 20. The key then says "[left blank]" instead of showing an empty answer.
    EXPECT_TRUE(mQuiz.ToHTML(false).contains(u"<ul><li><input type=\"text\" size=\"20\"/>\n</li></ul>"_s));
    EXPECT_TRUE(mQuiz.ToHTML(true).contains(u"<b><u>"_s + Plain(u"[left blank]"_s) + u"</u></b>"_s));
    q->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
    // The data object has to be set on the answer before its text is written, since the getter's
    // result is dereferenced. "Paris" has 5 characters, so the input becomes 5 + 20 = 25 wide.
    q->mAnswer->GetShortAnswerData()->mText = u"Paris"_s;
    EXPECT_TRUE(mQuiz.ToHTML(false).contains(u"size=\"25\""_s));
    // Each of these characters takes two UTF-16 units in a QString. The width counts characters,
    // so 2 + 20 gives 22, where counting units would give 24.
    q->mAnswer->GetShortAnswerData()->mText = u"🏛🏛"_s;
    EXPECT_TRUE(mQuiz.ToHTML(false).contains(u"size=\"22\""_s));
}

TEST_F(RenderingTest, FillInAndClozeBlanks)
{
    const QuestionPtr fill = mQuiz.AddQuestion(nullptr, AnswerType::FillIn);
    // The underlined words become the blanks, each as wide as its word: 3 for cat and 8 for
    // elephant, in the order of the text. The tilde is there to check that it does not reach the
    // output.
    fill->SetHTMLText(u"The <u>cat</u> and the <u>elephant</u> ~"_s);
    const QString quiz = mQuiz.ToHTML(false);
    const qsizetype three = quiz.indexOf(u"size=\"3\""_s);
    EXPECT_GE(three, 0);
    EXPECT_GT(quiz.indexOf(u"size=\"8\""_s), three);
    EXPECT_FALSE(quiz.contains(u"~"_s));
    EXPECT_FALSE(quiz.contains(u"<li>"_s));
    const QString key = mQuiz.ToHTML(true);
    EXPECT_TRUE(key.contains(u"<b><u>"_s + Plain(u"cat"_s) + u"</u></b>"_s));
    EXPECT_TRUE(key.contains(u"<b><u>"_s + Plain(u"elephant"_s) + u"</u></b>"_s));

    // The same question is converted in place, so its text and underlined words now serve as a
    // cloze.
    fill->mAnswer->ConvertAnswerData(AnswerType::Cloze);
    const QString cloze = mQuiz.ToHTML(false);
    // In a cloze both blanks take the width of the longest word, 8 for elephant, so the width does
    // not give the answer away.
    EXPECT_EQ(cloze.count(u"<input type=\"text\" size=\"8\"/>"_s), 2);
    EXPECT_TRUE(cloze.contains(u"<li>"_s + Plain(u"[cat]"_s) + u"</li>"_s));
    EXPECT_TRUE(cloze.contains(u"<li>"_s + Plain(u"[elephant]"_s) + u"</li>"_s));
    // The bracketed word list helps whoever fills in the quiz; the key leaves it out.
    EXPECT_FALSE(mQuiz.ToHTML(true).contains(u"[cat]"_s));
}

TEST_F(RenderingTest, RenderingFollowsEditsOfTheTextAndTheDefaultStyle)
{
    // What a rendering reads from a question's text is kept between renderings; it must never
    // outlive a change of the text or of the quiz's default style.
    const QuestionPtr essay = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    const QuestionPtr fill = mQuiz.AddQuestion(nullptr, AnswerType::FillIn);
    essay->SetHTMLText(u"Describe <b>rain</b>."_s);
    fill->SetHTMLText(u"The <u>cat</u> sat."_s);
    const QString first = mQuiz.ToHTML(true);
    EXPECT_EQ(mQuiz.ToHTML(true), first);
    EXPECT_EQ(essay->GetPlainText(), u"Describe rain."_s);
    EXPECT_TRUE(first.contains(u"<b><u>"_s + Plain(u"cat"_s)));

    essay->SetHTMLText(u"Describe <b>snow</b>."_s);
    // The essay is checked through its plain text and this question through its blanks, so both
    // readings of a text must notice the edit.
    fill->SetHTMLText(u"The <u>dog</u> sat."_s);
    const QString edited = mQuiz.ToHTML(true);
    EXPECT_EQ(essay->GetPlainText(), u"Describe snow."_s);
    EXPECT_TRUE(edited.contains(u"snow"_s));
    EXPECT_FALSE(edited.contains(u"rain"_s));
    EXPECT_TRUE(edited.contains(u"<b><u>"_s + Plain(u"dog"_s)));
    EXPECT_FALSE(edited.contains(u"cat"_s));

    // No question text changes here, so whatever is kept between renderings has to depend on the
    // default style as well.
    mQuiz.mQuizSettings->Set(u"DefaultTextFont"_s, true, u"Georgia"_s);
    const QString restyled = mQuiz.ToHTML(true);
    EXPECT_FALSE(restyled.contains(u"Verdana"_s));
    // Equal counts show that each Verdana tag was replaced by a Georgia one, not merely dropped.
    EXPECT_EQ(restyled.count(u"face='Georgia'"_s), edited.count(u"face='Verdana'"_s));
}

TEST_F(RenderingTest, EssayTitleAndNumbering)
{
    mQuiz.AddQuestion(nullptr, AnswerType::TitleText)->SetHTMLText(u"Part one"_s);
    mQuiz.AddQuestion(nullptr, AnswerType::Essay)->SetHTMLText(u"Discuss."_s);
    const QString html = mQuiz.ToHTML(true);
    // A break mark follows each question, the last one included, and none stands before the first.
    EXPECT_EQ(html.count(u"<safeToBreakPage />"_s), 2);
    EXPECT_TRUE(html.endsWith(u"<safeToBreakPage />"_s));
    EXPECT_FALSE(html.startsWith(u"<safeToBreakPage />"_s));
    EXPECT_TRUE(html.contains(u"<ul><li><textarea cols=80 rows=10></textarea></li></ul>\n"_s));
    // The title takes no number, so the essay after it is number 1 and no number 2 appears.
    EXPECT_TRUE(html.contains(Plain(u"1. "_s)));
    EXPECT_FALSE(html.contains(Plain(u"2. "_s)));
    // Neither kind of question holds an answer to reveal, so quiz and key are the same.
    EXPECT_EQ(mQuiz.ToHTML(false), html);
}

TEST_F(RenderingTest, OnlyJpegPicturesArePrinted)
{
    mQuiz.mQuizSettings->Set(u"MM_MaxWidth"_s, true, 320);
    const QuestionPtr picture = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    const QuestionPtr sound = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    // The sound is added first and takes number 0, which is why the picture's file below is
    // mm_1.jpg.
    mQuiz.AddMediaFileForQuestion(MakeFile(u"s.mp3"_s), sound.get());
    mQuiz.AddMediaFileForQuestion(MakePicture(u"p.jpg"_s, 640, 480, "JPG"), picture.get());
    // The picture is 640 by 480 and the maximum width 320, so both sides are halved to 320 by 240.
    EXPECT_TRUE(picture->ToHTML(mQuiz, false).startsWith(
        u"<img src='multimedia/mm_1.jpg' width='320' height='240' /><br />\n"_s));
    EXPECT_FALSE(sound->ToHTML(mQuiz, false).contains(u"<img"_s));
}

TEST_F(RenderingTest, QuestionTextIsLimitedToThePrintableSubset)
{
    const QuestionPtr q = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    q->SetHTMLText(u"<script>alert(1)</script><a href=\"x\">link</a><img src=\"/etc/passwd\">"
                   "<font face=\"Arial\" size=\"14\" color=\"#FF0000\" onclick=\"x\"><b>bold</b> <i>it</i> <u>un</u></font>"
                   "<br /><safeToBreakPage /><table><tr><td>cell</td></tr></table>"_s);
    const QString html = q->ToHTML(mQuiz, false);
    // Collects the names of opening and closing tags, allowing spaces after the bracket; they are
    // lower-cased below so that the case of a tag cannot hide it.
    static const QRegularExpression tag(u"<\\s*/?\\s*([A-Za-z]+)"_s);
    QStringList names;
    for (const auto& match : tag.globalMatch(html))
        names.append(match.captured(1).toLower());
    names.removeDuplicates();
    // The ul, li and textarea tags come from the essay's answer box; the others are what question
    // text may keep.
    for (const QString& name : names)
        EXPECT_TRUE((QStringList{u"font"_s, u"b"_s, u"i"_s, u"u"_s, u"br"_s, u"ul"_s, u"li"_s, u"textarea"_s}).contains(name))
            << name.toStdString();
    EXPECT_FALSE(html.contains(u"onclick"_s));
    EXPECT_FALSE(html.contains(u"passwd"_s));
    // Dropping a tag must not drop the text inside it: the words of the table cell and of the bold
    // run remain.
    EXPECT_TRUE(html.contains(u"bold"_s));
    EXPECT_TRUE(html.contains(u"cell"_s));
}

TEST_F(RenderingTest, FontSizesFromADocumentPrintWithinTheLayoutRange)
{
    mQuiz.mQuizSettings->Set(u"DefaultTextSize"_s, true, u"1e19"_s);
    // 1e19 and the twenty nines do not fit a signed 64-bit integer, 1e39 exceeds the largest
    // float, and nan compares false with any limit, so an ordinary range check or cast can miss
    // each of them in its own way.
    for (const char* size : {"1e19", "-1e19", "1e39", "99999999999999999999", "nan"}) {
        const QString html = u"<font face=\"A\" size=\""_s + QLatin1String(size) + u"\">x <u>blank</u></font>"_s;
        mQuiz.AddQuestion(nullptr, AnswerType::Essay)->SetHTMLText(html);
        mQuiz.AddQuestion(nullptr, AnswerType::Cloze)->SetHTMLText(html);
    }
    Save(mQuiz);  // rebuilds the cloze texts from their runs
    const QString printed = mQuiz.ToHTML(false) + mQuiz.ToHTML(true);
    static const QRegularExpression fontSize(u"<font [^>]*size='([^']*)'"_s);
    int sizes = 0;
    for (const auto& match : fontSize.globalMatch(printed)) {
        bool isNumber = false;
        // The conversion has to succeed too, so a size printed as "nan" or with an exponent fails
        // here.
        const int points = match.captured(1).toInt(&isNumber);
        EXPECT_TRUE(isNumber && points >= 0 && points <= 500) << match.captured(0).toStdString();
        ++sizes;
    }
    // Keeps the loop from passing by matching nothing: five sizes with two questions each, printed
    // as quiz and as key, make 20 question renderings.
    EXPECT_GT(sizes, 20);
    // Both ends of the range have to turn up, so outsized values are brought to a limit and not
    // all replaced by one fallback size.
    EXPECT_TRUE(printed.contains(u"size='500'"_s));
    EXPECT_TRUE(printed.contains(u"size='0'"_s));

    const auto text = mQuiz.ToStyledText(true);
    ASSERT_TRUE(text.has_value());
    for (const StyleRun& run : text->Runs())
        EXPECT_TRUE(run.mSize >= 0 && run.mSize <= 500) << run.mSize;
}

// The joined text keeps the questions in the order they were added.
TEST_F(RenderingTest, StyledTextJoinsTheQuestions)
{
    mQuiz.AddQuestion(nullptr, AnswerType::Essay)->SetHTMLText(u"First"_s);
    mQuiz.AddQuestion(nullptr, AnswerType::Essay)->SetHTMLText(u"Second"_s);
    const auto text = mQuiz.ToStyledText(false);
    ASSERT_TRUE(text.has_value());
    const QString plain = text->Text();
    EXPECT_LT(plain.indexOf(u"First"_s), plain.indexOf(u"Second"_s));
}

} // namespace
