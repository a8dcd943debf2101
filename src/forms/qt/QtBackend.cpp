#include "QtBackend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "QtColors.h"
#include "QtFonts.h"
#include "QtInputFilter.h"
#include "QtPeer.h"
#include "QtPeers.h"
#include "QtText.h"
#include "forms/Application.h"
#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "forms/UserInput.h"

namespace zv {

TQtBackend* TQtBackend::FInstance = nullptr;

namespace {

// The Qt backend applies when the process has a QApplication (widgets need
// one); otherwise the headless backend is chosen.
std::unique_ptr<TBackend> CreateQtBackend() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    return std::make_unique<TQtBackend>();
}

const bool Registered = (RegisterBackend(10, &CreateQtBackend), true);

} // namespace

TQtBackend::TQtBackend() : FFilter(std::make_unique<TQtInputFilter>(*this)) {
    (void)Registered;
    FInstance = this;
    RegisterFormFonts();
    FClock.start();
    FFlushTimer.setSingleShot(true);
    QObject::connect(&FFlushTimer, &QTimer::timeout, [this] { FlushAll(); });
    qApp->installEventFilter(FFilter.get());
    if (QAbstractEventDispatcher* D = QAbstractEventDispatcher::instance(qApp->thread()))
        QObject::connect(D, &QAbstractEventDispatcher::aboutToBlock, FFilter.get(),
                         [this] { AboutToBlock(); });
}

TQtBackend::~TQtBackend() {
    if (FInstance == this) FInstance = nullptr;
    if (QCoreApplication::instance()) qApp->removeEventFilter(FFilter.get());
}

std::unique_ptr<TPeer> TQtBackend::CreatePeer(TControl& Control) {
    return CreateQtPeer(*this, Control);
}

void TQtBackend::ProcessEvents() {
    // Qt's pending events (window system input, timers, posted events) are
    // processed at most once per PollInterval: a call costs from microseconds
    // to tens of them, more than a whole record of a fast run, while a few
    // milliseconds are far below what a user can notice. A run that
    // processes messages once per record thus still takes every click, close
    // request and timer tick within a few milliseconds. Even the clock costs
    // a tenth of a record on a virtual machine, so it is read only every
    // FStride calls, the stride adapting to the rate of the calls (about
    // every ClockInterval).
    if (--FCallsToClock > 0) return;
    const qint64 Now = FClock.nsecsElapsed();
    const qint64 Span = Now - FLastClock;
    FLastClock = Now;
    FStride = int(
        std::clamp<qint64>(Span > 0 ? FStride * ClockInterval / Span : FStride * 2, 1, MaxStride));
    FCallsToClock = FStride;
    if (Now - FLastPoll >= PollInterval) {
        FLastPoll = Now;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (!FDirty.empty() && Now - FLastFlush >= qint64(FlushInterval) * 1000000) {
        FlushAll();
        // The frame is painted now, in one pass, not at the next poll.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

void TQtBackend::Idle(TForm& Form) {
    if (Form.ModalResult() != mrNone) return;
    FlushAll();
    QEventLoop Loop;
    FIdleLoops.push_back({&Loop, TWeakRef<TForm>(&Form), FDepth});
    Loop.exec(QEventLoop::AllEvents);
    FIdleLoops.pop_back();
}

void TQtBackend::EndDispatch() {
    --FDepth;
    // Also an input inside another one's handler: one that a modal form
    // opened by a click took, or a run's progress dialog. Its loop may hand
    // the next input (already queued) to the widgets before it waits again.
    FlushAll();
    if (!FIdleLoops.empty() && FIdleLoops.back().Depth == FDepth) {
        FIdleLoops.back().Loop->quit();
    } else if (FDepth == 0 && Application->HasQueuedMessages()) {
        ScheduleDrain();
    }
}

void TQtBackend::AboutToBlock() {
    // Control is back in an event loop: the next ProcessEvents, whenever it
    // comes, looks at the clock.
    FCallsToClock = 1;
    FlushAll();
    if (!FIdleLoops.empty()) {
        const TIdleLoop& Idle = FIdleLoops.back();
        TForm* F = Idle.Form.Get();
        if (Idle.Depth == FDepth &&
            (!F || F->ModalResult() != mrNone || Application->HasQueuedMessages()))
            Idle.Loop->quit();
    } else if (FDepth == 0 && Application->HasQueuedMessages()) {
        ScheduleDrain();
    }
}

// Messages the toolkit queued (releases of forms) while no toolkit loop runs
// are delivered from Qt's own loop, as soon as it is idle.
void TQtBackend::ScheduleDrain() {
    if (FDrainScheduled) return;
    FDrainScheduled = true;
    QTimer::singleShot(0, FFilter.get(), [this] {
        FDrainScheduled = false;
        if (FDepth == 0 && FIdleLoops.empty() && Application->HasQueuedMessages())
            Dispatch([] { Application->ProcessMessages(); });
    });
}

void TQtBackend::MarkDirty(TQtPeer& Peer) {
    FDirty.push_back(&Peer);
    if (!FFlushTimer.isActive()) {
        const qint64 Since = (FClock.nsecsElapsed() - FLastFlush) / 1000000;
        FFlushTimer.start(int(std::max<qint64>(0, FlushInterval - Since)));
    }
}

void TQtBackend::FlushAll() {
    if (FDirty.empty()) return;
    FLastFlush = FClock.nsecsElapsed();
    FFlushTimer.stop();
    TPushScope Scope(*this);
    // Pushing writes only into widgets; no toolkit code runs, so no peer is
    // created or destroyed meanwhile. Peers marked again while pushing (none
    // are expected) wait for the next flush.
    std::vector<TQtPeer*> Peers;
    Peers.swap(FDirty);
    for (TQtPeer* P : Peers)
        P->Flush();
}

void TQtBackend::AddWidget(QWidget* Widget, TQtPeer& Peer) {
    FWidgets[Widget] = &Peer;
}

void TQtBackend::RemovePeer(TQtPeer& Peer) noexcept {
    FDirty.erase(std::remove(FDirty.begin(), FDirty.end(), &Peer), FDirty.end());
    for (auto It = FWidgets.begin(); It != FWidgets.end();) {
        if (It->second == &Peer)
            It = FWidgets.erase(It);
        else
            ++It;
    }
}

TQtPeer* TQtBackend::PeerOf(const QWidget* Widget) const noexcept {
    for (const QWidget* W = Widget; W; W = W->parentWidget()) {
        auto It = FWidgets.find(W);
        if (It != FWidgets.end()) return It->second;
        // A window of its own under a form (a message box) is not the form's;
        // a control's pop-up list is the control's.
        if (W->isWindow() && W->windowType() != Qt::Popup) return nullptr;
    }
    return nullptr;
}

void TQtBackend::TimerChanged(TTimer& Timer) {
    QPointer<QTimer>& Native = FTimers[&Timer];
    if (!Native) {
        Native = new QTimer(FFilter.get());
        QObject::connect(Native, &QTimer::timeout, FFilter.get(), [this, T = &Timer] {
            if (FTimers.count(T)) Dispatch([T] { TUserInput::TimerTick(*T); });
        });
    }
    if (Timer.Running())
        Native->start(int(std::min<unsigned>(Timer.Interval(), 0x7FFFFFFF)));
    else
        Native->stop();
}

void TQtBackend::TimerDestroyed(TTimer& Timer) {
    auto It = FTimers.find(&Timer);
    if (It == FTimers.end()) return;
    if (It->second && QCoreApplication::instance()) {
        It->second->stop();
        It->second->deleteLater(); // it may be the timer whose tick is running now
    }
    FTimers.erase(It);
}

void TQtBackend::CursorChanged(TCursor Cursor) {
    if (Cursor == crDefault) {
        if (FOverrideCursor) QGuiApplication::restoreOverrideCursor();
        FOverrideCursor = false;
        return;
    }
    const QCursor Shape(ToCursorShape(Cursor));
    if (FOverrideCursor)
        QGuiApplication::changeOverrideCursor(Shape);
    else
        QGuiApplication::setOverrideCursor(Shape);
    FOverrideCursor = true;
}

void TQtBackend::ApplicationHandleChanged(std::uint32_t Handle) {
    FHandle = Handle;
}

std::uint32_t TQtBackend::WindowHandle(QWidget* Window) {
    return Window ? static_cast<std::uint32_t>(Window->window()->winId()) : 0;
}

QWidget* TQtBackend::OwnerWindow() const {
    if (FHandle == 0) return nullptr;
    for (QWidget* W : QApplication::topLevelWidgets()) {
        if (W->internalWinId() && static_cast<std::uint32_t>(W->internalWinId()) == FHandle &&
            !PeerOf(W))
            return W;
    }
    return nullptr;
}

void TQtBackend::BringToFront(TForm& Form) {
    FlushAll();
    if (TQtPeer* P = static_cast<TQtPeer*>(Form.Peer()); P && P->Widget()) {
        P->Widget()->raise();
        P->Widget()->activateWindow();
    }
}

QWidget* TQtBackend::ActiveFormWindow(const QWidget* Except) const {
    auto Shown = [Except](QWidget* W) { return W && W != Except && W->isVisible(); };
    if (TForm* Modal = Application->ModalForm())
        if (auto* P = static_cast<TQtPeer*>(Modal->Peer()); P && Shown(P->Widget()))
            return P->Widget();
    QWidget* Active = QApplication::activeWindow();
    if (Shown(Active) && PeerOf(Active)) return Active;
    return nullptr;
}

void TQtBackend::ReturnFocus(QWidget* Window) {
    if (!Window || !Window->isVisible()) return;
    Window->raise();
    Window->activateWindow();
}

// A message box is transient for the form the user works in, so the window
// manager keeps it in front of that form and gives the focus back to it;
// without a form, for the host's main window, else for the active window.
QWidget* TQtBackend::DialogParent() const {
    if (QWidget* Form = ActiveFormWindow()) return Form;
    if (QWidget* Owner = OwnerWindow()) return Owner;
    return QApplication::activeWindow();
}

int TQtBackend::ShowMessageBox(const TMessageBoxInfo& Info) {
    FlushAll();
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    switch (Info.Type) {
    case mtWarning:
        Icon = QMessageBox::Warning;
        break;
    case mtError:
        Icon = QMessageBox::Critical;
        break;
    case mtInformation:
        Icon = QMessageBox::Information;
        break;
    case mtConfirmation:
        Icon = QMessageBox::Question;
        break;
    default:
        break;
    }
    const QPointer<QWidget> Parent = DialogParent();
    QMessageBox Box(Icon, FromAnsi(Info.Title.View()), FromAnsi(Info.Text.View()),
                    QMessageBox::NoButton, Parent);
    Box.setTextFormat(Qt::PlainText);
    static const char* const Captions[] = {"&Yes",   "&No",    "OK",     "Cancel",
                                           "&Abort", "&Retry", "&Ignore"};
    static const QMessageBox::ButtonRole Roles[] = {
        QMessageBox::YesRole,    QMessageBox::NoRole,     QMessageBox::AcceptRole,
        QMessageBox::RejectRole, QMessageBox::RejectRole, QMessageBox::AcceptRole,
        QMessageBox::AcceptRole};
    std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> Buttons;
    for (int B = mbYes; B <= mbIgnore; ++B) {
        if (!(Info.Buttons & (1u << B))) continue;
        Buttons.emplace_back(Box.addButton(QLatin1String(Captions[B]), Roles[B]), TMsgDlgBtn(B));
    }
    if (Buttons.empty()) Buttons.emplace_back(Box.addButton(QMessageBox::Ok), mbOK);
    // Escape answers as the dialog's cancelling button: Cancel, else No, else
    // the only button.
    for (TMsgDlgBtn Escape : {mbCancel, mbNo, mbOK})
        for (auto& [Button, Kind] : Buttons)
            if (Kind == Escape && !Box.escapeButton()) Box.setEscapeButton(Button);
    if (!Box.escapeButton() && Buttons.size() == 1) Box.setEscapeButton(Buttons.front().first);
    Box.exec();
    ReturnFocus(Parent);
    for (auto& [Button, Kind] : Buttons)
        if (Box.clickedButton() == Button) return ModalResultOf(Kind);
    return mrCancel;
}

void TQtBackend::ShowErrorBox(const AnsiString& Title, const AnsiString& Message) {
    FlushAll();
    const QPointer<QWidget> Parent = DialogParent();
    QMessageBox Box(QMessageBox::Critical, FromAnsi(Title.View()), FromAnsi(Message.View()),
                    QMessageBox::Ok, Parent);
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
    ReturnFocus(Parent);
}

bool TQtBackend::ExecuteFileDialog(TFileDialogInfo& Info) {
    FlushAll();
    // "Text|pattern|Text|pattern" becomes Qt's "Text;;Text" (each text
    // names its patterns in parentheses).
    QStringList Filters;
    const QStringList Parts = FromAnsi(Info.Filter.View()).split(QLatin1Char('|'));
    for (qsizetype I = 0; I < Parts.size(); I += 2)
        Filters << Parts[I];
    const QPointer<QWidget> Parent = DialogParent();
    const QString Title = FromAnsi(Info.Title.View());
    const QString Proposed =
        QString::fromUtf8(Info.FileName.data(), qsizetype(Info.FileName.size()));
    const QString Chosen =
        Info.Save ? QFileDialog::getSaveFileName(Parent, Title, Proposed, Filters.join(";;"))
                  : QFileDialog::getOpenFileName(Parent, Title, Proposed, Filters.join(";;"));
    ReturnFocus(Parent);
    if (Chosen.isEmpty()) return false;
    QString Path = Chosen;
    if (Info.Save && !Info.DefaultExt.empty() && QFileInfo(Path).suffix().isEmpty())
        Path += QLatin1Char('.') + QString::fromStdString(Info.DefaultExt);
    Info.FileName = Path.toStdString();
    return true;
}

} // namespace zv
