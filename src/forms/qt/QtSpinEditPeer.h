// The peer of a number box.
#pragma once

#include "QtPeer.h"

namespace zv {

class TSpinEdit;

// An edit field with up and down buttons that takes any text: the toolkit
// keeps the text as typed and reads the number from it. Typing becomes
// TUserInput::TypeText, the buttons, arrow keys and the wheel TUserInput::Spin.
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
