/*
 * Checks the way from StyledText into a QTextDocument and back. Most tests fill a document with
 * ToTextDocument, or with a QTextCursor as typing or pasting would, and read it with
 * FromTextDocument. They compare runs, text or HTML, so that lost line ends, changed formats and
 * sizes outside the layout's range show up.
 */
#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"
#include "tests/markup/stylerunhelpers.h"

#include <QTextCursor>
#include <QTextDocument>

#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(StyledTextDocument, RunsSurviveTheTextDocument)
{
    StyledText original;
    original.AppendStyleRun(MakeRun(u"Hello "_s, u"Helvetica"_s, 12));
    original.AppendStyleRun(MakeRun(u"wörld 😀"_s, u"Times"_s, 18, true, true, true, QColor(0xFF, 0x80, 0x00)));
    // The line ends lie inside this run and one opens it, so the run spreads over four blocks, the
    // third of them empty. Reading back has to join those pieces into one run again for the
    // comparison to hold.
    original.AppendStyleRun(MakeRun(u"\nsecond\n\nfourth"_s, u"Helvetica"_s, 12));
    QTextDocument document;
    original.ToTextDocument(document);
    EXPECT_EQ(document.blockCount(), 4);
    EXPECT_EQ(document.toPlainText(), u"Hello wörld 😀\nsecond\n\nfourth"_s);
    EXPECT_EQ(StyledText::FromTextDocument(document), original);
}

TEST(StyledTextDocument, LineSeparatorsAndCarriageReturnsBecomeLineEnds)
{
    StyledText text;
    // CR LF is one line end and the lone CR another, which gives three blocks.
    text.AppendStyleRun(MakeRun(u"a\r\nb\rc"_s, u"Helvetica"_s, 12));
    QTextDocument document;
    text.ToTextDocument(document);
    EXPECT_EQ(document.blockCount(), 3);

    QTextDocument typed;
    QTextCursor cursor(&typed);
    // A line separator breaks the line within one block, so the reader has to turn this character
    // into "\n" as well as the block ends.
    cursor.insertText(u"one"_s + QChar(QChar::LineSeparator) + u"two"_s);
    EXPECT_EQ(StyledText::FromTextDocument(typed).Text(), u"one\ntwo"_s);
}

TEST(StyledTextDocument, HTMLGoesThroughTheDocumentUnchanged)
{
    const QString html = u"<font face='Helvetica' size='12' color='#000000'>Hello <b>world</b><br />next</font>"_s
        u"<font face='Times' size='14' color='#0000FF'><i>x</i></font>"_s;
    QTextDocument document;
    StyledTextExtensions::HTMLToStyledText(html, true, std::nullopt).ToTextDocument(document);
    EXPECT_EQ(StyledTextExtensions::ToHTML(StyledText::FromTextDocument(document), true), html);
}

TEST(StyledTextDocument, EmptyDocumentGivesNoRuns)
{
    QTextDocument document;
    EXPECT_EQ(StyledText::FromTextDocument(document).StyleRunCount(), 0);
    StyledText().ToTextDocument(document);
    EXPECT_TRUE(document.isEmpty());
}

TEST(StyledTextDocument, PastedSizesAreBoundedToTheLayoutRange)
{
    struct Case { double pasted; float kept; };
    // 1e300 does not fit a float, the type of the kept size, so the value has to be bounded while
    // it is still a double. NaN compares false with both bounds and needs a result of its own,
    // here 0.
    const Case cases[] = {{1e19, 500}, {1e300, 500}, {-4, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {36, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        QTextDocument document;
        QTextCharFormat format;
        format.setFontPointSize(c.pasted);
        QTextCursor(&document).insertText(u"x"_s, format);
        const StyledText text = StyledText::FromTextDocument(document);
        ASSERT_EQ(text.StyleRunCount(), 1);
        EXPECT_EQ(text.GetStyleRun(0).mSize, c.kept);
    }
}
