// The message dialog.
#pragma once

#include <initializer_list>

#include "forms/Types.h"
#include "rtl/AnsiString.h"

namespace zv {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };

// A set of buttons: MessageDlg(Text, mtError, {mbOK}, 0).
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> Buttons) {
        for (TMsgDlgBtn B : Buttons)
            FBits |= 1u << B;
    }
    static constexpr TMsgDlgButtons FromBits(unsigned Bits) {
        TMsgDlgButtons B;
        B.FBits = Bits;
        return B;
    }
    constexpr bool Contains(TMsgDlgBtn B) const noexcept { return (FBits >> B) & 1u; }
    constexpr unsigned Bits() const noexcept { return FBits; }

private:
    unsigned FBits = 0;
};

// Shows Text in a modal message box whose title follows Type ("Warning",
// "Error", "Information", "Confirm"; the application's title for mtCustom),
// with Type's icon and the given buttons in the order of TMsgDlgBtn. Returns
// the chosen button's modal result (mbOK gives mrOk, mbYes mrYes...).
// HelpCtx is not used.
TModalResult MessageDlg(const AnsiString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                        int HelpCtx);

// The title MessageDlg gives a message of Type.
AnsiString MessageDlgTitle(TMsgDlgType Type);

// The modal result of a button.
TModalResult ModalResultOf(TMsgDlgBtn Button) noexcept;

} // namespace zv
