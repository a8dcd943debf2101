/*
 * Collects records as SQL statements in a memory buffer and writes them to a script file in large
 * pieces. The constructor opens the file and buffers the header, WriteRecord appends statements,
 * and Finish or Abandon adds the ending and closes. They share FFile, which is null once the
 * script is closed: WriteRecord and Finish then throw, while Abandon does nothing. The destructor
 * calls Abandon if neither ending was reached, so a run dropped midway does not end in a COMMIT.
 */
#include "ScriptWriter.h"

#include "HostError.h"
#include "SqlLiteral.h"

#include <cerrno>
#include <cstring>

namespace zv {
namespace {

// The buffer goes to the file once it holds this much.
constexpr std::size_t FlushBytes = 1 << 20;

// A text as comment lines: each line of it after "-- ".
std::string Comment(const std::string& text) {
    // Prefixing after every line break keeps a database name or an error reason with several lines
    // inside the comment; otherwise isql would run its second line as SQL.
    std::string out = "-- ";
    for (char c : text) {
        if (c == '\r') continue;
        out += c;
        if (c == '\n') out += "-- ";
    }
    return out + "\n";
}

std::string Count(std::uint64_t records) {
    return std::to_string(records) + (records == 1 ? " record" : " records");
}

} // namespace

TScriptWriter::TScriptWriter(const TScriptOptions& options, const std::string& database)
    : FOptions(options) {
    FFile = std::fopen(FOptions.File.c_str(), "wb");
    if (!FFile)
        throw EHostError("The script " + FOptions.File +
                         " cannot be created: " + std::strerror(errno));
    // The extra quarter leaves room for the record that crosses FlushBytes, so the buffer seldom
    // has to grow.
    FBuffer.reserve(FlushBytes + FlushBytes / 4);
    FBuffer += Comment("Records written by zvDataGenerator instead of inserting them, from the "
                       "database\n" +
                       database +
                       ".\nRun it there or in a copy of that database:\n"
                       "  isql-fb -ch UTF8 -i SCRIPT DATABASE\n"
                       "The script is complete when its last line is \"-- End of script.\"");
    FBuffer += "SET SQL DIALECT 3;\nSET NAMES UTF8;\n\n";
}

TScriptWriter::~TScriptWriter() {
    if (FFile) Abandon("the host ended the run before it was committed or rolled back");
}

void TScriptWriter::WriteRecord(const TStatementText& statement, const TFbParams& params) {
    if (!FFile)
        throw EHostError("The script " + FOptions.File + " is closed: it takes no more records");
    const std::string& text = statement.Text;
    std::size_t from = 0;
    // Offsets must ascend, and one character is replaced at each. With offsets 8 and 11 in "VALUES
    // (?, ?)" the copied pieces are "VALUES (", ", " and ")".
    for (std::size_t k = 0; k < statement.Offsets.size(); ++k) {
        const std::size_t at = statement.Offsets[k];
        FBuffer.append(text, from, at - from);
        if (k < params.Count())
            AppendLiteral(FBuffer, params, k);
        else
            FBuffer += "NULL";
        from = at + 1;
    }
    FBuffer.append(text, from, std::string::npos);
    FBuffer += ";\n";
    ++FRecords;
    // With CommitEvery 0 the counter is not touched and the single COMMIT comes from Finish.
    if (FOptions.CommitEvery != 0 && ++FSinceCommit == FOptions.CommitEvery) {
        FBuffer += "COMMIT;\n";
        FSinceCommit = 0;
    }
    if (FBuffer.size() >= FlushBytes) Flush();
}

void TScriptWriter::Finish() {
    if (!FFile) throw EHostError("The script " + FOptions.File + " is closed already");
    FBuffer += "COMMIT;\n\n";
    if (FOptions.Records != 0 && FRecords < FOptions.Records)
        FBuffer += Comment("The run was interrupted: " + Count(FRecords) + " of the " +
                           std::to_string(FOptions.Records) + " asked for. Those are complete.");
    else
        FBuffer += Comment(Count(FRecords) + ".");
    // This line is written here alone, so its absence marks a script that did not finish.
    FBuffer += "-- End of script.\n";
    Flush();
    Close();
}

// Returns the empty string on success or when the script is closed already, otherwise the message
// of the write error, since nothing may be thrown from here.
std::string TScriptWriter::Abandon(const std::string& reason) noexcept {
    if (!FFile) return {};
    try {
        FBuffer += "\n";
        FBuffer += Comment("INCOMPLETE: " + reason);
        FBuffer += Comment(
            "The " + Count(FRecords) +
            " above are complete statements, but the run that wrote them was not committed.\n"
            "The ROLLBACK below discards those after the last COMMIT when the script runs;\n"
            "replace it with COMMIT to keep them.");
        FBuffer += "ROLLBACK;\n";
        Flush();
        Close();
        return {};
    } catch (const std::exception& error) {
        // Close sets FFile to null before it calls fclose, so a failure there does not lead to a
        // second fclose here.
        if (FFile) std::fclose(FFile);
        FFile = nullptr;
        return error.what();
    }
}

void TScriptWriter::Flush() {
    if (!FBuffer.empty() && std::fwrite(FBuffer.data(), 1, FBuffer.size(), FFile) != FBuffer.size())
        RaiseWriteError(errno);
    FBuffer.clear();
}

void TScriptWriter::Close() {
    std::FILE* file = FFile;
    FFile = nullptr;
    // The C library may hold back data until now, so a full disk can show up only at this point
    // and the result has to be checked.
    if (std::fclose(file) != 0) RaiseWriteError(errno);
}

// The caller passes errno as an argument because building the message could change it.
void TScriptWriter::RaiseWriteError(int error) {
    throw EHostError("The script " + FOptions.File + " cannot be written: " + std::strerror(error));
}

} // namespace zv
