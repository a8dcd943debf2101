// Who follows a generation run: the progress dialog in the generator dialog
// (TProgressObserver), a plain observer for runs without one.
#pragma once

#include <cstdint>

#include "RunReport.h"

namespace zv {

// The run calls these in this order: RunStarted once its statement is
// prepared; before each record Continue, and Progress once the record is
// in; RunEnded when it committed, rolled back or failed. A run that fails
// before RunStarted calls nothing. None of them may call the host.
class TRunObserver {
public:
    virtual ~TRunObserver() = default;
    // Report holds the settings, the seed and the notes.
    virtual void RunStarted(const TRunReport& report) = 0;
    // The only point at which a run can be stopped: false ends it there, and
    // the records so far are committed (a test run: rolled back) as those of
    // a run that made them all.
    virtual bool Continue() = 0;
    // Records 1 .. Done are in.
    virtual void Progress(std::int64_t done) = 0;
    // Report.Outcome says how the run ended. On failure the run's error goes
    // on after this call, and an error of the call itself is dropped.
    virtual void RunEnded(const TRunReport& report) = 0;
};

// An observer that shows nothing: it keeps what it was told and stops the
// run at the next record once Stop was called (batch mode, tests).
class TPlainRunObserver final : public TRunObserver {
public:
    void Stop() noexcept { FStop = true; }
    bool Started() const noexcept { return FStarted; }
    bool Ended() const noexcept { return FEnded; }
    std::int64_t Done() const noexcept { return FDone; }

    void RunStarted(const TRunReport&) override { FStarted = true; }
    bool Continue() override { return !FStop; }
    void Progress(std::int64_t done) override { FDone = done; }
    void RunEnded(const TRunReport&) override { FEnded = true; }

private:
    bool FStop = false;
    bool FStarted = false;
    bool FEnded = false;
    std::int64_t FDone = 0;
};

} // namespace zv
