// The generator dialog's and the progress dialog's names for their
// controls, which a scripted user (the tests) reaches them by.
#pragma once

namespace zv {

// The names of the dialogs and of their controls beyond the settings' (whose
// names are in intf/FieldSettings.h): how tests reach them as a user would.
namespace DialogNames {
inline constexpr const char* Form = "PluginForm";
inline constexpr const char* DatabaseCombo = "cbDatabases";
inline constexpr const char* TableCombo = "cb";
inline constexpr const char* FieldList = "lv";
inline constexpr const char* RecordCount = "seNumGen";
inline constexpr const char* Generate = "buGenerate";
inline constexpr const char* Suggest = "buSuggest"; // only with the host's extensions
// Run options, for a host with extensions.
inline constexpr const char* SeedBox = "cbSeed";
inline constexpr const char* RunSeed = "laRunSeedValue";
inline constexpr const char* TestRun = "cbTestRun";
// Only with the host's schema entries: redraw rejected records, how often.
inline constexpr const char* Retry = "cbRetry";
inline constexpr const char* RetryTries = "seRetry";
// With the host's GetColumnStats: "Suggest rules" learns from the rows.
inline constexpr const char* Learn = "cbLearn";
inline constexpr const char* Output = "rgOutput"; // 0 insert, 1 write an SQL script
inline constexpr const char* ScriptFile = "cbScriptFile";
inline constexpr const char* ScriptBrowse = "buScriptFile";
inline constexpr const char* ProgressForm = "fmProgressDlg";
inline constexpr const char* ProgressCancel = "buCancel";
inline constexpr const char* RulesNote = "laRulesNote"; // with extensions only
} // namespace DialogNames

} // namespace zv
