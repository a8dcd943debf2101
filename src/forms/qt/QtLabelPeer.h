// The peer of a label.
#pragma once

#include "QtPeer.h"

namespace zv {

class TLabel;

// A widget that paints the caption itself as the classic label does: one
// line, aligned within the label's box by Alignment and Layout, "&" marking
// the underlined accelerator letter when ShowAccelChar is set, clipped to
// the box, on the label's colour unless it is transparent.
class TQtLabelPeer : public TQtPeer {
public:
    TQtLabelPeer(TQtBackend& Backend, TLabel& Label);

protected:
    void Push(TProperty What, int Index) override;

private:
    TLabel& Label() const;
};

} // namespace zv
