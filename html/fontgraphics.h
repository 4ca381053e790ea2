#pragma once

#include "html/htmlgraphics.h"

#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

// Keeps the text attributes of a graphics context and measures text with Qt's font
// metrics at a pixel size equal to the size in units, unhinted, so that measuring does
// not depend on the device. The drawing contexts of the screen and the printer and the
// measuring context share it.
class FontGraphics : public HTMLGraphics
{
public:
    void SetTextFont(const QString& face) override;
    void SetTextSize(int size) override;
    void SetBold(bool on) override;
    void SetItalic(bool on) override;
    void SetUnderline(bool on) override;

    void SetForeColor(const QColor& color) override { mForeColor = color; }
    QColor ForeColor() const override { return mForeColor; }

    double StringWidth(QStringView text) override;
    int TextHeight() override;
    int TextAscent() override;

    // The Qt font for the attributes now in force.
    const QFont& CurrentFont();

    // The family that stands for an empty face and for "System": Qt's general font.
    static QString GeneralFamily();

private:
    const QFontMetricsF& Metrics();

    QString mFace;
    int mSize = 12;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    QColor mForeColor = Qt::black;

    // Words are looked up by view, so that a word already measured is not copied, with the
    // standard library's hash: Qt's hash of a short string costs more than the lookup saves.
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(QStringView word) const noexcept
        {
            return std::hash<std::u16string_view>{}(std::u16string_view(word.utf16(), std::size_t(word.size())));
        }
    };
    using WordWidths = std::unordered_map<QString, double, WordHash, std::equal_to<>>;

    // Fonts, metrics and measured widths, by attributes: layout switches between a few
    // styles all the time, and a page laid out again measures the same texts again.
    struct Made {
        QFont font;
        QFontMetricsF metrics;
        WordWidths widths;
    };
    bool mFontDirty = true;
    std::shared_ptr<Made> mCurrent;
    QHash<QString, std::shared_ptr<Made>> mMade;
};
