// The number box with up and down buttons.
#pragma once

#include <cstdint>
#include <string_view>

#include "forms/WinControl.h"

namespace zv {

// An edit field for a signed 32-bit number with up and down buttons. Value
// reads the text as a list line is read (StrToIntDef: optional leading
// blanks, sign, decimal or "$"/"x"/"0x" hexadecimal); a decimal number too
// long for 32 bits reads as the nearest 32-bit value; a text that does not
// read, the empty text included, gives MinValue. When the box has a range
// (MaxValue differs from MinValue) Value is kept within it; with no range (both
// 0, the start) any 32-bit value is taken and a text that does not read gives
// 0.
//
// What the user types is a number as the classic box lets it through: digits
// and a leading minus (IsNumberText); other typing is refused. What the box
// shows is what Value uses: typing a number beyond the range on the side that
// more digits cannot come back from takes the bound instead (TypedText), and
// leaving the box replaces any other number outside the range by the nearest
// bound. Text set in code is kept as it is given.
//
// OnChange runs when a user's typing or button press changed the text;
// SetValue and SetText in code run nothing.
class TSpinEdit : public TWinControl {
public:
    explicit TSpinEdit(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::SpinEdit; }
    bool Focusable() const noexcept override { return true; }

    const AnsiString& Text() const noexcept { return FText; }
    void SetText(const AnsiString& Value);

    std::int32_t Value() const noexcept;
    // Text := the decimal form of Value, brought into the range if any.
    void SetValue(std::int32_t Value);

    std::int32_t MinValue() const noexcept { return FMinValue; }
    void SetMinValue(std::int32_t Value);
    std::int32_t MaxValue() const noexcept { return FMaxValue; }
    void SetMaxValue(std::int32_t Value);
    bool HasRange() const noexcept { return FMaxValue != FMinValue; }
    // Value brought into the range (unchanged when there is none).
    std::int32_t CheckValue(std::int64_t Value) const noexcept;

    // The step of the buttons; 1 at start.
    std::int32_t Increment() const noexcept { return FIncrement; }
    void SetIncrement(std::int32_t Value) noexcept { FIncrement = Value; }

    // Whether a user may type Text: empty, or an optional leading minus and
    // decimal digits only.
    static bool IsNumberText(std::string_view Text) noexcept;
    // The text the box takes when the user types Text (an IsNumberText):
    // Text, or the nearest bound for a positive number above the range or a
    // negative one below it, which more digits only move further out. A
    // number that more digits can still bring into the range (0, or 5 in
    // 10 .. 100) stays until the box is left.
    AnsiString TypedText(const AnsiString& Text) const;

    // Brings a number outside the range to its bound, then runs OnExit.
    void DoExit() override;

    TNotifyEvent OnChange;

protected:
    ~TSpinEdit() override = default;

private:
    AnsiString FText = "0";
    std::int32_t FMinValue = 0;
    std::int32_t FMaxValue = 0;
    std::int32_t FIncrement = 1;
};

} // namespace zv
