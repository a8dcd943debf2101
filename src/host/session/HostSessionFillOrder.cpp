// THostSession: the extension entry that tells the plug-in in which order
// the tables of a database are filled and which cannot be (src/intf/README.md,
// GetFillOrder). The order and the reasons are ForeignKeyOrder's, the one
// place batch mode's --all-tables takes them from too.
#include "HostSession.h"
#include "SchemaFacts.h"
#include "SchemaOrder.h"
#include "ZVLines.h"
#include "rtl/CodePage.h"

namespace zv {

const char* THostSession::GetFillOrder(std::int32_t db) {
    TFbAttachment& attachment = Attachment(db, "GetFillOrder");
    const TFillOrder order = ForeignKeyOrder(Schema.AllTables(db, attachment));
    std::string text;
    for (const std::string& table : order.Tables)
        AppendLine(text, {"table", Utf8ToAnsi(table)});
    for (const TUnfillableTable& table : order.Unfillable)
        AppendLine(text, {"unfillable", Utf8ToAnsi(table.Table), Utf8ToAnsi(table.Reason)});
    return Keep(tsFillOrder, std::move(text));
}

} // namespace zv
