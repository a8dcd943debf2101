// The thread that executes a full block of records on the engine while the
// host gathers the next one: a server executes one block as the plug-in
// draws the next. It runs one piece of work at a time, and the host waits
// for it (Wait) before anything else calls the attachment, so the
// attachment serves one call at a time.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace zv {

class TFbSender {
public:
    TFbSender() = default;
    // Waits for the work under way, then ends the thread.
    ~TFbSender();
    TFbSender(const TFbSender&) = delete;
    TFbSender& operator=(const TFbSender&) = delete;

    // Runs work on the sender's thread (started at the first call). Work
    // started before must have been waited for.
    void Start(std::function<void()> work);
    // Started and not waited for yet.
    bool Busy() const { return FBusy; }
    // Waits for the work started last and rethrows what it raised; returns
    // at once when none is under way.
    void Wait();

private:
    void Loop();

    std::mutex FMutex;
    std::condition_variable FWake; // work for the thread, or its end
    std::condition_variable FDone; // the work is done
    std::function<void()> FWork;
    std::exception_ptr FError;
    bool FHasWork = false;
    bool FFinished = false;
    bool FStop = false;
    bool FBusy = false; // touched by the host's thread only
    std::thread FThread;
};

} // namespace zv
