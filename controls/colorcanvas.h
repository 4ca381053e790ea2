#pragma once

#include <QColor>
#include <QWidget>

// A swatch that shows one colour as a sunken well; a click or the space bar opens the colour
// picker (through the dialog service) to choose another. Every SetColor raises ColorChanged,
// also the host's own: a host that sets the colour while it refreshes ignores that signal.
class ColorCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit ColorCanvas(QWidget* parent = nullptr);

    QColor GetColor() const { return mColor; }
    void SetColor(const QColor& color);
    // Opens the picker at the present colour; confirming sets the colour chosen (even the
    // same one), cancelling changes nothing.
    void ShowColorDialog();

signals:
    void ColorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The space bar opens the picker; every key is also passed on.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor mColor = Qt::black;
};
