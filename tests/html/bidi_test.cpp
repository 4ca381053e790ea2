// Lines in the visual order of the bidirectional algorithm, with fixed metrics: at 12
// points a character is 6 units wide and a line 16 high; a blank of <input> is 22-point
// underscores, 11 units each.
#include "fakegraphics.h"
#include "layouthelpers.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Drawn {
    QString text;
    bool rightToLeft;
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << '"' << d.text.toStdString() << '"' << (d.rightToLeft ? " rtl" : " ltr");
}

double Width(const FakeGraphics::Text& t)
{
    return t.text.size() * (t.size > 0 ? t.size : 12) / 2.0;
}

// The texts drawn on each baseline of page, from left to right.
std::vector<std::vector<FakeGraphics::Text>> Lines(const FakeGraphics& g, int page = 0)
{
    std::vector<FakeGraphics::Text> texts;
    for (const auto& t : g.mTexts) {
        if (t.page == page)
            texts.push_back(t);
    }
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return a.baseline != b.baseline ? a.baseline < b.baseline : a.x < b.x;
    });
    std::vector<std::vector<FakeGraphics::Text>> lines;
    for (const auto& t : texts) {
        if (lines.empty() || lines.back().front().baseline != t.baseline)
            lines.emplace_back();
        lines.back().push_back(t);
    }
    return lines;
}

std::vector<Drawn> Visual(const std::vector<FakeGraphics::Text>& line)
{
    std::vector<Drawn> out;
    for (const auto& t : line)
        out.push_back({t.text, t.rightToLeft});
    return out;
}

FakeGraphics LayOutHTML(const QString& html, int width = 500)
{
    TestHolder holder;
    ParseInto(holder, html);
    FakeGraphics g(width, 1000);
    RecordingRenderer r(width, 1000, 0, 0, false);
    LayOut(r, g, holder.mItems);
    return g;
}

} // namespace

TEST(BidiLineTest, RunsAreDrawnInVisualOrderSideBySide)
{
    ScopedFakeMeasuring measuring;
    struct Case {
        const char* name;
        QString html;
        std::vector<Drawn> visual; // left to right
        bool rightToLeftParagraph;
    };
    const Case cases[] = {
        {"bold word in Arabic",
         u"ما هي <b>عاصمة</b> مصر؟"_s,
         {{u" مصر؟"_s, true}, {u"عاصمة"_s, true}, {u"ما هي "_s, true}},
         true},
        {"Latin word in Hebrew",
         u"הבירה של France היא פריז"_s,
         {{u" היא פריז"_s, true}, {u"France"_s, false}, {u"הבירה של "_s, true}},
         true},
        {"digits in Arabic",
         u"في الصف 25 طالبا"_s,
         {{u" طالبا"_s, true}, {u"25"_s, false}, {u"في الصف "_s, true}},
         true},
        {"fill-in blank in Arabic",
         u"اكتب <input type=\"text\" size=\"4\"> هنا"_s,
         {{u" هنا"_s, true}, {u"____"_s, true}, {u"اكتب "_s, true}},
         true},
        {"Arabic word in English",
         u"The capital is <b>القاهرة</b> today"_s,
         {{u"The capital is "_s, false}, {u"القاهرة"_s, true}, {u" today"_s, false}},
         false},
        {"numbered Hebrew question",
         u"<b>1. </b>מה <b>בירת</b> צרפת?"_s,
         {{u" צרפת?"_s, true}, {u"בירת"_s, true}, {u"מה "_s, true}, {u". "_s, true}, {u"1"_s, false}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeGraphics g = LayOutHTML(c.html);
        const auto lines = Lines(g);
        ASSERT_EQ(lines.size(), 1u);
        const auto& line = lines[0];
        EXPECT_EQ(Visual(line), c.visual);
        // Side by side, blanks kept: each run starts where the one on its left ends.
        for (size_t k = 1; k < line.size(); ++k)
            EXPECT_EQ(line[k].x, line[k - 1].x + Width(line[k - 1])) << k;
        // A right-to-left paragraph stands against the right margin, as the editor shows it.
        if (c.rightToLeftParagraph)
            EXPECT_EQ(line.back().x + Width(line.back()), 500 - 4);
        else
            EXPECT_EQ(line.front().x, 4);
    }
}

TEST(BidiLineTest, ParagraphTakesTheDirectionOfItsFirstStrongCharacter)
{
    ScopedFakeMeasuring measuring;
    // Each line break starts a paragraph of its own.
    const FakeGraphics g = LayOutHTML(u"English first שלום<br>שלום first<br>123 ..."_s);
    const auto lines = Lines(g);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].front().x, 4);
    EXPECT_EQ(Visual(lines[1]), (std::vector<Drawn>{{u"first"_s, false}, {u"שלום "_s, true}}));
    EXPECT_EQ(lines[1].back().x + Width(lines[1].back()), 496);
    // No strong character: left to right, as today.
    EXPECT_EQ(lines[2].front().x, 4);
    EXPECT_FALSE(lines[2].front().rightToLeft);
}

TEST(BidiLineTest, WrappedParagraphKeepsItsLinesAgainstTheRightMarginAcrossPages)
{
    ScopedFakeMeasuring measuring;
    // Two words of five letters and their blanks fit on a line of 80 units between margins.
    TestHolder holder;
    ParseInto(holder, u"אאאאא בבבבב גגגגג דדדדד הההה <b>ווווו</b>"_s);
    FakeGraphics g(84, 40, true);
    RecordingRenderer r(84, 40, 0, 0, true);
    LayOut(r, g, holder.mItems);
    ASSERT_EQ(g.mPage, 1); // two lines on each page
    std::vector<std::vector<Drawn>> seen;
    for (int page = 0; page <= 1; ++page) {
        for (const auto& line : Lines(g, page)) {
            seen.push_back(Visual(line));
            EXPECT_EQ(line.back().x + Width(line.back()), 84 - 4) << line.back().text.toStdString();
        }
    }
    const std::vector<std::vector<Drawn>> expected = {
        {{u"אאאאא בבבבב "_s, true}},
        {{u"גגגגג דדדדד "_s, true}},
        {{u"ווווו"_s, true}, {u"הההה "_s, true}},
    };
    EXPECT_EQ(seen, expected);
}

TEST(BidiLineTest, RightToLeftListItemIsIndentedFromTheRight)
{
    ScopedFakeMeasuring measuring;
    const FakeGraphics g = LayOutHTML(u"<ul><li>אלף<li>Alpha</ul>"_s);
    const auto lines = Lines(g);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].back().x + Width(lines[0].back()), 500 - 4 - 20);
    EXPECT_EQ(lines[1].front().x, 4 + 20);
}
