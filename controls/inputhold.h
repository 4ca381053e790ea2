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
// is taken and held first. Drags are refused while the save is busy.
// Held input goes where it would have gone had the program not been busy: each event is handed
// on once what the one before it brought up (a window, a dialog, a box) has taken the keys, and
// the keys then go to it. The program never takes the keys back from another program: held keys
// and clicks wait until the teacher comes back to it.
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
    };

    // Whether input is held now, or being handed on.
    static bool IsHolding();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputHold();
    static InputHold& Instance();

    void Hold(QObject* receiver, QEvent* event);
    // Takes what the window system has queued, and holds the input in it.
    void Drain();
    void WindowShowing(QWidget* window);
    void WindowHiding(QWidget* window);
    void BoxGone(const QObject* box);
    bool InTopBox(QObject* receiver) const;
    // What the event being handed on brings about, which goes on as it would at rest.
    bool BroughtAboutByHanding() const;
    // Whether the next held event may be handed on now.
    bool MayHandNext();
    // Hands on the held input once nothing holds it any more, one event at a time.
    void Release();
    void HandNext();
    void Deliver(QObject* receiver, QEvent* event);

    struct Held
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    // A held event being handed on, and the window it brought up that is to take the keys.
    struct Handing
    {
        int loopLevel;
        QPointer<QWindow> broughtUp;
    };
    std::deque<Held> mHeld;
    // The boxes shown while a save holds, the last in front.
    std::vector<QPointer<QWidget>> mBoxes;
    std::vector<Handing> mHanding;
    // The window that a box answered while input is held stood over, until a window has the keys.
    QPointer<QWindow> mAnsweredOver;
    // The window that had the keys as the last box came up.
    QPointer<QWindow> mKeysBeforeBox;
    // A window that an event handed on brought up, which the next one waits for.
    QPointer<QWindow> mAwaited;
    // Set once a window that held input brought up took the keys: held keys go where the keys are.
    bool mKeysMoved = false;
    int mScopes = 0;
    bool mDraining = false;
    bool mHandQueued = false;
    bool mFiltering = false;
};
