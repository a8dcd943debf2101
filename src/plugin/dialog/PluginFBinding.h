// The binding of the field settings (intf/FieldSettings.h) to the generator
// dialog: for each setting its control and its record field, with how the one
// is shown in the other and stored back. The rows live in PluginFLayout.cpp
// beside the controls they bind; the constraint editor (PluginFEdit.cpp)
// shows, stores and connects every setting through them.
#pragma once

#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "PluginF.h"
#include "TestField.h"
#include "intf/FieldSettings.h"
#include "profile/Profile.h"
#include "rtl/CodePage.h"
#include "rtl/Conversions.h"

namespace zv {

struct TSettingBinding {
    TSetting Id;
    const char* Name; // the control's Name in the dialog
    TWinControl* (*Control)(const TPluginForm& Form);
    // Puts the record's value into the control; runs no handler and writes
    // nothing into the record (apart from creating a missing value list).
    void (*Show)(TPluginForm& Form, TTestField& Field);
    // Writes the control's value into the record.
    void (*Store)(TPluginForm& Form, TTestField& Field);
    // Makes Handler the control's user event of a change (OnClick or
    // OnChange); null for controls that store only on leaving.
    void (*Connect)(TPluginForm& Form, TNotifyEvent Handler);
    // Further work after a change was stored, or null.
    void (TPluginForm::*Changed)(TTestField& Field);
    // The record's value in a profile's form (texts in UTF-8), and back:
    // profiles and remembered rules (PluginFRules.cpp).
    TSettingValue (*Read)(const TTestField& Field);
    void (*Write)(TTestField& Field, const TSettingValue& Value);
};

// One row per setting, in the order of TSetting.
std::span<const TSettingBinding> SettingBindings() noexcept;

inline const TSettingBinding& Binding(TSetting Id) noexcept {
    return SettingBindings()[static_cast<std::size_t>(Id)];
}

// How each kind of control shows and stores its kind of value.
namespace SettingIO {

inline void Show(TSpinEdit& Edit, std::int32_t Value, const TTestField&) {
    Edit.SetValue(Value);
}
inline void Store(const TSpinEdit& Edit, std::int32_t& Value) {
    Value = Edit.Value();
}

inline void Show(TCheckBox& Box, bool Value, const TTestField&) {
    Box.SetChecked(Value);
}
inline void Store(const TCheckBox& Box, bool& Value) {
    Value = Box.Checked();
}

inline void Show(TRadioGroup& Group, std::int32_t Value, const TTestField&) {
    Group.SetItemIndex(Value);
}
inline void Store(const TRadioGroup& Group, std::int32_t& Value) {
    Value = Group.ItemIndex();
}

// A character combo: its item I stands for the code I + FirstCharCode.
inline void Show(TComboBox& Combo, std::int32_t Code, const TTestField&) {
    Combo.SetItemIndex(Code - FirstCharCode);
}
inline void Store(const TComboBox& Combo, std::int32_t& Code) {
    Code = Combo.ItemIndex() + FirstCharCode;
}

// A time picker shows the time of day. A date picker takes the whole value
// with IncludeTime; without, only the date, keeping its own time of day.
inline void Show(TDateTimePicker& Picker, TDateTime Value, const TTestField& Field) {
    if (Picker.Kind() == dtkTime)
        Picker.SetTime(TimePart(Value));
    else if (Field.IncludeTime)
        Picker.SetDateTime(Value);
    else
        Picker.SetDate(Value);
}
inline void Store(const TDateTimePicker& Picker, TDateTime& Value) {
    Value = Picker.DateTime();
}

// The memo's text is the list's, every entry followed by CR LF.
inline void Show(TMemo& Memo, std::unique_ptr<TStringList>& List, const TTestField&) {
    if (!List) List = std::make_unique<TStringList>();
    Memo.SetText(List->GetText());
}
inline void Store(const TMemo& Memo, std::unique_ptr<TStringList>& List) {
    if (!List) List = std::make_unique<TStringList>();
    List->SetText(Memo.Text().View());
}

// A combo with an edit box: its text.
inline void Show(TComboBox& Combo, const AnsiString& Value, const TTestField&) {
    Combo.SetText(Value);
}
inline void Store(const TComboBox& Combo, AnsiString& Value) {
    Value = Combo.Text();
}

inline void Connect(TCheckBox& Box, TNotifyEvent Handler) {
    Box.OnClick = std::move(Handler);
}
inline void Connect(TRadioGroup& Group, TNotifyEvent Handler) {
    Group.OnClick = std::move(Handler);
}
inline void Connect(TComboBox& Combo, TNotifyEvent Handler) {
    Combo.OnChange = std::move(Handler);
}

} // namespace SettingIO

// How each kind of record field reads into a profile's value and back. A
// text that Windows-1252 cannot hold is refused, not changed.
namespace SettingValues {

inline TSettingValue Read(std::int32_t Value) {
    return Value;
}
inline TSettingValue Read(bool Value) {
    return Value;
}
inline TSettingValue Read(double Value) {
    return Value;
}
inline TSettingValue Read(const AnsiString& Value) {
    return AnsiToUtf8(Value.View());
}
inline TSettingValue Read(const std::unique_ptr<TStringList>& List) {
    std::vector<std::string> Lines;
    for (int I = 0; List && I < List->Count(); ++I)
        Lines.push_back(AnsiToUtf8(List->Strings(I).View()));
    return Lines;
}

AnsiString TextOf(const std::string& Utf8);

inline void Write(const TSettingValue& Value, std::int32_t& Field) {
    Field = std::get<std::int32_t>(Value);
}
inline void Write(const TSettingValue& Value, bool& Field) {
    Field = std::get<bool>(Value);
}
inline void Write(const TSettingValue& Value, double& Field) {
    Field = std::get<double>(Value);
}
inline void Write(const TSettingValue& Value, AnsiString& Field) {
    Field = TextOf(std::get<std::string>(Value));
}
inline void Write(const TSettingValue& Value, std::unique_ptr<TStringList>& List) {
    auto Lines = std::make_unique<TStringList>();
    for (const std::string& Line : std::get<std::vector<std::string>>(Value))
        Lines->Add(TextOf(Line));
    List = std::move(Lines);
}

} // namespace SettingValues

// The control kind that edits each kind of setting.
template <TSettingKind Kind> struct TSettingControl;
template <> struct TSettingControl<TSettingKind::Choice> { using Type = TRadioGroup; };
template <> struct TSettingControl<TSettingKind::Number> { using Type = TSpinEdit; };
template <> struct TSettingControl<TSettingKind::Check> { using Type = TCheckBox; };
template <> struct TSettingControl<TSettingKind::CharCode> { using Type = TComboBox; };
template <> struct TSettingControl<TSettingKind::Date> { using Type = TDateTimePicker; };
template <> struct TSettingControl<TSettingKind::Time> { using Type = TDateTimePicker; };
template <> struct TSettingControl<TSettingKind::Lines> { using Type = TMemo; };
template <> struct TSettingControl<TSettingKind::Text> { using Type = TComboBox; };

// A row: the setting Id, edited by the control at the member Control of the
// dialog (whose Name is Name) and stored in the member Field of the record. A control of another
// kind than the setting's, or a field its control cannot show, does not
// compile.
template <TSetting Id, auto Control, auto Field>
constexpr TSettingBinding Bind(const char* Name,
                               void (TPluginForm::*Changed)(TTestField&) = nullptr) {
    using TControl =
        std::remove_pointer_t<std::remove_cvref_t<decltype(std::declval<TPluginForm&>().*Control)>>;
    constexpr TSettingKind Kind = Setting(Id).Kind;
    static_assert(std::is_same_v<TControl, typename TSettingControl<Kind>::Type>,
                  "the control does not fit the setting's kind");
    TSettingBinding Row{
        Id,
        Name,
        [](const TPluginForm& Form) -> TWinControl* { return Form.*Control; },
        [](TPluginForm& Form, TTestField& Record) {
            SettingIO::Show(*(Form.*Control), Record.*Field, Record);
        },
        [](TPluginForm& Form, TTestField& Record) {
            SettingIO::Store(*(Form.*Control), Record.*Field);
        },
        nullptr,
        Changed,
        [](const TTestField& Record) { return SettingValues::Read(Record.*Field); },
        [](TTestField& Record, const TSettingValue& Value) {
            SettingValues::Write(Value, Record.*Field);
        },
    };
    if constexpr (StoresOnChange(Kind))
        Row.Connect = [](TPluginForm& Form, TNotifyEvent Handler) {
            SettingIO::Connect(*(Form.*Control), std::move(Handler));
        };
    return Row;
}

} // namespace zv
