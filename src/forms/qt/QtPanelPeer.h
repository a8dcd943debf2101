// The peer of a panel.
#pragma once

#include "QtPeer.h"

namespace zv {

class TPanel;

// A frame in the panel's colour with its bevels (raised or lowered edges, or
// none) and its caption centred; the container of the panel's children.
class TQtPanelPeer : public TQtPeer {
public:
    TQtPanelPeer(TQtBackend& Backend, TPanel& Panel);

protected:
    void Push(TProperty What, int Index) override;
};

} // namespace zv
