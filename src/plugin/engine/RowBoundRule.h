// The record rule of a field with bounds from other fields of its record
// (RowBound.h): its value lies within what the values already drawn leave,
// so a CHECK that links two columns holds by construction.
//
// Draws, per record, after the field's NULL draw (FieldRunRules.h):
//  - an integer, a number with decimals (GenFloat), a date, a timestamp or
//    a time: one draw, RandomFloat, mapped onto the values the bounds and
//    the field's own range leave (whole numbers, the field's decimals,
//    whole days, whole seconds). A bound equal to another field's value
//    gives that value (the draw is still taken). Where the bounds leave
//    nothing of the field's own range, the values the bounds leave over a
//    span as wide as the field's own (a lower bound above it: from the
//    bound upwards).
//  - a string (random, or from its list: a dictionary): the field's own
//    draws, then the value made from the other field's: equal, a copy;
//    greater, the other's text followed
//    by the drawn text's characters; less, the other's text cut short;
//    different, the drawn text, changed when it equals the other's.
// A bound on a column of a parent row (RowBound.h: the row of a foreign key
// drawn for the record) reads the parent's value for the key the record
// holds; the rule is drawn after the key's fields. Its draws are those
// above.
// A bound whose field is NULL or not yet drawn in the record (a cycle of
// bounds, a field not in the run) sets nothing. A soft bound (RowBound.h)
// narrows what the others leave only where it leaves some of it; else the
// value is that range's nearest end.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestField.h"

#include "ParamValue.h"
#include "RecordContext.h"
#include "RowBound.h"

namespace zv {

class TRowBoundRule final : public TRecordRule {
public:
    struct TBound {
        int Index = -1; // the other field in the run; -1: a constant bound
        TComparison Comparison = TComparison::Equal;
        double Offset = 0;
        bool Soft = false;
        // A parent's column: this record's key fields (their texts joined
        // by the unit separator) to the parent row's value.
        std::vector<int> Keys;
        std::shared_ptr<const std::map<std::string, std::string>> Parent;
    };
    // Field is the run's copy of the field, kept for the run.
    TRowBoundRule(const TTestField& Field, std::vector<TBound> Bounds);

    void Produce(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held) override;
    std::vector<int> Reads() const override;

    // The bounds of Field (one of Fields) that a run of Fields can honour:
    // the other field found by name among them, Field drawn at random by a
    // generator the rule knows (Applies). Empty when none.
    // A bound on a parent's column reads the parent's rows (their key and
    // the column) from the host once, here.
    static std::vector<TBound> Resolve(const TTestField& Field,
                                       const std::vector<TTestField>& Fields,
                                       const THostExtensions* Extensions, std::int32_t Db);
    static bool Applies(const TTestField& Field) noexcept;

private:
    void ProduceNumber(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held);
    void ProduceString(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held);

    const TTestField& FField;
    std::vector<TBound> FBounds;
    TParamPlan FPlan;
};

} // namespace zv
