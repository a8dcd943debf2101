// Clean-up steps of the generator dialog that also run after a failure.
#pragma once

namespace zv {

// Runs Body, then Cleanup, also when Body fails. When Body failed, a failure
// of Cleanup is dropped so that the first failure, the one whose message the
// user is shown, goes on; after a Body that succeeded, Cleanup's failure goes
// on as the failure of the whole step.
template <class TBody, class TCleanup> void TryFinally(TBody&& Body, TCleanup&& Cleanup) {
    try {
        Body();
    } catch (...) {
        try {
            Cleanup();
        } catch (...) {
        }
        throw;
    }
    Cleanup();
}

} // namespace zv
