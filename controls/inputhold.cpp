#include "controls/inputhold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// Long enough to take what the window system has queued, short enough to go unnoticed.
constexpr int kDrainMs = 100;

enum class Kind { Other, Input, ShortcutCheck, Drag, Ask };

bool IsKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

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

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

QWindow* WindowOf(QObject* receiver)
{
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return window;
    return receiver && receiver->isWidgetType() ? static_cast<QWidget*>(receiver)->window()->windowHandle() : nullptr;
}

// Whether the window system would keep a click from the window: a modal window stands over it.
bool BlockedByModal(const QWindow* window)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || !window)
        return false;
    for (const QWindow* over = window; over; over = over->transientParent()) {
        if (over == modal)
            return false;
    }
    if (modal->modality() == Qt::ApplicationModal)
        return true;
    for (const QWindow* under = modal->transientParent(); under; under = under->transientParent()) {
        if (under == window)
            return true;
    }
    return false;
}

// A window that takes the keys as it comes up, as a window, a dialog or a box does.
bool TakesKeys(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen
        && !window->testAttribute(Qt::WA_ShowWithoutActivating)
        && !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

} // namespace

InputHold::Scope::Scope()
{
    InputHold& hold = Instance();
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
    if (--hold.mScopes == 0)
        hold.Release();
}

InputHold::InputHold() : QObject(QCoreApplication::instance())
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* keys) {
        // Once a window has the keys, where they go next is the teacher's doing.
        if (keys)
            mAnsweredOver = nullptr;
        if (mFiltering)
            Release();
    });
}

bool InputHold::IsHolding()
{
    const InputHold& hold = Instance();
    return hold.mScopes > 0 || !hold.mBoxes.empty() || !hold.mHeld.empty() || !hold.mHanding.empty();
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
        if (widget->isWindow())
            type == QEvent::Show ? WindowShowing(widget) : WindowHiding(widget);
        return false;
    }
    const Kind kind = KindOf(type);
    // The program's own closes go on; the window system's wait.
    if (kind == Kind::Other || (type == QEvent::Close && !event->spontaneous()))
        return false;
    if (!mDraining) {
        if (BroughtAboutByHanding())
            return false;
        // A box takes what comes now, and the window system keeps the rest from the windows it
        // blocks; a close or a quit is carried out once the boxes are answered, unless it closes the
        // box.
        if (!mBoxes.empty() && (kind != Kind::Ask || InTopBox(watched)))
            return false;
        // Once all is handed on, what comes inside a dialog that held input brought up is its own.
        if (mScopes == 0 && mHeld.empty())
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

bool InputHold::BroughtAboutByHanding() const
{
    // Not what comes in a save it starts, nor inside a dialog it brings up.
    return !mHanding.empty() && mScopes == 0 && mHanding.back().loopLevel == LoopLevel();
}

void InputHold::WindowShowing(QWidget* window)
{
    if (window->isModal())
        mKeysBeforeBox = QGuiApplication::focusWindow();
    if (window->isModal() && (mScopes > 0 || mHanding.empty())) {
        if (std::find(mBoxes.begin(), mBoxes.end(), window) != mBoxes.end())
            return;
        // Not blocked by the box yet, the windows get what was given before it, and it is held.
        Drain();
        mBoxes.emplace_back(window);
        connect(window, &QObject::destroyed, this, &InputHold::BoxGone);
    } else if (!mHanding.empty() && TakesKeys(window)) {
        mHanding.back().broughtUp = window->windowHandle();
    }
}

void InputHold::WindowHiding(QWidget* window)
{
    // Window managers give the keys back to the window that an answered box stood over, or that had
    // them before it.
    QWindow* over = window->parentWidget() ? window->parentWidget()->window()->windowHandle() : nullptr;
    if (!over)
        over = mKeysBeforeBox;
    const QWindow* keys = QGuiApplication::focusWindow();
    if (window->isModal() && over && keys && (keys == window->windowHandle() || keys == over))
        mAnsweredOver = over;
    BoxGone(window);
    Release();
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

bool InputHold::MayHandNext()
{
    // What was given to a window that is gone goes nowhere.
    while (!mHeld.empty() && !mHeld.front().receiver)
        mHeld.pop_front();
    if (mScopes > 0 || !mBoxes.empty() || mHeld.empty())
        return false;
    QWindow* keys = QGuiApplication::focusWindow();
    // Where no window manager gave the keys back after a box was answered, the program does; it never
    // takes them from another program.
    if (!keys && mAnsweredOver && mAnsweredOver->isVisible()) {
        mAnsweredOver->requestActivate();
        mAnsweredOver = nullptr;
        return false;
    }
    // One handed on now would come inside the one before it, but in a dialog that one brought up,
    // once it has taken the keys.
    if (!mHanding.empty()) {
        const Handing& current = mHanding.back();
        if (!current.broughtUp || keys != current.broughtUp)
            return false;
        mKeysMoved = true;
    }
    if (mAwaited) {
        if (mAwaited->isVisible() && keys != mAwaited)
            return false;
        mKeysMoved = mKeysMoved || keys == mAwaited;
        mAwaited = nullptr;
    }
    // Keys and clicks wait for the teacher to come back to the program.
    return keys || KindOf(mHeld.front().event->type()) == Kind::Ask;
}

void InputHold::Release()
{
    if (mScopes > 0 || !mBoxes.empty())
        return;
    if (mHeld.empty()) {
        mAwaited = nullptr;
        mKeysMoved = false;
        if (mHanding.empty() && mFiltering) {
            QCoreApplication::instance()->removeEventFilter(this);
            mFiltering = false;
        }
        return;
    }
    // Handed from the event loop, not from inside what ended the hold; what it waits for (the
    // keys coming back, a window taking them or going) calls again.
    if (!std::exchange(mHandQueued, true))
        QMetaObject::invokeMethod(this, &InputHold::HandNext, Qt::QueuedConnection);
}

void InputHold::HandNext()
{
    mHandQueued = false;
    if (!MayHandNext())
        return;
    const Held next = std::move(mHeld.front());
    mHeld.pop_front();
    Deliver(next.receiver, next.event.get());
    Release();
}

void InputHold::Deliver(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    QObject* to = receiver;
    // Keys go where the keys are once a window that held input brought up took them; a click that
    // a modal window now blocks goes nowhere, as at rest.
    if (IsKey(type) && mKeysMoved)
        to = QGuiApplication::focusWindow();
    else if (KindOf(type) == Kind::Input && !IsKey(type) && BlockedByModal(WindowOf(receiver)))
        return;
    if (!to)
        return;
    mHanding.push_back({LoopLevel(), nullptr});
    QCoreApplication::sendEvent(to, event);
    const QPointer<QWindow> broughtUp = mHanding.back().broughtUp;
    mHanding.pop_back();
    if (broughtUp && broughtUp->isVisible())
        mAwaited = broughtUp;
}
