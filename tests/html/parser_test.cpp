// The parser of the HTML subset: which items it makes, with which style.
#include "layouthelpers.h"

#include "html/htmllinktarget.h"
#include "html/pageitemalign.h"
#include "html/pageitembreak.h"
#include "html/pageitemcustom.h"
#include "html/pageitemimage.h"
#include "html/pageitemindent.h"
#include "html/pageitemseparator.h"
#include "html/pageitemtable.h"
#include "html/pageitemtext.h"
#include "html/safepagebreak.h"
#include "markup/styledtextextensions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One token per item: T(text), B<size>, HR, S, A<alignment>, I, IMG, C, TABLE.
QString Describe(const HTMLItemList& items)
{
    QStringList out;
    for (const auto& item : items) {
        HTMLItem* it = item.get();
        if (auto* t = dynamic_cast<PageItemText*>(it))
            out << u"T("_s + t->mText + u")"_s;
        else if (dynamic_cast<PageItemSeparator*>(it))
            out << u"HR"_s;
        else if (auto* b = dynamic_cast<PageItemBreak*>(it))
            out << u"B"_s + QString::number(b->mBreakSize);
        else if (dynamic_cast<SafePageBreak*>(it))
            out << u"S"_s;
        else if (auto* a = dynamic_cast<PageItemAlign*>(it))
            out << u"A"_s + QString::number(a->mAlignment);
        else if (dynamic_cast<PageItemIndent*>(it))
            out << u"I"_s;
        else if (dynamic_cast<PageItemImage*>(it))
            out << u"IMG"_s;
        else if (dynamic_cast<PageItemCustom*>(it))
            out << u"C"_s;
        else if (dynamic_cast<PageItemTable*>(it))
            out << u"TABLE"_s;
    }
    return out.join(u' ');
}

QString Parsed(const QString& html, bool prepared = true)
{
    TestHolder holder;
    ParseInto(holder, html, QString(), prepared);
    return Describe(holder.mItems);
}

} // namespace

TEST(ParserTest, MakesTheItemsOfTheSubset)
{
    struct Case { const char* name; QString html; QString items; };
    const Case cases[] = {
        {"empty", u""_s, u""_s},
        {"character after a last tag", u"<b>x"_s, u"T(x)"_s},
        {"blank space between tags makes nothing", u"a <b> \r\n\t</b> b"_s, u"T(a ) T( b)"_s},
        {"pairs of spaces collapse once", u"a    b   c"_s, u"T(a  b  c)"_s},
        {"carriage return becomes a space, line feed stays", u"a\rb\nc"_s, u"T(a b\nc)"_s},
        {"three entities decoded once, in any case", u"&amp;lt; &nbsp; &LT;&Gt;&AMP;"_s, u"T(&lt; &nbsp; <>&)"_s},
        {"second br adds a line as high as the font", u"a<br><br>b"_s, u"T(a) B0 B12 T(b)"_s},
        {"p after a break makes nothing", u"a<br><p>b<p><p>"_s, u"T(a) B0 T(b) B0"_s},
        {"headings break before and after", u"x<h1>T</h1>y"_s, u"T(x) B0 T(T) B0 T(y)"_s},
        {"lists indent and end with a break", u"<ul><li>a</ul>"_s, u"I B0 T(a) I B0"_s},
        {"rule, centre, safe break", u"<hr><center>c</center><safeToBreakPage />"_s, u"HR A1 T(c) A0 S"_s},
        {"safe break tag in any case", u"<SAFETOBREAKPAGE/>"_s, u"S"_s},
        {"unknown tags skipped, their text shown", u"<title>t</title><div>d</div>"_s, u"T(t) T(d)"_s},
        {"head and its content make nothing", u"<head><title>x</title></head>y"_s, u"T(y)"_s},
        {"lone < with no > is dropped", u"a < b"_s, u"T(a ) T( b)"_s},
        {"comment ends at the first >", u"a<!-- c -->b"_s, u"T(a) T(b)"_s},
        {"input without type makes nothing", u"<input><input type=checkbox>"_s, u""_s},
        {"custom content is not shown", u"<custom>inside</custom>after"_s, u"C T(after)"_s},
        {"self-closing custom skips nothing", u"<custom/>after"_s, u"C T(after)"_s},
        {"images", u"<img src=x><image>"_s, u"IMG IMG"_s},
        {"cell outside a table is dropped", u"<td>lost</td>kept"_s, u"T(kept)"_s},
        {"table with text after it", u"<table><tr><td>a</td></tr></table>after"_s, u"TABLE T(after)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parsed(c.html), c.items);
    }
}

TEST(ParserTest, WhiteSpaceBetweenTagsInALineIsOneBlank)
{
    struct Case { const char* name; QString html; QString items; };
    const Case cases[] = {
        {"between styled words", u"Plain <b>bold</b> <i>italic</i> tail."_s, u"T(Plain ) T(bold) T( ) T(italic) T( tail.)"_s},
        {"between two blanks to fill", u"<input type=\"text\" size=\"3\"/> <input type=\"text\" size=\"5\"/>"_s,
         u"T(___) T( ) T(_____)"_s},
        {"a line break between tags", u"<b>a</b>\r\n<i>b</i>"_s, u"T(a) T( ) T(b)"_s},
        {"several stretches make one", u"<b>a</b> <i> </i> <u>b</u>"_s, u"T(a) T( ) T(b)"_s},
        {"beside an inline picture", u"<img src=x> <b>a</b> <img src=y>"_s, u"IMG T( ) T(a) T( ) IMG"_s},
        {"a floating picture keeps the line", u"<b>a</b> <img src=x align=left><b>b</b>"_s, u"T(a) IMG T( ) T(b)"_s},
        {"text that has its blank", u"<b>a</b> <i> b</i> <u>c </u> <b>d</b>"_s, u"T(a) T( b) T( ) T(c ) T(d)"_s},
        {"not at a line's end", u"<b>a</b> <br>b<b>c</b> "_s, u"T(a) B0 T(b) T(c)"_s},
        {"not at a line's start", u"a<br> <b>b</b>"_s, u"T(a) B0 T(b)"_s},
        {"not between blocks", u"<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n<safeToBreakPage />\n<b>q</b> <hr>"_s,
         u"I B0 T(a) B0 T(b) I B0 S T(q) HR"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parsed(c.html), c.items);
    }

    // The blank takes the style between the tags, so an answer's underline stops at it.
    TestHolder holder;
    ParseInto(holder, u"<font size=\"14\"><b><u>red</u></b> <b><u>white</u></b></font>"_s);
    ASSERT_EQ(holder.mItems.size(), 3u);
    auto* blank = holder.At<PageItemText>(1);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->mText, u" "_s);
    EXPECT_FALSE(blank->bold);
    EXPECT_FALSE(blank->underline);
    EXPECT_EQ(blank->textSize, 14);
}

TEST(ParserTest, StyleIsACurrentStateNotAStack)
{
    TestHolder holder;
    ParseInto(holder, u"<b>x<h2>T</h2>y<font size=\"3\">s</font>z<font  size=20 color=\"#FF0000\">d"
                      u"<font color=\"#00FF00\" face=\"Times\" size=20>g<i><u>iu</u></i>"_s);
    ASSERT_EQ(holder.mItems.size(), 10u);
    struct Expect { size_t index; QString text; int size; bool bold; QString face; QColor color; };
    const Expect expected[] = {
        {0, u"x"_s, 12, true, QString(), Qt::black},
        {2, u"T"_s, 20, true, QString(), Qt::black},
        {4, u"y"_s, 12, false, QString(), Qt::black},          // a heading's end turns bold off
        {5, u"s"_s, 3, false, u"Helvetica"_s, Qt::black},      // sizes are points
        {6, u"z"_s, 12, false, u"Helvetica"_s, Qt::black},
        {7, u"d"_s, 12, false, u"Helvetica"_s, Qt::black},     // two spaces: no attribute read
        {8, u"g"_s, 20, false, u"Times"_s, QColor(0, 255, 0)},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.text.toStdString());
        auto* run = holder.At<PageItemText>(e.index);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->mText, e.text);
        EXPECT_EQ(run->textSize, e.size);
        EXPECT_EQ(run->bold, e.bold);
        EXPECT_EQ(run->textFont, e.face);
        EXPECT_EQ(run->textColor, e.color);
    }
    auto* iu = holder.At<PageItemText>(9);
    ASSERT_NE(iu, nullptr);
    EXPECT_TRUE(iu->italic);
    EXPECT_TRUE(iu->underline);
}

TEST(ParserTest, LinksAreSharedAndUnderlined)
{
    TestHolder holder;
    ParseInto(holder, u"<a HREF=\"http://x\">one<b>two</b></a>out<a>e</a><a href=y>l"_s);
    auto* one = holder.At<PageItemText>(0);
    auto* two = holder.At<PageItemText>(1);
    auto* out = holder.At<PageItemText>(2);
    auto* e = holder.At<PageItemText>(3);
    auto* l = holder.At<PageItemText>(4);
    ASSERT_TRUE(one && two && out && e && l);
    ASSERT_NE(one->mLinkTarget, nullptr);
    EXPECT_EQ(one->mLinkTarget, two->mLinkTarget);
    EXPECT_EQ(one->mLinkTarget->URL, u"http://x"_s);
    EXPECT_TRUE(one->underline);
    EXPECT_EQ(out->mLinkTarget, nullptr);
    EXPECT_FALSE(out->underline);
    ASSERT_NE(e->mLinkTarget, nullptr);
    EXPECT_EQ(e->mLinkTarget->URL, QString());
    ASSERT_NE(l->mLinkTarget, nullptr);
    EXPECT_EQ(l->mLinkTarget->URL, u"y"_s);
}

TEST(ParserTest, FormFieldsBecomeRunsOfUnderscores)
{
    struct Case { const char* name; QString html; bool prepared; int count; int size; };
    const Case cases[] = {
        {"text input", u"<input type=\"TEXT\" size=\"4\">"_s, true, 4, 22},
        {"password without size", u"<input type=password>"_s, true, 10, 22},
        {"textarea without attributes", u"<textarea></textarea>"_s, true, 20, 22},
        {"textarea 80 by 10", u"<textarea cols=80 rows=10>"_s, true, 800, 22},
        {"unprepared parser", u"<input type=text>"_s, false, 10, 10},
        {"size clamped", u"<input type=text size=99999999999>"_s, true, HTMLParser::kMaxBlanks, 22},
        {"textarea clamped", u"<textarea cols=100000 rows=100000>"_s, true, HTMLParser::kMaxBlanks, 22},
        {"negative size", u"<input type=text size=-5>"_s, true, 0, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHolder holder;
        ParseInto(holder, c.html, QString(), c.prepared);
        auto* run = holder.At<PageItemText>(0);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->mText, QString(c.count, u'_'));
        EXPECT_EQ(run->textSize, c.size);
    }
}

TEST(ParserTest, UnpreparedDocumentStartsAtSizeZero)
{
    EXPECT_EQ(Parsed(u"a<br><br>b"_s, false), u"T(a) B0 B0 T(b)"_s);
}

TEST(ParserTest, PicturesTakeTheirPlacementAndSizeFromAttributes)
{
    TestHolder holder;
    ParseInto(holder, u"<img alttext=\"A\" alt=\"no\"><img src=\"missing.png\" align=LEFT width=50 height=70 alttext=\"A\">"
                      u"<img align=right width=-5 height=abc><img width=999999>"_s);
    auto* plain = holder.At<PageItemImage>(0);
    auto* left = holder.At<PageItemImage>(1);
    auto* right = holder.At<PageItemImage>(2);
    auto* huge = holder.At<PageItemImage>(3);
    ASSERT_TRUE(plain && left && right && huge);
    EXPECT_TRUE(plain->mInline);
    EXPECT_EQ(plain->Text(), u"A"_s);
    EXPECT_EQ(plain->mWidth, 32);
    EXPECT_FALSE(left->mInline);
    EXPECT_EQ(left->mAlign, 0);
    EXPECT_EQ(left->mWidth, 50);
    EXPECT_EQ(left->mHeight, 70);
    EXPECT_EQ(left->Text(), u"missing.png"_s);
    EXPECT_FALSE(right->mInline);
    EXPECT_EQ(right->mAlign, 1);
    EXPECT_EQ(right->mWidth, 0);
    EXPECT_EQ(right->mHeight, 0);
    EXPECT_EQ(huge->mWidth, HTMLParser::kMaxBoxSize);
}

TEST(ParserTest, CustomItemsCarryTheirEnclosedTextRaw)
{
    TestHolder holder;
    ParseInto(holder, u"<custom kind=x align=left width=10><b>raw</b></custom>"_s);
    auto* custom = holder.At<PageItemCustom>(0);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->mData.toString(), u"<b>raw</b>"_s);
    EXPECT_TRUE(custom->mInline);
    EXPECT_EQ(custom->mWidth, 10);
    EXPECT_EQ(custom->mHeight, 64);
    EXPECT_EQ(custom->Text(), u"(custom)"_s);
    EXPECT_EQ(holder.mItems.size(), 1u);
}

TEST(ParserTest, ReadsTagNamesAndAttributes)
{
    HTMLAttributes a;
    HTMLParser::ParseTag(u"<font face=\"Times New Roman\" size=5>"_s, a);
    EXPECT_EQ(a.Value(u"<>"_s), u"font"_s);
    EXPECT_EQ(a.Value(u"FACE"_s), u"Times New Roman"_s);
    EXPECT_EQ(a.Value(u"size"_s), u"5"_s);
    EXPECT_TRUE(a.Contains(u"New"_s)); // the quoted value is read again as names

    HTMLParser::ParseTag(u"<br/>"_s, a);
    EXPECT_EQ(a.Value(u"<>"_s), u"br"_s);
    HTMLParser::ParseTag(u"</B>"_s, a);
    EXPECT_EQ(a.Value(u"<>"_s), u"/B"_s);

    // A quote left open ends at the end of the tag.
    HTMLParser::ParseTag(u"<font face=\"Times size=5>"_s, a);
    EXPECT_EQ(a.Value(u"face"_s), u"Times size=5"_s);
    HTMLParser::ParseTag(u"<font face='Courier>"_s, a);
    EXPECT_EQ(a.Value(u"face"_s), u"Courier"_s);
}

TEST(ParserTest, AttributeValuesAreDecodedOnce)
{
    struct Case {
        const char* name;
        QString value;
        QString decoded;
    };
    const Case cases[] = {
        {"named", u"&amp;&lt;&gt;&quot;&apos;"_s, u"&<>\"'"_s},
        {"named in capitals", u"Fish &AMP; Chips"_s, u"Fish & Chips"_s},
        {"decimal and hexadecimal", u"Bob&#39;s &#x27;&#X27;"_s, u"Bob's ''"_s},
        {"line ends", u"a&#13;&#10;b"_s, u"a\r\nb"_s},
        {"beyond the first plane", u"&#x1F600;"_s, QString::fromUcs4(U"\U0001F600", 1)},
        {"once only", u"&amp;lt; &amp;#39;"_s, u"&lt; &#39;"_s},
        {"unknown or incomplete", u"&nbsp; &#39 &#; &#x; &# a & b &"_s, u"&nbsp; &#39 &#; &#x; &# a & b &"_s},
        {"no character", u"&#0; &#xD800; &#1114112; &#123456789;"_s, u"&#0; &#xD800; &#1114112; &#123456789;"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HTMLParser::DecodeAttributeValue(c.value), c.decoded);
        HTMLAttributes a;
        HTMLParser::ParseTag(u"<x v=\""_s + c.value + u"\">"_s, a);
        EXPECT_EQ(a.Value(u"v"_s), c.decoded);
    }
}

TEST(ParserTest, FontFacesWrittenByTheStyledTextConversionAreReadBack)
{
    for (const QString& face : {u"Bob's Hand"_s, u"Fish & Chips"_s, u"<Angle> 'n' &amp;"_s, u"Helvetica"_s}) {
        SCOPED_TRACE(face.toStdString());
        TestHolder holder;
        ParseInto(holder, u"<font "_s + StyledTextExtensions::GetFontParams(face, u"14"_s, u"#102030"_s)
                              + u">text</font>"_s);
        auto* run = holder.At<PageItemText>(0);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->textFont, face);
        EXPECT_EQ(run->textSize, 14);
        EXPECT_EQ(run->textColor, QColor(0x10, 0x20, 0x30));
        EXPECT_EQ(run->mText, u"text"_s);
    }
}

TEST(ParserTest, UnterminatedQuoteDoesNotSwallowTheText)
{
    TestHolder holder;
    ParseInto(holder, u"<font face=\"Times size=5>after"_s);
    auto* run = holder.At<PageItemText>(0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->mText, u"after"_s);
    EXPECT_EQ(run->textFont, u"Times size=5"_s);
}

TEST(ParserTest, ReportsProgressAndSourcePositions)
{
    TestHolder empty;
    ParseInto(empty, QString());
    EXPECT_EQ(empty.mProgress, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}}));

    TestHolder holder;
    ParseInto(holder, u"ab<b>c  d<i>"_s);
    EXPECT_EQ(holder.mProgress.back(), (std::pair<int, int>{13, 12}));
    auto* run = holder.At<PageItemText>(1);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->mSrcStart, 6);
    EXPECT_EQ(run->mSrcLen, 4);
}
