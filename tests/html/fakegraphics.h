#pragma once

#include "html/htmlgraphics.h"
#include "html/utilities.h"

#include <QImage>
#include <vector>

// Fixed metrics: every character is half the text size wide (size 0 counts as 12), a
// line is size + 4 high with an ascent of size. Records what is drawn, by page.
class FakeGraphics final : public HTMLGraphics
{
public:
    struct Text { QString text; int x; int baseline; int size; bool bold; int page; QColor color; bool rightToLeft; };
    struct Line { int x1, y1, x2, y2; QColor color; int page; };
    struct Box { int x, y, width, height; QColor color; int page; };

    explicit FakeGraphics(int width = 500, int height = 500, bool printer = false)
        : mWidth(width), mHeight(height), mPrinter(printer) {}

    void SetTextFont(const QString& face) override { mFace = face; }
    void SetTextSize(int size) override { mSize = size; }
    void SetBold(bool on) override { mBold = on; }
    void SetItalic(bool) override {}
    void SetUnderline(bool) override {}
    void SetForeColor(const QColor& color) override { mColor = color; }
    QColor ForeColor() const override { return mColor; }

    int EffectiveSize() const { return mSize > 0 ? mSize : 12; }
    double StringWidth(QStringView text) override { return text.size() * EffectiveSize() / 2.0; }
    int TextHeight() override { return EffectiveSize() + 4; }
    int TextAscent() override { return EffectiveSize(); }

    void DrawString(const QString& text, int x, int baseline) override
    {
        mTexts.push_back({text, x, baseline, mSize, mBold, mPage, mColor, false});
    }
    void DrawStringRightToLeft(const QString& text, int x, int baseline) override
    {
        mTexts.push_back({text, x, baseline, mSize, mBold, mPage, mColor, true});
    }
    void DrawLine(int x1, int y1, int x2, int y2) override { mLines.push_back({x1, y1, x2, y2, mColor, mPage}); }
    void DrawRect(int x, int y, int w, int h) override { mFrames.push_back({x, y, w, h, mColor, mPage}); }
    void FillRect(int x, int y, int w, int h) override { mFills.push_back({x, y, w, h, mColor, mPage}); }
    void ClearRect(int x, int y, int w, int h) override { mClears.push_back({x, y, w, h, mColor, mPage}); }
    void DrawPicture(const QImage& picture, int x, int y, int w, int h) override
    {
        mPictures.push_back({x, y, w, h, QColor(picture.width(), picture.height(), 0), mPage});
    }

    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    bool IsPrinter() const override { return mPrinter; }
    void NextPage() override { ++mPage; }

    // The drawn text joined, each piece followed by "|".
    QString Joined() const
    {
        QString all;
        for (const auto& t : mTexts)
            all += t.text + QLatin1Char('|');
        return all;
    }
    const Text* Find(const QString& text) const
    {
        for (const auto& t : mTexts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

    std::vector<Text> mTexts;
    std::vector<Line> mLines;
    std::vector<Box> mFrames;
    std::vector<Box> mFills;
    std::vector<Box> mClears;
    std::vector<Box> mPictures;
    int mPage = 0;

private:
    int mWidth;
    int mHeight;
    bool mPrinter;
    QString mFace;
    int mSize = 12;
    bool mBold = false;
    QColor mColor = Qt::black;
};

// Installs a fixed-metrics measuring context for the life of a test.
class ScopedFakeMeasuring
{
public:
    ScopedFakeMeasuring() { mPrevious = Utilities::SetTempGraphics(&mMeasure); }
    ~ScopedFakeMeasuring() { Utilities::SetTempGraphics(mPrevious); }

private:
    FakeGraphics mMeasure;
    HTMLGraphics* mPrevious = nullptr;
};
