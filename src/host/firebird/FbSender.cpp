#include "FbSender.h"

#include <utility>

namespace zv {

TFbSender::~TFbSender() {
    if (!FThread.joinable()) return;
    try {
        Wait();
    } catch (...) {
        // The host that drops its sender has given up on the work's outcome.
    }
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FStop = true;
    }
    FWake.notify_one();
    FThread.join();
}

void TFbSender::Start(std::function<void()> work) {
    if (!FThread.joinable()) FThread = std::thread([this] { Loop(); });
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FWork = std::move(work);
        FError = nullptr;
        FFinished = false;
        FHasWork = true;
    }
    FBusy = true;
    FWake.notify_one();
}

void TFbSender::Wait() {
    if (!FBusy) return;
    std::exception_ptr error;
    {
        std::unique_lock<std::mutex> lock(FMutex);
        FDone.wait(lock, [this] { return FFinished; });
        error = std::exchange(FError, nullptr);
    }
    FBusy = false;
    if (error) std::rethrow_exception(error);
}

void TFbSender::Loop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock<std::mutex> lock(FMutex);
            FWake.wait(lock, [this] { return FHasWork || FStop; });
            if (!FHasWork) return;
            work = std::move(FWork);
            FHasWork = false;
        }
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FError = error;
            FFinished = true;
        }
        FDone.notify_one();
    }
}

} // namespace zv
