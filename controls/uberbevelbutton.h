#pragma once

#include <QToolButton>

class UberBevelButtonFlashTimer;

// The application's bevel button: a tool button that a menu command or a key can press from
// code (Push), with the same visible feedback as a click. Owners handle Action, never the
// button's own clicked signal. The flash timer exists from construction, so Push works at once.
class UberBevelButton : public QToolButton
{
    Q_OBJECT

public:
    // How the button holds its value: Momentary shows pressed only while pressed (the value
    // is the pressed look), Toggle switches on and off, Sticky goes on and stays. Other
    // numbers are kept and pushing leaves their value alone.
    enum ButtonType { Momentary = 0, Toggle = 1, Sticky = 2 };

    explicit UberBevelButton(QWidget* parent = nullptr);

    int GetButtonType() const { return mButtonType; }
    void SetButtonType(int type);
    // True shows the button pressed (momentary) or on (toggle, sticky).
    bool Value() const;
    void SetValue(bool value);

    // Presses the button from code, enabled or not: a momentary button flashes for 100 ms, a
    // toggle switches, a sticky one goes on; then Action is raised once, before Push returns.
    void Push();

signals:
    // The user clicked the button, or code pushed it.
    void Action();

protected:
    // A click by the user.
    virtual void Event_Action();
    // A click keeps a sticky button on.
    void nextCheckState() override;

private:
    int mButtonType = Momentary;
    UberBevelButtonFlashTimer* mFlashTimer;
};
