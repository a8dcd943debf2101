#include "forms/DateTimePicker.h"

#include <cmath>

namespace zv {

TDateTime DatePart(TDateTime Value) noexcept {
    return std::trunc(Value);
}

TDateTime TimePart(TDateTime Value) noexcept {
    // For -3.75 the fraction is -0.75, whose absolute value 0.75 is 18:00.
    return std::fabs(Value - std::trunc(Value));
}

TDateTime CombineDateTime(TDateTime Date, TDateTime Time) noexcept {
    const TDateTime D = std::trunc(Date);
    const TDateTime T = TimePart(Time);
    // On a negative day the time is subtracted: day -3 with 0.75 gives -3.75, where adding would
    // give -2.25, another day and time.
    return D < 0 ? D - T : D + T;
}

TDateTimePicker::TDateTimePicker(TComponent* Owner) : TWinControl(Owner), FDateTime(Now()) {
    InitColor(clWindow);
}

void TDateTimePicker::SetKind(TDateTimeKind Value) {
    if (Value == FKind) return;
    FKind = Value;
    Changed(TProperty::Appearance);
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value) {
    if (Value == FDateFormat) return;
    FDateFormat = Value;
    Changed(TProperty::Appearance);
}

void TDateTimePicker::SetFormat(const AnsiString& Value) {
    if (Value == FFormat) return;
    FFormat = Value;
    Changed(TProperty::Appearance);
}

void TDateTimePicker::SetDateMode(TDTDateMode Value) {
    if (Value == FDateMode) return;
    FDateMode = Value;
    Changed(TProperty::Appearance);
}

void TDateTimePicker::SetDateTime(TDateTime Value) {
    if (Value == FDateTime) return;
    FDateTime = Value;
    Changed(TProperty::Value);
}

TDateTime TDateTimePicker::Date() const noexcept {
    return DatePart(FDateTime);
}

TDateTime TDateTimePicker::Time() const noexcept {
    return TimePart(FDateTime);
}

void TDateTimePicker::SetDate(TDateTime Value) {
    SetDateTime(CombineDateTime(Value, FDateTime));
}

void TDateTimePicker::SetTime(TDateTime Value) {
    SetDateTime(CombineDateTime(FDateTime, Value));
}

} // namespace zv
