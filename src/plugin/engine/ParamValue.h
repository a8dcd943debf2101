// Producing one field's value for the host as a parameter variant.
#pragma once

#include "ZVIntf.h"
#include "intf/FieldTypeTable.h"
#include "rtl/AnsiString.h"

namespace zv {

struct TTestField;

// What the type table says about a field for a whole run: its generator and
// the variant kind of its values (FieldTypes.h), looked up once before the
// first record instead of twice per record. A run's settings do not change
// while it runs, so the plan stays right for every record.
struct TParamPlan {
    TFieldGenerator Generator = TFieldGenerator::None;
    TParamKind Kind = pkInteger;
};
TParamPlan PlanParam(const TTestField& field) noexcept;

// The generation run's step for one field: releases the string that Held
// kept for the previous value, produces the field's value with the generator
// that the type table gives for it and fills Param's kind and value. Codes
// without a generator give kind 3 with the value 0; a string gives kind 256
// with the address of its first character (0 for the empty string), and Held
// keeps that string alive until the next call or ClearParam. The reserved
// bytes are left as they are; the 8 value bytes are zeroed before each value.
// When the generator fails, the error propagates with Param's value zeroed and
// nothing held.
void ProduceParam(const TTestField& field, TParamVariant& param, AnsiString& held);
// The same with the field's plan (PlanParam) made before the run: the same
// draws and the same value.
void ProduceParam(const TTestField& field, const TParamPlan& plan, TParamVariant& param,
                  AnsiString& held);

// Zeroes Param (kind included) and releases Held: the run's clean-up, also
// after a failure.
void ClearParam(TParamVariant& param, AnsiString& held) noexcept;

} // namespace zv
