// The peer of a progress bar.
#pragma once

#include "QtPeer.h"

namespace zv {

class TProgressBar;

// A QProgressBar without text over the toolkit's 32-bit range. Per-record
// position changes reach it in the backend's batches only.
class TQtProgressBarPeer : public TQtPeer {
public:
    TQtProgressBarPeer(TQtBackend& Backend, TProgressBar& Bar);

protected:
    void Push(TProperty What, int Index) override;
};

} // namespace zv
