// The Qt 6 Widgets backend: real windows for the toolkit's forms.
//
// Each control gets one peer (TQtPeer and its kinds) that owns one QWidget
// named after the control. Peers mirror the toolkit's state into their
// widgets and turn native input into TUserInput calls; every rule of
// behaviour stays in the toolkit.
//
// Repainting is decoupled from property changes: a change marks the peer
// dirty, and dirty peers are pushed to Qt when the user's input that caused
// them has been handled, when the event loop is about to wait, and otherwise
// at most every FlushInterval (so a run that updates the progress dialog once
// per record repaints about 60 times a second, not once per record).
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "forms/Backend.h"
#include "forms/Component.h"

class QEventLoop;
class QWidget;

namespace zv {

class TQtInputFilter;
class TQtPeer;

class TQtBackend : public TBackend {
public:
    // Needs a QApplication.
    TQtBackend();
    ~TQtBackend() override;

    // The backend in use when it is this one, else null.
    static TQtBackend* Instance() noexcept { return FInstance; }

    const char* Name() const noexcept override { return "qt"; }
    std::unique_ptr<TPeer> CreatePeer(TControl& Control) override;
    void ProcessEvents() override;
    void Idle(TForm& Form) override;
    void TimerChanged(TTimer& Timer) override;
    void TimerDestroyed(TTimer& Timer) override;
    void CursorChanged(TCursor Cursor) override;
    void ApplicationHandleChanged(std::uint32_t Handle) override;
    void BringToFront(TForm& Form) override;
    int ShowMessageBox(const TMessageBoxInfo& Info) override;
    void ShowErrorBox(const AnsiString& Title, const AnsiString& Message) override;
    bool ExecuteFileDialog(TFileDialogInfo& Info) override;

    // Runs a user's input (a TUserInput call) that a native event brought.
    // When it is done, dirty peers are pushed, so what the user sees after an
    // action is exact, also in a modal form whose loop runs inside the click
    // that opened it; a modal loop waiting in Idle gets control back to look
    // at its form.
    template <class F> void Dispatch(F&& Input) {
        BeginDispatch();
        struct TEnd {
            TQtBackend* B;
            ~TEnd() { B->EndDispatch(); }
        } End{this};
        Input();
    }

    // True while peers write into their widgets: the signals Qt emits then are
    // not a user's input.
    bool Pushing() const noexcept { return FPushing > 0; }
    class TPushScope {
    public:
        explicit TPushScope(TQtBackend& B) : FB(B) { ++FB.FPushing; }
        ~TPushScope() { --FB.FPushing; }
        TPushScope(const TPushScope&) = delete;
        TPushScope& operator=(const TPushScope&) = delete;

    private:
        TQtBackend& FB;
    };

    // Peers: queue a peer whose control changed; push every queued peer now.
    void MarkDirty(TQtPeer& Peer);
    void FlushAll();
    // Peers: a peer's widget and its lifetime.
    void AddWidget(QWidget* Widget, TQtPeer& Peer);
    void RemovePeer(TQtPeer& Peer) noexcept;
    // The peer whose widget is Widget or holds it (within one window, or a
    // pop-up of the window), or null.
    TQtPeer* PeerOf(const QWidget* Widget) const noexcept;

    // The host's main window named by the application's handle, or null.
    // The handle is the low 32 bits of the window's QWidget::winId(), which
    // on X11 is the whole window id.
    QWidget* OwnerWindow() const;
    // The 32-bit handle of Window for the application object of a host.
    static std::uint32_t WindowHandle(QWidget* Window);
    // The window of the form the user works in, which a dialog or a message
    // box it opens is transient for: the innermost modal form's (also while
    // it is disabled for a run), else the active window when it is a form's;
    // never Except. Null when no form's window is there.
    QWidget* ActiveFormWindow(const QWidget* Except = nullptr) const;
    // Gives the focus back to Window (a form's or the host's window) when it
    // is still shown.
    static void ReturnFocus(QWidget* Window);

    // The input filter tells the backend of modal loops of toolkit forms.
    TQtInputFilter& InputFilter() noexcept { return *FFilter; }

    // The pause between two pushes of dirty peers during a run, the shortest
    // pause between two polls of the window system by ProcessEvents, and how
    // often ProcessEvents reads the clock.
    static constexpr int FlushInterval = 16;        // ms
    static constexpr qint64 PollInterval = 5000000; // ns
    static constexpr qint64 ClockInterval = 100000; // ns
    static constexpr int MaxStride = 1024;          // calls

private:
    void BeginDispatch() noexcept { ++FDepth; }
    void EndDispatch();
    void AboutToBlock();
    void ScheduleDrain();
    QWidget* DialogParent() const;

    struct TIdleLoop {
        QEventLoop* Loop;
        TWeakRef<TForm> Form;
        int Depth;
    };

    static TQtBackend* FInstance;
    std::unique_ptr<TQtInputFilter> FFilter;
    std::vector<TQtPeer*> FDirty;
    std::unordered_map<const QWidget*, TQtPeer*> FWidgets;
    std::unordered_map<TTimer*, QPointer<QTimer>> FTimers;
    std::vector<TIdleLoop> FIdleLoops;
    QTimer FFlushTimer;
    QElapsedTimer FClock;
    qint64 FLastFlush = 0;
    qint64 FLastPoll = -PollInterval;
    qint64 FLastClock = 0;
    int FCallsToClock = 1;
    int FStride = 1;
    std::uint32_t FHandle = 0;
    int FDepth = 0;
    int FPushing = 0;
    bool FOverrideCursor = false;
    bool FDrainScheduled = false;
};

} // namespace zv
