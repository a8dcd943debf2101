// The peer of a number box.
#pragma once

#include "QtPeer.h"

namespace zv {

class TSpinEdit;

// An edit field with up and down buttons. It lets through only the typing
// the toolkit's number box takes (TSpinEdit::IsNumberText); typing becomes
// TUserInput::TypeText, which may show a bound instead (TSpinEdit::
// TypedText); the buttons, arrow keys and the wheel TUserInput::Spin.
class TQtSpinEditPeer : public TQtPeer {
public:
    TQtSpinEditPeer(TQtBackend& Backend, TSpinEdit& Edit);

protected:
    void Push(TProperty What, int Index) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }

private:
    TSpinEdit& Edit() const;
};

} // namespace zv
