/*
 * Paints one of six pictures prepared at construction and turns a mouse release into a request to
 * switch. The state is not stored: painting, help tag and click each ask IsOn, so a subclass whose
 * state changes in another way must call Refresh. The other mouse and window events just track the
 * hover or ask for a repaint.
 */
#include "controls/togglerbutton.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

TogglerButton::TogglerButton(const QString& onText, const Image& onImage, const QString& offText,
                             const Image& offImage, QWidget* parent)
    : QWidget(parent)
    , mOnImage(onImage)
    , mOnImageDisabled(AlterImage(onImage, false))
    , mOnImageHighlight(AlterImage(onImage, true))
    , mOffImage(offImage)
    , mOffImageDisabled(AlterImage(offImage, false))
    , mOffImageHighlight(AlterImage(offImage, true))
    , mOnText(onText)
    , mOffText(offText)
{
    // During construction this reaches the base's IsOn, which answers off; a subclass that may
    // start on has to call Refresh in its own constructor.
    SetHelpTag();
}

Image TogglerButton::AlterImage(const Image& image, bool highlight)
{
    std::array<int, 256> map{};
    // Results are held within 0 to 255: darker turns 200 into 150 and 30 into 0, paler turns 10
    // into 137 and 200 into 255.
    for (int v = 0; v < 256; ++v)
        map[std::size_t(v)] = highlight ? std::max(v - 50, 0) : std::min(v + 127, 255);
    Image altered = image.Clone();
    altered.Transform(map);
    return altered;
}

bool TogglerButton::IsOn()
{
    return false;
}

void TogglerButton::SetOn(bool)
{
}

void TogglerButton::Refresh()
{
    SetHelpTag();
    update();
}

void TogglerButton::SetHelpTag()
{
    setToolTip(u"Switch to "_s + (IsOn() ? mOffText : mOnText));
}

void TogglerButton::paintEvent(QPaintEvent*)
{
    const bool on = IsOn();
    const Image* image = nullptr;
    if (!isActiveWindow())
        image = on ? &mOnImageDisabled : &mOffImageDisabled;
    else if (!mMouseIn)
        image = on ? &mOnImage : &mOffImage;
    else
        image = on ? &mOffImageHighlight : &mOnImageHighlight; // what a click would switch to
    const QImage& picture = image->GetPic();
    // A picture larger than the button gives a negative offset, which floor rounds outwards: width
    // 20 and picture 25 give -3, where a cast alone would give -2.
    const int left = int(std::floor((width() - picture.width()) / 2.0));
    const int top = int(std::floor((height() - picture.height()) / 2.0));
    QPainter(this).drawImage(left, top, picture);
}

void TogglerButton::mousePressEvent(QMouseEvent* event)
{
    // Taken, so that the release comes here.
    event->accept();
}

void TogglerButton::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Both far edges count as inside.
    if (at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height()) {
        SetOn(!IsOn());
        // Asks IsOn again, so the tag follows what the subclass really did with the request.
        SetHelpTag();
    }
    // Drops the hover, so the new state's own picture shows until the mouse enters again.
    mMouseIn = false;
    update();
}

void TogglerButton::enterEvent(QEnterEvent*)
{
    mMouseIn = true;
    update();
}

void TogglerButton::leaveEvent(QEvent*)
{
    mMouseIn = false;
    update();
}

bool TogglerButton::event(QEvent* event)
{
    // Its window's activation changes the picture. These events reach the buttons inside a
    // window too; Qt's activation change goes to the window alone.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}
