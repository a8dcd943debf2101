// The peer of a push button.
#pragma once

#include "QtPeer.h"

namespace zv {

class TButton;

// A QPushButton. Its "&" letter is underlined, but Qt's own mnemonic
// shortcut is removed: accelerators go through the toolkit, which clicks
// the button without moving the focus.
class TQtButtonPeer : public TQtPeer {
public:
    TQtButtonPeer(TQtBackend& Backend, TButton& Button);

protected:
    void Push(TProperty What, int Index) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Button; }
};

} // namespace zv
