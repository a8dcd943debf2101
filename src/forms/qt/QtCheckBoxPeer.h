// The peer of a check box.
#pragma once

#include "QtPeer.h"

namespace zv {

class TCheckBox;

// A QCheckBox. A user's click becomes TUserInput::Tick with the state Qt
// toggled to; a state the toolkit refuses is pushed back.
class TQtCheckBoxPeer : public TQtPeer {
public:
    TQtCheckBoxPeer(TQtBackend& Backend, TCheckBox& Box);

protected:
    void Push(TProperty What, int Index) override;

private:
    void ShowCutText();
};

} // namespace zv
