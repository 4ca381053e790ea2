// A quiz's print HTML read by the layout's parser: what the model writes after every
// question is what the layout breaks pages at.
#include "layouthelpers.h"

#include "foundation/tempfolders.h"
#include "html/pageitemtext.h"
#include "html/safepagebreak.h"
#include "model/appquizsettings.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "tests/support/fakeapp.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

class QuizPrintTest : public ::testing::Test
{
protected:
    QuizPrintTest()
    {
        AppQuizSettings::Register(&mAppSettings);
        Globals::SetTemporaryLocationsForTesting(mScratch.path(), mScratch.filePath(u"fallback"_s));
    }
    ~QuizPrintTest() override
    {
        AppQuizSettings::Register(nullptr);
        Globals::SetTemporaryLocationsForTesting(QString(), QString());
    }

    ScopedFakeApp mApp;
    QuizSettings mAppSettings{QString()};
    QTemporaryDir mScratch;
};

} // namespace

TEST_F(QuizPrintTest, EveryQuestionEndsInOneSafePageBreak)
{
    Quiz quiz;
    quiz.AddQuestion(nullptr, AnswerType::TitleText)->SetHTMLText(u"Part one"_s);
    quiz.AddQuestion(nullptr, AnswerType::Essay)->SetHTMLText(u"Discuss."_s);
    // A question that speaks of the tag holds its text, not the tag.
    quiz.AddQuestion(nullptr, AnswerType::Short)->SetHTMLText(u"Where does &lt;safeToBreakPage /&gt; go?"_s);
    quiz.AddQuestion(nullptr, AnswerType::Essay)->SetHTMLText(u"Last one."_s);

    for (const bool answerKey : {false, true}) {
        SCOPED_TRACE(answerKey ? "answer key" : "quiz");
        TestHolder holder;
        ParseInto(holder, quiz.ToHTML(answerKey));
        ASSERT_FALSE(holder.mItems.empty());
        // One break after each question: never two in a row, and the last item is one.
        int breaks = 0;
        bool afterBreak = true;
        for (const auto& item : holder.mItems) {
            const bool isBreak = dynamic_cast<SafePageBreak*>(item.get()) != nullptr;
            EXPECT_FALSE(isBreak && afterBreak);
            breaks += isBreak ? 1 : 0;
            afterBreak = isBreak;
        }
        EXPECT_EQ(breaks, 4);
        EXPECT_TRUE(afterBreak);
        bool tagAsText = false;
        for (const auto& item : holder.mItems) {
            if (auto* run = dynamic_cast<PageItemText*>(item.get()))
                tagAsText = tagAsText || run->mText.contains(SafePageBreak::GetTag());
        }
        EXPECT_TRUE(tagAsText);
    }
}

TEST_F(QuizPrintTest, StyledWordsAndNeighbouringClozeBlanksKeepTheBlankBetweenThem)
{
    Quiz quiz;
    quiz.AddQuestion(nullptr, AnswerType::Essay)->SetHTMLText(u"Plain <b>bold</b> <i>italic</i> tail."_s);
    quiz.AddQuestion(nullptr, AnswerType::Cloze)->SetHTMLText(u"Flag: <u>red</u> <u>white</u> and blue."_s);

    for (const bool answerKey : {false, true}) {
        SCOPED_TRACE(answerKey ? "answer key" : "quiz");
        TestHolder holder;
        ParseInto(holder, quiz.ToHTML(answerKey));
        // The text of each line, as the runs between two breaks of the layout give it.
        QStringList lines{QString()};
        for (const auto& item : holder.mItems) {
            if (auto* run = dynamic_cast<PageItemText*>(item.get()))
                lines.last() += run->mText;
            else if (item->BreaksLine() || dynamic_cast<SafePageBreak*>(item.get()))
                lines.append(QString());
        }
        EXPECT_EQ(lines.filter(u"Plain bold italic tail."_s).size(), 1) << lines.join(u'|').toStdString();
        const QRegularExpression cloze(answerKey ? u"Flag: red white and blue\\."_s : u"Flag: _+ _+ and blue\\."_s);
        EXPECT_EQ(lines.filter(cloze).size(), 1) << lines.join(u'|').toStdString();
    }
}
