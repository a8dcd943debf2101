#include "SchemaKeyWalk.h"

#include "FbAttachment.h"
#include "HostError.h"
#include "SqlIdentifier.h"

#include <algorithm>
#include <map>
#include <optional>

namespace zv {
namespace {

// The types (RDB$FIELDS.RDB$FIELD_TYPE) whose values survive their text:
// SMALLINT, INTEGER, BIGINT (any scale), DATE, TIME, TIMESTAMP, BOOLEAN.
bool ExactType(int type) {
    return type == 7 || type == 8 || type == 16 || type == 12 || type == 13 || type == 35 ||
           type == 23;
}
bool TextType(int type) {
    return type == 14 || type == 37;
}

int Number(const std::optional<std::string>& text) {
    return text && !text->empty() ? std::stoi(*text) : -1;
}

std::string Trimmed(const std::optional<std::string>& text) {
    std::string name = text.value_or(std::string());
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// A gap in the texts of positions: under 90 one character, '!' (33) + gap;
// else '{', its digits and ','.
void AppendGap(std::string& text, std::uint64_t gap) {
    if (gap < 90) {
        text += char(33 + gap);
    } else {
        text += '{';
        text += std::to_string(gap);
        text += ',';
    }
}

// The statement that hands over the rows at a chunk of positions.
// Parameters: S, the position of the first row the walk meets; G1.., the
// gaps from S to the first position and between positions (AppendGap), the
// texts read one after another; after a restart, K1.. the values of the row
// at S, where the walk starts again. It returns P, the position, and C1..
// the columns of each row asked for; when the list ends first, one more row
// with P = -1 - (rows of the list).
std::string WalkBlock(const std::string& table, const std::vector<std::string>& columns,
                      bool restart) {
    const std::string name = FormatIdentifier(table);
    std::vector<std::string> column;
    for (const std::string& c : columns)
        column.push_back(FormatIdentifier(c));
    const std::size_t n = columns.size();
    const std::string text = "VARCHAR(" + std::to_string(KeyWalkPiece) + ") CHARACTER SET ASCII";
    std::string inputs = "S BIGINT = ?";
    std::string pieces = "H = CASE K";
    for (std::size_t g = 1; g <= KeyWalkPieces; ++g) {
        inputs += ", G" + std::to_string(g) + " " + text + " = ?";
        pieces += " WHEN " + std::to_string(g) + " THEN G" + std::to_string(g);
    }
    pieces += " END;";
    std::string outputs = "P BIGINT";
    std::string list, into, notNull;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string type = "TYPE OF COLUMN " + name + "." + column[i];
        const std::string k = std::to_string(i + 1);
        if (restart) inputs += ", K" + k + " " + type + " = ?";
        outputs += ", C" + k + " " + type;
        list += (i ? ", " : "") + column[i];
        into += (i ? ", :C" : ":C") + k;
        notNull += (i ? " AND " : "") + column[i] + " IS NOT NULL";
    }
    // The next position into W; the walk ends when the texts do.
    const std::string lastPiece = std::to_string(KeyWalkPieces);
    const std::string nextGap = "IF (I > E) THEN BEGIN\n"
                                "  K = K + 1; IF (K > " +
                                lastPiece + ") THEN EXIT;\n  " + pieces +
                                " I = 1; E = COALESCE(CHAR_LENGTH(H), 0); IF (E = 0) THEN EXIT;\n"
                                "END\n"
                                "B = ASCII_VAL(SUBSTRING(H FROM I FOR 1));\n"
                                "IF (B < 123) THEN BEGIN W = W + B - 33; I = I + 1; END\n"
                                "ELSE BEGIN J = POSITION(',', H, I);\n"
                                "  W = W + CAST(SUBSTRING(H FROM I + 1 FOR J - I - 1) AS BIGINT); "
                                "I = J + 1; END\n";
    const auto loop = [&](const std::string& bound) {
        return "FOR SELECT " + list + " FROM " + name + " WHERE " + notNull + bound + " ORDER BY " +
               list + " INTO " + into +
               " DO BEGIN\n"
               "  WHILE (N = W) DO BEGIN\n"
               "    P = N; SUSPEND;\n" +
               nextGap + "  END\n  N = N + 1;\nEND\n";
    };
    std::string loops;
    if (!restart) {
        loops = loop("");
    } else {
        // The rows from K on, in the index's order: those that share K's
        // first k - 1 values and have a k-th beyond K's (the last one: the
        // same or beyond), from the last column back to the first; each
        // loop's bound is one the index can seek to.
        for (std::size_t k = n; k >= 1; --k) {
            std::string bound;
            for (std::size_t i = 0; i + 1 < k; ++i)
                bound += " AND " + column[i] + " = :K" + std::to_string(i + 1);
            bound += " AND " + column[k - 1] + (k == n ? " >= :K" : " > :K") + std::to_string(k);
            loops += loop(bound);
        }
    }
    const std::string declarations = "DECLARE N BIGINT;\nDECLARE W BIGINT;\nDECLARE H " + text +
                                     ";\nDECLARE K INTEGER = 1;\nDECLARE I INTEGER = 1;\n"
                                     "DECLARE J INTEGER;\nDECLARE E INTEGER;\nDECLARE B INTEGER;\n";
    return "EXECUTE BLOCK (" + inputs + ")\nRETURNS (" + outputs + ")\nAS\n" + declarations +
           "BEGIN\nN = S; W = S; H = G1; E = CHAR_LENGTH(H);\n" + nextGap + loops +
           "P = -1 - N; SUSPEND;\nEND";
}

} // namespace

TKeyWalk DescribeKeyWalk(TFbAttachment& attachment, const std::string& table,
                         const std::vector<std::string>& columns) {
    TKeyWalk walk;
    if (columns.empty()) return walk;
    // Each unique index's columns in order.
    std::map<std::string, std::vector<std::string>> indexes;
    const TRowSet segments = attachment.Query(
        "SELECT I.RDB$INDEX_NAME, S.RDB$FIELD_NAME FROM RDB$INDICES I "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = ? AND I.RDB$UNIQUE_FLAG = 1 "
        "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 AND COALESCE(I.RDB$INDEX_TYPE, 0) = 0 "
        "AND I.RDB$EXPRESSION_BLR IS NULL "
        "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION",
        {table});
    for (const auto& row : segments.Rows)
        indexes[Trimmed(row[0])].push_back(Trimmed(row[1]));
    walk.Unique = std::any_of(indexes.begin(), indexes.end(),
                              [&](const auto& index) { return index.second == columns; });
    if (!walk.Unique) return walk;
    const TRowSet types = attachment.Query(
        "SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$CHARACTER_SET_ID "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ?",
        {table});
    walk.Restartable = std::all_of(columns.begin(), columns.end(), [&](const std::string& c) {
        for (const auto& row : types.Rows) {
            if (Trimmed(row[0]) != c) continue;
            const int type = Number(row[1]), charSet = Number(row[2]);
            // Character sets NONE (0) and OCTETS (1) come back as other bytes.
            return ExactType(type) || (TextType(type) && charSet > 1);
        }
        return false;
    });
    return walk;
}

void ThrowRowsLost(const std::string& table, std::uint64_t rows, std::uint64_t position) {
    throw EHostError("The table " + table + " holds " + std::to_string(rows) +
                     " distinct rows now, fewer than when the run counted them: it has no row " +
                     std::to_string(position + 1) + " to read");
}

void WalkRowsAt(TFbAttachment& attachment, const std::string& table,
                const std::vector<std::string>& columns,
                const std::vector<std::uint64_t>& positions,
                const std::function<void(const std::vector<std::string>& row)>& onRow,
                std::size_t piece) {
    for (std::size_t i = 1; i < positions.size(); ++i)
        if (positions[i] < positions[i - 1])
            throw EHostError("The positions of the rows of " + table +
                             " to read are not ascending");
    if (positions.empty()) return;
    piece = std::max<std::size_t>(1, std::min(piece, KeyWalkPiece));
    const std::string fromStart = WalkBlock(table, columns, false);
    const std::string fromKey = WalkBlock(table, columns, true);
    std::vector<std::string> params; // S, G1.., then the row the walk starts at
    std::vector<std::string> values; // the row handed over
    std::uint64_t start = 0;         // the position of the row the walk starts at
    std::size_t next = 0;            // the next position to hand over
    std::string gap;
    while (next < positions.size()) {
        // The gaps of as many positions as the texts hold.
        params.assign(1 + KeyWalkPieces, std::string());
        params[0] = std::to_string(start);
        std::uint64_t previous = start;
        std::size_t end = next;
        for (std::size_t g = 1; g <= KeyWalkPieces && end < positions.size(); ++g) {
            std::string& text = params[g];
            for (; end < positions.size(); ++end) {
                gap.clear();
                AppendGap(gap, positions[end] - previous);
                if (!text.empty() && text.size() + gap.size() > piece) break;
                text += gap;
                previous = positions[end];
            }
        }
        if (next > 0) params.insert(params.end(), values.begin(), values.end());
        std::optional<std::uint64_t> rowsNow;
        std::size_t got = next;
        attachment.QueryEach(next > 0 ? fromKey : fromStart, params,
                             [&](std::vector<std::optional<std::string>>& row) {
                                 const long long position = std::stoll(row[0].value_or("-1"));
                                 if (position < 0) {
                                     rowsNow = std::uint64_t(-1 - position);
                                     return false;
                                 }
                                 values.clear();
                                 for (std::size_t i = 1; i < row.size(); ++i)
                                     values.push_back(std::move(row[i]).value_or(std::string()));
                                 onRow(values);
                                 start = std::uint64_t(position);
                                 ++got;
                                 return true;
                             });
        if (got < end) ThrowRowsLost(table, rowsNow.value_or(start + 1), positions[got]);
        next = end;
    }
}

} // namespace zv
