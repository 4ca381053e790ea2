/*
 * Runs a small modal dialog with one path field, whose buttons set the result before they end the
 * modal loop, so that AskUserForFolderItem can return it.
 */
#include "media/fullpathwindow.h"

#include "controls/actioncancelbuttons.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

FullPathWindow::FullPathWindow()
    : mStaticText1(new QLabel(u"Type the full path of the directory you want to browse."_s, this)),
      mPathField(new QLineEdit(this)),
      mButtons(new ActionCancelButtons(this))
{
    setWindowTitle(u"Full Path"_s);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(600, 112);
    mStaticText1->setGeometry(20, 10, 560, 20);
    mPathField->setGeometry(20, 34, 560, 22);
    mButtons->setGeometry(280, 62, 300, 50);
    connect(mButtons, &ActionCancelButtons::ActionButtonPressed, this, [this] {
        // Separators are turned into forward slashes, the form Qt's paths use, undoing the native
        // form put into the field.
        mPathFolderItem = QDir::fromNativeSeparators(mPathField->text());
        hide();
        accept();
    });
    connect(mButtons, &ActionCancelButtons::CancelButtonPressed, this, [this] {
        mPathFolderItem.clear();
        hide();
        reject();
    });
}

QString FullPathWindow::AskUserForFolderItem(const QString& startFolder)
{
    mPathField->setText(QDir::toNativeSeparators(QDir(startFolder).absolutePath()));
    // Clears the answer of an earlier run, so that closing the window without a button also
    // returns an empty string.
    mPathFolderItem.clear();
    exec();
    close();
    return mPathFolderItem;
}
