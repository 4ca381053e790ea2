#pragma once

#include "html/htmlgraphics.h"

#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <memory>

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

    double StringWidth(const QString& text) override;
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

    // Fonts, metrics and measured widths, by attributes: layout switches between a few
    // styles all the time, and a page laid out again measures the same texts again.
    struct Made {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };
    bool mFontDirty = true;
    std::shared_ptr<Made> mCurrent;
    QHash<QString, std::shared_ptr<Made>> mMade;
};
