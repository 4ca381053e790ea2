#include "controls/frameontop.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

FrameOnTop::FrameOnTop(QFrame* holder, std::function<void(QPainter&)> drawFrame)
    : QWidget(holder)
    , mHolder(holder)
    , mDrawFrame(std::move(drawFrame))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    holder->installEventFilter(this);
    FollowHolder();
}

bool FrameOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mHolder) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ScreenChangeInternal: // a window moved to a screen of another scale
            FollowHolder();
            break;
        case QEvent::ChildAdded:
            raise();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrameOnTop::FollowHolder()
{
    const qreal ratio = mHolder->devicePixelRatioF();
    const bool fractional = ratio != std::floor(ratio);
    if (fractional) {
        const QRect outer = mHolder->rect();
        const int width = std::max(mHolder->frameWidth(), 1);
        setGeometry(outer);
        setMask(QRegion(outer).subtracted(QRegion(outer.adjusted(width, width, -width, -width))));
    }
    setVisible(fractional);
}

void FrameOnTop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Half a pixel in, the line covers the edge pixels themselves, so that at least one
    // whole device pixel of each edge is drawn.
    painter.translate(0.5, 0.5);
    mDrawFrame(painter);
}
