// The date picker and the time picker.
#pragma once

#include "forms/WinControl.h"
#include "rtl/DateTime.h"

namespace zv {

// A picker of a date (Kind dtkDate: shows and edits the date, in the short or
// long date format, with a drop-down calendar or up/down buttons) or of a
// time of day (dtkTime: shows and edits the time in the system's time
// format). It holds a whole date-time value either way: a user's pick changes
// only the part the picker edits (TUserInput::Pick), while SetDateTime in code
// sets the whole value. OnChange runs on a user's pick that changed the value.
class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::DateTimePicker; }
    bool Focusable() const noexcept override { return true; }

    TDateTimeKind Kind() const noexcept { return FKind; }
    void SetKind(TDateTimeKind Value);
    TDTDateFormat DateFormat() const noexcept { return FDateFormat; }
    void SetDateFormat(TDTDateFormat Value);
    TDTDateMode DateMode() const noexcept { return FDateMode; }
    void SetDateMode(TDTDateMode Value);
    // A format of its own (the patterns of FormatDateTime: "yyyy-mm-dd"),
    // shown instead of DateFormat's or the time format; empty, the default,
    // shows those.
    const AnsiString& Format() const noexcept { return FFormat; }
    void SetFormat(const AnsiString& Value);

    // The whole value; the date and the time of day at start.
    TDateTime DateTime() const noexcept { return FDateTime; }
    void SetDateTime(TDateTime Value);
    // The date part (midnight), and the time of day (day part 0), of the
    // value; a date before 30 December 1899 carries its time away from zero.
    TDateTime Date() const noexcept;
    TDateTime Time() const noexcept;
    // Replaces only the date, keeping the time of day; and the reverse.
    void SetDate(TDateTime Value);
    void SetTime(TDateTime Value);

    TNotifyEvent OnChange;

protected:
    ~TDateTimePicker() override = default;

private:
    TDateTime FDateTime;
    TDateTimeKind FKind = dtkDate;
    TDTDateFormat FDateFormat = dfShort;
    TDTDateMode FDateMode = dmComboBox;
    AnsiString FFormat;
};

// The date part of Value (midnight) and its time of day (0 <= t < 1), and
// their combination, with days before 30 December 1899 counted as the
// date-time value does (-1.25 is 29 December 1899, 06:00).
TDateTime DatePart(TDateTime Value) noexcept;
TDateTime TimePart(TDateTime Value) noexcept;
TDateTime CombineDateTime(TDateTime Date, TDateTime Time) noexcept;

} // namespace zv
