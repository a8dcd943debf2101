// The names of the form of "Fill every table..." and of its controls.
#pragma once

namespace zv {

// The names tests and a scripted user reach the form's controls by.
namespace FillAllNames {
inline constexpr const char* Form = "fmFillAll";
inline constexpr const char* Tables = "lvFillTables";
inline constexpr const char* Detail = "laFillDetail"; // the selected table's whole text
inline constexpr const char* CountForAll = "seFillAll";
inline constexpr const char* CountForTable = "seFillTable";
inline constexpr const char* Fill = "buFill";
inline constexpr const char* Close = "buFillClose"; // "Cancel" while the run goes on
inline constexpr const char* Progress = "laFillProgress";
inline constexpr const char* Bar = "pbFill";
inline constexpr const char* Summary = "laFillSummary";
} // namespace FillAllNames

} // namespace zv
