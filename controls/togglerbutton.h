#pragma once

#include "controls/image.h"

#include <QString>
#include <QWidget>

// A two-state picture button. The subclass names the two states (a text and a picture each),
// answers whether the button is on and is told when the user clicks to switch; the button
// keeps no state of its own. It paints the picture of the present state, darkens the picture
// of the other state while the mouse is over it, shows a washed-out picture while its window
// is inactive, and keeps its help tag at "Switch to " and the other state's text.
class TogglerButton : public QWidget
{
    Q_OBJECT

public:
    TogglerButton(const QString& onText, const Image& onImage, const QString& offText, const Image& offImage,
                  QWidget* parent = nullptr);

    // A copy of the image made darker (highlight: every value less 50) or paler (plus 127).
    static Image AlterImage(const Image& image, bool highlight);

protected:
    // Whether the button is on; the base answers off.
    virtual bool IsOn();
    // The user clicked inside the button to switch to the state given; the base does nothing.
    virtual void SetOn(bool on);
    // Sets the help tag and repaints, after the subclass's state changed.
    void Refresh();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetHelpTag();

    bool mMouseIn = false;
    Image mOnImage;
    Image mOnImageDisabled;
    Image mOnImageHighlight;
    Image mOffImage;
    Image mOffImageDisabled;
    Image mOffImageHighlight;
    QString mOnText;
    QString mOffText;
};
