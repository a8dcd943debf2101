/*
 * Gives a test its handle on the headless backend. It keeps no state of its own: Queue posts to
 * the application's message queue, while idle steps and file answers go into
 * THeadlessBackend::State(), where the backend takes them from the front. FireTimers passes by
 * both queues and ticks at once.
 */
#include "forms/headless/HeadlessUser.h"

#include "forms/Application.h"
#include "forms/Timer.h"
#include "forms/UserInput.h"
#include "forms/headless/HeadlessBackend.h"

namespace zv {

void THeadlessUser::Queue(TUserAction Action) {
    Application->QueueMessage([A = std::move(Action)] { A.Perform(); });
}

// Wraps the action as a group of one, so that Idle has a single form of step to handle.
void THeadlessUser::AtIdle(TUserAction Action) {
    std::vector<TUserAction> Step;
    Step.push_back(std::move(Action));
    THeadlessBackend::State().IdleSteps.push_back(std::move(Step));
}

// An empty group still uses up one idle call, which then queues nothing.
void THeadlessUser::AtIdle(std::vector<TUserAction> Actions) {
    THeadlessBackend::State().IdleSteps.push_back(std::move(Actions));
}

void THeadlessUser::FireTimers(int Count) {
    // The snapshot is taken anew each round, so a timer first listed during round 1 is ticked from
    // round 2 on.
    for (int I = 0; I < Count; ++I) {
        // A handler may free timers: tick a snapshot, skipping the freed.
        std::vector<TWeakRef<TTimer>> Timers;
        for (TTimer* T : THeadlessBackend::State().Timers)
            Timers.emplace_back(T);
        for (auto& T : Timers)
            if (TTimer* Live = T.Get()) TUserInput::TimerTick(*Live);
    }
}

// Refers to the live list: later messages appear in it, and Reset empties it.
const std::vector<TShownMessage>& THeadlessUser::ShownMessages() {
    return THeadlessBackend::State().Messages;
}

void THeadlessUser::ClearShownMessages() {
    THeadlessBackend::State().Messages.clear();
}

void THeadlessUser::SetMessageEcho(std::function<void(const TShownMessage&)> Echo) {
    THeadlessBackend::State().Echo = std::move(Echo);
}

void THeadlessUser::AnswerFileDialog(std::string FileName) {
    THeadlessBackend::State().FileAnswers.push_back(std::move(FileName));
}

const std::vector<std::string>& THeadlessUser::FileDialogs() {
    return THeadlessBackend::State().FileDialogs;
}

const std::vector<std::string>& THeadlessUser::IgnoredInput() {
    return THeadlessBackend::State().Ignored;
}

// Timers stays as it is, because it lists timers that still exist. The close stamp may stay too,
// as it counts only together with CloseTried.
void THeadlessUser::Reset() {
    auto& S = THeadlessBackend::State();
    S.IdleSteps.clear();
    S.Messages.clear();
    S.Ignored.clear();
    S.FileAnswers.clear();
    S.FileDialogs.clear();
    S.Echo = nullptr;
    S.CloseTried = nullptr;
    Application->ClearQueuedMessages();
}

} // namespace zv
