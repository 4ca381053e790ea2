#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <vector>

class QEvent;
class QWidget;
class QWindow;

// The teacher's input while a save is busy (waiting for another copy's lock, and the boxes it
// shows after): held, as the window system holds it for any busy program, and handed to where it
// was given, in its order, once the save and its boxes are over; what the window system still
// keeps when the save is over is taken and held first. Clicks wait as keys do, and so
// do a window's close and a quit: they are carried out then, asking as usual. A box that comes up
// meanwhile takes only what is given after it appeared: what the window system has queued by then
// is taken and held first. A box that handed input brings up is met the same way, so that input
// held before it waits until it is answered. Drags are refused while the save is busy.
class InputHold final : public QObject
{
public:
    // Holds while it lives (on the GUI thread); the input is handed on once the last one ends.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        qsizetype mOuterHandingAt;
    };

    // Whether input is held or being handed on: what is given now reaches its place only later.
    static bool IsHolding();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputHold();
    static InputHold& Instance();

    void Hold(QObject* receiver, QEvent* event);
    // Takes what the window system has queued, and holds the input in it.
    void Drain();
    void BoxShowing(QWidget* box);
    void BoxGone(const QObject* box);
    bool InTopBox(QObject* receiver) const;
    bool Busy() const;
    // The shown window that the next held input goes to, while no window has the keys.
    QWindow* WaitingFor() const;
    // Hands on the held input once nothing holds it any more, one event at a time.
    void Release();
    void HandNext();

    struct Held
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::deque<Held> mHeld;
    // The boxes shown while it holds, the last in front.
    std::vector<QPointer<QWidget>> mBoxes;
    int mScopes = 0;
    // While a held event is handed on: the number of boxes then. What it brings about passes, but
    // for what comes inside a box it brings up.
    qsizetype mHandingAt = -1;
    bool mDraining = false;
    bool mHandQueued = false;
    bool mFiltering = false;
};
