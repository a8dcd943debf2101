// Internal to the Firebird layer: the client library's interfaces and the
// way its failures become host errors. Only files of this folder include it.
#pragma once

#include "HostError.h"

#include <firebird/Interface.h>

#include <cstdint>
#include <initializer_list>

namespace zv {

Firebird::IMaster* FbMaster();
Firebird::IUtil* FbUtil();
Firebird::IProvider* FbProvider();

// Raises EDatabaseError whose message is the client library's formatted
// text of status.
[[noreturn]] void RaiseStatus(const Firebird::IStatus* status);
[[noreturn]] void RaiseFbException(const Firebird::FbException& error);
// Which constraint the failure in status names, if any (the rejection that
// RaiseStatus gives its error).
TRejection StatusRejection(const Firebird::IStatus* status);
// The kind of constraint an engine error code stands for (None for another
// failure): what a block that catches a record's failure learns of it.
TRejectionKind CodeRejection(std::intptr_t code);
// The same for a status vector built by the host (isc_arg_gds entries and
// their arguments, closed by isc_arg_end), so that a value the host refuses
// reads exactly as the engine's own message for it.
[[noreturn]] void RaiseStatusVector(std::initializer_list<std::intptr_t> vector);

// One status object with the wrapper that turns failures into
// Firebird::FbException. Owned per object that calls the client library, so
// no call allocates a status.
class TFbStatus {
public:
    TFbStatus();
    ~TFbStatus();
    TFbStatus(const TFbStatus&) = delete;
    TFbStatus& operator=(const TFbStatus&) = delete;
    Firebird::ThrowStatusWrapper* Get() { return &FWrapper; }

private:
    Firebird::IStatus* FStatus;
    Firebird::ThrowStatusWrapper FWrapper;
};

// Runs call with a fresh status and turns a client library failure into
// EDatabaseError.
template <class TCall>
auto FbCall(TFbStatus& status, TCall&& call) -> decltype(call(status.Get())) {
    try {
        return call(status.Get());
    } catch (const Firebird::FbException& error) {
        RaiseFbException(error);
    }
}

// Holds one reference to an interface of the client library and releases it
// unless it was taken back with Take() (after a call that releases the
// interface itself on success, such as commit, free, close or detach).
template <class T> class TFbRef {
public:
    explicit TFbRef(T* object = nullptr) : FObject(object) {}
    ~TFbRef() {
        if (FObject) FObject->release();
    }
    TFbRef(const TFbRef&) = delete;
    TFbRef& operator=(const TFbRef&) = delete;
    T* operator->() const { return FObject; }
    T* Get() const { return FObject; }
    T* Take() {
        T* object = FObject;
        FObject = nullptr;
        return object;
    }
    void Reset(T* object) {
        if (FObject) FObject->release();
        FObject = object;
    }

private:
    T* FObject;
};

// Rolls back and releases a transaction that is still active, ignoring any
// failure: for clean-up paths that must not raise.
void AbandonTransaction(Firebird::ITransaction* transaction) noexcept;

} // namespace zv
