/*
 * Turns the dialog's finished signal, window activation and pointer crossings into calls of the
 * hooks that subclasses override.
 */
#include "controls/uberwindow.h"

#include <QEnterEvent>

UberWindow::UberWindow(QWidget* parent)
    : QDialog(parent)
{
    // Every way a dialog closes ends in done(), which reports it here.
    connect(this, &QDialog::finished, this, [this] { Close(); });
}

bool UberWindow::event(QEvent* event)
{
    // These hooks run before the dialog's own handling, whereas MouseEnter and MouseExit run after
    // it.
    if (event->type() == QEvent::WindowActivate)
        Activate();
    else if (event->type() == QEvent::WindowDeactivate)
        Deactivate();
    return QDialog::event(event);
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
