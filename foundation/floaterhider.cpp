#include "foundation/floaterhider.h"

#include "foundation/floatinglevel.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Whether the floating window is one the sheet belongs to: the window it is over, or one under
// a dialog it is over.
bool SheetBelongsTo(const QWidget* sheet, const QWidget* floater)
{
    for (const QWidget* over = sheet->parentWidget(); over; over = over->window()->parentWidget()) {
        if (over->window() == floater)
            return true;
    }
    return false;
}

} // namespace

FloaterHider::FloaterHider()
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FloaterHider::IsFloater(const QWidget* window)
{
    return window->isWindow() && window->windowType() == Qt::Tool;
}

bool FloaterHider::IsSheet(const QWidget* window)
{
    return window->isWindow() && window->isModal() && !IsFloater(window);
}

bool FloaterHider::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only the program's own showing and hiding: minimising a window does not count.
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (type == QEvent::Show && IsSheet(window)) {
        BadSheetHackBegin(window);
    } else if (type == QEvent::Show && IsFloater(window)) {
        // Qt names the window's transient parent to the window system as it maps the window,
        // after this event: the mark goes on afterwards.
        QTimer::singleShot(0, window, [window] {
            if (window->isVisible())
                FloatingLevel::KeepAboveApplicationWindows(window);
        });
    } else if (type == QEvent::Hide) {
        if (mSheets.contains(window))
            GiveKeysBack(window);
        BadSheetHackEnd(watched);
    }
    return false;
}

void FloaterHider::GiveKeysBack(const QWidget* sheet)
{
    // Window managers give the keys back to the window a dialog was over, but seldom to a
    // floating window: that one takes them back itself.
    QWidget* over = sheet->parentWidget() ? sheet->parentWidget()->window() : nullptr;
    const bool hadKeys = sheet->windowHandle() && QGuiApplication::focusWindow() == sheet->windowHandle();
    if (hadKeys && over && IsFloater(over) && over->isVisible())
        QTimer::singleShot(0, over, [over] { over->activateWindow(); });
}

void FloaterHider::BadSheetHackBegin(QWidget* sheet)
{
    if (mSheets.contains(sheet))
        return;
    mSheets.append(sheet);
    connect(sheet, &QObject::destroyed, this, &FloaterHider::BadSheetHackEnd);
    HideFloaters(sheet);
}

void FloaterHider::BadSheetHackEnd(const QObject* sheet)
{
    if (!mSheets.removeOne(sheet))
        return;
    disconnect(sheet, &QObject::destroyed, this, &FloaterHider::BadSheetHackEnd);
    if (mSheets.isEmpty())
        ShowFloaters();
}

void FloaterHider::HideFloaters(const QWidget* sheet)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!IsFloater(window) || !window->isVisible() || SheetBelongsTo(sheet, window))
            continue;
        // Where its content stands: while it is hidden the window system may report it where its
        // frame stood. One that is not on the screen yet is left to the window manager to place.
        const QWindow* handle = window->windowHandle();
        const bool placed = window->testAttribute(Qt::WA_Moved) || (handle && handle->isExposed());
        mFloatersHidden.append({window, placed ? std::optional(window->geometry().topLeft()) : std::nullopt});
        window->hide();
    }
}

void FloaterHider::ShowFloaters()
{
    for (const HiddenFloater& hidden : std::as_const(mFloatersHidden)) {
        QWidget* window = hidden.window;
        if (!window)
            continue;
        // Put back by the program, so that the window manager does not place it anew, by its
        // content's position: the frame goes round it as before.
        if (hidden.position) {
            window->setGeometry(QRect(*hidden.position, window->size()));
            if (QWindow* handle = window->windowHandle())
                handle->setPosition(*hidden.position);
        }
        // Coming back does not take the keys from the window the dialog returned them to.
        const bool activates = !window->testAttribute(Qt::WA_ShowWithoutActivating);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, !activates);
    }
    mFloatersHidden.clear();
}
