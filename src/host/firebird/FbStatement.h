// A prepared statement whose parameters are filled from the plug-in's
// variants. Preparing describes the parameters once and builds one input
// message whose slots are wide enough for the engine to judge every value
// (ParamConversion.h); setting a parameter and executing then do no
// metadata work and allocate nothing on the host's side.
#pragma once

#include "ParamConversion.h"
#include "ZVIntf.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Firebird {
class IStatement;
class IMessageMetadata;
} // namespace Firebird

namespace zv {

class TFbAttachment;
class TFbTransaction;
class TFbStatus;

class TFbStatement {
public:
    // Prepares sql (UTF-8, "?" markers) in the running transaction.
    TFbStatement(TFbAttachment& attachment, TFbTransaction& transaction, const std::string& sql);
    ~TFbStatement();
    TFbStatement(const TFbStatement&) = delete;
    TFbStatement& operator=(const TFbStatement&) = delete;

    std::size_t ParamCount() const { return FSlots.size(); }

    // Converts value into the slot of the marker at position (from 0). A
    // value no slot of the column's kind can carry raises the engine's own
    // error for it (EDatabaseError); a marker never set is null.
    void SetParam(std::size_t position, const TParamVariant& value);

    // Runs the statement once with the values set so far (blob values are
    // written into new blobs first).
    void Execute(TFbTransaction& transaction);

private:
    void WriteBlobs(TFbTransaction& transaction);

    TFbAttachment& FAttachment;
    Firebird::IStatement* FStatement = nullptr;
    Firebird::IMessageMetadata* FMetadata = nullptr;
    std::vector<std::uint8_t> FBuffer;
    std::vector<TParamSlot> FSlots;
    std::vector<std::uint16_t> FColumnTypes; // the engine's SQL type of each marker
    std::unique_ptr<TFbStatus> FStatus;
};

} // namespace zv
