/*
 * Checks how WebQuizPage turns a page template into a finished web page for a quiz. Filling runs
 * in steps over the text: the title goes in first, and the quiz itself is put in after the
 * player's name has been versioned, so what one step inserts can be changed by a later one. The
 * tests share the quiz in mSource, which each of them fills or replaces before filling a template.
 * Drawing the quiz shuffles its options, so comparisons of drawn quizzes use one call, a repeated
 * seed or sorted items.
 */
#include "tests/docwindow/savefixture.h"

#include "docwindow/webquizpage.h"

#include "markup/safepagebreaktag.h"
#include "markup/styledtextextensions.h"
#include "model/answer.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/modelrandom.h"
#include "model/quiz.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

class WebQuizPageTest : public DocWindowTest
{
protected:
    // The year is fixed at 2031 so that the product line has a known text on whatever day the test
    // runs.
    QString Fill(const QString& pageTemplate) { return WebQuizPage::FillTemplate(pageTemplate, *mSource.mQuiz, 2031); }
    void SetQuizSetting(const QString& key, bool on) { mSource.mQuiz->mQuizSettings->Set(key, true, on); }
};

TEST_F(WebQuizPageTest, PlaceholdersAreFilledInOrderEachStepSeeingTheEarlierOnes)
{
    // A marker compared with the expected text, never with the page: it selects the separate check
    // of the no-player head in the loop below.
    const QString noPlayer = u"NO_PLAYER"_s;
    struct Case {
        const char* name;
        QString quizName;
        bool createLink, productLine, thwartCaching;
        QString pageTemplate, expected;
    };
    // The last cases pin the order of the steps through the quiz name. The name "my vt_live.swf"
    // ends as "my vt_live.swf?version=2.5.14" because versioning follows the title, while a name
    // equal to the title's own placeholder stays as it is because that step does not run again
    // over what it inserted.
    const Case cases[] = {
        {"title encoded", u"Tom & \"Jerry\" <1>"_s, false, false, true,
         u"<title>VT_LIVE_QUIZ_TITLE</title>"_s, u"<title>Tom &amp; &quot;Jerry&quot; &lt;1&gt;</title>"_s},
        {"empty title", QString(), false, false, true, u"[VT_LIVE_QUIZ_TITLE]"_s, u"[]"_s},
        {"links off: placeholders gone", u"Q"_s, false, false, true,
         u"<div>VT_LIVE_CREATE_YOUR_OWN_QUIZ_LINK VT_LIVE_PRODUCT_COMPANY_LINK</div>"_s, u"<div> </div>"_s},
        {"create-your-own link", u"Q"_s, true, false, true, u"VT_LIVE_CREATE_YOUR_OWN_QUIZ_LINK"_s,
         u"<a href=\"https://veltrane.example/\">Make Your Own Quizzes</a>"_s},
        {"product line, plain text", u"Q"_s, false, true, true, u"VT_LIVE_PRODUCT_COMPANY_LINK"_s,
         u"Made with Veltrane Live, 2031"_s},
        {"every player name versioned", u"Q"_s, false, false, true,
         u"data=\"vt_live.swf\" src=\"vt_live.swf\""_s,
         u"data=\"vt_live.swf?version=2.5.14\" src=\"vt_live.swf?version=2.5.14\""_s},
        {"caching not thwarted", u"Q"_s, false, false, false, u"data=\"vt_live.swf\""_s, u"data=\"vt_live.swf\""_s},
        {"a title holding the player name is versioned", u"my vt_live.swf"_s, false, false, true,
         u"VT_LIVE_QUIZ_TITLE"_s, u"my vt_live.swf?version=2.5.14"_s},
        {"a title holding a later placeholder is filled", u"VT_LIVE_PRODUCT_COMPANY_LINK"_s, false, true, true,
         u"VT_LIVE_QUIZ_TITLE"_s, u"Made with Veltrane Live, 2031"_s},
        {"a title holding an earlier placeholder is not", u"VT_LIVE_QUIZ_TITLE"_s, false, false, true,
         u"VT_LIVE_QUIZ_TITLE"_s, u"VT_LIVE_QUIZ_TITLE"_s},
        {"an empty quiz: the head of the no-player section only", u"Q"_s, false, false, true, u"VT_LIVE_NO_FLASH_PUZZLE"_s,
         noPlayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new quiz for each case keeps the name and settings of the case before from leaking in.
        // It has to come before the settings are written, since they are stored in the quiz.
        mSource.mQuiz = std::make_unique<Quiz>();
        mSource.mQuiz->mName = c.quizName;
        SetQuizSetting(u"HypeCreateYourOwnLink"_s, c.createLink);
        SetQuizSetting(u"HypeProductCompanyLink"_s, c.productLine);
        // This preference is not part of the quiz, so the new quiz does not reset it and each case
        // must write it.
        Prefs::Set(u"ThwartBrowserCaching"_s, true, c.thwartCaching);
        QString page = Fill(c.pageTemplate);
        if (c.expected == noPlayer) {
            // An empty quiz: only the fixed head of the no-player section.
            EXPECT_EQ(page, u"<br />\n<style>ul{margin-top:0px;margin-bottom:0px;list-style-type:none;"
                            "padding-left:20px;}</style>\n"_s);
            continue;
        }
        EXPECT_EQ(page, c.expected);
    }
}

TEST_F(WebQuizPageTest, NoPlayerSectionShowsTheQuizWithoutAnswersOrPageBreaks)
{
    FillQuizOfEveryKind(*mSource.mQuiz);
    Quiz& quiz = *mSource.mQuiz;
    // Gives the first question the player's file name and a point size of 21, which the checks at
    // the end of this test look for.
    mSource.mQuiz->GetQuestionAtIndex(0)->SetHTMLText(
        u"<font face=\"Helvetica\" size=\"21\" color=\"#000000\">vt_live.swf question</font>"_s);
    // The printed quiz has a page break after every question and the key shows the answer.
    ASSERT_EQ(quiz.ToHTML(false).count(SafePageBreakTag::Tag()), quiz.GetQuestionCount());
    // Without these two preconditions the checks for a missing break and a missing answer could
    // pass on a quiz that had neither to begin with.
    ASSERT_TRUE(quiz.ToHTML(true).contains(u"Rome"_s));

    const QString page = Fill(u"<object>VT_LIVE_NO_FLASH_PUZZLE</object>"_s);
    EXPECT_TRUE(page.startsWith(u"<object><br />\n<style>ul{"_s));
    EXPECT_FALSE(page.contains(u"safeToBreakPage"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(u"Rome"_s));
    for (const QString& text : {u"question"_s, u"The earth is flat."_s, u"Capital of Italy?"_s, u"Explain."_s,
                                u"Part two"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    // The player's name inside the quiz text came after the versioning step.
    EXPECT_TRUE(page.contains(u"vt_live.swf question"_s));
    // Point sizes became the relative sizes of the web: 21 points is size 4.
    EXPECT_FALSE(page.contains(u"size=\"21\""_s));
    // Either kind of quote is accepted, as only the size matters here.
    EXPECT_TRUE(page.contains(u"size=\"4\""_s) || page.contains(u"size='4'"_s)) << page.toStdString();
}

// A browser lays a list item out left to right whatever its first letter: a right-to-left mark
// there would carry the box after a right-to-left choice, or between the words of a mixed one.
// Only the printed key needs it, whose "[x]" would otherwise turn such a line left to right.
TEST_F(WebQuizPageTest, RightToLeftChoicesKeepTheirBoxFirstAndOnlyThePrintedKeyIsMarked)
{
    // Two choices wholly right to left, one mixed and one left to right. Only the first is marked
    // correct, because the data is still empty on the first pass of the loop alone.
    const QStringList choices = {u"القاهرة"_s, u"ירושלים"_s, u"الإسكندرية Alexandria"_s, u"Paris"_s};
    QString data;
    for (const QString& choice : choices)
        data += u"<Choice isCorrect=\"%1\" explanation=\"\">%2</Choice>"_s.arg(data.isEmpty() ? u"1"_s : QString(),
                                                                               choice);
    const QuestionPtr question = mSource.mQuiz->AddQuestion(nullptr, Globals::AnswerType::Multiple);
    question->SetHTMLText(u"Which city?"_s);
    data += u"<Randomize>1</Randomize>"_s;
    question->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(data));

    const QString page = Fill(u"VT_LIVE_NO_FLASH_PUZZLE"_s);
    EXPECT_FALSE(page.contains(QChar(0x200F)));
    // Each item holds its box and then its choice, and nothing else.
    static const QRegularExpression item(u"<li>(.*?)</li>"_s);
    // Strips the markup inside an item, so that only the box and the text of the choice are
    // compared.
    static const QRegularExpression tag(u"<[^>]*>"_s);
    QStringList items;
    for (const QRegularExpressionMatch& match : item.globalMatch(page))
        items.append(match.captured(1).remove(tag));
    // The box is empty for the correct choice too, so the page does not give the answer away.
    QStringList expected;
    for (const QString& choice : choices)
        expected.append(u"[   ] "_s + choice);
    // The choices are randomized, so both lists are sorted and only their contents are compared.
    items.sort();
    expected.sort();
    EXPECT_EQ(items, expected);

    const StyleRun run = mSource.mQuiz->GetDefaultStyleRun();
    EXPECT_FALSE(mSource.mQuiz->ToHTML(false).contains(QChar(0x200F)));
    const QString key = mSource.mQuiz->ToHTML(true);
    EXPECT_TRUE(key.contains(StyledTextExtensions::PlainTextToHTML(u"\u200F[x] "_s + choices[0], run)));
    // One mark in the whole key: the other right-to-left choices are not correct, have no "[x]"
    // and so get no mark.
    EXPECT_EQ(key.count(QChar(0x200F)), 1);
}

TEST_F(WebQuizPageTest, QuizIsRenderedOnceAndWrittenAtEveryPlace)
{
    FillQuizOfEveryKind(*mSource.mQuiz);
    const QString quiz = Fill(u"VT_LIVE_NO_FLASH_PUZZLE"_s);
    ASSERT_TRUE(quiz.contains(u"Capital of Italy?"_s));
    // The options are shuffled as they are drawn: a second rendering would differ from the first.
    EXPECT_EQ(Fill(u"[VT_LIVE_NO_FLASH_PUZZLE|VT_LIVE_NO_FLASH_PUZZLE]"_s).count(u"Capital of Italy?"_s), 2);
    // Both halves must come from a single call, since another call would shuffle the options anew.
    const QString twice = Fill(u"[VT_LIVE_NO_FLASH_PUZZLE|VT_LIVE_NO_FLASH_PUZZLE]"_s);
    // The 3 stands for the two brackets and the bar. For "[ab|ab]" the size is 7 and half is 2, so
    // the copies start at 1 and at 2 + 2 = 4.
    const qsizetype half = (twice.size() - 3) / 2;
    EXPECT_EQ(twice.mid(1, half), twice.mid(2 + half, half));
    // A template without placeholders comes back unchanged.
    EXPECT_EQ(Fill(u"<p>no place</p>"_s), u"<p>no place</p>"_s);
}

TEST_F(WebQuizPageTest, PageWrittenInPartsIsTheFilledTemplate)
{
    FillQuizOfEveryKind(*mSource.mQuiz);
    const QString pageTemplate = u"<html>VT_LIVE_QUIZ_TITLE VT_LIVE_NO_FLASH_PUZZLE</html>"_s;
    ModelRandom::Seed(3);
    const QString filled = Fill(pageTemplate);
    // Seeding again with the same number repeats the shuffle of the first filling. Without it the
    // parts could hold the options in another order and the joined text would differ.
    ModelRandom::Seed(3);
    QStringList parts;
    WebQuizPage::WriteFilledTemplate(pageTemplate, *mSource.mQuiz, 2031,
                                     [&parts](const QString& part) { parts.append(part); });
    // The quiz comes question by question, not as one text.
    EXPECT_GT(parts.size(), mSource.mQuiz->GetQuestionCount());
    EXPECT_EQ(parts.join(QString()), filled);
}

} // namespace
