/*
 * Sends each beep through a replaceable function held in a local static, or to Qt's beep while
 * that is empty.
 */
#include "controls/systembeep.h"

#include <QApplication>

namespace {

std::function<void()>& TestBeep()
{
    static std::function<void()> beep;
    return beep;
}

} // namespace

void SystemBeep()
{
    if (TestBeep())
        TestBeep()();
    else
        QApplication::beep();
}

void SetSystemBeepForTesting(std::function<void()> beep)
{
    TestBeep() = std::move(beep);
}
