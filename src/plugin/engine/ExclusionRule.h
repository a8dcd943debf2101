// The record rule of a field with exclusions (RowExclusion.h): a value it
// must not take while conditions on its record hold, so that a CHECK
// "NOT (A = 'v' AND ...)" holds by construction.
//
// Draws per record, after the field's NULL draw (FieldRunRules.h): the
// field's own rule's draws (a unique field's: its unique rule's); while the value is one an exclusion refuses and
// all the exclusion's conditions hold, those draws again, up to 16 times in
// all; a value still refused then becomes the first line of the field's
// list that no exclusion refuses, with no draw. A condition reads the
// record's values drawn before the field (it is drawn after the fields the
// conditions name and the fields of their parent rows' keys). A condition
// on a parent's column holds when the row of the record's key holds the
// text there; a key the parent's rows (read once, before the first record)
// do not hold, or hold with a NULL, compares NULL and does not hold. A
// condition that cannot be read (a field not in the run, a host that cannot
// read rows) counts as holding, so the CHECK holds whatever it would say.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RecordContext.h"
#include "TestField.h"
#include "ZVIntf.h"

namespace zv {

// One record rule for each field of Fields (the run's copies, by index)
// with exclusions that it can honour: a string drawn at random or from its
// list. Null elsewhere. Reads the parent rows of the conditions on a
// parent's column from the host, once. A unique field keeps its unique
// rule (UniqueRule.h): its values are drawn by that rule, the column's
// values read and the rule's count of free values checked against Count
// here, as the run does for other unique fields, and a value refused is
// never sent.
std::vector<std::unique_ptr<TRecordRule>>
MakeExclusionRules(const std::vector<TTestField>& Fields, const THostExtensions* Extensions,
                   std::int32_t Db, const char* Table, std::int32_t Count);

} // namespace zv
