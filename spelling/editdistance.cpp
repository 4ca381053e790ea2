#include "spelling/dictionarycore.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace DictionaryCore {

namespace {

// Keyboard neighbours and look-alikes: row = the word's letter, entries = candidate letters.
constexpr const char* kNearMissRows[26] = {
    "eyosqz",   // a
    "vngh",     // b
    "kgqsxvdf", // c
    "tsfec",    // d
    "aiywrd",   // e
    "phdgvr",   // f
    "ckfhtb",   // g
    "gjyn",     // h
    "eauok",    // i
    "hkum",     // j
    "cgqjli",   // k
    "wrko",     // l
    "njk",      // m
    "mbhj",     // n
    "aupil",    // o
    "dtol",     // p
    "kcgwa",    // q
    "dlwetf",   // r
    "cadwxz",   // s
    "dpryg",    // t
    "oyij",     // u
    "bcfg",     // v
    "lrdqes",   // w
    "",         // x has no near misses
    "eituh",    // y
    "axs",      // z
};

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Costs are whole tenths, so that equal distances reached along different paths compare
// equal and the ranking never depends on rounding.
constexpr int kStep = 10;
constexpr int kNearMissStep = 9;

} // namespace

bool NearMiss(char wordLetter, char candidateLetter)
{
    const char row = AsciiLower(wordLetter);
    if (row < 'a' || row > 'z')
        return false;
    const char wanted = AsciiLower(candidateLetter);
    for (const char* p = kNearMissRows[row - 'a']; *p; ++p) {
        if (*p == wanted)
            return true;
    }
    return false;
}

double ComputeCost(char wordLetter, char candidateLetter)
{
    return NearMiss(wordLetter, candidateLetter) ? 0.9 : 1.0;
}

double HighResEditDistance(const char* word, int wordLength, const char* candidate,
                           int candidateLength, double cutoff)
{
    const int n = std::clamp(wordLength, 0, kMaxDistanceBytes);
    const int m = std::clamp(candidateLength, 0, kMaxDistanceBytes);
    const double cutoffTenths = cutoff * kStep;
    const int d = std::abs(m - n);
    if (cutoffTenths <= d * kStep)
        return cutoff;

    std::array<int, kMaxDistanceBytes + 1> row;
    for (int c = 0; c <= m; ++c)
        row[c] = c * kStep;

    for (int r = 1; r <= n; ++r) {
        int diag = row[0]; // D(r - 1, c - 1) as the columns advance
        row[0] = r * kStep;
        int rowMinimum = row[0];
        for (int c = 1; c <= m; ++c) {
            const int up = row[c] + kStep;
            const int left = row[c - 1] + kStep;
            int cell;
            if (diag < up && diag < left) {
                const char a = word[r - 1];
                const char b = candidate[c - 1];
                cell = a == b ? diag : diag + (NearMiss(a, b) ? kNearMissStep : kStep);
            } else {
                cell = std::min(up, left);
            }
            diag = row[c];
            row[c] = cell;
            rowMinimum = std::min(rowMinimum, cell);
        }
        if (cutoffTenths <= rowMinimum + std::min(d, m - r) * kStep)
            return cutoff;
    }
    return double(row[m]) / kStep;
}

} // namespace DictionaryCore
