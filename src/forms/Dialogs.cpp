/*
 * Builds the message box request from the type, text and button set, and hands it to the backend,
 * whose answer is returned unchanged. A separate function maps a button to the result it stands
 * for.
 */
#include "forms/Dialogs.h"

#include "forms/Application.h"
#include "forms/Backend.h"

namespace zv {

AnsiString MessageDlgTitle(TMsgDlgType Type) {
    switch (Type) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    case mtCustom:
        break;
    }
    // Reached for mtCustom, and for a value outside the enumeration.
    return Application->Title();
}

TModalResult ModalResultOf(TMsgDlgBtn Button) noexcept {
    switch (Button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    }
    return mrNone;
}

TModalResult MessageDlg(const AnsiString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                        int /*HelpCtx*/) {
    TMessageBoxInfo Info;
    Info.Title = MessageDlgTitle(Type);
    Info.Text = Text;
    Info.Type = Type;
    // One bit per button: {mbYes, mbCancel} gives 1 + 8 = 9.
    Info.Buttons = Buttons.Bits();
    return Backend().ShowMessageBox(Info);
}

} // namespace zv
