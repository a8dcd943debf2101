// The extension entry that names the table chosen in the host's window.
#include "HostSession.h"
#include "rtl/CodePage.h"

namespace zv {

const char* THostSession::GetSelectedTable(std::int32_t* db) {
    if (SelectedTable.empty() || SelectedDatabase < 0) return nullptr;
    if (db) *db = SelectedDatabase;
    if (SelectedTableLeftOut) return "";
    FSelectedTableText = Utf8ToAnsi(SelectedTable);
    return FSelectedTableText.c_str();
}

} // namespace zv
