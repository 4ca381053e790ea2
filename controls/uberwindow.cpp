#include "controls/uberwindow.h"

#include <QCloseEvent>
#include <QEnterEvent>

UberWindow::UberWindow(QWidget* parent)
    : QDialog(parent)
{
}

bool UberWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Activate();
    else if (event->type() == QEvent::WindowDeactivate)
        Deactivate();
    return QDialog::event(event);
}

void UberWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    Close();
}

void UberWindow::enterEvent(QEnterEvent* event)
{
    QDialog::enterEvent(event);
    MouseEnter();
}

void UberWindow::leaveEvent(QEvent* event)
{
    QDialog::leaveEvent(event);
    MouseExit();
}
