#include "model/modelrandom.h"

#include <QRandomGenerator>

#include <optional>

namespace ModelRandom {
namespace {
std::optional<QRandomGenerator>& Seeded()
{
    static std::optional<QRandomGenerator> generator;
    return generator;
}
} // namespace

QRandomGenerator& Generator()
{
    auto& seeded = Seeded();
    return seeded ? *seeded : *QRandomGenerator::global();
}

void Seed(quint32 seed) { Seeded().emplace(seed); }

void Unseed() { Seeded().reset(); }

int InRange(int low, int high)
{
    if (high <= low)
        return low;
    return low + int(Generator().bounded(quint32(high - low) + 1u));
}

} // namespace ModelRandom
