#include "html/fontgraphics.h"

#include <QFontDatabase>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDefaultSize = 12;
constexpr int kLargestPixelSize = 2000;

} // namespace

QString FontGraphics::GeneralFamily()
{
    static const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

void FontGraphics::SetTextFont(const QString& face)
{
    if (face != mFace) {
        mFace = face;
        mFontDirty = true;
    }
}

void FontGraphics::SetTextSize(int size)
{
    if (size != mSize) {
        mSize = size;
        mFontDirty = true;
    }
}

void FontGraphics::SetBold(bool on)
{
    if (on != mBold) {
        mBold = on;
        mFontDirty = true;
    }
}

void FontGraphics::SetItalic(bool on)
{
    if (on != mItalic) {
        mItalic = on;
        mFontDirty = true;
    }
}

void FontGraphics::SetUnderline(bool on)
{
    if (on != mUnderline) {
        mUnderline = on;
        mFontDirty = true;
    }
}

const QFont& FontGraphics::CurrentFont()
{
    if (mFontDirty) {
        const bool general = mFace.isEmpty() || mFace.compare(u"System"_s, Qt::CaseInsensitive) == 0;
        QFont font(general ? GeneralFamily() : mFace);
        // A pixel size in units keeps the text the same size in points on every device
        // once the painter maps 72 units to an inch.
        font.setPixelSize(qBound(1, mSize > 0 ? mSize : kDefaultSize, kLargestPixelSize));
        font.setBold(mBold);
        font.setItalic(mItalic);
        font.setUnderline(mUnderline);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        mFont = font;
        mMetrics.reset();
        mFontDirty = false;
    }
    return mFont;
}

const QFontMetricsF& FontGraphics::Metrics()
{
    const QFont& font = CurrentFont();
    if (!mMetrics)
        mMetrics.emplace(font);
    return *mMetrics;
}

double FontGraphics::StringWidth(const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    return Metrics().horizontalAdvance(text);
}

int FontGraphics::TextHeight()
{
    return qCeil(Metrics().lineSpacing());
}

int FontGraphics::TextAscent()
{
    return qCeil(Metrics().ascent());
}
