/*
 * Copies a field's name and every bound setting, as the record holds them, into the profile form,
 * adds the column's type, and raises an Exception with the reason, converted back to Windows-1252,
 * when RuleThatCannotHold returns one.
 */
#include "RulesHold.h"

#include "PluginFBinding.h"
#include "TestField.h"
#include "profile/RuleCheck.h"
#include "rtl/Exception.h"
#include "rtl/Win1252.h"

namespace zv {

void RefuseRulesThatCannotHold(const TTestField& Field, const AnsiString& TypeName) {
    TProfileField Rules;
    Rules.Name = Win1252ToUtf8(Field.Name.View());
    // Every setting as the record holds it, so no default stands in.
    for (const TSettingBinding& Row : SettingBindings())
        Rules.Settings[std::size_t(Row.Id)] = Row.Read(Field);
    TRuleColumn Column;
    Column.FieldType = Field.FieldType;
    Column.SubType = Field.SubType;
    Column.TypeName = Win1252ToUtf8(TypeName.View());
    const std::string Why = RuleThatCannotHold(Rules, Column);
    if (!Why.empty()) throw Exception(Utf8ToWin1252(Why));
}

} // namespace zv
