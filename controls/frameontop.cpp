#include "controls/frameontop.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>

#include <cmath>

FrameOnTop::FrameOnTop(QFrame* holder, std::function<void(QPainter&)> drawFrame)
    : QWidget(holder)
    , mHolder(holder)
    , mDrawFrame(std::move(drawFrame))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(holder->rect());
    holder->installEventFilter(this);
}

bool FrameOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mHolder) {
        if (event->type() == QEvent::Resize)
            setGeometry(mHolder->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void FrameOnTop::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == std::floor(ratio))
        return;
    QPainter painter(this);
    // Half a pixel in, the line covers the edge pixels themselves, so that at least one
    // whole device pixel of each edge is drawn.
    painter.translate(0.5, 0.5);
    mDrawFrame(painter);
}
