/*
 * Gives the Firebird layer its client library entry points and turns failed statuses into host
 * errors. The raising functions meet in RaiseStatus, which formats the text, adds a hint for lock
 * and start failures, and attaches the rejection that StatusRejection finds by walking the status
 * vector with CodeRejection. That vector is a run of tagged entries closed by isc_arg_end, two
 * words each but three for isc_arg_cstring, so a walk must step by the tag.
 */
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
    // Fetched on the first call and kept for the life of the process; callers share this one
    // reference.
    static Firebird::IProvider* provider = FbMaster()->getDispatcher();
    return provider;
}

void RaiseStatus(const Firebird::IStatus* status) {
    char text[4096];
    const unsigned length =
        FbUtil()->formatStatus(text, sizeof text, const_cast<Firebird::IStatus*>(status));
    // A length at or past the buffer's size is cut to 4095 bytes, so nothing beyond the buffer is
    // read.
    std::string message(text, length < sizeof text ? length : sizeof text - 1);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\0'))
        message.pop_back();
    // The engine's text names no cause a user can act on.
    bool engine = false;
    const std::intptr_t* errors = const_cast<Firebird::IStatus*>(status)->getErrors();
    for (; errors && *errors != isc_arg_end; errors += errors[0] == isc_arg_cstring ? 3 : 2) {
        // Arguments are skipped: a number among them could equal an error code by chance.
        if (errors[0] != isc_arg_gds) continue;
        if (errors[1] == isc_lock_timeout) {
            message += "\nAnother transaction holds data this statement needs (an uncommitted "
                       "row with the same key, for instance); the wait for it timed out.";
            break;
        }
        engine = engine || errors[1] == isc_lock_dir_access || errors[1] == isc_lockmanerr;
    }
    if (engine)
        throw EEngineError("The database engine cannot start: " + message +
                               "\n(its lock files go to FIREBIRD_LOCK's folder, or to "
                               "/tmp/firebird: the folder must be writable)",
                           StatusRejection(status));
    throw EDatabaseError(message.empty() ? "Unknown database error" : message,
                         StatusRejection(status));
}

TRejectionKind CodeRejection(std::intptr_t code) {
    switch (code) {
    case isc_check_constraint:
        return TRejectionKind::Check;
    case isc_unique_key_violation:
    case isc_no_dup:
        return TRejectionKind::Unique;
    case isc_foreign_key:
        return TRejectionKind::ForeignKey;
    case isc_not_valid:
    case isc_not_valid_for:
        // A column's NOT NULL or its domain's CHECK: the value tells
        // (StatusRejection), the code alone says a CHECK.
        return TRejectionKind::Check;
    default:
        return TRejectionKind::None;
    }
}

TRejection StatusRejection(const Firebird::IStatus* status) {
    // The first entry that names a constraint decides; its first argument is
    // the constraint's (or index's, or column's) name.
    const std::intptr_t* errors = const_cast<Firebird::IStatus*>(status)->getErrors();
    auto text = [](const std::intptr_t* at) -> std::string {
        if (at[0] == isc_arg_string || at[0] == isc_arg_interpreted)
            return at[1] ? reinterpret_cast<const char*>(at[1]) : "";
        if (at[0] == isc_arg_cstring)
            return std::string(reinterpret_cast<const char*>(at[2]), std::size_t(at[1]));
        return {};
    };
    auto step = [](const std::intptr_t* at) { return at + (at[0] == isc_arg_cstring ? 3 : 2); };
    for (const std::intptr_t* at = errors; at && *at != isc_arg_end; at = step(at)) {
        if (at[0] != isc_arg_gds) continue;
        const TRejectionKind kind = CodeRejection(at[1]);
        if (kind == TRejectionKind::None) continue;
        TRejection rejection{kind, {}};
        const std::intptr_t* argument = step(at);
        // An entry without arguments is followed at once by the next code or the end; it gives the
        // kind with an empty name.
        if (*argument != isc_arg_end && argument[0] != isc_arg_gds) {
            rejection.Name = text(argument);
            // For isc_not_valid with the arguments T.C and *** null ***, the name is T.C and the
            // kind turns from Check to NotNull; another value there leaves Check.
            if (kind == TRejectionKind::Check &&
                (at[1] == isc_not_valid || at[1] == isc_not_valid_for)) {
                const std::intptr_t* value = step(argument);
                if (*value != isc_arg_end && value[0] != isc_arg_gds &&
                    text(value) == "*** null ***")
                    rejection.Kind = TRejectionKind::NotNull;
            }
        }
        return rejection;
    }
    return {};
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
        // RaiseStatus always raises, and the error holds its own text by then, so the status can
        // be given back here.
        status->dispose();
        throw;
    }
}

void AbandonTransaction(Firebird::ITransaction* transaction) noexcept {
    if (!transaction) return;
    Firebird::IStatus* status = FbMaster()->getStatus();
    Firebird::CheckStatusWrapper wrapper(status);
    transaction->rollback(&wrapper);
    // A rollback that succeeds releases the interface itself; after a failed one the reference is
    // still held here. The check wrapper records the failure instead of raising it, which noexcept
    // needs.
    if (wrapper.getState() & Firebird::IStatus::STATE_ERRORS) transaction->release();
    status->dispose();
}

// FStatus is declared before FWrapper, so it is set when the wrapper takes it.
TFbStatus::TFbStatus() : FStatus(FbMaster()->getStatus()), FWrapper(FStatus) {}

TFbStatus::~TFbStatus() {
    FStatus->dispose();
}

} // namespace zv
