/*
 * Shows a picture at a chosen zoom inside a pane with two scroll bars and a size menu. ZoomToSize
 * is the centre: a new picture, a new size, a resize or a moved scroll bar leads there, and it
 * works out the drawn size and offset that PaintPane then uses. Wheel and drag input only changes
 * the bars' values, whose signals bring control back to ZoomToSize. The pane itself holds no
 * picture state and forwards its painting and mouse events to the viewer.
 */
#include "media/imageviewer.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBarThickness = 16;
constexpr int kSizeButtonWidth = 90;
constexpr int kWheelStep = 10;
// A scaled copy larger than this is not kept; the visible part is scaled at each paint instead.
constexpr qint64 kMaxKeptPixels = 4'000'000;

QScrollBar* MakeScroller(Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    // A starting range only; ZoomToSize sets each maximum to the number of pixels that stick out
    // of the pane, so one bar unit is one screen pixel.
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setTracking(true);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

// One wheel notch, in eighths of a degree.
constexpr int kNotch = 120;

} // namespace

class ImagePane : public QWidget
{
public:
    explicit ImagePane(ImageViewer* viewer) : QWidget(viewer), mViewer(viewer)
    {
        setFocusPolicy(Qt::NoFocus);
        // Qt does not clear the pane before painting, so PaintPane has to fill the area around the
        // picture itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        mViewer->PaintPane(painter);
    }
    // Every press is taken, so that one the picture cannot use does not reach the window.
    void mousePressEvent(QMouseEvent* event) override
    {
        // Remembers whether the viewer took this press as the start of a drag; moves and the
        // release are passed on only then.
        if (event->button() == Qt::LeftButton)
            mClaimed = mViewer->PaneMouseDown(event->position().toPoint());
        event->accept();
    }
    void wheelEvent(QWheelEvent* event) override { mViewer->wheelEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (mClaimed)
            mViewer->PaneMouseDrag(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (mClaimed && event->button() == Qt::LeftButton) {
            mClaimed = false;
            mViewer->PaneMouseUp();
        }
    }

private:
    ImageViewer* mViewer;
    bool mClaimed = false;
};

ImageViewer::ImageViewer(QWidget* parent)
    : QWidget(parent),
      mSizes{kSizeToFit, kHonorConstraints, 5, 10, 25, 33, 50, 75, 100, 125, 200, 400},
      mPane(new ImagePane(this)),
      mVScroller(MakeScroller(Qt::Vertical, this)),
      mHScroller(MakeScroller(Qt::Horizontal, this)),
      mSizeButton(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    mSizeButton->setFocusPolicy(Qt::NoFocus);
    mSizeButton->setPopupMode(QToolButton::InstantPopup);
    mSizeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont small = mSizeButton->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    mSizeButton->setFont(small);
    auto* menu = new QMenu(mSizeButton);
    // Each menu row captures its index into mSizes, which SizeButton_Action uses unchecked, so
    // menu and list must keep the same order.
    for (std::size_t row = 0; row < mSizes.size(); ++row)
        connect(menu->addAction(GetSizeText(mSizes[row])), &QAction::triggered, this,
                [this, row] { SizeButton_Action(int(row)); });
    mSizeButton->setMenu(menu);
    SetSizeButtonCaption();

    for (QScrollBar* bar : {mHScroller, mVScroller}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { ZoomToSize(); });
        bar->installEventFilter(this);
    }
    resize(300, 300);
    LayoutControls();
}

ImageViewer::~ImageViewer() = default;

QWidget* ImageViewer::Pane() const
{
    return mPane;
}

QString ImageViewer::GetSizeText(int size)
{
    if (size == kSizeToFit)
        return u"size to fit"_s;
    if (size == kHonorConstraints)
        return u"honor constraints"_s;
    return QString::number(size) + u'%';
}

void ImageViewer::SetImage(const QImage& image, int constrainedWidth, int constrainedHeight)
{
    mImage = image;
    // ScaledImage compares only sizes, so without this a new picture with the same drawn size
    // would appear as the old one.
    mScaled = QImage();
    mConstrainedWidth = constrainedWidth;
    mConstrainedHeight = constrainedHeight;
    ZoomToSize();
}

void ImageViewer::SizeButton_Action(int row)
{
    mSize = mSizes[std::size_t(row)];
    SetSizeButtonCaption();
    ZoomToSize();
}

void ImageViewer::SetSizeButtonCaption()
{
    mSizeButton->setText(GetSizeText(mSize));
}

// Example: a 1000 by 800 picture at 50 percent is drawn 500 by 400. In a pane of 284 by 284 that
// leaves maxima of 216 and 116, and a horizontal value of 100 puts the picture's left edge at
// -100.
void ImageViewer::ZoomToSize()
{
    // Setting a range moves a value out of it, which comes back here.
    if (mImage.isNull() || mZooming)
        return;
    mZooming = true;
    // A hidden view gets its resize events only when shown, but its size is needed now.
    LayoutControls();
    const int paneWidth = mPane->width();
    const int paneHeight = mPane->height();
    if (mSize == kSizeToFit) {
        ZoomToFit();
        mHMax = mVMax = 0;
        mHScroller->setMaximum(0);
        mVScroller->setMaximum(0);
    } else {
        if (mSize == kHonorConstraints) {
            mDWidth = mConstrainedWidth;
            mDHeight = mConstrainedHeight;
        } else {
            // The product is formed in 64 bits and the result is cut to whole pixels: a width of
            // 333 at 33 percent gives 109.
            mDWidth = int(qint64(mImage.width()) * mSize / 100.0);
            mDHeight = int(qint64(mImage.height()) * mSize / 100.0);
        }
        mHMax = mDWidth - paneWidth;
        mVMax = mDHeight - paneHeight;
        mHScroller->setMaximum(std::max(0, mHMax));
        mVScroller->setMaximum(std::max(0, mVMax));
        // Read after the maxima are set, because a smaller maximum may just have lowered the
        // value.
        mDX = -mHScroller->value();
        mDY = -mVScroller->value();
        // A picture no wider than the pane has nothing to scroll, so centring replaces the offset.
        // Height is decided separately.
        if (mHMax < 1)
            CenterImageX();
        if (mVMax < 1)
            CenterImageY();
    }
    mZooming = false;
    SetCursor();
    mPane->update();
}

// Shrinks by the tighter of the two ratios and never enlarges. A 1000 by 800 picture in a 250 by
// 250 pane gets the scale 0.25, is drawn 250 by 200 and starts 25 pixels down.
void ImageViewer::ZoomToFit()
{
    const int paneWidth = mPane->width();
    const int paneHeight = mPane->height();
    double scale = 1.0;
    if (paneWidth < mImage.width() || paneHeight < mImage.height())
        scale = std::min(double(paneWidth) / mImage.width(), double(paneHeight) / mImage.height());
    mDWidth = int(mImage.width() * scale);
    mDHeight = int(mImage.height() * scale);
    CenterImageX();
    CenterImageY();
}

void ImageViewer::CenterImageX()
{
    mDX = int((mPane->width() - mDWidth) / 2.0);
}

void ImageViewer::CenterImageY()
{
    mDY = int((mPane->height() - mDHeight) / 2.0);
}

void ImageViewer::SetCursor()
{
    const Qt::CursorShape shape = !ImageCanScroll() ? Qt::ArrowCursor
        : mDragScrollingImage                        ? Qt::ClosedHandCursor
                                                     : Qt::OpenHandCursor;
    // Scrolling asks at every step; the platform is told only of a change.
    if (mPane->cursor().shape() != shape)
        mPane->setCursor(shape);
}

void ImageViewer::HandleMouseWheel(int deltaX, int deltaY)
{
    ScrollBy(kWheelStep * deltaX, kWheelStep * deltaY);
}

// The bars limit the value to their range, and an actual change triggers ZoomToSize, so no repaint
// is requested here.
void ImageViewer::ScrollBy(int dx, int dy)
{
    if (dy != 0)
        mVScroller->setValue(mVScroller->value() + dy);
    if (dx != 0)
        mHScroller->setValue(mHScroller->value() + dx);
}

void ImageViewer::wheelEvent(QWheelEvent* event)
{
    // Turning away from the user scrolls up. High-resolution wheels and touchpads send parts of
    // a notch, which add up until they make whole pixels.
    mWheelRest -= event->angleDelta() * kWheelStep;
    // A full notch of 120 makes 10 pixels. Two touchpad steps of 6 add 60 each: the first moves
    // nothing, the second completes one pixel and leaves no rest.
    const QPoint pixels(mWheelRest.x() / kNotch, mWheelRest.y() / kNotch);
    mWheelRest -= pixels * kNotch;
    ScrollBy(pixels.x(), pixels.y());
    event->accept();
}

bool ImageViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The bars scroll by our own step, not by theirs.
    if (event->type() == QEvent::Wheel && (watched == mHScroller || watched == mVScroller)) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ImageViewer::PaneMouseDown(const QPoint& at)
{
    if (!ImageCanScroll())
        return false;
    mDragScrollingImage = true;
    SetCursor();
    mMouseDownX = at.x();
    mMouseDownY = at.y();
    return true;
}

void ImageViewer::PaneMouseDrag(const QPoint& at)
{
    // Dragging right lowers the value, so the picture follows the mouse. The start point moves
    // along with every event, so after pushing past an end, turning back scrolls at once.
    mHScroller->setValue(mHScroller->value() - (at.x() - mMouseDownX));
    mVScroller->setValue(mVScroller->value() - (at.y() - mMouseDownY));
    mMouseDownX = at.x();
    mMouseDownY = at.y();
}

void ImageViewer::PaneMouseUp()
{
    mDragScrollingImage = false;
    SetCursor();
}

void ImageViewer::resizeEvent(QResizeEvent*)
{
    // Needed although ZoomToSize also lays out the controls, because that returns early while
    // there is no picture.
    LayoutControls();
    ZoomToSize();
}

void ImageViewer::LayoutControls()
{
    // The bottom and right strips are kept free for the controls. At 300 by 300 the pane is 284 by
    // 284, and the horizontal bar gets the 194 pixels beside the size button.
    const int paneWidth = std::max(0, width() - kBarThickness);
    const int paneHeight = std::max(0, height() - kBarThickness);
    mPane->setGeometry(0, 0, paneWidth, paneHeight);
    mVScroller->setGeometry(paneWidth, 0, kBarThickness, paneHeight);
    mSizeButton->setGeometry(0, paneHeight, kSizeButtonWidth, kBarThickness);
    mHScroller->setGeometry(kSizeButtonWidth, paneHeight, std::max(0, paneWidth - kSizeButtonWidth), kBarThickness);
}

const QImage& ImageViewer::ScaledImage()
{
    // Scaling smoothly is costly, so the copy is reused while the drawn size stays the same, as it
    // does during scrolling.
    if (mScaled.size() != QSize(mDWidth, mDHeight))
        mScaled = mImage.scaled(mDWidth, mDHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return mScaled;
}

void ImageViewer::PaintPane(QPainter& painter)
{
    const QRect paneRect = mPane->rect();
    const QColor grey(128, 128, 128);
    const QRect drawn = DrawnRect();
    const QRect visible = mImage.isNull() ? QRect() : drawn.intersected(paneRect);
    // Grey only around the picture: a pane it covers is painted once.
    for (const QRect& rect : QRegion(paneRect).subtracted(visible))
        painter.fillRect(rect, grey);
    if (visible.isEmpty())
        return;
    // Only the visible part is drawn: a large picture scrolled at 100 % costs the pane's size.
    if (drawn.size() == mImage.size()) {
        // Shifting by the drawn corner turns pane positions into picture positions: with the left
        // edge at -100, pane column 0 shows picture column 100.
        painter.drawImage(visible.topLeft(), mImage, visible.translated(-drawn.topLeft()));
    } else if (qint64(mDWidth) * mDHeight <= std::max(kMaxKeptPixels, qint64(mImage.width()) * mImage.height())) {
        // A copy is kept up to four million pixels or the picture's own count, whichever is more.
        // For 3000 by 2000, 75 percent needs 3,375,000 and is kept; 125 percent needs 9,375,000
        // and is not.
        painter.drawImage(visible.topLeft(), ScaledImage(), visible.translated(-drawn.topLeft()));
    } else {
        // Picture pixels per drawn pixel. For 3000 pixels drawn 3750 wide this is 0.8, so with an
        // offset of -100 the pane's left edge reads from picture column 80.
        const double sx = double(mImage.width()) / mDWidth;
        const double sy = double(mImage.height()) / mDHeight;
        const QRectF source((visible.x() - mDX) * sx, (visible.y() - mDY) * sy, visible.width() * sx,
                            visible.height() * sy);
        painter.drawImage(QRectF(visible), mImage, source);
    }
}
