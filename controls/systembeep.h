#pragma once

#include <functional>

// The system beep with which controls refuse an input or a command.
void SystemBeep();
// Tests count the beeps in its place; an empty function restores the real beep.
void SetSystemBeepForTesting(std::function<void()> beep);
