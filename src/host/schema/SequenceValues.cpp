/*
 * Reads the sequences' values with a single query and words the difference between two such
 * readings, relying on the map's ordering for the order of names.
 */
#include "SequenceValues.h"

#include "FbAttachment.h"

namespace zv {

// GEN_ID with a step of 0 returns the value without moving it. Quotes in a name are doubled for
// the inner statement, and an error there skips SUSPEND, so that sequence yields no row.
std::map<std::string, std::int64_t> ReadSequenceValues(TFbAttachment& attachment) {
    // The names come from the system table and are quoted there; a sequence
    // the connection may not read is left out.
    static const char* const Query =
        "EXECUTE BLOCK RETURNS (N VARCHAR(63) CHARACTER SET UTF8, V BIGINT) AS "
        "BEGIN "
        "  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
        "      WHERE RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG IN (0, 6) INTO :N DO "
        "  BEGIN "
        "    EXECUTE STATEMENT 'SELECT GEN_ID(\"' || REPLACE(N, '\"', '\"\"') || '\", 0) "
        "FROM RDB$DATABASE' INTO :V; "
        "    SUSPEND; "
        "    WHEN ANY DO BEGIN END "
        "  END "
        "END";
    std::map<std::string, std::int64_t> values;
    for (const auto& row : attachment.Query(Query).Rows)
        if (row.size() == 2 && row[0] && row[1]) values[*row[0]] = std::stoll(*row[1]);
    return values;
}

std::string MovedSequences(const std::map<std::string, std::int64_t>& before,
                           const std::map<std::string, std::int64_t>& after) {
    std::string moved;
    for (const auto& [name, value] : after) {
        const auto was = before.find(name);
        // The step is signed: 10 before and 7 after reads "(by -3)".
        const std::int64_t step = value - (was == before.end() ? 0 : was->second);
        if (step != 0)
            moved += (moved.empty() ? "" : ", ") + name + " (by " + std::to_string(step) + ")";
    }
    return moved;
}

} // namespace zv
