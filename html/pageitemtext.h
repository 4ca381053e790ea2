#pragma once

#include "html/bidi.h"
#include "html/pageitemflow.h"

#include <QColor>

class HTMLGraphics;

// A run of text in one font, size, style and colour, wrapped after the last blank that
// fits on a line. Questions asked before drawing are answered on the shared measuring
// context, drawing measures on the target. A tab or a line break inside the run is
// measured, wrapped and drawn as a blank; the text itself keeps it.
class PageItemText final : public PageItemFlow
{
public:
    explicit PageItemText(const QString& text);

    int MinWidth() override;
    int LineHeight() override;
    void Reset() override;
    int WidthThatFits(int width) override;
    QString Text() override { return mText; }
    // Characters drawn so far in the current pass.
    int RenderPosition() override;
    void ResumeAt(int position) override;

    // How many characters of s go on a line of the given width (at least 1 when s is not
    // empty); g must be set up for the run.
    int WrapChars(HTMLGraphics& g, const QString& s, int width);
    // Sets the run's font, size, styles and colour on g.
    void SetupGraphics(HTMLGraphics& g);
    // The direction of the run's first strong character, and whether any is right to left.
    Bidi::Direction FirstStrong() const { return mFirstStrong; }
    bool HasRightToLeft() const { return mHasRightToLeft; }

    // Fixed by the constructor.
    const QString mText;
    // 1-based position of the first character not yet drawn.
    int mRenderTextPos = 0;
    int textSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor textColor = Qt::black;
    QString textFont;

protected:
    void DrawContentLine(HTMLGraphics& g, const Rect& rect, bool debug) override;
    void PrepareToRender(HTMLGraphics& g) override;

private:
    // Measures the rest on the shared measuring context into mRenderWidthLeft.
    void MeasureRest();

    // mText as it is measured and drawn, position for position.
    const QString mShown;
    const Bidi::Direction mFirstStrong;
    const bool mHasRightToLeft;
    // The text not yet drawn, without copying it.
    QStringView Rest() const;
    // Width of the rest on g (g set up for the run); kept until the drawing position or
    // the context changes, since every line asks for it more than once.
    double RestWidth(HTMLGraphics& g);
    // WrapChars, given the width of all of s when already known (negative: unknown).
    int Wrap(HTMLGraphics& g, QStringView s, int width, double wholeWidth);

    int mLineHeightGeneration = -1;
    int mLineHeightSize = 0;
    int mLineHeight = 0;
    const HTMLGraphics* mRestWidthOn = nullptr;
    int mRestWidthPos = 0;
    double mRestWidth = 0.0;
    struct MinWidthKey {
        int generation;
        int size;
        bool bold, italic, underline;
        QString font;
        int renderTextPos;
        bool operator==(const MinWidthKey&) const = default;
    };
    MinWidthKey mMinWidthKey{-1, 0, false, false, false, QString(), 0};
    int mMinWidth = 0;
};
