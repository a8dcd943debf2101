// The scripted user of the headless backend.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/Dialogs.h"
#include "forms/headless/UserAction.h"

namespace zv {

// A message box or error box shown while no display exists.
struct TShownMessage {
    enum TKind { MessageDialog, ErrorBox };
    TKind Kind = MessageDialog;
    AnsiString Title;
    AnsiString Text;
    TMsgDlgType Type = mtError; // ErrorBox: mtError
    TMsgDlgButtons Buttons;     // ErrorBox: {mbOK}
};

// Plays the user when the headless backend is in use (the backend is chosen
// at run time: headless whenever the process has no QApplication).
//
// Two ways to feed input, both delivered through the message processing:
//   Queue(A)  - typed ahead: A is delivered by the next message processing
//               (TApplication::ProcessMessages or a modal loop), in order with
//               everything queued; a run that processes messages once per
//               record receives it at its next record.
//   AtIdle(A) - a later step: when a modal loop finds nothing queued, it
//               queues the next idle step (one action or a group) and goes
//               on. When no idle step is left either, the modal form is closed
//               as a user's close would (TUserInput::CloseForm); if that is
//               refused or ignored, its loop is ended with mrCancel.
// A message box is answered at once with its first button's result and
// recorded, as is every error box; nothing waits for input.
class THeadlessUser {
public:
    static void Queue(TUserAction Action);
    static void AtIdle(TUserAction Action);
    static void AtIdle(std::vector<TUserAction> Actions);
    // Carries an action out now (TUserAction::Perform).
    static void Perform(const TUserAction& Action) { Action.Perform(); }

    // Ticks every running timer Count times, now.
    static void FireTimers(int Count = 1);

    // Every message box and error box shown so far, oldest first.
    static const std::vector<TShownMessage>& ShownMessages();
    static void ClearShownMessages();
    // Called with each message as it is shown (batch mode prints them).
    static void SetMessageEcho(std::function<void(const TShownMessage&)> Echo);

    // The name the user gives the next file dialog (TOpenDialog,
    // TSaveDialog); an empty name cancels it. A file dialog without an
    // answer is cancelled. FileDialogs lists the titles of those shown.
    static void AnswerFileDialog(std::string FileName);
    static const std::vector<std::string>& FileDialogs();

    // Descriptions of inputs the toolkit ignored and of modal loops ended
    // because their form refused the user's close.
    static const std::vector<std::string>& IgnoredInput();

    // Forgets idle steps, shown messages, ignored input and the echo, and
    // drops queued messages (between tests).
    static void Reset();
};

} // namespace zv
