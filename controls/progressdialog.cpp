/*
 * Builds one fixed-size window on demand and moves its bar for work that runs on the GUI thread.
 * Such work does not return to the event loop, so each step of a run handles pending events itself
 * to get the window painted. mWaitCursorSet pairs one override cursor with one restore, in Finish
 * or else in the destructor.
 */
#include "controls/progressdialog.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

// The function shares the class's name, so the type has to be written with "class".
class ProgressDialog& ProgressDialog()
{
    // Becomes null if the window is deleted, and the next call then makes a new one.
    static QPointer<class ProgressDialog> instance;
    if (!instance)
        instance = new class ProgressDialog;
    return *instance;
}

ProgressDialog::ProgressDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QString());
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(406, 81);

    // Made in tab order.
    mPushButton1 = new QPushButton(u"Cancel"_s, this);
    mPushButton1->setGeometry(306, 73, 80, 20);
    mPushButton1->setAutoDefault(false);
    mPushButton1->hide();
    mProgressIndicator = new QProgressBar(this);
    mProgressIndicator->setGeometry(20, 41, 366, 20);
    mProgressIndicator->setRange(0, 100);
    mProgressIndicator->setValue(0);
    mProgressIndicator->setTextVisible(false);
    mStaticText1 = new QLabel(u"Processing:"_s, this);
    mStaticText1->setGeometry(20, 14, 100, 20);

    // Centred on the screen of the window in front.
    QWidget* front = QApplication::activeWindow();
    QScreen* screen = front ? front->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    show();
}

ProgressDialog::~ProgressDialog()
{
    if (mWaitCursorSet)
        QApplication::restoreOverrideCursor();
}

void ProgressDialog::Init(const QString&)
{
    mProgressIndicator->setValue(0);
    // A second Init before Finish must not stack another cursor, because Finish restores just one.
    if (!mWaitCursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        mWaitCursorSet = true;
    }
    show();
    QCoreApplication::processEvents();
}

void ProgressDialog::SetValue(int value, int maximum)
{
    // The maximum goes first because QProgressBar ignores a value outside its range: 150 of 200
    // would be lost while the maximum was still 100.
    mProgressIndicator->setMaximum(maximum);
    mProgressIndicator->setValue(value);
    QCoreApplication::processEvents();
}

void ProgressDialog::Finish()
{
    mProgressIndicator->setValue(mProgressIndicator->maximum());
    // Lets the full bar be painted before the window goes.
    QCoreApplication::processEvents();
    if (mWaitCursorSet) {
        QApplication::restoreOverrideCursor();
        mWaitCursorSet = false;
    }
    hide();
    QCoreApplication::processEvents();
}

void ProgressDialog::reject()
{
}
