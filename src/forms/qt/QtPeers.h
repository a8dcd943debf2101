// The peer classes of the Qt backend, one per kind of control.
#pragma once

#include <memory>

#include "forms/Backend.h"

namespace zv {

class TControl;
class TQtBackend;

// The peer for Control's kind.
std::unique_ptr<TPeer> CreateQtPeer(TQtBackend& Backend, TControl& Control);

} // namespace zv
