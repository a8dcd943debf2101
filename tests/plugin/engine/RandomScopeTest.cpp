// The random sources a run draws from: a seeded source keeps a sequence of
// its own while it is entered, and sources nest.
#include <gtest/gtest.h>

#include "RandomSource.h"

namespace zv {
namespace {

TEST(RandomScope, ASeededSourceDrawsItsSequenceAndPutsTheOuterOneBack) {
    // What RandomSeed = 77 gives, drawn from the library's own state.
    RandomSeed = 77;
    const std::int32_t First = RandomInt(1000);
    const std::int32_t Second = RandomInt(1000);
    const std::uint32_t After = RandomSeed;

    TSeededRandomSource Outer(77);
    TSeededRandomSource Inner(77);
    RandomSeed = 5;
    {
        TRandomScope OuterDraws(Outer);
        EXPECT_EQ(RandomInt(1000), First);
        {
            // A source entered inside another starts from its own state and
            // leaves the outer one where it stood.
            TRandomScope InnerDraws(Inner);
            EXPECT_EQ(RandomInt(1000), First);
            EXPECT_EQ(RandomInt(1000), Second);
        }
        EXPECT_EQ(RandomInt(1000), Second);
        EXPECT_EQ(Outer.Seed(), After);
    }
    EXPECT_EQ(RandomSeed, 5u);
    EXPECT_EQ(Outer.Seed(), After);
    EXPECT_EQ(Inner.Seed(), After);
    // Entered again, it goes on from where it stopped.
    {
        TRandomScope Draws(Outer);
        EXPECT_EQ(RandomSeed, After);
    }
}

TEST(RandomScope, TheGlobalSourceIsRandomSeedItself) {
    TGlobalRandomSource Global;
    Global.SetSeed(123);
    EXPECT_EQ(RandomSeed, 123u);
    {
        TRandomScope Draws(Global);
        RandomInt(10);
    }
    EXPECT_EQ(RandomSeed, StepSeed(123));
    EXPECT_EQ(Global.Seed(), RandomSeed);
}

} // namespace
} // namespace zv
