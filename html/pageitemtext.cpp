#include "html/pageitemtext.h"

#include "html/htmlgraphics.h"
#include "html/htmlrenderer.h"
#include "html/rect.h"
#include "html/textmeasure.h"
#include "html/utilities.h"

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

int PageItemText::RestWidth(HTMLGraphics& g) const
{
    const qsizetype from = mRenderTextPos >= 1 ? mRenderTextPos - 1 : 0;
    return int(TextMeasure::CappedWidth(g, QStringView(mText).mid(from), TextMeasure::kWidthCap));
}

void PageItemText::PrepareToRender(HTMLGraphics& g)
{
    SetupGraphics(g);
    mRenderWidthLeft = RestWidth(g);
}

void PageItemText::Reset()
{
    PageItemFlow::Reset();
    mRenderTextPos = 1;
    HTMLGraphics& temp = Utilities::TempGraphics();
    SetupGraphics(temp);
    mRenderWidthLeft = RestWidth(temp);
}

int PageItemText::MinWidth()
{
    HTMLGraphics& temp = Utilities::TempGraphics();
    SetupGraphics(temp);
    const qsizetype blank = mText.indexOf(u' ');
    const QStringView head = blank >= 0 ? QStringView(mText).left(blank + 1) : QStringView(mText);
    return int(TextMeasure::CappedWidth(temp, head, TextMeasure::kWidthCap) + textSize / 2);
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
    const QStringView view(s);
    const auto noWider = [&](qsizetype length) {
        return TextMeasure::CappedWidth(g, view.left(length), width) <= width;
    };
    if (noWider(s.size()))
        return int(s.size());

    qsizetype b = 0;
    for (;;) {
        const qsizetype next = s.indexOf(u' ', b);
        if (next < 0 || !noWider(next + 1))
            break;
        b = next + 1;
    }
    if (b > 0)
        return int(b);

    // The first word is wider than the line: cut it between characters. Prefix widths
    // grow with their length, so the longest prefix that fits is found by halving.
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
    int n = WrapChars(g, rest, rect.width);
    if (n < 1)
        n = 1;
    g.DrawString(rest.left(n), rect.left, rect.Bottom());
    mRenderTextPos += n;
    if (mRenderTextPos > mText.size())
        mRenderWidthLeft = 0;
    else
        mRenderWidthLeft = RestWidth(g);
    if (debug) {
        const QColor previous = g.ForeColor();
        g.SetForeColor(QColor(255, 200, 200));
        g.DrawRect(rect.left, rect.top, rect.width - 1, rect.height);
        g.SetForeColor(previous);
    }
}
