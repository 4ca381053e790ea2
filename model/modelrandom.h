#pragma once

#include <QByteArrayView>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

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

// A generator whose draws follow from the key alone: the same key gives the same draws in every
// run and on every machine, whatever Seed says.
QRandomGenerator GeneratorForKey(QByteArrayView key);

template <typename T>
void Shuffle(std::vector<T>& items, QRandomGenerator& generator)
{
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[std::size_t(generator.bounded(quint32(i)))]);
}

template <typename T>
void Shuffle(std::vector<T>& items)
{
    Shuffle(items, Generator());
}

} // namespace ModelRandom
