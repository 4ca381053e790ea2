#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEvent;

// The input of the user while a long step runs events without handling the user's (a save that
// waits for another copy's lock): the keys typed are kept and given back, in their order, to where
// they were typed once the outermost step that keeps them ends, rather than handled inside it or
// lost to a box that it shows, which blocks their window. Clicks and the like of that time are
// dropped, and no shortcut starts a command inside the step (a key given back may start its own).
class TypeAhead final : public QObject
{
public:
    TypeAhead();
    ~TypeAhead() override;

    // Handles the events that have come, keeping the user's input among them.
    void ProcessEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Kept
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Kept> mKept;
    // The one that gives back what the others kept, for as long as it lives.
    TypeAhead* mOutermost;
};
