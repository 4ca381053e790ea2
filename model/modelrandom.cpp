#include "model/modelrandom.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <array>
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

QRandomGenerator GeneratorForKey(QByteArrayView key)
{
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    std::array<quint32, 8> words;
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = qFromBigEndian<quint32>(digest.constData() + 4 * i);
    return QRandomGenerator(words.data(), qsizetype(words.size()));
}

} // namespace ModelRandom
