/*
 * Stores the settings of a timer and reports changes to the backend, from construction to
 * destruction. Each setter stores its value first, so Running already reflects it when the backend
 * is called.
 */
#include "forms/Timer.h"

#include "forms/Backend.h"

namespace zv {

TTimer::TTimer(TComponent* Owner) : TComponent(Owner) {
    Backend().TimerChanged(*this);
}

TTimer::~TTimer() {
    Backend().TimerDestroyed(*this);
}

void TTimer::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    Backend().TimerChanged(*this);
}

void TTimer::SetInterval(unsigned Value) {
    if (Value == FInterval) return;
    FInterval = Value;
    Backend().TimerChanged(*this);
}

void TTimer::SetOnTimer(TNotifyEvent Handler) {
    // Every assignment is reported, as two std::function values cannot be compared for equality.
    FOnTimer = std::move(Handler);
    Backend().TimerChanged(*this);
}

void TTimer::Timer() {
    if (FOnTimer) FOnTimer(this);
}

} // namespace zv
