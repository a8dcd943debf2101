// TServiceEndpoint: the entries that name the databases and list their
// tables and fields, and the settings the dialog reads.
#include "EndpointObjects.h"
#include "FbAttachment.h"
#include "FillableFields.h"
#include "RunCodePage.h"
#include "SqlIdentifier.h"
#include "rtl/CodePage.h"

#include <algorithm>

namespace zv {
namespace {

// Valid indexes run from 0 to count - 1, so an empty list refuses every index. The negative test
// comes first because the cast would turn -1 into a huge number.
void CheckIndex(std::int32_t index, std::size_t count, const char* entry, const char* what) {
    if (index < 0 || std::size_t(index) >= count)
        throw EHostError(std::string(entry) + ": there is no " + what + " " +
                         std::to_string(index) + " (the list has " + std::to_string(count) + ")");
}

} // namespace

std::int32_t TServiceEndpoint::GetDatabaseCount() {
    return std::int32_t(FSession.Databases.Count());
}

const char* TServiceEndpoint::GetDatabaseTitle(std::int32_t db) {
    return Keep(tsTitle, Utf8ToAnsi(FSession.Databases.Spec(db, "GetDatabaseTitle").Title));
}

const char* TServiceEndpoint::GetDatabaseDetail(std::int32_t db) {
    return Keep(tsDetail, Utf8ToAnsi(FSession.Databases.Spec(db, "GetDatabaseDetail").Connection));
}

// The result of Spec is dropped; the call looks db up under this entry's own name before Available
// gives the answer.
bool TServiceEndpoint::IsDatabaseAvailable(std::int32_t db) {
    FSession.Databases.Spec(db, "IsDatabaseAvailable");
    return FSession.Databases.Available(db, "Available");
}

// The zv:: is needed: inside the class the bare name finds this method and hides the free
// function.
const char* TServiceEndpoint::FormatIdentifier(const char* name, std::int32_t db) {
    FSession.Databases.Spec(db, "FormatIdentifier");
    return Keep(tsIdentifier, zv::FormatIdentifier(EntryText(name)));
}

// Takes a snapshot that GetTableInfo reads until CloseTableList. Indexes count the tables kept,
// not those of UserTables: with five tables and one outside the code page, the count is 4 and the
// indexes run from 0 to 3. Names are compared as UTF-8 and converted afterwards, so the conversion
// cannot disturb the comparison.
THostHandle TServiceEndpoint::OpenTableList(std::int32_t db, std::int32_t* count) {
    TFbAttachment& attachment = Attachment(db, "OpenTableList");
    const std::vector<std::string> tables = attachment.UserTables();
    const std::vector<TTableOutsideCodePage> outside =
        TablesOutsideCodePage(FSession.Policy.CodePage, tables, FillableFieldNames(attachment));
    auto list = std::make_unique<TTableList>();
    for (const std::string& name : tables)
        if (std::none_of(outside.begin(), outside.end(),
                         [&name](const TTableOutsideCodePage& t) { return t.Table == name; }))
            list->Names.push_back(Utf8ToAnsi(name));
    // Read before the list is moved into the handle table, after which the pointer is null.
    const std::int32_t size = std::int32_t(list->Names.size());
    const THostHandle handle = FHandles.Add(TTableList::Kind, std::move(list));
    if (count) *count = size;
    return handle;
}

void TServiceEndpoint::GetTableInfo(THostHandle list, std::int32_t index, TTableInfo* info) {
    const TTableList& tables = FHandles.Get<TTableList>(list, "GetTableInfo");
    CheckIndex(index, tables.Names.size(), "GetTableInfo", "table");
    CheckPointer(info, "GetTableInfo", "record to fill");
    info->TableName = Keep(tsTableName, tables.Names[std::size_t(index)]);
}

void TServiceEndpoint::CloseTableList(THostHandle list) {
    FHandles.Remove(list, THandleKind::TableList, "CloseTableList");
}

// The table's name arrives as 8-bit text and is turned into UTF-8 for the lookup; names and type
// names go back the other way. The descriptions are copied into the list, so GetFieldInfo needs no
// further query.
THostHandle TServiceEndpoint::OpenFieldList(std::int32_t db, const char* table,
                                            std::int32_t* count) {
    TFbAttachment& attachment = Attachment(db, "OpenFieldList");
    auto list = std::make_unique<TFieldList>();
    for (const TFieldDescription& field : FillableFields(attachment, AnsiToUtf8(EntryText(table))))
        list->Fields.push_back({Utf8ToAnsi(field.Name), field.FieldType, field.FieldLength(),
                                field.SubType, Utf8ToAnsi(field.TypeName())});
    const std::int32_t size = std::int32_t(list->Fields.size());
    const THostHandle handle = FHandles.Add(TFieldList::Kind, std::move(list));
    if (count) *count = size;
    return handle;
}

// The handle, the index and the record are checked before the first member is written, so a
// refused call leaves the caller's record as it was. Name and type name go to Keep under different
// slots, because both are handed out by the same call.
void TServiceEndpoint::GetFieldInfo(THostHandle list, std::int32_t index, TFieldInfo* info) {
    const TFieldList& fields = FHandles.Get<TFieldList>(list, "GetFieldInfo");
    CheckIndex(index, fields.Fields.size(), "GetFieldInfo", "field");
    CheckPointer(info, "GetFieldInfo", "record to fill");
    const TFieldList::TField& field = fields.Fields[std::size_t(index)];
    info->FieldName = Keep(tsFieldName, field.Name);
    info->FieldType = field.FieldType;
    info->FieldLength = field.FieldLength;
    info->SubType = field.SubType;
    info->TypeName = Keep(tsTypeName, field.TypeName);
}

void TServiceEndpoint::CloseFieldList(THostHandle list) {
    FHandles.Remove(list, THandleKind::FieldList, "CloseFieldList");
}

// Points straight into the policy's own string, so the pointer holds as long as that string is
// neither changed nor destroyed.
const char* TServiceEndpoint::GetRulesFolder() {
    return FSession.Policy.RulesFolder.c_str();
}

// Has three answers: null when no table or no database is selected, an empty text when the
// selected table was left out, and otherwise its name as 8-bit text.
const char* TServiceEndpoint::GetSelectedTable(std::int32_t* db) {
    const TSessionPolicy& policy = FSession.Policy;
    if (policy.SelectedTable.empty() || policy.SelectedDatabase < 0) return nullptr;
    // Set before the test for a table left out, so the empty answer still tells the caller which
    // database was meant; with a null answer, db is not written.
    if (db) *db = policy.SelectedDatabase;
    if (policy.SelectedTableLeftOut) return "";
    return Keep(tsSelectedTable, Utf8ToAnsi(policy.SelectedTable));
}

} // namespace zv
