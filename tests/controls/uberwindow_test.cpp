/*
 * Checks that enter, leave, activation and closing events each reach the matching overridable
 * method of a window once, and that two floating tool windows, one shown and one hidden, stay as
 * they were. A subclass logs the calls by name, and a table of actions runs in order on a single
 * window, so each case starts from the state the previous one left.
 */
#include "controls/uberwindow.h"

#include <QApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class RecordingWindow : public UberWindow
{
public:
    QStringList mEvents;

protected:
    void Close() override { mEvents.append(u"Close"_s); }
    void Activate() override { mEvents.append(u"Activate"_s); }
    void Deactivate() override { mEvents.append(u"Deactivate"_s); }
    void MouseEnter() override { mEvents.append(u"MouseEnter"_s); }
    void MouseExit() override { mEvents.append(u"MouseExit"_s); }
};

void Send(QWidget* window, QEvent::Type type)
{
    // sendEvent delivers before it returns, so the event can live on the stack and the log is
    // complete afterwards.
    QEvent event(type);
    QApplication::sendEvent(window, &event);
}

TEST(UberWindow, PassesItsEventsOnAndLeavesTheFloatingWindowsAlone)
{
    QWidget shownFloater(nullptr, Qt::Tool);
    shownFloater.show();
    QWidget hiddenFloater(nullptr, Qt::Tool);
    RecordingWindow window;
    window.show();

    struct Case { const char* name; std::function<void()> raise; QString event; };
    // The order matters: close, accept and reject each hide the window, so it is shown again in
    // between. Each of the three must log Close exactly once, and closing with the pointer inside
    // must not log MouseExit.
    const Case cases[] = {
        {"the pointer enters", [&window] {
             QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
             QApplication::sendEvent(&window, &enter);
         }, u"MouseEnter"_s},
        {"the pointer leaves", [&window] { Send(&window, QEvent::Leave); }, u"MouseExit"_s},
        {"the pointer enters again", [&window] {
             QEnterEvent enter(QPointF(6, 6), QPointF(6, 6), QPointF(6, 6));
             QApplication::sendEvent(&window, &enter);
         }, u"MouseEnter"_s},
        {"activated", [&window] { Send(&window, QEvent::WindowActivate); }, u"Activate"_s},
        {"deactivated", [&window] { Send(&window, QEvent::WindowDeactivate); }, u"Deactivate"_s},
        {"closed with the pointer inside", [&window] { window.close(); }, u"Close"_s},
        {"shown again", [&window] { window.show(); }, QString()},
        {"accepted", [&window] { window.accept(); }, u"Close"_s},
        {"shown once more", [&window] { window.show(); }, QString()},
        {"rejected", [&window] { window.reject(); }, u"Close"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only this case's calls in the log.
        window.mEvents.clear();
        c.raise();
        const QStringList expected = c.event.isEmpty() ? QStringList() : QStringList{c.event};
        // Showing may activate the window in passing; only the activation cases count those.
        QStringList seen = window.mEvents;
        if (c.event != u"Activate"_s && c.event != u"Deactivate"_s) {
            seen.removeAll(u"Activate"_s);
            seen.removeAll(u"Deactivate"_s);
        }
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(shownFloater.isVisible());
        EXPECT_FALSE(hiddenFloater.isVisible());
    }
}

} // namespace
