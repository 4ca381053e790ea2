#pragma once

#include <QWidget>

#include <functional>

// A floating window for shell-only test runs, in place of the Fonts window and the media viewer:
// it hides on close until the application quits, then tells `closing`.
class FloatingTestWindow : public QWidget
{
    Q_OBJECT

public:
    FloatingTestWindow(const QString& title, int width, int height, std::function<void()> closing);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> mClosing;
};
