#pragma once

#include <QString>
#include <QVariant>

class Data;

// Listener of a Data store. A change reaches the listeners in two passes: every listener's
// DataChanged first, then every listener's AllListenersNotifiedOfChange.
class DataListener
{
public:
    virtual ~DataListener() = default;
    // oldValue is nil for a key that was absent (and in SynchronizeListeners).
    virtual void DataChanged(Data* sender, const QString& key, const QVariant& oldValue,
                             const QVariant& newValue) = 0;
    virtual void AllListenersNotifiedOfChange() = 0;
};
