// The runtime generator's sequence: the known values of the C library's
// classic generator, and reseeding.
#include <gtest/gtest.h>

#include "base/GxRandom.h"

TEST(GxRandomTest, SeedOneGivesTheClassicSequence)
{
    GxRandom random(1);
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) EXPECT_EQ(random.Next(), expected);
}

TEST(GxRandomTest, SharedGeneratorRestartsOnSeed)
{
    GxSeedRand(12345);
    const int first = GxRand();
    const int second = GxRand();
    GxSeedRand(12345);
    EXPECT_EQ(GxRand(), first);
    EXPECT_EQ(GxRand(), second);
    GxSeedRand(1);
    EXPECT_EQ(GxRand(), 41);
    // The top bit of the state never shows: results stay within 0..32767.
    GxRandom random(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, GxRandom::kMax);
    }
}
