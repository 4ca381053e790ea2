#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

// The one window that serves as the start-up splash (no buttons, closes itself after
// 1,200 ms) and as the About window (full height, OK and Credits). It deletes itself when
// closed; reach it only through Splash(), never keep the pointer across a return to the
// event loop.
//
// No Q_OBJECT: the accessor Splash() shares the class's name, and moc's code for the class
// would take that name for the function. The window has no signals or slots of its own.
class Splash final : public QDialog
{
public:
    Splash();

    // Shows the window as the splash, 326 high so that the buttons lie outside it, and
    // closes it 1,200 ms later. The caller goes on at once.
    void ShowSplash();
    // Shows the window as the About window, 373 high with OK and Credits; stops a pending
    // splash close. The caller goes on at once.
    void ShowAbout();

    QPushButton* PushButton1() const { return mPushButton1; }
    QStackedWidget* InfoPanel() const { return mInfoPanel; }
    QLabel* InfoText() const { return mInfoText; }
    QLabel* StaticText6() const { return mStaticText6; }
    QLabel* Canvas2() const { return mCanvas2; }
    QLabel* StaticText2() const { return mStaticText2; }
    QLabel* Canvas1() const { return mCanvas1; }
    QLabel* StaticText4() const { return mStaticText4; }
    QLabel* StaticText5() const { return mStaticText5; }
    QPushButton* CreditsButton() const { return mCreditsButton; }
    QTimer* AutoHideTimer() const { return mAutoHideTimer; }

protected:
    // Every way of closing ends here: the window stops being the open one at once, before
    // its deferred deletion.
    void done(int result) override;

private:
    void Layout();
    void CreateControls();
    void PushButton1_Action();
    void CreditsButton_Action();
    void AutoHideTimer_Action();
    void SetHeight(int height);

    QPushButton* mPushButton1 = nullptr;
    QStackedWidget* mInfoPanel = nullptr;
    QLabel* mInfoText = nullptr;
    QLabel* mStaticText6 = nullptr;
    QLabel* mCanvas2 = nullptr;
    QLabel* mStaticText2 = nullptr;
    QLabel* mCanvas1 = nullptr;
    QLabel* mStaticText4 = nullptr;
    QLabel* mStaticText5 = nullptr;
    QPushButton* mCreditsButton = nullptr;
    QTimer* mAutoHideTimer = nullptr;
};

// The open splash or About window; when none is open, a new one, built but not shown.
class Splash* Splash();
