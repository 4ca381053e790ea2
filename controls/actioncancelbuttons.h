#pragma once

#include <QWidget>

class QPushButton;

// The row of buttons at the bottom right of the application's dialogs: the default button
// "OK", the cancel button "Cancel" and a hidden "Other". Whatever place and height its host
// gives it, the bar makes itself 50 pixels high, keeps its width, moves into the bottom-right
// corner of the widget that holds it and stays locked there. Return presses "OK" in a dialog
// (the dialog's default button), Escape presses "Cancel" in any window, unless a menu or
// pop-up list is open there: then Escape closes only that.
class ActionCancelButtons : public QWidget
{
    Q_OBJECT

public:
    explicit ActionCancelButtons(QWidget* parent = nullptr);

    // Hosts rename the buttons after making the bar.
    QPushButton* ActionButton() const { return mActionButton; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QPushButton* OtherButton() const { return mOtherButton; }

signals:
    void ActionButtonPressed();
    // Cancel pressed, or Other.
    void CancelButtonPressed();

protected:
    // Every resize places the bar and its buttons again.
    void resizeEvent(QResizeEvent* event) override;
    // Drops on the bar are taken and come to nothing, so they never reach the host.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Place();

    QPushButton* mActionButton;
    QPushButton* mCancelButton;
    QPushButton* mOtherButton;
};
