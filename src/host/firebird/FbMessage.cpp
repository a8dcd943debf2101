/*
 * Lays out the host's own Firebird message for a statement's parameters and moves values through
 * it. DescribeParam turns a parameter as the engine describes it into a TFbParamInfo and, through
 * SetFieldType, into a builder field the host can fill; Build then sizes the buffer from the
 * finished metadata and starts its fields null. Blob values wait in FBlobs until WriteBlobs stores
 * them and puts their ids in the buffer. A message made by BuildInline carries short blobs as text
 * instead; when PutInlineBlobs returns false, CopyInlineTo hands the remaining fields back to the
 * source message.
 */
#include "FbMessage.h"

#include <algorithm>
#include <cstring>

namespace zv {
namespace {

using Firebird::ThrowStatusWrapper;

// The longest VARCHAR a message carries, in bytes.
constexpr std::size_t MaxTextBytes = 32765;
// The most one putSegment call takes, as the engine holds a segment's length in 16 bits.
constexpr unsigned MaxSegment = 65535;
constexpr std::uint16_t CsNone = 0;
constexpr std::uint16_t CsOctets = 1;
constexpr std::uint16_t CsUtf8 = 4;
constexpr std::int16_t TextBlob = 1;

// The most bytes one character takes in the engine's character sets; one
// for every set not named here.
unsigned BytesPerChar(unsigned charSet) {
    switch (charSet) {
    case 3: // UNICODE_FSS
        return 3;
    case 4:  // UTF8
    case 69: // GB18030
        return 4;
    case 5:  // SJIS_0208
    case 6:  // EUCJ_0208
    case 44: // KSC_5601
    case 56: // BIG_5
    case 57: // GB_2312
    case 67: // GBK
    case 68: // CP943C
        return 2;
    default:
        return 1;
    }
}

} // namespace

// Reads parameter i of described and sets field i of builder to match, so both must number the
// parameters alike.
void DescribeParam(ThrowStatusWrapper* st, Firebird::IMessageMetadata* described,
                   Firebird::IMetadataBuilder* builder, unsigned i, TFbParamInfo& info) {
    // The low bit of a type code only says nullable; it is dropped for the switch and comes back
    // as + 1 when the field is set.
    const unsigned type = described->getType(st, i) & ~1u;
    info = TFbParamInfo();
    info.SqlType = std::uint16_t(type);
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        info.Kind = TFbParamKind::Int64;
        info.Scale = described->getScale(st, i);
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // A FLOAT is filled as a double too: SetFieldType declares the field SQL_DOUBLE and leaves
        // the narrowing to the engine.
        info.Kind = TFbParamKind::Double;
        break;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIMESTAMP:
        info.Kind = TFbParamKind::Timestamp;
        break;
    case SQL_TEXT:
    case SQL_VARYING: {
        const unsigned charSet = described->getCharSet(st, i);
        const std::size_t length = described->getLength(st, i);
        info.Kind = TFbParamKind::Text;
        // The engine gives the length in bytes of the column's own set. Ten GBK characters come as
        // 20 bytes: CharLength is 10, and the UTF-8 field below gets a capacity of 40.
        info.CharLength = length / BytesPerChar(charSet);
        if (charSet == CsOctets || charSet == CsNone) {
            // Counted in bytes, which the engine takes as they are.
            info.Raw = charSet == CsOctets;
            info.EightBit = charSet == CsNone;
            info.CharSet = std::uint16_t(charSet);
            info.Capacity = std::min(length, MaxTextBytes);
        } else {
            info.Utf8 = true;
            info.CharSet = CsUtf8;
            // The cap matters for long columns: 10000 characters of a one-byte set would need
            // 40000 bytes and get 32765.
            info.Capacity = std::min(info.CharLength * 4, MaxTextBytes);
        }
        break;
    }
    case SQL_BLOB:
        info.Kind = TFbParamKind::Blob;
        info.SubType = std::int16_t(described->getSubType(st, i));
        info.CharSet = std::uint16_t(described->getCharSet(st, i));
        info.Raw = info.SubType != TextBlob;
        info.EightBit = info.SubType == TextBlob && info.CharSet == CsNone;
        break;
    case SQL_BOOLEAN:
        info.Kind = TFbParamKind::Boolean;
        break;
    default:
        // Left as the engine described it; the host never fills it.
        builder->setType(st, i, type + 1);
        builder->setLength(st, i, described->getLength(st, i));
        // Returns before SetFieldType, which sets nothing for a kind it cannot lay out.
        return;
    }
    SetFieldType(st, builder, i, info);
}

// Declares each field nullable (+ 1) whatever the column says, since the host marks unfilled
// parameters through the null indicator.
void SetFieldType(ThrowStatusWrapper* st, Firebird::IMetadataBuilder* builder, unsigned i,
                  const TFbParamInfo& info) {
    switch (info.Kind) {
    case TFbParamKind::Int64:
        builder->setType(st, i, info.SqlType + 1u);
        builder->setLength(st, i, unsigned(SlotSize(info)));
        builder->setScale(st, i, info.Scale);
        break;
    case TFbParamKind::Double:
        builder->setType(st, i, SQL_DOUBLE + 1);
        builder->setLength(st, i, sizeof(double));
        builder->setScale(st, i, 0);
        break;
    case TFbParamKind::Timestamp:
        builder->setType(st, i, info.SqlType + 1u);
        builder->setLength(st, i, unsigned(SlotSize(info)));
        break;
    case TFbParamKind::Text:
        builder->setType(st, i, SQL_VARYING + 1);
        builder->setLength(st, i, unsigned(info.Capacity));
        builder->setCharSet(st, i, info.CharSet);
        break;
    case TFbParamKind::Blob:
        builder->setType(st, i, SQL_BLOB + 1);
        builder->setLength(st, i, sizeof(ISC_QUAD));
        builder->setSubType(st, i, info.SubType);
        builder->setCharSet(st, i, info.CharSet);
        break;
    case TFbParamKind::Boolean:
        builder->setType(st, i, SQL_BOOLEAN + 1);
        builder->setLength(st, i, 1);
        break;
    case TFbParamKind::Unsupported:
        break;
    }
}

void TFbMessage::Build(ThrowStatusWrapper* st, Firebird::IMessageMetadata* metadata,
                       std::vector<TFbParamInfo> infos, std::size_t rows, unsigned first,
                       unsigned stride) {
    const unsigned n = unsigned(infos.size());
    if (stride == 0) stride = n;
    // Row r starts at field first + r * stride, so other fields may stand between rows. With n =
    // 3, first = 1 and stride = 5, parameter 1 of row 1 (i = 4) is field 1 + 5 + 1 = 7.
    std::vector<unsigned> fields(n * rows);
    for (unsigned i = 0; i < fields.size(); ++i)
        fields[i] = first + i / n * stride + i % n;
    Build(st, metadata, std::move(infos), rows, fields);
}

void TFbMessage::Build(ThrowStatusWrapper* st, Firebird::IMessageMetadata* metadata,
                       std::vector<TFbParamInfo> infos, std::size_t rows,
                       const std::vector<unsigned>& fields) {
    // The message holds a reference of its own, so the caller still releases the one it has. Null
    // metadata is only possible without parameters, as the loop below asks it for offsets.
    if (metadata) metadata->addRef();
    FMetadata.Reset(metadata);
    FInfos = std::move(infos);
    FRows = rows;
    const std::size_t count = FInfos.size() * rows;
    FBuffer.assign(metadata ? metadata->getMessageLength(st) : 0, 0);
    FFields.resize(count);
    FBlobs.assign(count, std::string());
    FHasBlobs = false;
    for (std::size_t i = 0; i < count; ++i) {
        FFields[i].Data = metadata->getOffset(st, fields[i]);
        FFields[i].Null = metadata->getNullOffset(st, fields[i]);
        // Minus one marks a field null, so a parameter nobody fills is sent as NULL and not as the
        // zeroes of the fresh buffer.
        const std::int16_t null = -1;
        std::memcpy(&FBuffer[FFields[i].Null], &null, sizeof null);
        FHasBlobs = FHasBlobs || FInfos[i % FInfos.size()].Kind == TFbParamKind::Blob;
    }
}

std::uint16_t InlineCharSet(const TFbParamInfo& info) {
    return info.SubType == TextBlob ? info.CharSet : CsOctets;
}

// A binary blob passes as OCTETS; a text blob passes only in NONE, OCTETS or UTF8. BuildInline
// does not ask, so its caller must.
bool CanInlineBlob(const TFbParamInfo& info) {
    const std::uint16_t charSet = InlineCharSet(info);
    return charSet == CsNone || charSet == CsOctets || charSet == CsUtf8;
}

void TFbMessage::BuildInline(ThrowStatusWrapper* st, const TFbMessage& source) {
    const unsigned count = unsigned(source.FInfos.size());
    TFbRef<Firebird::IMetadataBuilder> builder(FbMaster()->getMetadataBuilder(st, count));
    std::vector<TFbParamInfo> infos = source.FInfos;
    FInlineBlobs.clear();
    for (unsigned i = 0; i < count; ++i) {
        TFbParamInfo& info = infos[i];
        if (info.Kind == TFbParamKind::Blob) {
            FInlineBlobs.push_back(i);
            // Written byte for byte by PutInlineBlobs, never converted.
            const std::uint16_t charSet = InlineCharSet(info);
            info = TFbParamInfo();
            info.Kind = TFbParamKind::Text;
            info.Raw = true;
            info.CharSet = charSet;
            info.Capacity = InlineBlobBytes;
            info.CharLength = InlineBlobBytes;
        }
        SetFieldType(st, builder.Get(), i, info);
    }
    TFbRef<Firebird::IMessageMetadata> metadata(builder->getMetadata(st));
    Build(st, metadata.Get(), std::move(infos), 1);
}

// Pairs the source's descriptions and blob strings with this message's fields and buffer: a blob
// value set here lands in source.FBlobs, everything else directly in this message.
TFbParams TFbMessage::InlineParams(TFbMessage& source) {
    return TFbParams(source.FInfos.data(), FFields.data(), FBuffer.data(), source.FBlobs.data(),
                     source.FInfos.size());
}

bool TFbMessage::PutInlineBlobs(TFbMessage& source) {
    // Both views share this message's null indicators, but from reads a blob as the source's
    // string and to writes it as text.
    TFbParams from = InlineParams(source);
    TFbParams to = Params(0);
    for (std::size_t i : FInlineBlobs)
        if (!from.IsNull(i)) {
            const std::string& value = from.BlobValue(i);
            // A value of exactly InlineBlobBytes still fits. On false, blobs before this one may
            // already be copied; their strings in the source are unchanged.
            if (value.size() > InlineBlobBytes) return false;
            to.SetText(i, value);
        }
    return true;
}

void TFbMessage::CopyInlineTo(TFbMessage& source) const {
    const std::size_t n = FInfos.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(&source.FBuffer[source.FFields[i].Null], &FBuffer[FFields[i].Null],
                    sizeof(std::int16_t));
        // Blob strings are already in the source, and its slot is for an id that WriteBlobs fills.
        // Other kinds have the same layout in both messages, so the slot is copied whole.
        if (source.FInfos[i].Kind != TFbParamKind::Blob)
            std::memcpy(&source.FBuffer[source.FFields[i].Data], &FBuffer[FFields[i].Data],
                        SlotSize(FInfos[i]));
    }
}

// Must run before the execution and in the same transaction, because a new blob's id is valid only
// there until a record stores it.
void TFbMessage::WriteBlobs(ThrowStatusWrapper* st, Firebird::IAttachment* attachment,
                            Firebird::ITransaction* transaction, std::size_t rows) {
    if (!FHasBlobs) return;
    const std::size_t n = FInfos.size();
    for (std::size_t row = 0; row < rows; ++row) {
        TFbParams params = Params(row);
        for (std::size_t i = 0; i < n; ++i) {
            if (FInfos[i].Kind != TFbParamKind::Blob || params.IsNull(i)) continue;
            ISC_QUAD id;
            TFbRef<Firebird::IBlob> blob(attachment->createBlob(st, transaction, &id, 0, nullptr));
            try {
                const std::string& data = params.BlobValue(i);
                // 150000 bytes go as 65535, 65535 and 18930. An empty value writes no segment but
                // still makes a blob, so it stays distinct from null.
                for (std::size_t done = 0; done < data.size();) {
                    const unsigned length =
                        unsigned(std::min<std::size_t>(MaxSegment, data.size() - done));
                    blob->putSegment(st, length, data.data() + done);
                    done += length;
                }
                blob->close(st);
                // A successful close has already released the interface, so the reference is given
                // up to avoid a second release.
                blob.Take();
            } catch (...) {
                // The cancel reports into a status of its own that does not throw, so the first
                // failure is the one rethrown. If the cancel fails too, blob keeps its reference
                // and releases it.
                Firebird::CheckStatusWrapper wrapper(FbMaster()->getStatus());
                blob->cancel(&wrapper);
                if (!(wrapper.getState() & Firebird::IStatus::STATE_ERRORS)) blob.Take();
                wrapper.dispose();
                throw;
            }
            std::memcpy(params.Data(i), &id, sizeof id);
        }
    }
}

} // namespace zv
