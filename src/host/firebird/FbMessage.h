// Internal to the Firebird layer: an input message built from parameter
// descriptions, its buffer and where each parameter lives in it.
#pragma once

#include "FbApi.h"
#include "FbParams.h"

#include <string>
#include <vector>

namespace zv {

// Chooses the slot of parameter i of described (a statement's input
// metadata) and sets its type in builder; info receives the choice.
void DescribeParam(Firebird::ThrowStatusWrapper* st, Firebird::IMessageMetadata* described,
                   Firebird::IMetadataBuilder* builder, unsigned i, TFbParamInfo& info);
// Sets field i of builder to carry a parameter described by info.
void SetFieldType(Firebird::ThrowStatusWrapper* st, Firebird::IMetadataBuilder* builder, unsigned i,
                  const TFbParamInfo& info);

// A blob value this short can travel in a message as text, which the
// engine turns into the blob itself: no calls to create, fill and close a
// blob of its own.
inline constexpr std::size_t InlineBlobBytes = 256;

// The character set of a blob parameter's inline text: the blob's own for
// text, OCTETS for any other sub type.
std::uint16_t InlineCharSet(const TFbParamInfo& info);

// Whether the engine takes the inline text of a blob parameter as it is
// (character sets NONE, OCTETS and UTF8, in which the host writes blobs).
bool CanInlineBlob(const TFbParamInfo& info);

// A message of Rows records of Infos.size() parameters each, every value
// null at first.
class TFbMessage {
public:
    // The records' parameters are the fields from first on, each record's
    // stride fields after the one before (0: as many as it has parameters).
    void Build(Firebird::ThrowStatusWrapper* st, Firebird::IMessageMetadata* metadata,
               std::vector<TFbParamInfo> infos, std::size_t rows, unsigned first = 0,
               unsigned stride = 0);
    // The same with the field of each record's parameter given: fields[r *
    // Infos.size() + i] is the field of parameter i of record r.
    void Build(Firebird::ThrowStatusWrapper* st, Firebird::IMessageMetadata* metadata,
               std::vector<TFbParamInfo> infos, std::size_t rows,
               const std::vector<unsigned>& fields);

    std::size_t Rows() const { return FRows; }
    const std::vector<TFbParamInfo>& Infos() const { return FInfos; }
    TFbParams Params(std::size_t row) {
        const std::size_t n = FInfos.size();
        return TFbParams(FInfos.data(), FFields.data() + row * n, FBuffer.data(),
                         FBlobs.data() + row * n, n);
    }
    Firebird::IMessageMetadata* Metadata() const { return FMetadata.Get(); }
    void* Buffer() { return FBuffer.empty() ? nullptr : FBuffer.data(); }

    // Builds a one-record message with the parameters of source (a built
    // one-record message) where every blob parameter is text of up to
    // InlineBlobBytes bytes. Only for parameters that CanInlineBlob.
    void BuildInline(Firebird::ThrowStatusWrapper* st, const TFbMessage& source);
    // The parameters of source's record as they are set in this inline
    // message: every value but a blob's goes straight into its slot here,
    // and a blob's bytes into source's buffer of it (its null flag here).
    TFbParams InlineParams(TFbMessage& source);
    // Puts the blob values of InlineParams into their text slots. False,
    // with nothing to execute, when one is longer than InlineBlobBytes.
    bool PutInlineBlobs(TFbMessage& source);
    // Copies the values set through InlineParams into source's record, for
    // a run of source itself (blobs stay in source's buffers).
    void CopyInlineTo(TFbMessage& source) const;

    // Writes the blob values of the first rows rows into new blobs of
    // transaction and puts their ids into the message (null ones skipped).
    void WriteBlobs(Firebird::ThrowStatusWrapper* st, Firebird::IAttachment* attachment,
                    Firebird::ITransaction* transaction, std::size_t rows);

private:
    TFbRef<Firebird::IMessageMetadata> FMetadata;
    std::vector<TFbParamInfo> FInfos;
    std::vector<TFbField> FFields;
    std::vector<std::uint8_t> FBuffer;
    std::vector<std::string> FBlobs;
    std::size_t FRows = 0;
    bool FHasBlobs = false;
    std::vector<std::size_t> FInlineBlobs; // an inline message's parameters that are blobs
};

} // namespace zv
