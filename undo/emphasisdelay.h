#pragma once

#include <functional>

// The emphasis pause of actions, in ticks of 1/60 second. The pause holds the GUI thread.
namespace EmphasisDelay {

// Waits the ticks; returns at once for 0 or fewer.
void Wait(int ticks);
// Replaces the waiting (tests and benchmarks record or skip it); an empty function restores it.
void SetWaiter(std::function<void(int ticks)> waiter);

} // namespace EmphasisDelay
