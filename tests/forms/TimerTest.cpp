// The repeating timer: ticks only while messages are processed or fired.
#include "FormsFixture.h"

namespace zv::test {
namespace {

using TimerTest = FormsFixture;

// Runs timers by hand through FireTimers, TimerTick or queued ticks, and counts the ticks in local
// variables that the handlers capture by reference. No test waits for real time, so the counts are
// exact.
TEST_F(TimerTest, RunningTimersTickAndStoppedOnesDoNot) {
    TForm* F = NewForm("fmProgressDlg");
    auto* Timer = new TTimer(F);
    Timer->SetName("Timer");
    int Ticks = 0;
    Timer->SetOnTimer([&](TObject* Sender) {
        EXPECT_EQ(Sender, Timer);
        ++Ticks;
    });
    THeadlessUser::FireTimers(3);
    EXPECT_EQ(Ticks, 3);
    Timer->SetEnabled(false);
    THeadlessUser::FireTimers();
    EXPECT_FALSE(TUserInput::TimerTick(*Timer));
    EXPECT_EQ(Ticks, 3);
    Timer->SetEnabled(true);
    THeadlessUser::Queue(TUserAction::TimerTick({"fmProgressDlg", "Timer"}, 86400));
    EXPECT_EQ(Ticks, 3); // queued ticks wait for message processing
    Application->ProcessMessages();
    // The three earlier ticks and the 86400 queued ones give 86403.
    EXPECT_EQ(Ticks, 86403);
    Timer->SetInterval(0);
    // An interval of 0 stops the timer although it is still enabled.
    EXPECT_FALSE(Timer->Running());
}

TEST_F(TimerTest, AFailingTickShowsItsMessageAndTheTimerKeepsRunning) {
    TForm* F = NewForm("fmTest");
    auto* Timer = new TTimer(F);
    int Ticks = 0;
    Timer->SetOnTimer([&](TObject*) {
        // Only the first tick throws, so a count of 2 proves that the timer went on.
        if (++Ticks == 1) throw Exception("tick failed");
    });
    THeadlessUser::FireTimers(2);
    EXPECT_EQ(Ticks, 2);
    EXPECT_EQ(ErrorBoxes(), (std::vector<std::string>{"tick failed"}));
}

TEST_F(TimerTest, ATimerFreedByATickGetsNoFurtherTicks) {
    TForm* F = NewForm("fmTest");
    auto* First = new TTimer(F);
    auto* Second = new TTimer(F);
    int SecondTicks = 0;
    // First was created first and frees Second before its turn. In the second round the pointer is
    // already null, and freeing it again does nothing.
    First->SetOnTimer([&](TObject*) { FreeAndNil(Second); });
    Second->SetOnTimer([&](TObject*) { ++SecondTicks; });
    THeadlessUser::FireTimers(2);
    EXPECT_EQ(SecondTicks, 0);
    EXPECT_EQ(Second, nullptr);
}

} // namespace
} // namespace zv::test
