#pragma once

#include <QWidget>

#include <functional>

class QFrame;

// Draws a framed control's frame once more, above its viewport and scroll bars. At a
// fractional scale factor the one-pixel frame line, drawn centred on the edge, falls on
// device pixels that the children (painted later, rounded out to whole device pixels) cover
// or that the control's own rounded clip leaves out, and the field shows without its right
// or bottom edge. Drawn above the children and filling each edge's pixel, the frame is whole
// at every scale. It covers the frame's ring alone, so that what lies inside repaints without
// it, and shows only at fractional scales: at whole ones the control's own frame is whole.
class FrameOnTop final : public QWidget
{
public:
    // drawFrame draws the holder's frame (QFrame::drawFrame) with the painter given.
    FrameOnTop(QFrame* holder, std::function<void(QPainter&)> drawFrame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes the holder's size and the scale of the screen it is on.
    void FollowHolder();

    QFrame* mHolder;
    std::function<void(QPainter&)> mDrawFrame;
};
