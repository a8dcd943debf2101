// The backend with no windows: no peers, no native events; the scripted
// user (THeadlessUser) supplies the input and reads the message boxes.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "forms/Backend.h"
#include "forms/Component.h"
#include "forms/Form.h"
#include "forms/headless/HeadlessUser.h"

namespace zv {

class THeadlessBackend : public TBackend {
public:
    // The state the scripted user and the backend share. It lives for the
    // whole process, whichever backend is in use.
    struct TState {
        std::deque<std::vector<TUserAction>> IdleSteps;
        std::vector<TShownMessage> Messages;
        std::vector<std::string> Ignored;
        std::function<void(const TShownMessage&)> Echo;
        // Answers to the next file dialogs; an empty one cancels.
        std::deque<std::string> FileAnswers;
        std::vector<std::string> FileDialogs; // titles of the file dialogs shown
        std::vector<TTimer*> Timers;          // live timers, in creation order
        // The modal form whose user's close was tried when the input ran out,
        // and the showing it was tried in.
        TWeakRef<TForm> CloseTried;
        std::uint64_t CloseTriedStamp = 0;
    };
    static TState& State();

    const char* Name() const noexcept override { return "headless"; }
    std::unique_ptr<TPeer> CreatePeer(TControl& Control) override;
    void ProcessEvents() override {}
    void Idle(TForm& Form) override;
    void TimerChanged(TTimer& Timer) override;
    void TimerDestroyed(TTimer& Timer) override;
    void CursorChanged(TCursor) override {}
    void ApplicationHandleChanged(std::uint32_t) override {}
    void BringToFront(TForm&) override {}
    int ShowMessageBox(const TMessageBoxInfo& Info) override;
    void ShowErrorBox(const AnsiString& Title, const AnsiString& Message) override;
    bool ExecuteFileDialog(TFileDialogInfo& Info) override;

private:
    static void Record(TShownMessage Message);
};

} // namespace zv
