// The peer of a group box.
#pragma once

#include "QtPeer.h"

namespace zv {

class TGroupBox;

// A QGroupBox with the caption on its frame, exactly as written (leading and
// trailing blanks included); the container of the group's controls, which
// lie relative to the group's top-left corner.
class TQtGroupBoxPeer : public TQtPeer {
public:
    TQtGroupBoxPeer(TQtBackend& Backend, TGroupBox& Group);

protected:
    void Push(TProperty What, int Index) override;
};

} // namespace zv
