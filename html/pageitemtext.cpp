#include "html/pageitemtext.h"

#include "html/htmlgraphics.h"
#include "html/htmlrenderer.h"
#include "html/rect.h"
#include "html/textmeasure.h"
#include "html/utilities.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Qt draws a line feed as nothing, so the words on either side run together, and in a
// PDF the text after a tab goes missing; inside a run each stands for one blank.
QString ShownText(const QString& text)
{
    const auto isBreakOrTab = [](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; };
    if (std::none_of(text.begin(), text.end(), isBreakOrTab))
        return text;
    QString shown = text;
    for (QChar& c : shown) {
        if (isBreakOrTab(c))
            c = u' ';
    }
    return shown;
}

} // namespace

PageItemText::PageItemText(const QString& text)
    : mText(text),
      textSize(12),
      mShown(ShownText(text)),
      mFirstStrong(Bidi::FirstStrong(text)),
      mHasRightToLeft(Bidi::HasRightToLeft(text))
{
}

void PageItemText::SetupGraphics(HTMLGraphics& g)
{
    g.SetTextFont(textFont);
    g.SetTextSize(textSize);
    g.SetBold(bold);
    g.SetItalic(italic);
    g.SetUnderline(underline);
    g.SetForeColor(textColor);
}

QStringView PageItemText::Rest() const
{
    const QStringView text(mShown);
    if (mRenderTextPos < 1)
        return text;
    return mRenderTextPos - 1 <= text.size() ? text.mid(mRenderTextPos - 1) : QStringView();
}

double PageItemText::RestWidth(HTMLGraphics& g)
{
    if (mRestWidthOn != &g || mRestWidthPos != mRenderTextPos) {
        const qsizetype from = mRenderTextPos >= 1 ? mRenderTextPos - 1 : 0;
        mRestWidth = TextMeasure::CappedWidth(g, QStringView(mShown).mid(from), TextMeasure::kWidthCap);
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
    MeasureRest();
}

void PageItemText::MeasureRest()
{
    mRestWidthOn = nullptr;
    HTMLGraphics& temp = Utilities::TempGraphics();
    SetupGraphics(temp);
    mRenderWidthLeft = int(RestWidth(temp));
    // The measuring context is shared: what it measured is stale once another user set it up.
    mRestWidthOn = nullptr;
}

int PageItemText::RenderPosition()
{
    return std::max(mRenderTextPos - 1, 0);
}

void PageItemText::ResumeAt(int position)
{
    mRenderTextPos = 1 + std::clamp(position, 0, int(mShown.size()));
    MeasureRest();
}

int PageItemText::MinWidth()
{
    const MinWidthKey key{Utilities::TempGraphicsGeneration(), textSize, bold, italic, underline, textFont,
                          mRenderTextPos};
    if (key == mMinWidthKey)
        return mMinWidth;
    HTMLGraphics& temp = Utilities::TempGraphics();
    SetupGraphics(temp);
    // The first word of what is left to draw: once a word too long for a line was cut, the rest
    // of it is what must fit, and what follows it shares its line.
    mMinWidth = int(TextMeasure::FirstWordWidth(temp, Rest(), TextMeasure::kWidthCap) + textSize / 2);
    mMinWidthKey = key;
    return mMinWidth;
}

int PageItemText::WidthThatFits(int width)
{
    HTMLGraphics& temp = Utilities::TempGraphics();
    SetupGraphics(temp);
    const QStringView rest = Rest();
    const int n = Wrap(temp, rest, width, -1.0);
    return int(TextMeasure::CappedWidth(temp, rest.left(n), TextMeasure::kWidthCap));
}

int PageItemText::LineHeight()
{
    HTMLGraphics& temp = Utilities::TempGraphics();
    if (mLineHeightGeneration != Utilities::TempGraphicsGeneration() || mLineHeightSize != textSize) {
        // Only the size matters: lines of one size are as high in every face and style.
        temp.SetTextFont(u"System"_s);
        temp.SetTextSize(textSize);
        temp.SetBold(false);
        temp.SetItalic(false);
        temp.SetUnderline(false);
        mLineHeight = temp.TextHeight();
        mLineHeightGeneration = Utilities::TempGraphicsGeneration();
        mLineHeightSize = textSize;
    }
    return mLineHeight;
}

int PageItemText::WrapChars(HTMLGraphics& g, const QString& s, int width)
{
    return Wrap(g, s, width, -1.0);
}

int PageItemText::Wrap(HTMLGraphics& g, QStringView s, int width, double wholeWidth)
{
    const QStringView view = s;
    const auto noWider = [&](qsizetype length) {
        return TextMeasure::CappedWidth(g, view.left(length), width) <= width;
    };
    if (wholeWidth >= 0.0 ? wholeWidth <= width : noWider(s.size()))
        return int(s.size());

    // Prefix widths grow with their length, so the longest prefix that fits is found by
    // halving, and the last blank inside it is the last blank whose text up to and
    // including it fits. Nothing is searched beyond that prefix, however long the rest.
    qsizetype lo = 0;
    qsizetype hi = s.size() - 1;
    qsizetype fit = 0;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (mid == 0 || noWider(mid)) {
            fit = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    const qsizetype blank = s.left(fit).lastIndexOf(u' ');
    if (blank >= 0)
        return int(blank + 1);

    // The first word is wider than the line: cut it between characters, at least one.
    qsizetype k = std::max<qsizetype>(fit, 1);
    if (k < s.size() && s[k - 1].isHighSurrogate())
        k = k > 1 ? k - 1 : k + 1;
    return int(k);
}

void PageItemText::DrawContentLine(HTMLGraphics& g, const Rect& rect, bool debug)
{
    const QStringView rest = Rest();
    int n = Wrap(g, rest, rect.width, RestWidth(g));
    if (n < 1)
        n = 1;
    g.DrawString(rest.left(n).toString(), rect.left, rect.Bottom());
    mRenderTextPos += n;
    if (mRenderTextPos > mShown.size())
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
