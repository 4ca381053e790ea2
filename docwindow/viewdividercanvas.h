#pragma once

#include <QWidget>

class MainWindow;

// The grip between the question list and the editor pane: a child of the editor pane's
// area that shows the splitter cursor and moves the divider while it is dragged.
class ViewDividerCanvas : public QWidget
{
    Q_OBJECT

public:
    ViewDividerCanvas(MainWindow& window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    MainWindow& mWindow;
};
