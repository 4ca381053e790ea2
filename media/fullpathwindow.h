#pragma once

#include <QDialog>

class ActionCancelButtons;
class QLabel;
class QLineEdit;

// The modal "Full Path" window, in which the user types the path of a folder to browse.
class FullPathWindow : public QDialog
{
    Q_OBJECT

public:
    FullPathWindow();

    // Shows the start folder's path for editing; returns the text as typed after OK (a path,
    // checked by nobody here), "" after Cancel or for an empty text.
    QString AskUserForFolderItem(const QString& startFolder);

    QLineEdit* PathField() const { return mPathField; }
    ActionCancelButtons* ActionCancelButtons1() const { return mButtons; }

private:
    QString mPathFolderItem;
    QLabel* mStaticText1;
    QLineEdit* mPathField;
    ActionCancelButtons* mButtons;
};
