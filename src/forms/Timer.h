// The repeating timer.
#pragma once

#include "forms/Component.h"

namespace zv {

// Runs OnTimer every Interval milliseconds while Enabled, Interval is above 0
// and OnTimer is assigned. Ticks are delivered only while messages are
// processed (TApplication::ProcessMessages or a modal loop), through
// TUserInput::TimerTick; a tick whose handler fails shows an error box and
// the timer keeps running.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* Owner);

    bool Enabled() const noexcept { return FEnabled; }
    void SetEnabled(bool Value);
    // Milliseconds; 1000 at start. A change restarts a running timer.
    unsigned Interval() const noexcept { return FInterval; }
    void SetInterval(unsigned Value);
    // Assign through SetOnTimer so the backend learns whether to run.
    const TNotifyEvent& OnTimer() const noexcept { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Handler);

    // Enabled, Interval above 0 and OnTimer assigned.
    bool Running() const noexcept { return FEnabled && FInterval > 0 && FOnTimer; }
    // Runs OnTimer once (a tick).
    void Timer();

protected:
    ~TTimer() override;

private:
    TNotifyEvent FOnTimer;
    unsigned FInterval = 1000;
    bool FEnabled = true;
};

} // namespace zv
