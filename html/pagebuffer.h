#pragma once

#include "html/htmlgraphics.h"

#include <QImage>
#include <functional>
#include <vector>

// Holds back what a page draws until the page is final. A page that is laid out again
// (to end at a safe page break) would otherwise leave its first drawing underneath the
// second, which in a PDF is text that cannot be seen but is still found and copied.
// Measuring and the text attributes go straight to the target.
class PageBuffer final : public HTMLGraphics
{
public:
    explicit PageBuffer(HTMLGraphics& target) : mTarget(target) {}

    void SetTextFont(const QString& face) override;
    void SetTextSize(int size) override;
    void SetBold(bool on) override;
    void SetItalic(bool on) override;
    void SetUnderline(bool on) override;
    void SetForeColor(const QColor& color) override;
    QColor ForeColor() const override { return mColor; }

    double StringWidth(QStringView text) override { return mTarget.StringWidth(text); }
    int TextHeight() override { return mTarget.TextHeight(); }
    int TextAscent() override { return mTarget.TextAscent(); }

    void DrawString(const QString& text, int x, int baseline) override;
    void DrawStringRightToLeft(const QString& text, int x, int baseline) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int width, int height) override;
    void FillRect(int x, int y, int width, int height) override;
    void ClearRect(int x, int y, int width, int height) override;
    void DrawPicture(const QImage& picture, int x, int y, int width, int height) override;

    int Width() const override { return mTarget.Width(); }
    int Height() const override { return mTarget.Height(); }
    bool IsPrinter() const override { return mTarget.IsPrinter(); }
    // Pages end through the renderer, after a Flush.
    void NextPage() override {}

    // Draws what was held back on the target, in order, and forgets it.
    void Flush();
    // Forgets what was held back.
    void Discard() { mOps.clear(); }

private:
    struct State {
        QString face;
        int size;
        bool bold, italic, underline;
        QColor color;
    };
    State Current() const { return {mFace, mSize, mBold, mItalic, mUnderline, mColor}; }
    void Hold(std::function<void(HTMLGraphics&)> op);
    void Apply(const State& state);

    HTMLGraphics& mTarget;
    QString mFace;
    int mSize = 12;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    QColor mColor = Qt::black;
    std::vector<std::function<void(HTMLGraphics&)>> mOps;
};
