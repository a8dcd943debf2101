// The family name of a record that also has a given name: drawn as the
// field's own rule draws it, then put in the form the given name drawn for
// the same record asks for (NameForms.h: Виктория Алексеева, Aleksandra
// Krajewska). Only in a code page whose language's family names agree
// (Windows-1250, -1251, -1253); elsewhere no field gets the rule.
//
// The pair: a field that takes its values from the built-in dictionary
// last-name (from the list, no mask, not unique, a string of characters)
// and the first field of the run that takes them from first-name (from the
// list, no mask). The rule reads the first-name field, so the run draws the
// given name first, then the family name (GenerationRun.h, PlanDrawOrder):
// in a table whose last name comes first the two swap places in the draw
// order; nothing else moves. Draws, per record, after the field's NULL
// draw: the field's own, one pick from the list; the form takes none. A
// given name that is NULL, or a woman's form longer than the field, leaves
// the family name as drawn.
#pragma once

#include <memory>
#include <vector>

#include "RecordContext.h"

namespace zv {

struct TTestField;

// The rule for field J of Fields (the run's copies, kept for the run), null
// when J is no family name of a pair or the code page's names do not agree.
std::unique_ptr<TRecordRule> MakeFamilyNameRule(const std::vector<TTestField>& Fields, int J);

} // namespace zv
