#pragma once

#include <QDialog>

// The base of the application's dialogs that sit on a document window (web quiz, editor
// options, spelling, iQuiz export, question-answer pairs import). It passes the window's
// close, activation and pointer events on to its subclass. These dialogs are window-modal
// dialogs rather than sheets; the application hides its floating windows for as long as one
// is up, as for every modal dialog (FloaterHider), not only while the pointer
// is over it.
class UberWindow : public QDialog
{
    Q_OBJECT

public:
    explicit UberWindow(QWidget* parent = nullptr);

protected:
    // The subclass's events; each does nothing unless overridden. Close comes once each time
    // the dialog closes, by its close box, accept() or reject().
    virtual void Close() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void MouseEnter() {}
    virtual void MouseExit() {}

    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
