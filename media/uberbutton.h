#pragma once

#include <QImage>
#include <QWidget>

// A button made only of pictures: normal, mouse over, pressed and disabled. It raises Action
// on release (wherever the release is) or, with mActionOnMouseDown, at once on the press.
class UberButton : public QWidget
{
    Q_OBJECT

public:
    explicit UberButton(QWidget* parent = nullptr);

    // Shows the normal or the disabled picture, then enables or disables the button.
    void SetEnabled(bool enabled);
    // Shows the picture of the enabled state again (the window became active).
    void Activate();
    // Shows the disabled picture at once, enabled state unchanged (the window became inactive).
    void Deactivate();
    // The picture shown; null until an operation has set one.
    const QImage& Backdrop() const { return mBackdrop; }

    QImage mImage;
    QImage mOverImage;
    QImage mDownImage;
    QImage mDisabledImage;
    bool mActionOnMouseDown = false;

signals:
    void Action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Show(const QImage& picture);

    QImage mBackdrop;
    bool mPressed = false;
};
