// The generator dialog's side of the rules that cannot hold
// (profile/RuleCheck.h): a ticked field's record in the profile's form,
// checked at "&Generate" under a host that hands over its extensions.
#pragma once

#include "rtl/AnsiString.h"

namespace zv {

struct TTestField;

// Raises Exception with the words batch mode uses when Field's rules cannot
// hold on its column; TypeName is the type the field list shows. Asks the
// host nothing.
void RefuseRulesThatCannotHold(const TTestField& Field, const AnsiString& TypeName);

} // namespace zv
