// A prepared statement and its input message. Preparing describes the
// parameters once and builds a message whose slots the typed setters of
// Params() fill (FbParams.h); setting a parameter and executing then do no
// metadata work and allocate nothing on the host's side.
#pragma once

#include "FbParams.h"

#include <memory>
#include <string>

namespace Firebird {
class IStatement;
}

namespace zv {

class TFbAttachment;
class TFbTransaction;
class TFbStatus;
class TFbMessage;

class TFbStatement {
public:
    // Prepares sql (UTF-8, "?" markers) in the running transaction.
    TFbStatement(TFbAttachment& attachment, TFbTransaction& transaction, const std::string& sql);
    ~TFbStatement();
    TFbStatement(const TFbStatement&) = delete;
    TFbStatement& operator=(const TFbStatement&) = delete;

    TFbAttachment& Attachment() const { return FAttachment; }
    // An INSERT that returns nothing: one that an EXECUTE BLOCK can hold.
    bool IsPlainInsert() const { return FPlainInsert; }
    std::size_t ParamCount() const;
    const TFbParamInfo& Param(std::size_t i) const;
    // The values of the next execution; a parameter never set is null.
    TFbParams Params();

    // Runs the statement once with the values set so far. Blob values of up
    // to InlineBlobBytes go in the message as text; longer ones are written
    // into new blobs first.
    void Execute(TFbTransaction& transaction);

private:
    TFbAttachment& FAttachment;
    Firebird::IStatement* FStatement = nullptr;
    bool FPlainInsert = false;
    std::unique_ptr<TFbMessage> FMessage;
    // The message with blob parameters as text; null without blobs.
    std::unique_ptr<TFbMessage> FInline;
    std::unique_ptr<TFbStatus> FStatus;
};

} // namespace zv
