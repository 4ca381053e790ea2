/*
 * Moves or stretches locked child widgets by the difference between the holder's present size and
 * the size last applied. The resize filter and Lock both lead to Apply, which records the new size
 * before it touches a control, so a change counts once. Working from differences keeps the places
 * that other code gives the controls.
 */
#include "controls/anchoring.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

Anchoring& Anchoring::Of(QWidget* holder)
{
    // The search stops at direct children, or a nested widget's own anchoring could be taken for
    // the holder's.
    if (auto* existing = holder->findChild<Anchoring*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new Anchoring(holder);
}

Anchoring::Anchoring(QWidget* holder)
    : QObject(holder)
    , mHolder(holder)
    , mAppliedSize(holder->size())
{
    holder->installEventFilter(this);
}

void Anchoring::Lock(QWidget* control, Edges edges)
{
    // Controls locked earlier catch up first: the new lock starts from the present size.
    Apply();
    for (Entry& entry : mEntries) {
        if (entry.control == control) {
            entry.edges = edges;
            return;
        }
    }
    mEntries.append({control, edges});
}

void Anchoring::Apply()
{
    const QSize size = mHolder->size();
    const int dw = size.width() - mAppliedSize.width();
    const int dh = size.height() - mAppliedSize.height();
    mAppliedSize = size;
    if (dw == 0 && dh == 0)
        return;
    // Deleted controls leave null pointers, which the loop below would dereference.
    mEntries.removeIf([](const Entry& entry) { return entry.control.isNull(); });
    for (const Entry& entry : std::as_const(mEntries)) {
        // With dw 50, a control 90 wide at left 340 moves to 390 if locked Right, or widens to 140
        // if locked Left and Right.
        QRect place = entry.control->geometry();
        if (entry.edges.testFlag(Right)) {
            if (entry.edges.testFlag(Left))
                place.setWidth(std::max(0, place.width() + dw));
            else
                place.moveLeft(place.left() + dw);
        }
        if (entry.edges.testFlag(Bottom)) {
            if (entry.edges.testFlag(Top))
                place.setHeight(std::max(0, place.height() + dh));
            else
                place.moveTop(place.top() + dh);
        }
        entry.control->setGeometry(place);
    }
}

bool Anchoring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mHolder && event->type() == QEvent::Resize)
        Apply();
    return QObject::eventFilter(watched, event);
}
