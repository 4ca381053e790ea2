#include "foundation/eventsuppressor.h"

#include "foundation/appservices.h"
#include "foundation/globals.h"

#include <QCoreApplication>
#include <QWidget>

EventSuppressor::EventSuppressor() = default;

const QObject* EventSuppressor::ObjectToSuppress(const QObject* object) const
{
    return object;
}

void EventSuppressor::Suppress(const QObject* object)
{
    const QObject* key = ObjectToSuppress(object);
    Entry& entry = mSuppressionDictionary[key];
    if (entry.count++ == 0 && key) {
        entry.destroyedConnection = QObject::connect(key, &QObject::destroyed, &mContext,
                                                     [this, key] { mSuppressionDictionary.remove(key); });
    }
}

void EventSuppressor::Unsuppress(const QObject* object)
{
    const QObject* key = ObjectToSuppress(object);
    auto it = mSuppressionDictionary.find(key);
    if (it == mSuppressionDictionary.end()) {
        Globals::Assert(false, QStringLiteral("ES-US-NO-KEY"));
        return;
    }
    Globals::Assert(it->count > 0, QStringLiteral("ES-US-COUNT"));
    if (--it->count < 1) {
        QObject::disconnect(it->destroyedConnection);
        mSuppressionDictionary.erase(it);
    }
}

bool EventSuppressor::AreEventsSuppressed(const QObject* object) const
{
    // A loop rather than recursion: the containment chain of a window can be deep.
    for (const QObject* key = ObjectToSuppress(object); key; ) {
        if (mSuppressionDictionary.contains(key))
            return true;
        const QWidget* widget = qobject_cast<const QWidget*>(key);
        if (!widget)
            return false;
        key = widget->isWindow() ? QCoreApplication::instance()
                                 : ObjectToSuppress(widget->parentWidget());
        if (key == widget)
            return false;
    }
    return false;
}

ScopedEventSuppression::ScopedEventSuppression(const QObject* object)
    : mObject(object)
{
    CoreApp().mEventSuppressor->Suppress(mObject);
}

ScopedEventSuppression::~ScopedEventSuppression()
{
    CoreApp().mEventSuppressor->Unsuppress(mObject);
}
