#include "controls/inputhold.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// Long enough to take what the window system has queued, short enough to go unnoticed.
constexpr int kDrainMs = 100;

enum class Kind { Other, Input, ShortcutCheck, Drag, Ask };

Kind KindOf(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return Kind::Input;
    case QEvent::ShortcutOverride:
        return Kind::ShortcutCheck;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return Kind::Drag;
    case QEvent::Close:
    case QEvent::Quit:
        return Kind::Ask;
    default:
        return Kind::Other;
    }
}

} // namespace

InputHold::Scope::Scope()
{
    InputHold& hold = Instance();
    // Input that comes while held input is handed on, in a save that input started, is held too.
    mOuterHandingAt = std::exchange(hold.mHandingAt, -1);
    if (hold.mScopes++ == 0 && !hold.mFiltering) {
        QCoreApplication::instance()->installEventFilter(&hold);
        hold.mFiltering = true;
    }
}

InputHold::Scope::~Scope()
{
    InputHold& hold = Instance();
    // The window system keeps what the teacher did in the wait, a window manager's close among it,
    // until the program takes input again: taken while it still holds, it is held in its order.
    if (hold.mScopes == 1 && hold.mBoxes.empty())
        hold.Drain();
    hold.mHandingAt = mOuterHandingAt;
    if (--hold.mScopes == 0)
        hold.Release();
}

InputHold::InputHold() : QObject(QCoreApplication::instance())
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (mFiltering)
            Release();
    });
}

InputHold& InputHold::Instance()
{
    // One for the application: it goes with it.
    static QPointer<InputHold> instance;
    if (!instance)
        instance = new InputHold;
    return *instance;
}

bool InputHold::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::Show && widget->isWindow() && widget->isModal())
            BoxShowing(widget);
        else if (type == QEvent::Hide)
            BoxGone(widget);
        return false;
    }
    const Kind kind = KindOf(type);
    // The program's own closes go on; the window system's wait.
    if (kind == Kind::Other || (type == QEvent::Close && !event->spontaneous()))
        return false;
    if (!mDraining) {
        const qsizetype boxes = qsizetype(mBoxes.size());
        if (mHandingAt == boxes)
            return false;
        // A box takes what comes now, and the window system keeps the rest from the windows it
        // blocks; a close or a quit is carried out once the boxes are answered, unless it closes the
        // box.
        if (boxes > 0 && (kind != Kind::Ask || InTopBox(watched)))
            return false;
    }
    switch (kind) {
    case Kind::ShortcutCheck:
        // Taken by the receiver, as it were: no shortcut starts a command, and the key comes as a
        // key press, which is held.
        event->accept();
        return true;
    case Kind::Drag:
        event->ignore();
        return true;
    default:
        Hold(watched, event);
        return true;
    }
}

void InputHold::Hold(QObject* receiver, QEvent* event)
{
    mHeld.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    // Input is taken here, not passed on to the receiver's parents; a close is not carried out
    // for now, and a quit does not end the run.
    event->setAccepted(KindOf(event->type()) != Kind::Ask);
}

void InputHold::BoxShowing(QWidget* box)
{
    if (std::find(mBoxes.begin(), mBoxes.end(), box) != mBoxes.end())
        return;
    // Not blocked by the box yet, the windows get what was given before it, and it is held.
    Drain();
    mBoxes.emplace_back(box);
    connect(box, &QObject::destroyed, this, &InputHold::BoxGone);
}

void InputHold::Drain()
{
    if (std::exchange(mDraining, true))
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents, kDrainMs);
    mDraining = false;
}

void InputHold::BoxGone(const QObject* box)
{
    const qsizetype before = qsizetype(mBoxes.size());
    std::erase_if(mBoxes, [box](const QPointer<QWidget>& shown) { return !shown || shown.data() == box; });
    if (mBoxes.empty() && before > 0)
        Release();
}

bool InputHold::InTopBox(QObject* receiver) const
{
    const QWidget* box = mBoxes.back();
    if (receiver == box->windowHandle())
        return true;
    for (const QObject* object = receiver; object; object = object->parent()) {
        if (object == box)
            return true;
    }
    return false;
}

bool InputHold::IsHolding()
{
    return Instance().Busy();
}

bool InputHold::Busy() const
{
    return mScopes > 0 || !mBoxes.empty() || mHandingAt >= 0;
}

QWindow* InputHold::WaitingFor() const
{
    if (QGuiApplication::focusWindow() || mHeld.empty())
        return nullptr;
    QObject* receiver = mHeld.front().receiver;
    auto* window = qobject_cast<QWindow*>(receiver);
    if (!window && receiver && receiver->isWidgetType())
        window = static_cast<QWidget*>(receiver)->window()->windowHandle();
    return window && window->isVisible() ? window : nullptr;
}

void InputHold::Release()
{
    if (Busy())
        return;
    if (mHeld.empty()) {
        QCoreApplication::instance()->removeEventFilter(this);
        mFiltering = false;
        return;
    }
    // After a box, the window that the input was given to gets the keys back first, as the
    // window system gives them back: shortcuts go by the window that has them.
    if (QWindow* window = WaitingFor()) {
        window->requestActivate();
        return;
    }
    // Handed from the event loop, not from inside what ended the hold.
    if (!std::exchange(mHandQueued, true))
        QMetaObject::invokeMethod(this, &InputHold::HandNext, Qt::QueuedConnection);
}

void InputHold::HandNext()
{
    mHandQueued = false;
    // One handed on now would come inside the one before it.
    if (Busy() || mHeld.empty() || WaitingFor()) {
        Release();
        return;
    }
    const Held next = std::move(mHeld.front());
    mHeld.pop_front();
    if (next.receiver) {
        mHandingAt = 0;
        QCoreApplication::sendEvent(next.receiver, next.event.get());
        mHandingAt = -1;
    }
    Release();
}
