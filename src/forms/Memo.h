// The multi-line text box.
#pragma once

#include "forms/WinControl.h"

namespace zv {

// A multi-line text box. Text holds the lines, each ended by CR LF where a
// line break was typed. OnChange runs when a user's typing changed the text;
// SetText in code runs nothing.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* Owner);
    TControlKind ControlKind() const noexcept override { return TControlKind::Memo; }
    bool Focusable() const noexcept override { return true; }

    const AnsiString& Text() const noexcept { return FText; }
    void SetText(const AnsiString& Value);

    TScrollStyle ScrollBars() const noexcept { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool Value);

    TNotifyEvent OnChange;

protected:
    ~TMemo() override = default;

private:
    AnsiString FText;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
};

} // namespace zv
