#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The notice "Print Preview Editing": edits of the preview's HTML affect only this printing.
// Its check box stores the preference "HideEditPrintPreviewMessage" at every click.
class EditPrintPreviewMessage : public QDialog
{
    Q_OBJECT

public:
    explicit EditPrintPreviewMessage(QWidget* parent = nullptr);

    QLabel* StaticText1() const { return mStaticText1; }
    QCheckBox* CheckBox1() const { return mCheckBox1; }
    QPushButton* PushButton1() const { return mPushButton1; }

private:
    QLabel* mStaticText1;
    QCheckBox* mCheckBox1;
    QPushButton* mPushButton1;
};
