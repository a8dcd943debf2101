/*
 * Opens, uses and closes one database attachment through the client library. Attach and Create
 * share Open, which builds the parameter block and returns an interface that the object then owns
 * until Detach or the destructor gives it up. Execute runs its statements in a transaction of its
 * own, while UserTables and Fields read the system tables through Query and convert its text
 * values. Calls on an open attachment share the one status object FStatus.
 */
#include "FbAttachment.h"

#include "FbApi.h"
#include "HostError.h"

namespace zv {
namespace {

using Firebird::ThrowStatusWrapper;

enum class TOpenMode { Attach, Create };

// Returns an attachment whose single reference passes to the caller. A client library failure
// leaves as a host error, raised by FbCall after the parameter block has been disposed.
Firebird::IAttachment* Open(const std::string& connection, const std::string& user,
                            const std::string& password, TOpenMode mode) {
    TFbStatus status;
    return FbCall(status, [&](ThrowStatusWrapper* st) {
        Firebird::IXpbBuilder* dpb =
            FbUtil()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        try {
            // Sets the character set of the connection, which applies to both modes; the default
            // set of a new database is a separate item below.
            dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
            if (!user.empty()) dpb->insertString(st, isc_dpb_user_name, user.c_str());
            if (!password.empty()) dpb->insertString(st, isc_dpb_password, password.c_str());
            // Assigned in both branches before it is read; if the call throws, control goes to the
            // handler instead.
            Firebird::IAttachment* attachment;
            if (mode == TOpenMode::Create) {
                dpb->insertString(st, isc_dpb_set_db_charset, "UTF8");
                dpb->insertInt(st, isc_dpb_sql_dialect, 3);
                attachment = FbProvider()->createDatabase(
                    st, connection.c_str(), dpb->getBufferLength(st), dpb->getBuffer(st));
            } else {
                attachment = FbProvider()->attachDatabase(
                    st, connection.c_str(), dpb->getBufferLength(st), dpb->getBuffer(st));
            }
            dpb->dispose();
            return attachment;
        } catch (...) {
            dpb->dispose();
            throw;
        }
    });
}

// A null becomes 0, so a column without a scale or precision reads as 0. Text that is not a number
// makes std::stol throw.
std::int32_t ToInt(const std::optional<std::string>& text) {
    return text ? std::int32_t(std::stol(*text)) : 0;
}

} // namespace

TFbAttachment::TFbAttachment(Firebird::IAttachment* attachment, std::string connection)
    : FAttachment(attachment), FConnection(std::move(connection)),
      FStatus(std::make_unique<TFbStatus>()) {}

// The constructor is private, which std::make_unique could not reach, hence the plain new.
std::unique_ptr<TFbAttachment> TFbAttachment::Attach(const std::string& connection,
                                                     const std::string& user,
                                                     const std::string& password) {
    return std::unique_ptr<TFbAttachment>(
        new TFbAttachment(Open(connection, user, password, TOpenMode::Attach), connection));
}

std::unique_ptr<TFbAttachment> TFbAttachment::Create(const std::string& connection,
                                                     const std::string& user,
                                                     const std::string& password) {
    return std::unique_ptr<TFbAttachment>(
        new TFbAttachment(Open(connection, user, password, TOpenMode::Create), connection));
}

TFbAttachment::~TFbAttachment() {
    if (!FAttachment) return;
    // A CheckStatusWrapper records a failure instead of throwing, which a destructor needs.
    Firebird::CheckStatusWrapper wrapper(FbMaster()->getStatus());
    FAttachment->detach(&wrapper);
    // A successful detach has already released the interface; releasing it again would drop a
    // reference that is no longer held.
    if (wrapper.getState() & Firebird::IStatus::STATE_ERRORS) FAttachment->release();
    wrapper.dispose();
}

void TFbAttachment::Detach() {
    // A second call does nothing.
    if (!FAttachment) return;
    FbCall(*FStatus, [this](ThrowStatusWrapper* st) { FAttachment->detach(st); });
    // Reached only when detach succeeded. After a failure the handle stays set, so Attached()
    // remains true and the destructor tries once more.
    FAttachment = nullptr;
}

void TFbAttachment::Execute(const std::vector<std::string>& statements) {
    if (!FAttachment) throw EHostError("The database " + FConnection + " is not attached");
    TFbStatus& status = *FStatus;
    Firebird::ITransaction* transaction = FbCall(status, [this](ThrowStatusWrapper* st) {
        return FAttachment->startTransaction(st, 0, nullptr);
    });
    try {
        for (const std::string& sql : statements) {
            FbCall(status, [&](ThrowStatusWrapper* st) {
                // Length 0 tells the library that the text ends at its null character; 3 is the
                // dialect, and the null pointers mean no parameters and no result.
                FAttachment->execute(st, transaction, 0, sql.c_str(), 3, nullptr, nullptr, nullptr,
                                     nullptr);
            });
        }
        // The commit stands inside the try block so that a failing commit is rolled back too. On
        // success it releases the transaction, which must not be touched afterwards.
        FbCall(status, [&](ThrowStatusWrapper* st) { transaction->commit(st); });
    } catch (...) {
        AbandonTransaction(transaction);
        throw;
    }
}

std::vector<std::string> TFbAttachment::UserTables() {
    // Names are stored in a blank-padded CHAR column, so TRIM is needed for them to compare equal
    // to ordinary strings. A null system flag counts as a user table.
    const TRowSet rows = Query("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                               "ORDER BY RDB$RELATION_NAME");
    std::vector<std::string> names;
    names.reserve(rows.Rows.size());
    for (const auto& row : rows.Rows)
        names.push_back(row[0].value_or(std::string()));
    return names;
}

// The name is compared as stored: a table created unquoted as items is found as "ITEMS", not as
// "items".
std::vector<TFieldDescription> TFbAttachment::Fields(const std::string& table) {
    // The order of the select list is the contract with the loop below, which reads the values by
    // index. NOT NULL may be set on the column or come from its domain, so the column's flag is
    // tried first.
    const TRowSet rows = Query(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
        "F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, F.RDB$FIELD_LENGTH, "
        "F.RDB$CHARACTER_LENGTH, F.RDB$CHARACTER_SET_ID, "
        "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL "
        "ORDER BY RF.RDB$FIELD_POSITION",
        {table});
    std::vector<TFieldDescription> fields;
    fields.reserve(rows.Rows.size());
    for (const auto& row : rows.Rows) {
        TFieldDescription field;
        field.Name = row[0].value_or(std::string());
        field.FieldType = std::uint16_t(ToInt(row[1]));
        field.SubType = ToInt(row[2]);
        field.Scale = ToInt(row[3]);
        field.Precision = ToInt(row[4]);
        field.ByteLength = ToInt(row[5]);
        // Columns without a character length, such as numbers, take their length in bytes.
        field.CharLength = row[6] ? ToInt(row[6]) : field.ByteLength;
        field.CharSet = ToInt(row[7]);
        field.NotNull = ToInt(row[8]) != 0;
        fields.push_back(std::move(field));
    }
    return fields;
}

} // namespace zv
