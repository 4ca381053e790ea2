#pragma once

#include <QFlags>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

// Keeps controls laid out in pixels locked to edges of the widget that holds them. When the
// holder changes size, a control locked to the right edge moves with it, one locked to the
// left and the right edges grows with it, and one locked to neither stays where it is; top
// and bottom alike. Only the change of size is applied, so a control that the holder's own
// code moves keeps its new place. Every pixel layout of the application uses this one class.
class Anchoring : public QObject
{
    Q_OBJECT

public:
    enum Edge { Left = 0x1, Top = 0x2, Right = 0x4, Bottom = 0x8 };
    Q_DECLARE_FLAGS(Edges, Edge)

    // The holder's anchoring, made on first request; it goes with the holder.
    static Anchoring& Of(QWidget* holder);

    // Locks a child of the holder to the edges (replacing its earlier lock). Changes of the
    // holder's size from now on move or size it.
    void Lock(QWidget* control, Edges edges);
    // Brings the locked controls up to the holder's present size. The holder's resize runs
    // it before the holder's own resize handling, so that handling sees the controls moved.
    void Apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Anchoring(QWidget* holder);

    struct Entry
    {
        QPointer<QWidget> control;
        Edges edges;
    };
    QWidget* mHolder;
    QSize mAppliedSize; // the holder's size that the controls' places belong to
    QList<Entry> mEntries;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Anchoring::Edges)
