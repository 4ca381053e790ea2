/*
 * Filters the application's events while a long step handles them, storing copies of keys and
 * input-method text and swallowing pointer input. Objects nested on one thread find the outermost
 * through tOutermost and pass their keys to it when destroyed; the outermost posts them all. The
 * nesting must end in reverse order, since the inner ones hold a plain pointer to the outermost.
 */
#include "controls/typeahead.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <iterator>

namespace {

thread_local TypeAhead* tOutermost = nullptr;

} // namespace

TypeAhead::TypeAhead() : mOutermost(tOutermost ? tOutermost : this)
{
    tOutermost = mOutermost;
}

TypeAhead::~TypeAhead()
{
    if (mOutermost != this) {
        // Appending keeps the typing order provided the outer object handles no events while this
        // one lives.
        std::move(mKept.begin(), mKept.end(), std::back_inserter(mOutermost->mKept));
        return;
    }
    tOutermost = nullptr;
    // Given back as the window system gives keys: they reach their receivers from the event loop.
    for (Kept& kept : mKept) {
        // A receiver destroyed meanwhile reads as null, and its event is freed with mKept.
        // Otherwise postEvent takes ownership, hence the release.
        if (kept.receiver)
            QCoreApplication::postEvent(kept.receiver, kept.event.release());
    }
}

void TypeAhead::ProcessEvents(QEventLoop::ProcessEventsFlags flags)
{
    QCoreApplication* application = QCoreApplication::instance();
    // Qt asks the filter installed last first, so with nested calls the inner object takes a key
    // and the outer does not store it again.
    application->installEventFilter(this);
    QCoreApplication::processEvents(flags);
    application->removeEventFilter(this);
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // The event belongs to its sender and ends with the delivery, so a clone is kept.
        mKept.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    case QEvent::ShortcutOverride:
        // Taken by the receiver, as it were: the key comes as a key press, which is kept.
        event->accept();
        return true;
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
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    // Paints, timers and other events pass, so windows go on drawing.
    default:
        return false;
    }
}
