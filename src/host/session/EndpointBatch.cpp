// TServiceEndpoint: the extension entries of batch mode, the pending run and
// its answer.
#include "ServiceEndpoint.h"

namespace zv {

const TBatchRequest* TServiceEndpoint::GetBatchRun() {
    return FSession.Hooks.PendingBatch;
}

void TServiceEndpoint::SetBatchResult(const TBatchAnswer* answer) {
    if (answer && FSession.Hooks.OnBatchResult) FSession.Hooks.OnBatchResult(*answer);
}

} // namespace zv
