#include "html/pageitemtext.h"

#include "html/htmlgraphics.h"
#include "html/htmlrenderer.h"
#include "html/rect.h"
#include "html/textmeasure.h"
#include "html/utilities.h"

#include <vector>

using namespace Qt::StringLiterals;

PageItemText::PageItemText(const QString& text) : mText(text), textSize(12) {}

void PageItemText::SetupGraphics(HTMLGraphics& g)
{
    g.SetTextFont(textFont);
    g.SetTextSize(textSize);
    g.SetBold(bold);
    g.SetItalic(italic);
    g.SetUnderline(underline);
    g.SetForeColor(textColor);
}

QString PageItemText::Rest() const
{
    return mRenderTextPos >= 1 ? mText.mid(mRenderTextPos - 1) : mText;
}

double PageItemText::RestWidth(HTMLGraphics& g)
{
    if (mRestWidthOn != &g || mRestWidthPos != mRenderTextPos) {
        const qsizetype from = mRenderTextPos >= 1 ? mRenderTextPos - 1 : 0;
        mRestWidth = TextMeasure::CappedWidth(g, QStringView(mText).mid(from), TextMeasure::kWidthCap);
        mRestWidthOn = &g;
        mRestWidthPos = mRenderTextPos;
    }
    return mRestWidth;
}

void PageItemText::PrepareToRender(HTMLGraphics& g)
{
    SetupGraphics(g);
    mRenderWidthLeft = int(RestWidth(g));
}

void PageItemText::Reset()
{
    PageItemFlow::Reset();
    mRenderTextPos = 1;
    mRestWidthOn = nullptr;
    HTMLGraphics& temp = Utilities::TempGraphics();
    SetupGraphics(temp);
    mRenderWidthLeft = int(RestWidth(temp));
    // The measuring context is shared: what it measured is stale once another user set it up.
    mRestWidthOn = nullptr;
}

int PageItemText::MinWidth()
{
    const MinWidthKey key{Utilities::TempGraphicsGeneration(), textSize, bold, italic, underline, textFont};
    if (key == mMinWidthKey)
        return mMinWidth;
    HTMLGraphics& temp = Utilities::TempGraphics();
    SetupGraphics(temp);
    const qsizetype blank = mText.indexOf(u' ');
    const QStringView head = blank >= 0 ? QStringView(mText).left(blank + 1) : QStringView(mText);
    mMinWidth = int(TextMeasure::CappedWidth(temp, head, TextMeasure::kWidthCap) + textSize / 2);
    mMinWidthKey = key;
    return mMinWidth;
}

int PageItemText::WidthThatFits(int width)
{
    HTMLGraphics& temp = Utilities::TempGraphics();
    SetupGraphics(temp);
    const QString rest = Rest();
    const int n = WrapChars(temp, rest, width);
    return int(TextMeasure::CappedWidth(temp, QStringView(rest).left(n), TextMeasure::kWidthCap));
}

int PageItemText::LineHeight()
{
    HTMLGraphics& temp = Utilities::TempGraphics();
    if (mLineHeightGeneration != Utilities::TempGraphicsGeneration()) {
        // Only the size matters: lines of one size are as high in every face and style.
        temp.SetTextFont(u"System"_s);
        temp.SetTextSize(textSize);
        temp.SetBold(false);
        temp.SetItalic(false);
        temp.SetUnderline(false);
        mLineHeight = temp.TextHeight();
        mLineHeightGeneration = Utilities::TempGraphicsGeneration();
    }
    return mLineHeight;
}

int PageItemText::WrapChars(HTMLGraphics& g, const QString& s, int width)
{
    return Wrap(g, s, width, -1.0);
}

int PageItemText::Wrap(HTMLGraphics& g, const QString& s, int width, double wholeWidth)
{
    const QStringView view(s);
    const auto noWider = [&](qsizetype length) {
        return TextMeasure::CappedWidth(g, view.left(length), width) <= width;
    };
    if (wholeWidth >= 0.0 ? wholeWidth <= width : noWider(s.size()))
        return int(s.size());

    // The last blank whose text up to and including it fits. Prefix widths grow with
    // their length, so the blanks are probed at doubling steps and then halved, instead
    // of measuring one growing prefix per blank.
    std::vector<qsizetype> blanks;
    qsizetype scanFrom = 0;
    const auto blankAt = [&](qsizetype index) -> qsizetype {
        while (qsizetype(blanks.size()) <= index) {
            const qsizetype next = s.indexOf(u' ', scanFrom);
            if (next < 0)
                return -1;
            blanks.push_back(next);
            scanFrom = next + 1;
        }
        return blanks[index];
    };
    const auto fitsTo = [&](qsizetype index) {
        const qsizetype at = blankAt(index);
        return at >= 0 && noWider(at + 1);
    };
    if (fitsTo(0)) {
        qsizetype lo = 0;
        qsizetype hi = 1;
        while (fitsTo(hi)) {
            lo = hi;
            hi *= 2;
        }
        while (hi - lo > 1) {
            const qsizetype mid = (lo + hi) / 2;
            if (fitsTo(mid))
                lo = mid;
            else
                hi = mid;
        }
        return int(blanks[lo] + 1);
    }

    // The first word is wider than the line: cut it between characters.
    qsizetype lo = 1;
    qsizetype hi = s.size() - 1;
    qsizetype k = 1;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (noWider(mid)) {
            k = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (k < s.size() && s[k - 1].isHighSurrogate())
        k = k > 1 ? k - 1 : k + 1;
    return int(k);
}

void PageItemText::DrawContentLine(HTMLGraphics& g, const Rect& rect, bool debug)
{
    const QString rest = Rest();
    int n = Wrap(g, rest, rect.width, RestWidth(g));
    if (n < 1)
        n = 1;
    g.DrawString(rest.left(n), rect.left, rect.Bottom());
    mRenderTextPos += n;
    if (mRenderTextPos > mText.size())
        mRenderWidthLeft = 0;
    else
        mRenderWidthLeft = int(RestWidth(g));
    if (debug) {
        const QColor previous = g.ForeColor();
        g.SetForeColor(QColor(255, 200, 200));
        g.DrawRect(rect.left, rect.top, rect.width - 1, rect.height);
        g.SetForeColor(previous);
    }
}
