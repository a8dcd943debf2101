/*
 * Copies a dialog field's settings and its column's type into the profile's form, has
 * RuleThatCannotHold judge them, and raises any objection as an Exception.
 */
#include "RulesHold.h"

#include "PluginFBinding.h"
#include "TestField.h"
#include "profile/RuleCheck.h"
#include "rtl/Exception.h"
#include "rtl/CodePage.h"

namespace zv {

void RefuseRulesThatCannotHold(const TTestField& Field, const AnsiString& TypeName) {
    TProfileField Rules;
    Rules.Name = AnsiToUtf8(Field.Name.View());
    // Every setting as the record holds it, so no default stands in.
    for (const TSettingBinding& Row : SettingBindings())
        Rules.Settings[std::size_t(Row.Id)] = Row.Read(Field);
    TRuleColumn Column;
    Column.FieldType = Field.FieldType;
    Column.SubType = Field.SubType;
    Column.TypeName = AnsiToUtf8(TypeName.View());
    // An empty answer means no objection; names went in as UTF-8, so the message is turned back to
    // ANSI for Exception.
    const std::string Why = RuleThatCannotHold(Rules, Column);
    if (!Why.empty()) throw Exception(Utf8ToAnsi(Why));
}

} // namespace zv
