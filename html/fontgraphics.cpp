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
    if (!mFontDirty)
        return mCurrent->font;
    const QString key = mFace + u'\x1f' + QString::number(mSize) + u'\x1f' + QChar(u'0' + mBold)
                        + QChar(u'0' + mItalic) + QChar(u'0' + mUnderline);
    std::shared_ptr<Made>& made = mMade[key];
    if (!made) {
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
        made = std::make_shared<Made>(Made{font, QFontMetricsF(font), {}});
    }
    mCurrent = made;
    mFontDirty = false;
    return mCurrent->font;
}

const QFontMetricsF& FontGraphics::Metrics()
{
    CurrentFont();
    return mCurrent->metrics;
}

double FontGraphics::StringWidth(QStringView text)
{
    if (text.isEmpty())
        return 0.0;
    CurrentFont();
    // A text is as wide as its words and its blanks: with kerning off nothing is shaped
    // across a blank. Words come back again and again (every prefix tried while
    // wrapping, every page laid out again), so each is measured once.
    constexpr qsizetype kMostKept = 20000;
    auto& widths = mCurrent->widths;
    const auto wordWidth = [&](QStringView word) {
        const auto found = widths.find(word);
        if (found != widths.end())
            return found->second;
        if (widths.size() >= std::size_t(kMostKept))
            widths.clear();
        const QString key = word.toString();
        const double width = mCurrent->metrics.horizontalAdvance(key);
        widths.emplace(key, width);
        return width;
    };
    const QStringView view = text;
    double sum = 0.0;
    qsizetype blanks = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype blank = view.indexOf(u' ', start);
        const QStringView word = blank < 0 ? view.mid(start) : view.mid(start, blank - start);
        if (!word.isEmpty())
            sum += wordWidth(word);
        if (blank < 0)
            break;
        ++blanks;
        start = blank + 1;
    }
    if (blanks > 0)
        sum += blanks * wordWidth(u" ");
    return sum;
}

int FontGraphics::TextHeight()
{
    return qCeil(Metrics().lineSpacing());
}

int FontGraphics::TextAscent()
{
    return qCeil(Metrics().ascent());
}
