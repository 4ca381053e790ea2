#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

class ImagePane;
class QScrollBar;
class QToolButton;

// A picture in a grey pane with two scroll bars and a size button whose menu sets the zoom:
// fit the pane, the size given with the picture, or a percentage. A picture larger than the
// pane scrolls by the bars, the wheel, or by dragging it with the hand cursor.
class ImageViewer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSizeToFit = -1;
    static constexpr int kHonorConstraints = -2;

    explicit ImageViewer(QWidget* parent = nullptr);
    ~ImageViewer() override;

    // Shows the picture (null for none); "honor constraints" draws it at the given size.
    // The zoom in force stays.
    void SetImage(const QImage& image, int constrainedWidth, int constrainedHeight);
    const QImage& GetImage() const { return mImage; }
    // Recomputes where and how large the picture is drawn, and repaints.
    void ZoomToSize();
    // The zoom: kSizeToFit, kHonorConstraints or a percentage.
    int Zoom() const { return mSize; }
    static QString GetSizeText(int size);
    // Scrolls by wheel amounts (notches; positive is down and right), 10 pixels a notch.
    void HandleMouseWheel(int deltaX, int deltaY);

    // Where the picture is drawn, in pane coordinates.
    QRect DrawnRect() const { return {mDX, mDY, mDWidth, mDHeight}; }
    // The scroll ranges as computed: negative when the picture is smaller than the pane.
    int HorizontalMaximum() const { return mHMax; }
    int VerticalMaximum() const { return mVMax; }
    QWidget* Pane() const;
    QScrollBar* HScroller() const { return mHScroller; }
    QScrollBar* VScroller() const { return mVScroller; }
    QToolButton* SizeButton() const { return mSizeButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ImagePane;

    void SizeButton_Action(int row);
    void ZoomToFit();
    void CenterImageX();
    void CenterImageY();
    void SetSizeButtonCaption();
    void SetCursor();
    void ScrollBy(int dx, int dy);
    bool ImageCanScroll() const { return mHMax > 0 || mVMax > 0; }
    void LayoutControls();
    void PaintPane(QPainter& painter);
    bool PaneMouseDown(const QPoint& at);
    void PaneMouseDrag(const QPoint& at);
    void PaneMouseUp();
    const QImage& ScaledImage();

    std::vector<int> mSizes;
    QImage mImage;
    // The picture at its drawn size, kept between paints while zoom and picture stay.
    QImage mScaled;
    int mDX = 0;
    int mDY = 0;
    int mDWidth = 0;
    int mDHeight = 0;
    int mSize = kSizeToFit;
    int mMouseDownX = 0;
    int mMouseDownY = 0;
    bool mDragScrollingImage = false;
    int mConstrainedWidth = 0;
    int mConstrainedHeight = 0;
    int mHMax = 0;
    int mVMax = 0;
    bool mZooming = false;
    // The wheel's turn not yet scrolled, in 120ths of a pixel.
    QPoint mWheelRest;

    ImagePane* mPane;
    QScrollBar* mVScroller;
    QScrollBar* mHScroller;
    QToolButton* mSizeButton;
};
