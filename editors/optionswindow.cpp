/*
 * Lays out a fixed-size dialog, the options above a strip of buttons, and keeps one shared
 * instance that moves to whichever window asks for it.
 */
#include "editors/optionswindow.h"

#include "controls/actioncancelbuttons.h"
#include "editors/questionoptions.h"

#include <QPointer>

OptionsWindow::OptionsWindow(QWidget* parent)
    : UberWindow(parent)
    , mQuestionOptions1(new QuestionOptions(this))
    , mActionCancelButtons1(new ActionCancelButtons(this))
{
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(300, 256);
    mQuestionOptions1->setGeometry(0, 0, 300, 211);
    // The strip overlaps the last 5 pixels of the options (206 against 211) and ends at the
    // dialog's bottom edge, 206 + 50 = 256.
    mActionCancelButtons1->setGeometry(0, 206, 300, 50);
    setTabOrder(mQuestionOptions1, mActionCancelButtons1);
    connect(mActionCancelButtons1, &ActionCancelButtons::ActionButtonPressed, this, &QDialog::accept);
    connect(mActionCancelButtons1, &ActionCancelButtons::CancelButtonPressed, this, &QDialog::reject);
}

void OptionsWindow::ShowOver(QWidget* page)
{
    QWidget* window = page ? page->window() : nullptr;
    // The flags are passed along because setParent without them would turn the dialog into an
    // embedded child widget.
    if (window && parentWidget() != window)
        setParent(window, windowFlags());
    setWindowModality(Qt::WindowModal);
    open();
}

OptionsWindow* GetOptionsWindow()
{
    // The parent window deletes the dialog along with itself; the guarded pointer then reads null
    // and the next call makes a new one.
    static QPointer<OptionsWindow> instance;
    if (!instance)
        instance = new OptionsWindow;
    return instance;
}
