// THostSession: the extension entry that tells the plug-in what a sample of
// a table's rows says of each column (src/intf/README.md, GetColumnStats).
#include "ColumnSample.h"
#include "HostSession.h"
#include "SchemaFacts.h"
#include "rtl/CodePage.h"

namespace zv {

const char* THostSession::GetColumnStats(std::int32_t db, const char* table) {
    TFbAttachment& attachment = Attachment(db, "GetColumnStats");
    const TTableFacts facts = Schema.Table(db, attachment, AnsiToUtf8(table ? table : ""));
    return Keep(tsStats, ReadColumnSample(attachment, facts, SampleRowsLimit));
}

} // namespace zv
