// The record a generation run is drawing: every value already drawn for it,
// readable by the fields drawn after them, and the rules that read them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ZVIntf.h"
#include "rtl/AnsiString.h"

namespace zv {

// The current record's values by field index (the statement's parameter
// order), as they are handed to the host: the variant of each field and,
// for a string, the text it points into. A field's value is there from the
// moment it is drawn until the same field is drawn for the next record (or
// drawn again after a rejection); only the fields drawn before the one
// being drawn belong to the current record.
class TRecordContext {
public:
    int Count() const noexcept { return static_cast<int>(FValues.size()); }
    // Field J has its value for the current record.
    bool Drawn(int j) const noexcept { return FPlace[std::size_t(j)] < FDrawn; }
    // Field J's value as handed to the host (kind 1 for NULL); read it only
    // when Drawn(J).
    const TParamVariant& Value(int j) const noexcept { return FValues[std::size_t(j)]; }
    bool IsNull(int j) const noexcept { return FValues[std::size_t(j)].VType == pkNull; }
    // A string value's characters (Windows-1252); empty for other kinds.
    std::string_view Text(int j) const noexcept {
        return FValues[std::size_t(j)].VType == pkString ? FHeld[std::size_t(j)].View()
                                                         : std::string_view();
    }
    const AnsiString& Name(int j) const noexcept { return FNames[std::size_t(j)]; }
    // A number of its own for each record drawn (a record drawn again after
    // a rejection included), from 1: what a rule shared by several fields
    // tells a new record by.
    std::uint64_t Serial() const noexcept { return FSerial; }
    // The index of the field named Name, -1 for none.
    int IndexOf(std::string_view name) const noexcept;

private:
    friend class TGenerationRun;

    // Room for Names' values, drawn in Order (a permutation of the indexes).
    void Reset(std::vector<AnsiString> names, const std::vector<int>& order);
    // Zeroes every value and releases every string.
    void Clear() noexcept;

    std::vector<TParamVariant> FValues;
    std::vector<AnsiString> FHeld; // the string each value of kind 256 points into
    std::vector<AnsiString> FNames;
    std::vector<int> FPlace; // by field: its place in the draw order
    int FDrawn = 0;          // how many fields of the current record are drawn
    std::uint64_t FSerial = 0;
};

// A field's value made from values drawn before it in the same record: the
// place of the rules that link a row's columns. The run asks it for the
// field's value after the field's NULL draw, in place of the field's own
// rule and generator; it draws what it documents.
class TRecordRule {
public:
    virtual ~TRecordRule() = default;
    // The value into Param (and a string into Held, Param pointing into it),
    // as ProduceParam fills them.
    virtual void Produce(const TRecordContext& record, TParamVariant& param, AnsiString& held) = 0;
    // The fields (by index) whose values it reads: the run draws them
    // first where it can (GenerationRun.h). None by default.
    virtual std::vector<int> Reads() const { return {}; }
};

} // namespace zv
