// Errors the host raises towards the plug-in and its own callers.
#pragma once

#include "rtl/Exception.h"

#include <cstdint>
#include <string>
#include <utility>

namespace zv {

// A failure of the host itself: a bad handle, a database index out of range,
// a plug-in that cannot be loaded. what() is the message the user sees.
class EHostError : public Exception {
public:
    using Exception::Exception;
};

// Which constraint made the engine refuse a statement, when one did.
enum class TRejectionKind : std::uint8_t {
    None,       // no constraint: any other failure
    Check,      // a CHECK of the table or of a column's domain
    Unique,     // a primary key, unique constraint or unique index
    ForeignKey, // a foreign key
    NotNull,    // a NOT NULL column
};

struct TRejection {
    TRejectionKind Kind = TRejectionKind::None;
    // The constraint's (or unique index's) name; for NOT NULL and a domain's
    // CHECK, which have none, the column as the engine names it ("T"."A").
    std::string Name;
};

// A failure reported by the database engine. what() is the engine's own
// formatted status text, one line per status entry; Rejection says which
// constraint refused the statement, if one did.
class EDatabaseError : public EHostError {
public:
    using EHostError::EHostError;
    EDatabaseError(const std::string& message, TRejection rejection)
        : EHostError(message), Rejection(std::move(rejection)) {}
    TRejection Rejection;
};

// The database engine itself cannot work (its lock files cannot be made,
// say): no database opens, so the program ends rather than listing each as
// not available.
class EEngineError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

} // namespace zv
