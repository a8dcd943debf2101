/*
 * Registers a backend that shows no windows and answers from queues and records kept in one
 * process-wide TState. A modal loop calls Idle when it has nothing queued. Idle then moves one
 * scripted step into the application's message queue or, with no step left, tries to close the
 * form. Message boxes, error boxes and file dialogs return at once and leave a record for the
 * scripted user to read. Timers are only listed here, since nothing in this backend makes them
 * tick by itself.
 */
#include "forms/headless/HeadlessBackend.h"

#include <algorithm>

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/UserInput.h"

namespace zv {

namespace {

// Sets no condition and never returns null, unlike the Qt factory, so it can serve as the
// fallback.
std::unique_ptr<TBackend> MakeHeadless() {
    return std::make_unique<THeadlessBackend>();
}

// The fallback for every process: registered with the lowest priority.
const bool Registered = (RegisterBackend(0, &MakeHeadless), true);

} // namespace

THeadlessBackend::TState& THeadlessBackend::State() {
    // Never freed: timers tell the backend of their end during static
    // destruction at exit.
    static TState* const S = new TState;
    return *S;
}

std::unique_ptr<TPeer> THeadlessBackend::CreatePeer(TControl&) {
    return nullptr;
}

void THeadlessBackend::Idle(TForm& Form) {
    TState& S = State();
    if (!S.IdleSteps.empty()) {
        // The step leaves the deque before its actions are queued, so each step is delivered once.
        std::vector<TUserAction> Step = std::move(S.IdleSteps.front());
        S.IdleSteps.pop_front();
        // New input may change what the form does, so an earlier close attempt no longer counts
        // and a later one starts afresh.
        S.CloseTried = nullptr;
        for (TUserAction& A : Step)
            Application->QueueMessage([Action = std::move(A)] { Action.Perform(); });
        return;
    }
    // Being idle again for the same form in the same showing means the close tried last time did
    // not end the loop. A form shown again has another stamp and gets a try of its own.
    if (S.CloseTried.Get() == &Form && S.CloseTriedStamp == Form.ShowStamp()) {
        S.Ignored.push_back("Close " + Form.Name().ToStdString() +
                            " was refused; its modal loop ended");
        S.CloseTried = nullptr;
        Form.EndModal(mrCancel);
        return;
    }
    // Noted before the close, so that the next idle call finds the attempt whatever the close
    // returns.
    S.CloseTried = &Form;
    S.CloseTriedStamp = Form.ShowStamp();
    if (!TUserInput::CloseForm(Form)) S.Ignored.push_back("CloseForm " + Form.Name().ToStdString());
}

// Adds a timer at its first report only. Later changes keep its place, and a stopped timer stays
// listed until it is destroyed.
void THeadlessBackend::TimerChanged(TTimer& Timer) {
    auto& T = State().Timers;
    if (std::find(T.begin(), T.end(), &Timer) == T.end()) T.push_back(&Timer);
}

// The list holds plain pointers, so a timer must be taken out before its memory goes; FireTimers
// reads every entry.
void THeadlessBackend::TimerDestroyed(TTimer& Timer) {
    auto& T = State().Timers;
    T.erase(std::remove(T.begin(), T.end(), &Timer), T.end());
}

void THeadlessBackend::Record(TShownMessage Message) {
    TState& S = State();
    S.Messages.push_back(std::move(Message));
    // Message has been moved from by now, so the echo gets the stored element.
    if (S.Echo) S.Echo(S.Messages.back());
}

int THeadlessBackend::ShowMessageBox(const TMessageBoxInfo& Info) {
    TShownMessage M;
    M.Kind = TShownMessage::MessageDialog;
    M.Title = Info.Title;
    M.Text = Info.Text;
    M.Type = static_cast<TMsgDlgType>(Info.Type);
    TModalResult Answer = mrNone;
    for (int B = mbYes; B <= mbIgnore; ++B) {
        if (!((Info.Buttons >> B) & 1u)) continue;
        // Only the first set bit decides: with bits 2 and 3 set, 2 gives the answer and 3 leaves
        // it alone. With no bit set the answer stays mrNone.
        if (Answer == mrNone) Answer = ModalResultOf(static_cast<TMsgDlgBtn>(B));
    }
    M.Buttons = TMsgDlgButtons::FromBits(Info.Buttons);
    Record(std::move(M));
    return Answer;
}

void THeadlessBackend::ShowErrorBox(const AnsiString& Title, const AnsiString& Message) {
    TShownMessage M;
    M.Kind = TShownMessage::ErrorBox;
    M.Title = Title;
    M.Text = Message;
    M.Type = mtError;
    M.Buttons = {mbOK};
    Record(std::move(M));
}

// The scripted user's next answer; none cancels, as a user's Escape would,
// and is recorded as ignored input so that a test sees the missing answer.
bool THeadlessBackend::ExecuteFileDialog(TFileDialogInfo& Info) {
    TState& S = State();
    // Recorded before an answer is looked for, so cancelled dialogs are listed too.
    S.FileDialogs.push_back(Info.Title.c_str());
    if (S.FileAnswers.empty()) {
        S.Ignored.push_back(std::string("File dialog \"") + Info.Title.c_str() +
                            "\" cancelled: no answer given");
        return false;
    }
    std::string Answer = std::move(S.FileAnswers.front());
    S.FileAnswers.pop_front();
    // An empty answer is used up like the others but is a deliberate cancel, so nothing goes to
    // Ignored and Info.FileName keeps its value.
    if (Answer.empty()) return false;
    // The answer is taken as given; DefaultExt is not appended here, as the Qt backend does when
    // saving.
    Info.FileName = std::move(Answer);
    return true;
}

} // namespace zv
