/*
 * Paints whichever picture was last put in the backdrop; enter, leave, press and release swap it.
 * The pictures are public fields, so a newly assigned one appears only at the next swap.
 */
#include "media/uberbutton.h"

#include <QMouseEvent>
#include <QPainter>

UberButton::UberButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void UberButton::Show(const QImage& picture)
{
    mBackdrop = picture;
    update();
}

void UberButton::SetEnabled(bool enabled)
{
    Show(enabled ? mImage : mDisabledImage);
    setEnabled(enabled);
}

void UberButton::Activate()
{
    SetEnabled(isEnabled());
}

void UberButton::Deactivate()
{
    mBackdrop = mDisabledImage;
    repaint();
}

void UberButton::paintEvent(QPaintEvent*)
{
    if (mBackdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, mBackdrop);
}

void UberButton::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        // An ignored press goes on to the parent widget.
        event->ignore();
        return;
    }
    mPressed = true;
    Show(mDownImage);
    if (mActionOnMouseDown) {
        // Draws the pressed picture before the receivers of Action run; the update in Show would
        // wait for the event loop.
        repaint();
        emit Action();
    }
}

void UberButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mPressed || event->button() != Qt::LeftButton)
        return;
    // Cleared before the enabled check, so a button disabled while held does not stay pressed.
    mPressed = false;
    if (!isEnabled())
        return;
    // The place only picks the picture: at width 20, x from 0 to 20 counts as inside.
    const QPoint at = event->position().toPoint();
    // Both edges count as inside.
    const bool inside = at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height();
    Show(inside ? mOverImage : mImage);
    if (!mActionOnMouseDown)
        emit Action();
}

void UberButton::enterEvent(QEnterEvent*)
{
    if (isEnabled())
        Show(mOverImage);
}

void UberButton::leaveEvent(QEvent*)
{
    if (isEnabled())
        Show(mImage);
}
