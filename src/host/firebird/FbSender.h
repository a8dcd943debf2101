// The thread that executes full blocks of records on the engine while the
// host gathers the next ones: a server executes one block, then the one
// queued behind it at once, as the plug-in draws the next. Work runs in
// the order it was started, one piece at a time; once a piece raised, the
// work queued after it is not run. The host waits for the work (Wait)
// before anything else calls the attachment, so the attachment serves one
// call at a time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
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

    // Queues work for the sender's thread (started at the first call).
    void Start(std::function<void()> work);
    // Pieces of work started and not waited for yet.
    std::size_t Outstanding() const { return FOutstanding.size(); }
    // Waits for the oldest piece of work not waited for: rethrows what it
    // raised; false when it was not run, as work before it raised.
    bool Wait();

private:
    struct TJob {
        std::function<void()> Work;
        std::exception_ptr Error;
        bool Ran = false;
        bool Done = false;
    };
    void Loop();

    std::mutex FMutex;
    std::condition_variable FWake;            // work for the thread, or its end
    std::condition_variable FDone;            // a piece of work is done
    std::deque<std::shared_ptr<TJob>> FQueue; // for the thread, in order
    bool FFailed = false; // a piece raised: the rest is not run until all were waited for
    bool FStop = false;
    std::deque<std::shared_ptr<TJob>> FOutstanding; // the host's thread's own
    std::thread FThread;
};

} // namespace zv
