// The progress bar.
#pragma once

#include <cstdint>

#include "forms/WinControl.h"

namespace zv {

// A bar with a signed 32-bit range. Position is kept within Min .. Max:
// setting it outside stores the nearest bound, and a new range brings it
// within. Min 0, Max 100, Position 0 at start. Each setter tells the peer only
// when the value changed, so a per-record update is cheap.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::ProgressBar; }

    std::int32_t Min() const noexcept { return FMin; }
    std::int32_t Max() const noexcept { return FMax; }
    std::int32_t Position() const noexcept { return FPosition; }
    void SetMin(std::int32_t Value) { SetRange(Value, FMax); }
    void SetMax(std::int32_t Value) { SetRange(FMin, Value); }
    // A Max below Min is taken as Min.
    void SetRange(std::int32_t Min, std::int32_t Max);
    void SetPosition(std::int32_t Value);

protected:
    ~TProgressBar() override = default;

private:
    std::int32_t FMin = 0;
    std::int32_t FMax = 100;
    std::int32_t FPosition = 0;
};

} // namespace zv
