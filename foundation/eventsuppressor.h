#pragma once

#include <QHash>
#include <QMetaObject>
#include <QObject>

// Counts per object that make edit handlers ignore the change events raised while the
// interface is filled from the model. Suppressing a widget silences every widget inside
// it; the climb goes parent widget, then window, then the application object.
// One instance lives in CoreApp().mEventSuppressor. Main thread only.
class EventSuppressor
{
public:
    EventSuppressor();

    // True when the object, or an object that contains it, has a count.
    bool AreEventsSuppressed(const QObject* object) const;
    void Suppress(const QObject* object);
    // Every Suppress is paired with one Unsuppress on the same object.
    void Unsuppress(const QObject* object);
    // The key that stands for the object. A Qt container is itself the parent of the
    // widgets placed in it, so every object stands for itself.
    const QObject* ObjectToSuppress(const QObject* object) const;

    bool IsEmpty() const { return mSuppressionDictionary.isEmpty(); }

private:
    struct Entry
    {
        int count = 0;
        // Drops the entry when its object is destroyed, so that a later object at the
        // same address does not inherit the count.
        QMetaObject::Connection destroyedConnection;
    };
    QHash<const QObject*, Entry> mSuppressionDictionary;
    // Context of the destroyed connections; they end with the suppressor.
    QObject mContext;
};

// Suppresses the object's events through the application's suppressor for as long as it
// lives, so that every exit of a refresh lifts the suppression again.
class ScopedEventSuppression
{
public:
    explicit ScopedEventSuppression(const QObject* object);
    ~ScopedEventSuppression();
    ScopedEventSuppression(const ScopedEventSuppression&) = delete;
    ScopedEventSuppression& operator=(const ScopedEventSuppression&) = delete;

private:
    const QObject* mObject;
};
