// The rules of a field that are no setting of it, in a profile's field key
// "Row" (profile/Profile.h): the bounds it takes from other values of its
// record or from constants, the agreement with the record's other values,
// the values it refuses, the case of its letters, the parent row it shares
// with the other columns of a foreign key, the key whose columns it keeps
// unique together, and the shape learned from the table's rows (deciles of
// a range, weighted parent rows of a key of several columns). "Save
// profile...", batch mode's --save-profile (through the plug-in's answer),
// "Load profile..." and --profile (through the batch run's entry) all go
// through these two functions, so a profile run draws what the run that
// saved it drew. Reading and writing take no draw.
//
// The object's keys, each left out when the field has none, in this order:
//   "Bounds"     [{"Is": ">=", "Of": "START_DT", "Plus": 1, "Soft": true,
//                  "Parent": "JOB", "Key": [...], "ParentKey": [...]}]
//                ("Of" left out: a constant bound, "Plus" itself)
//   "Agreement"  {"Kind": "email", "First", "Last", "Whole", "Birth", "On",
//                 "Part": "city", "Leader", "Anchors": [...], "Places"}
//   "Refuses"    [{"Value": "shipped", "When": [{"Is": "null", "Field": ...},
//                  {"Is": "equals", "Field", "Value"}, {"Is": "parent-equals",
//                  "Parent", "Column", "Value", "Key", "ParentKey"}]}]
//   "Case"       "upper" or "lower"
//   "SameParent" the foreign key whose columns take one parent row
//   "UniqueWith" the key whose columns' values are unique together
//   "Deciles"    the 11 learned deciles (numbers; dates as day numbers)
//   "KeyRows"    {"Key", "Parent", "Columns": [...], "Rows": [[...]],
//                 "Weights": [...]}
// Numbers are written in their shortest exact form, so they read back to
// the same bits; texts are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "profile/Json.h"

namespace zv {

struct TTestField;

// The field's row rules as the object of its key "Row"; Null when it has
// none (a field of the defined dialog, or rules set by hand).
TJsonValue RowRulesOf(const TTestField& Field);

// Whether the field holds any row rule.
bool HasRowRules(const TTestField& Field);

// Puts the rules of Row (an object, or Null for none) in place of every row
// rule of Field. Raises EProfileError naming the key and Field's name when Row holds an unknown key or a value of the wrong form; Field is
// unchanged then.
void ApplyRowRules(const TJsonValue& Row, const std::string& FieldName, TTestField& Field);

// The learned parent rows of a key are one object for all the key's fields
// (the run draws one row for them, LearnedRange.h): fields whose rows were
// read apart and are the same take the first one's.
void ShareLearnedKeyRows(const std::vector<TTestField*>& Fields);

// Moves every row rule of From in place of Into's; From's settings stay.
void TakeRowRules(TTestField& From, TTestField& Into) noexcept;

} // namespace zv
