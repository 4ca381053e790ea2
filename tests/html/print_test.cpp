// Printing quiz-like pages to a PDF through QPrinter, read back with pdftotext.
#include "html/htmlcanvas.h"
#include "html/htmlgraphics.h"
#include "html/paintergraphics.h"
#include "html/safepagebreak.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kFontOpen = u"<font face='Helvetica' size='12' color='#000000'>"_s;

// The print HTML of a quiz: a heading, then questions with a fill-in blank and a list of
// choices, each followed by the safe page break.
QString QuizHTML(int questions)
{
    QString html = u"<html><body><h2>Spelling Quiz</h2>"_s;
    for (int n = 1; n <= questions; ++n) {
        const QString k = QString::number(n);
        html += u"<p><font face=\"Helvetica\" size=12><b>"_s + k + u". Question number "_s + k
                + u"</b></font> asks which word is spelled right. Name: <input type=\"text\" size=\"12\">"
                  u"<ul><li>alpha"_s + k + u"<li>beta"_s + k + u"<li>gamma"_s + k + u"<li>end"_s + k + u"</ul>"_s
                + SafePageBreak::GetTag();
    }
    return html + u"</body></html>"_s;
}

// Print HTML built from numbered words ("w0001", "w0002", ...), every one of which must
// come out of the PDF exactly once and in order.
class NumberedQuiz
{
public:
    // count numbered words separated by blanks.
    QString Words(int count)
    {
        QStringList words;
        for (int n = 0; n < count; ++n) {
            mWords << u"w%1"_s.arg(mWords.size() + 1, 4, 10, QLatin1Char('0'));
            words << mWords.last();
        }
        return words.join(u' ');
    }
    // A question of the quiz's print form: its number and text, a list of four choices.
    void AddQuestion(int textWords)
    {
        mHTML += kFontOpen + u"<b>"_s + QString::number(++mQuestions) + u". </b>"_s + Words(textWords)
                 + u"</font><br />\n<ul>"_s;
        for (int choice = 0; choice < 4; ++choice)
            mHTML += u"<li>"_s + kFontOpen + u"[   ] "_s + Words(1) + u"</font></li>\n"_s;
        mHTML += u"</ul><br /><br />\n"_s + SafePageBreak::GetTag();
    }
    // A reading passage without a safe break inside: paragraphs of the given lengths.
    void AddPassage(int paragraphs, int wordsEach)
    {
        mHTML += kFontOpen;
        for (int n = 0; n < paragraphs; ++n)
            mHTML += Words(wordsEach) + u"<br /><br />"_s;
        mHTML += u"</font>\n"_s + SafePageBreak::GetTag();
    }

    QString mHTML;
    QStringList mWords;

private:
    int mQuestions = 0;
};

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A glyph or word that pdftotext -bbox found, in points from the page's top left.
struct PdfWord {
    QString text;
    double xMin, xMax, yMin;
};

struct PrintedPdf {
    // The text of each page, as pdftotext lays it out.
    QStringList pages;
    // What pdftotext -bbox finds on all pages.
    std::vector<PdfWord> words;
    // The last page the view reported; -1 when it reported none.
    int lastPage = -1;
};

// Prints html as the print preview does: Letter with quarter-inch margins (content 576 by
// 756 at 18, 18), a footer of 10 and the page number in it.
PrintedPdf PrintToPdf(const QString& html)
{
    PrintedPdf out;
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is needed";
        return out;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        ADD_FAILURE() << "no temporary folder";
        return out;
    }
    const QString file = dir.filePath(u"quiz.pdf"_s);

    HTMLCanvas canvas;
    canvas.FormatForPrinter();
    canvas.SetHeaderHeight(0);
    canvas.SetFooterHeight(10);
    canvas.SetHTML(html);
    QObject::connect(&canvas, &HTMLCanvas::PageComplete,
                     [&](HTMLRenderer*, HTMLGraphics* g, int page, bool isLastPage) {
                         g->SetTextFont(QString());
                         g->SetTextSize(12);
                         g->SetForeColor(Qt::black);
                         g->DrawString(u"Page "_s + QString::number(page + 1), 280, 18 + 756 - 2);
                         if (isLastPage)
                             out.lastPage = page;
                     });
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setFullPage(true);
        QPainter painter;
        if (!painter.begin(&printer)) {
            ADD_FAILURE() << "cannot print to " << file.toStdString();
            return out;
        }
        PainterGraphics g(painter);
        canvas.PrintPages(g, -18, -18, 576, 756);
    }

    out.pages = RunTool(pdftotext, {u"-layout"_s, file, u"-"_s}).split(u'\f');
    static const QRegularExpression word(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"_s);
    for (const QRegularExpressionMatch& m : word.globalMatch(RunTool(pdftotext, {u"-bbox"_s, file, u"-"_s})))
        out.words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
    if (!out.pages.isEmpty() && out.pages.last().trimmed().isEmpty())
        out.pages.removeLast();
    return out;
}

} // namespace

TEST(PrintTest, QuizPrintsToPdfWithWholeQuestionsOnEachPage)
{
    const PrintedPdf printed = PrintToPdf(QuizHTML(20));
    ASSERT_GE(printed.lastPage, 1);
    const QStringList& pages = printed.pages;
    ASSERT_EQ(pages.size(), printed.lastPage + 1);
    EXPECT_TRUE(pages[0].contains(u"Spelling Quiz"_s));
    EXPECT_TRUE(pages[0].contains(u"Page 1"_s));
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const QString k = QString::number(n);
        int found = 0;
        for (const QString& page : pages) {
            const bool head = page.contains(u"Question number "_s + k + u"\n"_s) || page.contains(u"Question number "_s + k + u" "_s);
            if (head) {
                ++found;
                // A question is never split: its last choice is on the page of its heading.
                EXPECT_TRUE(page.contains(u"end"_s + k + u"\n"_s) || page.contains(u"end"_s + k + u" "_s));
            }
        }
        EXPECT_EQ(found, 1); // printed once, not left underneath a re-laid page
    }
}

TEST(PrintTest, TextLongerThanAPagePrintsEveryWordOnceInOrder)
{
    // A page holds about 50 lines of 11 or 12 words. The long text runs over a page break
    // and the page after it ends at a safe break, which lays that page out again.
    struct Case {
        const char* name;
        std::function<void(NumberedQuiz&)> build;
    };
    const Case cases[] = {
        {"a question longer than a page, then questions",
         [](NumberedQuiz& quiz) {
             quiz.AddQuestion(900);
             for (int n = 0; n < 30; ++n)
                 quiz.AddQuestion(25);
         }},
        {"a reading passage longer than a page, then questions",
         [](NumberedQuiz& quiz) {
             quiz.AddPassage(8, 130);
             for (int n = 0; n < 30; ++n)
                 quiz.AddQuestion(25);
         }},
    };
    static const QRegularExpression numbered(u"\\bw\\d{4}\\b"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberedQuiz quiz;
        c.build(quiz);
        const PrintedPdf printed = PrintToPdf(quiz.mHTML);
        ASSERT_GE(printed.lastPage, 2);
        ASSERT_EQ(printed.pages.size(), printed.lastPage + 1);
        QStringList found;
        for (const QString& page : printed.pages) {
            for (const QRegularExpressionMatch& match : numbered.globalMatch(page))
                found << match.captured();
        }
        qsizetype same = 0;
        while (same < found.size() && same < quiz.mWords.size() && found[same] == quiz.mWords[same])
            ++same;
        EXPECT_EQ(same, quiz.mWords.size())
            << "after " << same << " words in order, " << (same < found.size() ? found[same].toStdString() : "the end")
            << " comes in place of " << (same < quiz.mWords.size() ? quiz.mWords[same].toStdString() : "the end");
        EXPECT_EQ(found.size(), quiz.mWords.size());
    }
}

TEST(PrintTest, TabAndLineFeedInsideARunPrintAsBlanks)
{
    const PrintedPdf printed =
        PrintToPdf(kFontOpen + u"alpha\tbeta\ngamma delta\t\tepsilon\nzeta</font><br>end"_s);
    ASSERT_EQ(printed.pages.size(), 1);
    const QString line = printed.pages[0].simplified();
    EXPECT_TRUE(line.startsWith(u"alpha beta gamma delta epsilon zeta end"_s)) << line.toStdString();
}

TEST(PrintTest, RightToLeftQuestionsPrintInTheOrderTheEditorShows)
{
    // Each line: a number, text with a bold word, a blank. The editor shows each right to
    // left from the right margin (594 points from the paper's left edge, less the inset).
    const PrintedPdf printed = PrintToPdf(
        kFontOpen + u"<b>1. </b>ما هي <b>عاصمة</b> مصر؟<br>"
                    "<b>2. </b>מה <b>בירת</b> צרפת? כתבו <input type=\"text\" size=\"6\"> כאן</font>"_s);
    ASSERT_EQ(printed.pages.size(), 1);
    // pdftotext reads right-to-left text back in logical order, marked with direction
    // controls and Arabic in its presentation forms.
    QString text = printed.pages[0].normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(u"[\u202A-\u202E]"_s));
    for (const QString& expected : {u"ما هي عاصمة مصر؟"_s, u"מה בירת צרפת? כתבו"_s})
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();

    // Word positions: each line stands against the right margin and reads from the right.
    for (const QString& first : {u"1"_s, u"2"_s}) {
        SCOPED_TRACE(first.toStdString());
        const auto number = std::find_if(printed.words.begin(), printed.words.end(),
                                         [&](const PdfWord& w) { return w.text == first; });
        ASSERT_NE(number, printed.words.end());
        EXPECT_GT(number->xMax, 594 - 12);
        for (const PdfWord& w : printed.words) {
            if (std::abs(w.yMin - number->yMin) < 4 && w.text != first) {
                EXPECT_LT(w.xMax, number->xMin + 1) << w.text.toStdString();
            }
        }
    }
    // The blank stands between the words around it, "כתבו" on its right, "כאן" on its left.
    double blankLeft = 1e9, blankRight = 0, betLeft = 1e9, nunRight = 0;
    for (const PdfWord& w : printed.words) {
        if (w.text.startsWith(u'_')) {
            blankLeft = std::min(blankLeft, w.xMin);
            blankRight = std::max(blankRight, w.xMax);
        } else if (w.text == u"ב"_s) {
            betLeft = std::min(betLeft, w.xMin);
        } else if (w.text == u"ן"_s) {
            nunRight = std::max(nunRight, w.xMax);
        }
    }
    EXPECT_LT(blankRight, betLeft);
    EXPECT_LT(nunRight, blankLeft);
    EXPECT_GT(nunRight, 0);
}
