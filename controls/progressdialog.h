#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The application's one progress window: "Processing:" above a progress bar, shown
// application-modal with the wait cursor while a long piece of work runs on the GUI thread.
// Reached through ProgressDialog(); after Finish it stays, hidden, for the next run.
// A run is Init, any number of SetValue, Finish; nothing else hides the window.
class ProgressDialog : public QDialog
{
    Q_OBJECT

public:
    // Made only by ProgressDialog(), visible at once.
    ProgressDialog();
    ~ProgressDialog() override;

    QPushButton* PushButton1() const { return mPushButton1; }
    QProgressBar* progressIndicator() const { return mProgressIndicator; }
    QLabel* StaticText1() const { return mStaticText1; }

    // Starts a run: the bar at 0 (its maximum kept), the wait cursor, the window shown, then
    // pending events handled once. The text is not shown.
    void Init(const QString& text);
    // Sets the maximum, then the value (the bar shows what it can of a value above the
    // maximum), then handles pending events once.
    void SetValue(int value, int maximum);
    // Ends the run: the bar full, the normal cursor back however many runs were started, the
    // window hidden, pending events handled before and after hiding.
    void Finish();

protected:
    // Escape and closing do nothing: only Finish hides the window.
    void reject() override;

private:
    QPushButton* mPushButton1;
    QProgressBar* mProgressIndicator;
    QLabel* mStaticText1;
    bool mWaitCursorSet = false;
};

// The single progress window, made (and shown) on first use.
class ProgressDialog& ProgressDialog();
