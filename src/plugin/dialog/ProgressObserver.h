// The progress dialog as the observer of a generation run: it counts the
// records, lets the user interrupt (the run's only stopping point is the
// message processing before each record) and says how the run ended.
#pragma once

#include <cstdint>

#include "RunObserver.h"

namespace zv {

class TProgressObserver final : public TRunObserver {
public:
    // RunInfo: show the seed row and the notes of a test run or a script
    // (a host with extensions); without it the dialog keeps its defined form.
    explicit TProgressObserver(bool RunInfo) noexcept : FRunInfo(RunInfo) {}

    // Starts the dialog (ShowProgress) for the run's records.
    void RunStarted(const TRunReport& Report) override;
    // Processes pending messages once; the run goes on while the dialog is
    // there, not complete and not interrupted.
    bool Continue() override;
    void Progress(std::int64_t Done) override;
    // What a test run kept, how many records a script holds, or that the run
    // failed and committed nothing.
    void RunEnded(const TRunReport& Report) override;

private:
    bool FRunInfo;
};

} // namespace zv
