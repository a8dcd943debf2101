#include "FbApi.h"

#include "FbClient.h"
#include "HostError.h"

#include <string>
#include <vector>

namespace zv {

Firebird::IMaster* FbMaster() {
    static Firebird::IMaster* master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil* FbUtil() {
    return FbMaster()->getUtilInterface();
}

Firebird::IProvider* FbProvider() {
    static Firebird::IProvider* provider = FbMaster()->getDispatcher();
    return provider;
}

void RaiseStatus(const Firebird::IStatus* status) {
    char text[4096];
    const unsigned length =
        FbUtil()->formatStatus(text, sizeof text, const_cast<Firebird::IStatus*>(status));
    std::string message(text, length < sizeof text ? length : sizeof text - 1);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\0'))
        message.pop_back();
    // The engine's text names no cause a user can act on.
    const std::intptr_t* errors = const_cast<Firebird::IStatus*>(status)->getErrors();
    for (; errors && *errors != isc_arg_end; errors += errors[0] == isc_arg_cstring ? 3 : 2)
        if (errors[0] == isc_arg_gds && errors[1] == isc_lock_timeout) {
            message += "\nAnother transaction holds data this statement needs (an uncommitted "
                       "row with the same key, for instance); the wait for it timed out.";
            break;
        }
    throw EDatabaseError(message.empty() ? "Unknown database error" : message);
}

void RaiseFbException(const Firebird::FbException& error) {
    RaiseStatus(error.getStatus());
}

void RaiseStatusVector(std::initializer_list<std::intptr_t> vector) {
    std::vector<std::intptr_t> values(vector);
    Firebird::IStatus* status = FbMaster()->getStatus();
    status->setErrors(values.data());
    try {
        RaiseStatus(status);
    } catch (...) {
        status->dispose();
        throw;
    }
}

void AbandonTransaction(Firebird::ITransaction* transaction) noexcept {
    if (!transaction) return;
    Firebird::IStatus* status = FbMaster()->getStatus();
    Firebird::CheckStatusWrapper wrapper(status);
    transaction->rollback(&wrapper);
    if (wrapper.getState() & Firebird::IStatus::STATE_ERRORS) transaction->release();
    status->dispose();
}

TFbStatus::TFbStatus() : FStatus(FbMaster()->getStatus()), FWrapper(FStatus) {}

TFbStatus::~TFbStatus() {
    FStatus->dispose();
}

} // namespace zv
