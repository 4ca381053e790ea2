#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

class QRandomGenerator;

// The one source of chance of the quiz model: option orders, the word bank and the place of a
// short answer among new options. Tests seed it to make those orders repeatable.
namespace ModelRandom {

// The generator in use (a securely seeded one until Seed is called).
QRandomGenerator& Generator();
// From now on draws repeat for the same seed.
void Seed(quint32 seed);
// Back to unpredictable draws.
void Unseed();
// A whole number from low to high, both included.
int InRange(int low, int high);

template <typename T>
void Shuffle(std::vector<T>& items)
{
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<std::size_t>(InRange(0, int(i) - 1))]);
}

} // namespace ModelRandom
