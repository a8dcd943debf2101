// The vocabulary of the forms toolkit: the root object, event types, colours,
// cursors and the enumerations of control properties.
#pragma once

#include <cstdint>
#include <functional>

namespace zv {

// The root of everything an event can name as its sender.
class TObject {
public:
    virtual ~TObject() = default;
};

// The common event: the object that raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Colours: 0x00BBGGRR for plain colours; system colours have the top bit set
// and the system colour index in the low byte. A backend maps system colours to
// its palette.
using TColor = std::int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;

// Cursors, by their classic numbers.
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crHandPoint = -21;

// Results of a modal form and of a message dialog.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// Only alNone, alTop and alClient take part in layout: alTop children of a
// container are stacked from its top edge, in the order they were given their
// parent, each as wide as the container; hidden ones take no room. An
// alClient child takes what room is left under them (none when they fill
// the container).
enum TAlign { alNone, alTop, alClient };
// The edges of its parent a control (not aligned) keeps its distance to when
// the parent is resized: left and top only (the start) keep its place; left
// and right stretch it with the parent's width, right alone moves it along;
// likewise top and bottom for the height.
using TAnchors = unsigned;
inline constexpr TAnchors akLeft = 1;
inline constexpr TAnchors akTop = 2;
inline constexpr TAnchors akRight = 4;
inline constexpr TAnchors akBottom = 8;
inline constexpr TAnchors akTopLeft = akLeft | akTop;
// The smallest client size a user can resize a form to; 0: no limit.
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    bool operator==(const TSizeConstraints&) const = default;
};
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderIcons = unsigned;
inline constexpr TBorderIcons biSystemMenu = 1;
inline constexpr TBorderIcons biMinimize = 2;
inline constexpr TBorderIcons biMaximize = 4;
inline constexpr TBorderIcons biHelp = 8;
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

enum TComboBoxStyle { csDropDown, csDropDownList };
enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TItemChange { ctText, ctImage, ctState };
enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };
enum TDTDateMode { dmComboBox, dmUpDown };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

} // namespace zv
