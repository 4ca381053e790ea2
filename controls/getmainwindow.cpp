#include "controls/getmainwindow.h"

#include "controls/controlswindow.h"
#include "foundation/globals.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

struct CacheEntry
{
    QPointer<QWidget> window; // the document window found, or null for none
    bool found = false;
    QMetaObject::Connection controlGone;
};

// Keyed by the control asked about. The climb runs once per control.
QHash<const QObject*, CacheEntry>& Cache()
{
    static QHash<const QObject*, CacheEntry> cache;
    return cache;
}

} // namespace

ControlsWindow* GetMainWindow(const QObject* control)
{
    QHash<const QObject*, CacheEntry>& cache = Cache();
    if (auto it = cache.constFind(control); it != cache.cend()) {
        // A window that has gone is never handed out; its controls are going with it.
        if (!it->found || it->window)
            return it->found ? dynamic_cast<ControlsWindow*>(it->window.data()) : nullptr;
        cache.remove(control);
    }
    const auto* widget = qobject_cast<const QWidget*>(control);
    if (!Globals::Assert(widget && !widget->isWindow(), QStringLiteral("GetMainWindow called with invalid object")))
        return nullptr;
    QWidget* holder = widget->parentWidget();
    while (holder && !dynamic_cast<ControlsWindow*>(holder))
        holder = holder->isWindow() ? nullptr : holder->parentWidget();
    CacheEntry entry;
    entry.window = holder;
    entry.found = holder != nullptr;
    entry.controlGone = QObject::connect(control, &QObject::destroyed, [control] { Cache().remove(control); });
    cache.insert(control, entry);
    return holder ? dynamic_cast<ControlsWindow*>(holder) : nullptr;
}
