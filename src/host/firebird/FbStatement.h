// A prepared statement and its input message. Preparing describes the
// parameters once and builds a message whose slots the typed setters of
// Params() fill (FbParams.h); setting a parameter and executing then do no
// metadata work and allocate nothing on the host's side.
#pragma once

#include "FbParams.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Firebird {
class IStatement;
class IMessageMetadata;
} // namespace Firebird

namespace zv {

class TFbAttachment;
class TFbTransaction;
class TFbStatus;
class TFbMessage;

class TFbStatement {
public:
    // Prepares sql (UTF-8, "?" markers) in the running transaction. With
    // returnKey, sql is an INSERT prepared with "RETURNING RDB$DB_KEY", and
    // each execution keeps the key of the record it inserted (Key).
    TFbStatement(TFbAttachment& attachment, TFbTransaction& transaction, const std::string& sql,
                 bool returnKey = false);
    ~TFbStatement();
    TFbStatement(const TFbStatement&) = delete;
    TFbStatement& operator=(const TFbStatement&) = delete;

    TFbAttachment& Attachment() const { return FAttachment; }
    // An INSERT that returns nothing but, with ReturnsKey, the key of its
    // record: one that an EXECUTE BLOCK can hold.
    bool IsPlainInsert() const { return FPlainInsert; }
    bool ReturnsKey() const { return FKeyLength > 0; }
    // The RDB$DB_KEY of the record the last execution inserted (ReturnsKey).
    std::string_view Key() const;
    std::size_t ParamCount() const;
    const TFbParamInfo& Param(std::size_t i) const;
    // The values of the next execution; a parameter never set is null.
    TFbParams Params() const { return FParams; }

    // Runs the statement once with the values set so far. Blob values of up
    // to InlineBlobBytes go in the message as text; longer ones are written
    // into new blobs first.
    void Execute(TFbTransaction& transaction);

private:
    TFbAttachment& FAttachment;
    Firebird::IStatement* FStatement = nullptr;
    bool FPlainInsert = false;
    std::unique_ptr<TFbMessage> FMessage;
    // The message with blob parameters as text, in which Params() sets the
    // values; null without blobs.
    std::unique_ptr<TFbMessage> FInline;
    std::unique_ptr<TFbStatus> FStatus;
    TFbParams FParams; // where Params() sets the values
    // The output message of a statement that returns the key.
    Firebird::IMessageMetadata* FOutput = nullptr;
    std::vector<unsigned char> FOutputBuffer;
    unsigned FKeyOffset = 0;
    unsigned FKeyLength = 0;
};

} // namespace zv
