// The peer of a bevel.
#pragma once

#include "QtPeer.h"

namespace zv {

class TBevel;

// A widget that draws the bevel's box, frame or edge line in the shadow and
// highlight colours, lowered or raised, and lets the mouse through.
class TQtBevelPeer : public TQtPeer {
public:
    TQtBevelPeer(TQtBackend& Backend, TBevel& Bevel);

protected:
    void Push(TProperty What, int Index) override;
};

} // namespace zv
