#include "foundation/floaterhider.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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
    if (!window->isWindow() || !window->isModal() || IsFloater(window))
        return false;
    const QWidget* parent = window->parentWidget();
    return parent && !IsFloater(parent->window());
}

bool FloaterHider::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only the program's own showing and hiding: minimising a window does not count.
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
        return false;
    if (type == QEvent::Show && IsSheet(static_cast<QWidget*>(watched)))
        BadSheetHackBegin(static_cast<QWidget*>(watched));
    else if (type == QEvent::Hide)
        BadSheetHackEnd(watched);
    return false;
}

void FloaterHider::BadSheetHackBegin(QWidget* sheet)
{
    if (mSheets.contains(sheet))
        return;
    mSheets.append(sheet);
    connect(sheet, &QObject::destroyed, this, &FloaterHider::BadSheetHackEnd);
    HideFloaters();
}

void FloaterHider::BadSheetHackEnd(const QObject* sheet)
{
    if (!mSheets.removeOne(sheet))
        return;
    disconnect(sheet, &QObject::destroyed, this, &FloaterHider::BadSheetHackEnd);
    if (mSheets.isEmpty())
        ShowFloaters();
}

void FloaterHider::HideFloaters()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (IsFloater(window) && window->isVisible()) {
            mFloatersHidden.append(window);
            window->hide();
        }
    }
}

void FloaterHider::ShowFloaters()
{
    for (const QPointer<QWidget>& window : std::as_const(mFloatersHidden)) {
        if (!window)
            continue;
        // Coming back does not take the keys from the window the dialog returned them to.
        const bool activates = !window->testAttribute(Qt::WA_ShowWithoutActivating);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, !activates);
    }
    mFloatersHidden.clear();
}
