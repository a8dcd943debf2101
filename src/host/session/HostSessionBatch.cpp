// The extension entries of batch mode: the pending run and its answer.
#include "HostSession.h"

namespace zv {

const TBatchRequest* THostSession::GetBatchRun() {
    return Hooks.PendingBatch;
}

void THostSession::SetBatchResult(const TBatchAnswer* answer) {
    if (answer && Hooks.OnBatchResult) Hooks.OnBatchResult(*answer);
}

} // namespace zv
