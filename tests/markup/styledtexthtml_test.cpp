/*
 * Checks the conversions between StyledText and the small HTML subset in which it is written:
 * writing and merging font spans, reading spans back into runs, changing between points and the
 * relative sizes 1 to 7, replacing a font, and reducing HTML to plain text. Many tests write with
 * ToHTML and read the result with HTMLToStyledText, so the two have to agree on encoding, line
 * ends and bounds. Others feed in markup that ToHTML would not write, to fix how damaged or
 * foreign input reads.
 */
#include "markup/styledtextextensions.h"
#include "tests/markup/stylerunhelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Qt::StringLiterals;
using namespace StyledTextExtensions;

namespace {

// Runs are appended one by one and stay separate, which the expected run counts below rely on.
StyledText Text(std::initializer_list<StyleRun> runs)
{
    StyledText text;
    for (const StyleRun& run : runs)
        text.AppendStyleRun(run);
    return text;
}

QString Span(const QString& attrs, const QString& content)
{
    return u"<font "_s + attrs + u">"_s + content + u"</font>"_s;
}

} // namespace

TEST(StyledTextToHTML, WritesOneSimplifiedSpanWithStyleTagsAndBreaks)
{
    // The three runs share font, size and colour, so their spans merge into one and only the bold
    // tags remain as a difference. A lone CR is written as a break.
    const StyledText text =
        Text({MakeRun(u"Hello "_s), MakeRun(u"world"_s, u"Helvetica"_s, 12, true), MakeRun(u"\rnext"_s)});
    EXPECT_EQ(ToHTML(text, true),
              u"<font face='Helvetica' size='12' color='#000000'>Hello <b>world</b><br />next</font>"_s);
    EXPECT_EQ(ToHTML(text, false),
              u"<font face='Helvetica' size='1' color='#000000'>Hello <b>world</b><br />next</font>"_s);
    // Without runs there is no span at all, unlike the run with empty text in the next test.
    EXPECT_EQ(ToHTML(StyledText(), true), QString());
}

TEST(StyledTextToHTML, RunTextIsEncodedAndEveryLineEndIsOneBreak)
{
    // The tab becomes a blank, the NUL disappears and the double quote stays as it is, since text
    // between tags needs no quote encoding. The literal's suffix keeps the characters after the
    // NUL.
    EXPECT_EQ(ToHTML(MakeRun(u"a<b & c>\tq\"é\0x"_s), true),
              Span(u"face='Helvetica' size='12' color='#000000'"_s, u"a&lt;b &amp; c&gt; q\"éx"_s));
    // LF, CR, CR LF, LF and LF: six characters but five breaks.
    EXPECT_EQ(ToHTML(MakeRun(u"1\n2\r3\r\n4\n\n"_s), true),
              Span(u"face='Helvetica' size='12' color='#000000'"_s, u"1<br />2<br />3<br />4<br /><br />"_s));
    // A NUL is dropped before line ends are read: it leaves a CR and LF one line end.
    EXPECT_EQ(ToHTML(MakeRun(u"1\r\0\n2\r\0\0\n3\r\0x"_s), true),
              Span(u"face='Helvetica' size='12' color='#000000'"_s, u"1<br />2<br />3<br />x"_s));
    // The size is rounded, 13.4 to 13, and the style tags nest in the order bold, italic,
    // underlined.
    EXPECT_EQ(ToHTML(MakeRun(u"t"_s, u"Times"_s, 13.4f, true, true, true, QColor(255, 0, 0x0A)), true),
              Span(u"face='Times' size='13' color='#FF000A'"_s, u"<b><i><u>t</u></i></b>"_s));
    EXPECT_EQ(ToHTML(MakeRun(QString()), true), Span(u"face='Helvetica' size='12' color='#000000'"_s, QString()));
}

TEST(StyledTextToHTML, RelativeSizesFollowTheTable)
{
    struct Case { float points; const char* relative; };
    // A size between two steps takes the larger step: 13 and 15 both give 2. Step 7 stands for 45
    // points, and 48, which is above it, still gives 7.
    const Case cases[] = {{12, "1"}, {13, "2"}, {15, "2"}, {17, "3"}, {21, "4"}, {24, "5"}, {38, "6"}, {48, "7"}};
    for (const Case& c : cases)
        EXPECT_TRUE(ToHTML(MakeRun(u"x"_s, u"F"_s, c.points), false).contains(u"size='"_s + QLatin1String(c.relative) + u"'"_s))
            << c.points;
}

TEST(SimplifyHTML, MergesSpansPairwiseAsTheyMeet)
{
    const QString a = Span(u"face='A' size='12' color='#000000'"_s, u"a"_s);
    const QString b = Span(u"face='B' size='12' color='#000000'"_s, u"b"_s);
    const QString aa = Span(u"face='A' size='12' color='#000000'"_s, u"aa"_s);
    struct Case { const char* name; QString in; QString out; };
    // Spans are compared in pairs, and a pair that differs is passed over whole. In "A B B" the
    // first pair is A and B, so the last B has no partner and stays separate; in "A B B B" the
    // second pair is B and B and merges. After a merge the joined span is compared with the next
    // one, which is how "A A A" becomes one. The attributes of the first span are kept, and text
    // between two spans prevents a merge.
    const Case cases[] = {
        {"A A B B", a + a + b + b, aa + b + b},
        {"A B B", a + b + b, a + b + b},
        {"A A A", a + a + a, Span(u"face='A' size='12' color='#000000'"_s, u"aaa"_s)},
        {"A B A", a + b + a, a + b + a},
        {"A B B B", a + b + b + b, a + b + Span(u"face='B' size='12' color='#000000'"_s, u"bb"_s)},
        {"case ignored", a + Span(u"FACE='a' size='12' color='#000000'"_s, u"a"_s), aa},
        {"text between", a + u"x"_s + a, a + u"x"_s + a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SimplifyHTML(c.in), c.out);
    }
}

TEST(SimplifyHTML, JoinsNeighbouringStyleTags)
{
    EXPECT_EQ(ToHTML(Text({MakeRun(u"x"_s, u"F"_s, 12, true), MakeRun(u"y"_s, u"F"_s, 12, true)}), true),
              Span(u"face='F' size='12' color='#000000'"_s, u"<b>xy</b>"_s));
    // The closing and reopening bold tags between the runs go, which leaves the italic part nested
    // in one bold stretch.
    EXPECT_EQ(ToHTML(Text({MakeRun(u"x"_s, u"F"_s, 12, true), MakeRun(u"y"_s, u"F"_s, 12, true, true)}), true),
              Span(u"face='F' size='12' color='#000000'"_s, u"<b>x<i>y</i></b>"_s));
    // A closing and opening pair is removed in either case of letters, except at the very start of
    // the text, where it stays.
    EXPECT_EQ(ReplaceRedundantStyle(u"b"_s, u"</b><b>x<b>y</b><B>z"_s), u"</b><b>x<b>yz"_s);
    // Taking out the inner pair brings the outer "</b>" and "<b>" together, and that pair goes
    // too.
    EXPECT_EQ(ReplaceRedundantStyle(u"b"_s, u"<b>a</b></b><b><b>c"_s), u"<b>ac"_s);
    EXPECT_EQ(ReplaceRedundantStyle(u"i"_s, u"</i><i>"_s), u"</i><i>"_s);
}

TEST(PlainTextToHTML, WritesBlackSpanInPoints)
{
    // The size is cut off here, 14.9 to 14, where ToHTML rounds.
    EXPECT_EQ(PlainTextToHTML(u"x < y"_s, MakeRun(QString(), u"Times"_s, 14.9f)),
              u"<font face='Times' size='14' color='#000000'>x &lt; y</font>"_s);
    // Without a style the span is Helvetica at 13 points. A line end stays a line end and does not
    // become a break tag.
    EXPECT_EQ(PlainTextToHTML(u"a\nb"_s, std::nullopt), u"<font face='Helvetica' size='13' color='#000000'>a\nb</font>"_s);
}

TEST(ToRelativeOrAbsoluteSize, BothDirections)
{
    // The first flag tells whether the input is in points, the second whether the output shall be.
    // Step 7 is 45 points and step 1 is 12; "8" and " 3" are not exactly one of the steps and come
    // back unchanged.
    EXPECT_EQ(ToRelativeOrAbsoluteSize(u"7"_s, false, true), u"45"_s);
    EXPECT_EQ(ToRelativeOrAbsoluteSize(u"1"_s, false, true), u"12"_s);
    EXPECT_EQ(ToRelativeOrAbsoluteSize(u"8"_s, false, true), u"8"_s);
    EXPECT_EQ(ToRelativeOrAbsoluteSize(u" 3"_s, false, true), u" 3"_s);
    EXPECT_EQ(ToRelativeOrAbsoluteSize(u"38"_s, true, false), u"6"_s);
    // 38 points is the upper end of step 6, so 38.5 already gives 7. Text that is no number gives
    // the lowest step.
    EXPECT_EQ(ToRelativeOrAbsoluteSize(u"38.5"_s, true, false), u"7"_s);
    EXPECT_EQ(ToRelativeOrAbsoluteSize(u"12.5"_s, true, false), u"2"_s);
    EXPECT_EQ(ToRelativeOrAbsoluteSize(u"abc"_s, true, false), u"1"_s);
    EXPECT_EQ(ToRelativeOrAbsoluteSize(u"12"_s, true, true), u"12"_s);
}

TEST(HTMLToStyledText, ReadsWhatToHTMLWrites)
{
    const QString html = ToHTML(Text({MakeRun(u"Hello "_s), MakeRun(u"world"_s, u"Helvetica"_s, 12, true), MakeRun(u"\nnext"_s)}), true);
    // The Times default must not show in any run, because the span names its own face and size.
    // The bold tags split the one merged span into three runs again.
    const StyledText text = HTMLToStyledText(html, true, MakeRun(QString(), u"Times"_s, 14));
    ASSERT_EQ(text.StyleRunCount(), 3);
    EXPECT_EQ(text.GetStyleRun(0), MakeRun(u"Hello "_s));
    EXPECT_EQ(text.GetStyleRun(1), MakeRun(u"world"_s, u"Helvetica"_s, 12, true));
    EXPECT_EQ(text.GetStyleRun(2), MakeRun(u"\nnext"_s));
}

TEST(HTMLToStyledText, RoundTripsStyledTextThroughHTML)
{
    // Covers what encoding could damage: characters outside the basic plane, text that looks like
    // tags or entities, and a font name with both kinds of quotes, angle brackets and a line end.
    const StyledText texts[] = {
        Text({MakeRun(u"plain ASCII"_s)}),
        Text({MakeRun(u"Ödönka à la façon "_s, u"Times"_s, 18, false, true), MakeRun(u"ß"_s, u"Times"_s, 18, true)}),
        Text({MakeRun(u"😀 𝄞\n"_s, u"Verdana"_s, 24, false, false, true, QColor(0x12, 0x34, 0x56)),
              MakeRun(u"a<b>&amp;"_s, u"Helvetica"_s, 9)}),
        Text({MakeRun(u"quote"_s, u"Joe's \"Font\" <1> & co\r\nline"_s, 12)}),
    };
    for (const StyledText& original : texts) {
        SCOPED_TRACE(original.Text().toStdString());
        EXPECT_EQ(HTMLToStyledText(ToHTML(original, true), true, std::nullopt), original);
    }
    // Text without runs does not come back as such: its HTML is empty, and reading that gives one
    // empty run in the default style.
    const StyledText empty = HTMLToStyledText(ToHTML(StyledText(), true), true, MakeRun(QString(), u"Times"_s, 14));
    ASSERT_EQ(empty.StyleRunCount(), 1);
    EXPECT_EQ(empty.GetStyleRun(0), MakeRun(QString(), u"Times"_s, 14));
}

TEST(HTMLToStyledText, FaceWithQuoteStaysInsideItsTag)
{
    // Attributes stand in single quotes, so an apostrophe written as it is would end the face
    // early, and a ">" could end the tag. Both are encoded on writing, and the face is decoded on
    // reading.
    const QString html = ToHTML(MakeRun(u"x"_s, u"Joe's <Font>"_s), true);
    EXPECT_EQ(html, Span(u"face='Joe&#39;s &lt;Font&gt;' size='12' color='#000000'"_s, u"x"_s));
    EXPECT_EQ(HTMLToPlainText(html), u"x"_s);
    EXPECT_EQ(FontParamsToStyleDictionary(u" face='Joe&#39;s' size='3'"_s, true).mFace, u"Joe's"_s);
}

TEST(HTMLToStyledText, RunWithoutFontNameSurvivesTheRoundTrip)
{
    // The empty face has to be written as face='', because a missing attribute would let the
    // reader fill in the default's Helvetica.
    const StyledText original = Text({MakeRun(u"no face "_s, QString(), 18),
                                      MakeRun(u"bold red"_s, QString(), 9, true, false, false, QColor(255, 0, 0)),
                                      MakeRun(u" named"_s, u"Times"_s, 20)});
    const QString html = ToHTML(original, true);
    EXPECT_TRUE(html.startsWith(u"<font face='' size='18' color='#000000'>"_s)) << html.toStdString();
    EXPECT_EQ(HTMLToStyledText(html, true, MakeRun(QString(), u"Helvetica"_s, 14)), original);
}

TEST(FontParamsToStyleDictionary, EmptyQuotedValuesAreReadAndOnlyAFaceIsTaken)
{
    struct Case { const char* name; QString attributes; std::optional<QString> face; std::optional<QString> size; bool colour; };
    // QString() expects a face that is present but empty, std::nullopt one that was not set. An
    // empty size or colour counts as not set, so the default stays in force. With two faces, the
    // last one counts.
    const Case cases[] = {
        {"empty face then size", u" face='' size='18' color='#FF0000'"_s, QString(), u"18"_s, true},
        {"double quotes", u" face=\"\" size=\"18\""_s, QString(), u"18"_s, false},
        {"empty size sets nothing", u" size='' face='B'"_s, u"B"_s, std::nullopt, false},
        {"empty colour sets nothing", u" color='' size='9'"_s, std::nullopt, u"9"_s, false},
        {"mixed quotes", u" face=\"\" size='7' face='C'"_s, u"C"_s, u"7"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StyleDictionary style = FontParamsToStyleDictionary(c.attributes, true);
        EXPECT_EQ(style.mFace, c.face);
        EXPECT_EQ(style.mSize, c.size);
        EXPECT_EQ(style.mColor.has_value(), c.colour);
    }
}

TEST(HTMLToStyledText, ReadsTheSubsetAndMore)
{
    const StyleRun times = MakeRun(QString(), u"Times"_s, 14);
    struct Case { const char* name; QString html; bool absolute; QList<StyleRun> runs; };
    // The flag says whether size='3' is 3 points or step 3, which is 17 points; 12 is no step and
    // means points in both modes. For nested tags of the same name, the first closing tag ends the
    // outer one: the inner colour is lost, and the second "</font>" stays as text in the default
    // style. An unclosed tag vanishes without styling its text, while a stray closing tag stays as
    // text. Raw line ends are dropped, and only break tags make new lines.
    const Case cases[] = {
        {"bold then plain", u"<b>bold</b> plain"_s, true,
         {MakeRun(u"bold"_s, u"Times"_s, 14, true), MakeRun(u" plain"_s, u"Times"_s, 14)}},
        {"relative size", u"<font face='Arial' size='3'>x</font>"_s, false, {MakeRun(u"x"_s, u"Arial"_s, 17)}},
        {"absolute size", u"<font face='Arial' size='3'>x</font>"_s, true, {MakeRun(u"x"_s, u"Arial"_s, 3)}},
        {"double quotes", u"<font face=\"Arial\" size=\"3\">x</font>"_s, false, {MakeRun(u"x"_s, u"Arial"_s, 17)}},
        {"points read in relative mode", u"<font size='12'>x</font>"_s, false, {MakeRun(u"x"_s, u"Times"_s, 12)}},
        {"colour", u"<font color='#FF0000'>red</font>"_s, true, {MakeRun(u"red"_s, u"Times"_s, 14, false, false, false, QColor(255, 0, 0))}},
        {"bad colour is black", u"<font color='red'>x</font>"_s, true, {MakeRun(u"x"_s, u"Times"_s, 14)}},
        {"nested", u"<font face='A'><b>g</b></font>"_s, true, {MakeRun(u"g"_s, u"A"_s, 14, true)}},
        {"same name nested", u"<font face='A'><font color='#00FF00'>g</font></font>"_s, true,
         {MakeRun(u"g"_s, u"A"_s, 14), MakeRun(u"</font>"_s, u"Times"_s, 14)}},
        {"upper case tag", u"<B>x</B>"_s, true, {MakeRun(u"x"_s, u"Times"_s, 14, true)}},
        {"other paired tag", u"<p>para</p>"_s, true, {MakeRun(u"para"_s, u"Times"_s, 14)}},
        {"unclosed", u"<b>unclosed"_s, true, {MakeRun(u"unclosed"_s, u"Times"_s, 14)}},
        {"stray closing tag", u"stray </i> tag"_s, true, {MakeRun(u"stray </i> tag"_s, u"Times"_s, 14)}},
        {"entities", u"&lt;&amp;&gt;&nbsp;&lt;b&gt;"_s, true, {MakeRun(u"<&>&nbsp;<b>"_s, u"Times"_s, 14)}},
        {"breaks", u"a<br>b<br/>c<br  />d\ne\r"_s, true, {MakeRun(u"a\nb\nc\nde"_s, u"Times"_s, 14)}},
        {"unquoted attribute ignored", u"<font face=Arial size='20'>x</font>"_s, true, {MakeRun(u"x"_s, u"Times"_s, 20)}},
        {"later attribute wins", u"<font size='10' size='11'>x</font>"_s, true, {MakeRun(u"x"_s, u"Times"_s, 11)}},
        {"bad size is zero", u"<font size='big'>x</font>"_s, true, {MakeRun(u"x"_s, u"Times"_s, 0)}},
        {"lt not followed by letter", u"a < b <3"_s, true, {MakeRun(u"a < b <3"_s, u"Times"_s, 14)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HTMLToStyledText(c.html, c.absolute, times).Runs(), c.runs);
    }
}

TEST(HTMLToStyledText, SizesFromOutsideAreBoundedBeforeAnyConversion)
{
    // What a damaged or hostile document may hold; the layout engine takes 0 to 500 points.
    struct Case { const char* size; bool absolute; float points; const char* written; };
    // A number too large is bounded to 500, but text that does not read as a finite number, such
    // as "inf" or "nan", gives 0. Inside the range the run keeps its fraction, and only writing
    // rounds it: 12.5 stays 12.5 in the run and is written as 13.
    const Case cases[] = {
        {"1e19", true, 500, "500"},
        {"1e19", false, 500, "500"},
        {"9.3e18", true, 500, "500"},
        {"-1e19", true, 0, "0"},
        {"1e39", true, 500, "500"},  // beyond a float
        {"1e400", true, 0, "0"},     // beyond a double: not a number at all
        {"99999999999999999999999", true, 500, "500"},
        {"2147483648", true, 500, "500"},
        {"-2147483649", true, 0, "0"},
        {"nan", true, 0, "0"},
        {"inf", true, 0, "0"},
        {"-inf", true, 0, "0"},
        {"500.4", true, 500, "500"},
        {"12.5", true, 12.5f, "13"},
        {"-0", true, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QString html = u"<font face='A' size='"_s + QLatin1String(c.size) + u"'>x</font>"_s;
        const StyledText text = HTMLToStyledText(html, c.absolute, MakeRun(QString(), u"Times"_s, 14));
        // Ends the test here if there is no run, because the next line reads run 0.
        ASSERT_EQ(text.StyleRunCount(), 1);
        EXPECT_EQ(text.GetStyleRun(0).mSize, c.points);
        EXPECT_EQ(ToHTML(text, true), Span(u"face='A' size='"_s + QLatin1String(c.written) + u"' color='#000000'"_s, u"x"_s));
    }
}

TEST(StyledTextToHTML, RunSizesOutsideTheLayoutRangeAreWrittenBounded)
{
    struct Case { const char* name; float size; const char* points; const char* relative; const char* plain; };
    // An infinite run size is bounded to 500, unlike the text "inf" in a size attribute, which
    // reads as 0. The last case shows the three ways of writing 12.6 points: rounded to 13, as
    // relative step 2, and cut off to 12 by PlainTextToHTML.
    const Case cases[] = {
        {"infinite", std::numeric_limits<float>::infinity(), "500", "7", "500"},
        {"minus infinite", -std::numeric_limits<float>::infinity(), "0", "1", "0"},
        {"nan", std::numeric_limits<float>::quiet_NaN(), "0", "1", "0"},
        {"largest float", std::numeric_limits<float>::max(), "500", "7", "500"},
        {"1e19", 1e19f, "500", "7", "500"},
        {"-1e19", -1e19f, "0", "1", "0"},
        {"just above", 500.6f, "500", "7", "500"},
        {"inside", 12.6f, "13", "2", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StyleRun run = MakeRun(u"x"_s, u"A"_s, c.size);
        const auto attributes = [](const char* size) -> QString {
            return u"face='A' size='"_s + QLatin1String(size) + u"' color='#000000'"_s;
        };
        EXPECT_EQ(ToHTML(run, true), Span(attributes(c.points), u"x"_s));
        EXPECT_EQ(ToHTML(run, false), Span(attributes(c.relative), u"x"_s));
        EXPECT_EQ(PlainTextToHTML(u"x"_s, run), Span(attributes(c.plain), u"x"_s));
    }
}

TEST(HTMLToStyledText, InputFieldsBecomeUnderscores)
{
    const StyleRun times = MakeRun(QString(), u"Times"_s, 14);
    // A text or password field turns into as many underscores as its size says: five and three
    // here.
    EXPECT_EQ(HTMLToStyledText(u"The <input type='text' size='5'/> sat on the <input type='password' size='3'/>."_s,
                               true, times).Text(),
              u"The _____ sat on the ___."_s);
    EXPECT_EQ(HTMLToStyledText(u"<input type=\"text\" size=\"2\">"_s, true, times).Text(), u"__"_s);
    // Other field types leave nothing behind, and neither does a field whose attributes have no
    // quotes, since those are not read.
    EXPECT_EQ(HTMLToStyledText(u"a<input type='checkbox'>b<input type=text size=4>c"_s, true, times).Text(), u"abc"_s);
    // The length is capped at 4096, so a short tag cannot ask for an enormous string.
    EXPECT_EQ(HTMLToStyledText(u"<input type='text' size='999999999'>"_s, true, times).Text().size(), 4096);
}

TEST(HTMLToStyledText, DamagedInputStaysLinearAndShallow)
{
    // Deep nesting, many siblings and unclosed tags: no recursion, no quadratic rescans.
    QString deep, siblings, unclosed;
    // Builds 200,000 nested opening tags, 100,000 closed neighbours and 100,000 tags without an
    // end. One call per nesting level could exhaust the stack, and a search to the end of the text
    // for each tag would take quadratic time.
    for (int i = 0; i < 100000; ++i) {
        deep += u"<b><i>"_s;
        siblings += u"<b>x</b>"_s;
        unclosed += u"<font face='a' "_s;
    }
    deep += u"z"_s;
    for (int i = 0; i < 100000; ++i)
        deep += u"</i></b>"_s;
    const StyledText deepText = HTMLToStyledText(deep, true, std::nullopt);
    ASSERT_GE(deepText.StyleRunCount(), 1);
    // Only the beginning is compared, because closing tags of nested tags with the same name can
    // stay behind as text.
    EXPECT_TRUE(deepText.Text().startsWith(u"z"_s));
    EXPECT_EQ(HTMLToStyledText(siblings, true, std::nullopt).Text(), QString(100000, u'x'));
    // No tag here ever reaches its ">", so the whole input comes back as text.
    EXPECT_EQ(HTMLToStyledText(unclosed, true, std::nullopt).Text(), unclosed);
}

TEST(AppendStyledText, AppendsRunsOrNothing)
{
    StyledText target = Text({MakeRun(u"a"_s)});
    // A null source is allowed and leaves the target as it was.
    AppendStyledText(target, nullptr);
    EXPECT_EQ(target.StyleRunCount(), 1);
    const StyledText source = Text({MakeRun(u"b"_s), MakeRun(u"c"_s)});
    AppendStyledText(target, &source);
    EXPECT_EQ(target.Text(), u"abc"_s);
}

TEST(ToHTMLWithRelativeOrAbsoluteSize, ConvertsQuotedDigitSizesOnly)
{
    const QString points = u"<font face='Helvetica' size='12' color='#000000'>a</font><font face='Helvetica' size='24' color='#000000'>b</font>"_s;
    const QString relative = u"<font face='Helvetica' size='1' color='#000000'>a</font><font face='Helvetica' size='5' color='#000000'>b</font>"_s;
    EXPECT_EQ(ToHTMLWithRelativeOrAbsoluteSize(points, false), relative);
    // The way back is not exact: 24 points became step 5, and step 5 is 26 points.
    EXPECT_EQ(ToHTMLWithRelativeOrAbsoluteSize(relative, true),
              u"<font face='Helvetica' size='12' color='#000000'>a</font><font face='Helvetica' size='26' color='#000000'>b</font>"_s);
    // A size of 9 is no step and stays. The "size='3'" in the text after it is not touched either,
    // as the font tag already has its size.
    EXPECT_EQ(ToHTMLWithRelativeOrAbsoluteSize(u"<font face='A' size='9'>x size='3'</font>"_s, true),
              u"<font face='A' size='9'>x size='3'</font>"_s);
    // Only single-quoted sizes made of digits alone are converted.
    EXPECT_EQ(ToHTMLWithRelativeOrAbsoluteSize(u"<font size=\"3\">a</font><font size='3.5'>b"_s, true),
              u"<font size=\"3\">a</font><font size='3.5'>b"_s);
}

TEST(SizeConverter, PiecesGiveWhatTheWholeTextGives)
{
    // Each list is a text cut after a ">"; a font tag may have to wait for its size.
    const std::vector<QStringList> cases = {
        {u"<font face='A' size='12' color='#000000'>a</font>"_s, u"<font size='24'>b</font>"_s},
        {u"<font face='A'>"_s, u"x</font>"_s, u"<b size='38'>"_s, u"<font size='17'>y</font>"_s},
        {u"<FONT>"_s, u"<i>"_s, u"<u>size='2x'</u>"_s},
        {u"<font>"_s, u"<font>"_s, u"size='45'>"_s},
        {QString(), u"<p>plain</p>"_s, QString()},
    };
    // However the text is cut, the output of the pieces together has to equal that of one call on
    // the whole text, in both directions.
    for (const QStringList& pieces : cases) {
        const QString whole = pieces.join(QString());
        SCOPED_TRACE(whole.toStdString());
        for (const bool toPoints : {false, true}) {
            StyledTextExtensions::SizeConverter converter(toPoints);
            QString out;
            for (const QString& piece : pieces)
                converter.Add(piece, out);
            // Needed once after the last piece, since the converter may still hold back a font tag
            // that has found no size.
            converter.Finish(out);
            EXPECT_EQ(out, ToHTMLWithRelativeOrAbsoluteSize(whole, toPoints));
        }
    }
    // The waiting tag takes the size of a later piece.
    StyledTextExtensions::SizeConverter converter(false);
    QString out;
    converter.Add(u"<font face='A'>"_s, out);
    // The tag has no size yet, so nothing is written until a later piece settles it. The next
    // piece brings 38, which becomes 6, and both come out together.
    EXPECT_EQ(out, QString());
    converter.Add(u"x size='38'>"_s, out);
    converter.Finish(out);
    EXPECT_EQ(out, u"<font face='A'>x size='6'>"_s);
}

TEST(ReplaceHTMLStyle, RewritesOnlyTagsOfTheOldFace)
{
    auto replace = [](const QString& html) {
        return ReplaceHTMLStyle(html, u"Helvetica"_s, u"12"_s, u"Times"_s, u"14"_s, true);
    };
    EXPECT_EQ(replace(u"<font face='Helvetica' size='12' color='#000000'>x</font>"_s),
              u"<font face='Times' size='14' color='#000000'>x</font>"_s);
    // The face is compared without regard to case. The size is replaced only where it equals the
    // old one, so 18 stays while 12 became 14 above. The colour is kept but written in upper case.
    EXPECT_EQ(replace(u"<font face='helvetica' size='18' color='#00ff00'>x</font>"_s),
              u"<font face='Times' size='18' color='#00FF00'>x</font>"_s);
    EXPECT_EQ(replace(u"<font face='Arial' size='12' color='#000000'>x</font>"_s),
              u"<font face='Arial' size='12' color='#000000'>x</font>"_s);
    // A tag without size or colour gets 13 points and black. As 13 is not the old size of 12, it
    // does not become 14.
    EXPECT_EQ(replace(u"a<font face='Helvetica'>b"_s), u"a<font face='Times' size='13' color='#000000'>b"_s);
    // Re-applying the style a tag already has keeps it; a later tag that differs is still rewritten.
    const QString kept = u"a<font face='Times' size='14' color='#000000'>b</font>"_s;
    EXPECT_EQ(ReplaceHTMLStyle(kept, u"Times"_s, u"14"_s, u"Times"_s, u"14"_s, true), kept);
    EXPECT_EQ(ReplaceHTMLStyle(kept + u"<font face='times'>c"_s, u"Times"_s, u"14"_s, u"Times"_s, u"14"_s, true),
              kept + u"<font face='Times' size='13' color='#000000'>c"_s);
    // Read as relative sizes, "1" is 12 points and takes the new size; read as points it does not.
    const QString relative = u"<font face='Helvetica' size='1' color='#000000'>"_s;
    EXPECT_EQ(ReplaceHTMLStyle(relative, u"Helvetica"_s, u"12"_s, u"Times"_s, u"14"_s, false),
              u"<font face='Times' size='14' color='#000000'>"_s);
    EXPECT_EQ(ReplaceHTMLStyle(relative, u"Helvetica"_s, u"12"_s, u"Times"_s, u"14"_s, true),
              u"<font face='Times' size='1' color='#000000'>"_s);
}

TEST(HTMLToPlainText, DropsEveryTagAndDecodes)
{
    EXPECT_EQ(HTMLToPlainText(u"<font face='A' size='12' color='#000000'>x &lt; y<br />z</font>"_s), u"x < y\nz"_s);
    // Entities are decoded once, so "&amp;amp;" gives "&amp;" and not "&".
    EXPECT_EQ(HTMLToPlainText(u"a <b>b</b> &amp;amp; c"_s), u"a b &amp; c"_s);
    // Input fields vanish here instead of becoming underscores, and the raw line end stays, both
    // unlike HTMLToStyledText. Angle brackets that form no tag are kept.
    EXPECT_EQ(HTMLToPlainText(u"1 < 2\n3 > 0 <input type='text' size='3'>"_s), u"1 < 2\n3 > 0 "_s);
    EXPECT_EQ(HTMLToPlainText(u"a <b"_s), u"a <b"_s);
}
