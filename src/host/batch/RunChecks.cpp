/*
 * Compares the options of a one-table run with what the database says about its tables and
 * columns, and turns each mismatch into an EHostError. Two checks look the database up through the
 * session by options.Database. The third needs no session: it takes one field's rules and its
 * description, so the caller must have the field's description already. Each check returns quietly
 * when there is nothing to refuse.
 */
#include "RunChecks.h"

#include "BatchProfile.h"
#include "BatchRun.h"
#include "FieldDescription.h"
#include "HostError.h"
#include "HostSession.h"
#include "SchemaFacts.h"
#include "profile/RuleCheck.h"

#include <algorithm>

namespace zv {

void RefuseTemporaryTable(THostSession& session, const THostOptions& options) {
    // A test run leaves before the database is even looked up, so the rules of a temporary table
    // can still be tried.
    if (options.DryRun) return;
    const int db = FindBatchDatabase(session, options.Database);
    const TTableKind kind = session.Schema.Kind(db, session.Attachment(db), options.Table);
    if (kind == TTableKind::TemporaryConnection || kind == TTableKind::TemporaryRows)
        throw EHostError("The table " + options.Table +
                         " is a global temporary table: its rows do not outlive zvhost's " +
                         (kind == TTableKind::TemporaryRows ? "transaction" : "connection") +
                         ", so nothing would be kept (--dry-run tests its rules)");
}

void CheckLinkedTables(THostSession& session, const THostOptions& options) {
    const int db = FindBatchDatabase(session, options.Database);
    for (const TFieldRules& rules : options.Fields) {
        // Only a rule with both a table and a field is looked up; one with either missing passes
        // here without a message.
        if (!rules.LinkTable || !rules.LinkField) continue;
        const std::string where = (rules.Origin.empty() ? "--from-table " : rules.Origin + ": ") +
                                  *rules.LinkTable + "." + *rules.LinkField + " (field " +
                                  rules.Name + "): ";
        const std::vector<std::string> tables = session.Tables(db);
        // Names are compared exactly, letter case included, so CUSTOMER does not match Customer.
        // The whole list goes to NotFoundMessage along with the name that was not found.
        if (std::find(tables.begin(), tables.end(), *rules.LinkTable) == tables.end())
            throw EHostError(where + NotFoundMessage("the database " + session.Database(db).Title +
                                                         " has no table",
                                                     *rules.LinkTable, tables));
        // The table must be known to exist by now, since its fields are read next.
        std::vector<std::string> columns;
        for (const TFieldDescription& field : session.Fields(db, *rules.LinkTable))
            columns.push_back(field.Name);
        if (std::find(columns.begin(), columns.end(), *rules.LinkField) == columns.end())
            throw EHostError(where +
                             NotFoundMessage("the table " + *rules.LinkTable + " has no field",
                                             *rules.LinkField, columns));
    }
}

namespace {

// The engine's ids of the character sets whose characters a range is
// checked against, and of those that hold text of any character or raw
// bytes; others are not checked.
std::string CharacterSetName(std::int32_t id) {
    switch (id) {
    case 0:
        return "NONE";
    case 1:
        return "OCTETS";
    case 3:
        return "UNICODE_FSS";
    case 4:
        return "UTF8";
    case 2:
        return "ASCII";
    case 51:
        return "WIN1250";
    case 52:
        return "WIN1251";
    case 53:
        return "WIN1252";
    case 54:
        return "WIN1253";
    case 55:
        return "WIN1254";
    case 58:
        return "WIN1255";
    case 59:
        return "WIN1256";
    case 60:
        return "WIN1257";
    // An id not listed gives an empty name rather than an error, so the other rules of such a
    // column are still checked.
    default:
        return "";
    }
}

} // namespace

void CheckRulesHold(const TFieldRules& rules, const TFieldDescription& field) {
    TRuleColumn column;
    column.FieldType = field.FieldType;
    column.SubType = field.SubType;
    column.TypeName = field.TypeName();
    column.Length = field.FieldLength();
    column.CharacterSet = CharacterSetName(field.CharSet);
    // An empty answer means the rules hold; otherwise it is the message itself, with the origin
    // put in front when the rules have one.
    const std::string why = RuleThatCannotHold(ProfileFieldOfRules(rules, ""), column);
    if (!why.empty()) throw EHostError((rules.Origin.empty() ? "" : rules.Origin + ": ") + why);
}

} // namespace zv
