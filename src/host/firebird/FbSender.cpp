/*
 * Hands work to one thread and collects the outcomes in order. Start puts each job into FQueue,
 * which Loop empties under FMutex, and into FOutstanding, which Loop never touches and so needs no
 * lock. Wait takes the oldest outstanding job and sleeps on FDone until Loop has marked it done.
 */
#include "FbSender.h"

#include <utility>

namespace zv {

TFbSender::~TFbSender() {
    if (!FThread.joinable()) return;
    while (!FOutstanding.empty()) {
        try {
            Wait();
        } catch (...) {
            // The host that drops its sender has given up on the work's outcome.
        }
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
    auto job = std::make_shared<TJob>();
    job->Work = std::move(work);
    FOutstanding.push_back(job);
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FQueue.push_back(std::move(job));
    }
    FWake.notify_one();
}

bool TFbSender::Wait() {
    if (FOutstanding.empty()) return true;
    const std::shared_ptr<TJob> job = std::move(FOutstanding.front());
    FOutstanding.pop_front();
    {
        std::unique_lock<std::mutex> lock(FMutex);
        FDone.wait(lock, [&job] { return job->Done; });
        // With A, B and C started and A raising, Wait rethrows for A and returns false for B and
        // C; only C's Wait lowers the flag, when no queued job is left that should be skipped.
        if (FOutstanding.empty()) FFailed = false;
    }
    if (job->Error) std::rethrow_exception(job->Error);
    return job->Ran;
}

void TFbSender::Loop() {
    for (;;) {
        std::shared_ptr<TJob> job;
        bool skip = false;
        {
            std::unique_lock<std::mutex> lock(FMutex);
            FWake.wait(lock, [this] { return !FQueue.empty() || FStop; });
            // A stop takes effect only once the queue is empty.
            if (FQueue.empty()) return;
            job = std::move(FQueue.front());
            FQueue.pop_front();
            skip = FFailed;
        }
        std::exception_ptr error;
        if (!skip) {
            try {
                job->Work();
            } catch (...) {
                error = std::current_exception();
            }
        }
        // Destroys what the work captured before the waiter learns that it is done.
        job->Work = nullptr;
        {
            std::lock_guard<std::mutex> lock(FMutex);
            job->Error = error;
            job->Ran = !skip;
            job->Done = true;
            if (error) FFailed = true;
        }
        FDone.notify_one();
    }
}

} // namespace zv
