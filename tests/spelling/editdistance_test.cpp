#include "spelling/dictionarycore.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace DictionaryCore;

namespace {

double Distance(const char* word, const char* candidate, double cutoff)
{
    return HighResEditDistance(word, int(std::strlen(word)), candidate,
                               int(std::strlen(candidate)), cutoff);
}

} // namespace

TEST(HighResEditDistance, WeighsEditsAndStopsAtTheCutoff)
{
    struct Case
    {
        const char* word;
        const char* candidate;
        double cutoff;
        double expected;
    };
    const Case cases[] = {
        {"receive", "receive", 3, 0.0},
        {"recieve", "receive", 3, 1.8}, // two near-miss replacements
        {"speling", "spelling", 3, 1.0},
        {"teh", "the", 2, 2.0},         // two plain replacements
        {"cat", "cats", 2, 1.0},
        {"cat", "xxcat", 2, 2.0},       // length difference reaches the cutoff at once
        {"xample", "example", 3, 1.0},
        {"wrod", "rod", 2, 2.0},        // judged after the second row
        {"asl", "asoi", 2, 2.0},        // the diagonal step wins even when dearer
        {"ronsna", "ruts", 3, 3.9},     // a word longer than the candidate can pass the cutoff
        {"a", "A", 2, 1.0},             // bytes differ and A is no near miss of a
        {"a", "E", 2, 0.9},             // near misses ignore letter case
        {"x", "s", 2, 1.0},             // x has no near misses
        {"", "", 1, 0.0},
        {"abc", "", 3, 3.0},
        {"abcd", "", 3, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " -> " + c.candidate);
        EXPECT_DOUBLE_EQ(Distance(c.word, c.candidate, c.cutoff), c.expected);
    }
}

TEST(HighResEditDistance, ComparesAtMost28Bytes)
{
    const char* longWord = "abcdefghijklmnopqrstuvwxyzabcdef";
    EXPECT_DOUBLE_EQ(HighResEditDistance(longWord, 32, longWord, 40, 10), 0.0);
    EXPECT_DOUBLE_EQ(HighResEditDistance(longWord, -4, "", 0, 1), 0.0);
}

TEST(NearMiss, FollowsTheTableInOneDirection)
{
    EXPECT_TRUE(NearMiss('a', 'y'));
    EXPECT_FALSE(NearMiss('y', 'a'));
    EXPECT_TRUE(NearMiss('W', 'l'));
    EXPECT_FALSE(NearMiss('x', 'c'));
    EXPECT_FALSE(NearMiss('3', 'e'));
    EXPECT_FALSE(NearMiss(char(0xC3), 'a'));
    EXPECT_DOUBLE_EQ(ComputeCost('i', 'e'), 0.9);
    EXPECT_DOUBLE_EQ(ComputeCost('i', 'z'), 1.0);
}
