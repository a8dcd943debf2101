// A long run holds a constant amount of memory: the number of live heap
// blocks is the same after record 1000 as after record 100000. The test
// counts every allocation of the process through its own operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "PluginFormFixture.h"

namespace {
std::atomic<long> LiveBlocks{0};
}

// These replace the global allocation functions, so malloc and free pair up
// here by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t Size) {
    void* P = std::malloc(Size ? Size : 1);
    if (!P) throw std::bad_alloc();
    ++LiveBlocks;
    return P;
}

void operator delete(void* P) noexcept {
    if (!P) return;
    --LiveBlocks;
    std::free(P);
}

void operator delete(void* P, std::size_t) noexcept {
    operator delete(P);
}

namespace zv {
namespace {

class PluginFRunMemoryTest : public PluginFormTest {};

TEST_F(PluginFRunMemoryTest, ALongRunKeepsItsMemoryFlat) {
    constexpr std::size_t Records = 100000;
    Host.KeepLog = false;
    long AtFirstCheck = 0, AtLastCheck = 0;
    Host.OnCall = [&](const TCall& Call, std::size_t) {
        if (Call.Entry != THostEntry::ExecuteQuery) return;
        const std::size_t Done = Host.Count(THostEntry::ExecuteQuery);
        if (Done == 1000) AtFirstCheck = LiveBlocks;
        if (Done == Records) AtLastCheck = LiveBlocks;
    };
    Open();
    ChooseTable("TYPES");
    for (int I = 0; I < Form->lv->Items().Count(); ++I)
        Tick(I);
    Generate(static_cast<std::int32_t>(Records));
    EXPECT_EQ(Host.Committed(), Records);
    EXPECT_TRUE(Host.Errors().empty());
    EXPECT_NE(AtFirstCheck, 0);
    EXPECT_EQ(AtLastCheck, AtFirstCheck);
}

} // namespace
} // namespace zv
