#pragma once

#include "html/htmlgraphics.h"

#include <QColor>
#include <QString>

// The base of the graphics that hold drawing back to draw it later on a target: measuring and
// the text attributes go straight to the target, and the attributes in force are kept, so that
// each held drawing can be given the ones it was made with.
class HoldingGraphics : public HTMLGraphics
{
public:
    explicit HoldingGraphics(HTMLGraphics& target) : mTarget(target) {}

    void SetTextFont(const QString& face) override;
    void SetTextSize(int size) override;
    void SetBold(bool on) override;
    void SetItalic(bool on) override;
    void SetUnderline(bool on) override;
    void SetForeColor(const QColor& color) override { mState.color = color; }
    QColor ForeColor() const override { return mState.color; }

    double StringWidth(QStringView text) override { return mTarget.StringWidth(text); }
    int TextHeight() override { return mTarget.TextHeight(); }
    int TextAscent() override { return mTarget.TextAscent(); }

    int Width() const override { return mTarget.Width(); }
    int Height() const override { return mTarget.Height(); }
    bool IsPrinter() const override { return mTarget.IsPrinter(); }
    // Pages end through the renderer, after the held drawing is drawn.
    void NextPage() override {}

protected:
    struct TextState {
        QString face;
        int size = 12;
        bool bold = false, italic = false, underline = false;
        QColor color = Qt::black;
    };
    // Sets the target's text attributes to state.
    void Apply(const TextState& state);

    HTMLGraphics& mTarget;
    TextState mState;
};
