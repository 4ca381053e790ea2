#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// "Web Export Instructions": how to publish a web quiz that was just made. Application-modal;
// OK only hides it, so the one window is shown again, its check box as left, by the next
// Make that finds the preference "HideWebExportHelpDialog" off. The box writes that preference
// at every click.
class VTLiveHelp : public QDialog
{
    Q_OBJECT

public:
    VTLiveHelp();

    QLabel* StaticText1() const { return mStaticText1; }
    QCheckBox* DontShowAgainBox() const { return mDontShowAgainBox; }
    QPushButton* PushButton1() const { return mPushButton1; }
    QPushButton* PushButton2() const { return mPushButton2; }

    // The page on web export that "More Help..." opens.
    static QUrl HelpPage();

private:
    QLabel* mStaticText1;
    QCheckBox* mDontShowAgainBox;
    QPushButton* mPushButton1;
    QPushButton* mPushButton2;
};

// The shared window, made on first use.
VTLiveHelp* GetVTLiveHelp();
