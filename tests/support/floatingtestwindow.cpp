/*
 * Imitates a floating window that survives its close button: a close hides it, and the closing
 * callback runs only once the application is quitting.
 */
#include "tests/support/floatingtestwindow.h"

#include "app/app.h"

#include <QCloseEvent>

FloatingTestWindow::FloatingTestWindow(const QString& title, int width, int height, std::function<void()> closing)
    : QWidget(nullptr, Qt::Tool)
    , mClosing(std::move(closing))
{
    setWindowTitle(title);
    resize(width, height);
}

void FloatingTestWindow::closeEvent(QCloseEvent* event)
{
    if (!App().mIsQuitting) {
        hide();
        event->ignore();
        return;
    }
    event->accept();
    if (mClosing)
        mClosing();
}
