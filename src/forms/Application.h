// The application object: message processing, the owner of modeless forms,
// the window handle, and the error box for failed event handlers.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <vector>

#include "forms/Component.h"

namespace zv {

class TForm;

// One per process: the global Application. Forms it owns (modeless dialogs
// that outlive their caller) are freed with it, or by DestroyComponents.
class TApplication : public TComponent {
public:
    TApplication();
    // Frees the owned forms. A host frees them earlier (DestroyComponents)
    // when its backend or a library their code lives in goes away first.
    ~TApplication() override;

    // The application's window handle, a 32-bit value that owner windows are
    // given; 0 at start.
    std::uint32_t Handle() const noexcept { return FHandle; }
    void SetHandle(std::uint32_t Value);

    // The title of error boxes; "Error" when empty.
    const AnsiString& Title() const noexcept { return FTitle; }
    void SetTitle(const AnsiString& Value) { FTitle = Value; }

    // Processes everything pending, once, and returns: the backend's native
    // events, then every queued message in order, including messages queued
    // while these run (a release requested by a handler runs in the same
    // call). Cheap when nothing is pending.
    void ProcessMessages();

    // Queues a message, delivered by the next message processing after the
    // messages queued before it. Used for releases, by backends and by the
    // headless user. A message's failure is shown in an error box.
    void QueueMessage(std::function<void()> Message);
    bool HasQueuedMessages() const noexcept { return !FQueue.empty(); }
    // Drops every queued message (tests).
    void ClearQueuedMessages() noexcept { FQueue.clear(); }

    // Shows the message of a failure in an error box (TBackend::ShowErrorBox).
    void ShowException(const std::exception& E);

    // Runs Handler; a failure it raises is shown in an error box and does not
    // propagate. Returns false when it failed. This is how every event
    // handler that a user's input runs is called.
    template <class F> bool Guard(F&& Handler) noexcept {
        try {
            Handler();
            return true;
        } catch (const std::exception& E) {
            ShowFailure(&E);
        } catch (...) {
            ShowFailure(nullptr);
        }
        return false;
    }

    // The innermost form whose modal loop runs, or null.
    TForm* ModalForm() const noexcept;
    // The showing count when the innermost modal loop began (TForm::AcceptsInput).
    std::uint64_t ModalStamp() const noexcept;
    // A new showing count (TForm).
    std::uint64_t NextShowStamp() noexcept { return ++FShowCounter; }

private:
    friend class TForm;
    void ShowFailure(const std::exception* E) noexcept;
    // Dispatches one queued message; false when the queue was empty.
    bool DispatchOne();
    void BeginModal(TForm& Form);
    void EndModal(TForm& Form) noexcept;

    struct TModalEntry {
        TForm* Form;
        std::uint64_t Stamp;
    };
    std::deque<std::function<void()>> FQueue;
    std::vector<TModalEntry> FModalStack;
    AnsiString FTitle;
    std::uint64_t FShowCounter = 0;
    std::uint32_t FHandle = 0;
};

// The application object of the process (of the toolkit library, shared by
// the host and the plug-in it loads).
extern TApplication* const Application;

} // namespace zv
