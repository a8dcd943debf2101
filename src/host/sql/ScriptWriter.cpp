/*
 * Turns INSERT statements and their parameters into an SQL script. Text gathers in FBuffer and
 * goes to a temporary file, which takes the script's own name only once Close succeeds. The
 * constructor starts a new script or reopens an earlier one, WriteRecord appends to it, and Finish
 * or Abandon ends it, after which FFile is null and records are refused. Finish commits and writes
 * the end line, which a continuing run looks for and cuts off; Abandon writes a ROLLBACK and no
 * end line.
 */
#include "ScriptWriter.h"

#include "HostError.h"
#include "SqlLiteral.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace zv {
namespace {

// The buffer goes to the file once it holds this much.
constexpr std::size_t FlushBytes = 1 << 20;

// A text as comment lines: each line of it after "-- ".
std::string Comment(const std::string& text) {
    // Each line needs its own prefix, or the rest of a multi-line text would run as SQL: "a\nb"
    // becomes "-- a\n-- b\n".
    std::string out = "-- ";
    for (char c : text) {
        if (c == '\r') continue;
        out += c;
        if (c == '\n') out += "-- ";
    }
    return out + "\n";
}

const std::string EndLine = "-- End of script.\n";

std::string Count(std::uint64_t records) {
    return std::to_string(records) + (records == 1 ? " record" : " records");
}

} // namespace

TScriptWriter::TScriptWriter(const TScriptOptions& options, const std::string& database)
    : FOptions(options), FTemporary(options.File + ".tmp" + std::to_string(getpid())) {
    // The buffer is flushed only after a record takes it past FlushBytes; the extra quarter lets
    // that last record fit without reallocating.
    FBuffer.reserve(FlushBytes + FlushBytes / 4);
    if (FOptions.Continue) {
        OpenToContinue();
        return;
    }
    FFile = std::fopen(FTemporary.c_str(), "wb");
    if (!FFile)
        throw EHostError("The script " + FOptions.File +
                         " cannot be created: " + std::strerror(errno));
    FBuffer += Comment("Records written by zvDataGenerator instead of inserting them, from the "
                       "database\n" +
                       database +
                       ".\nRun it there or in a copy of that database:\n"
                       "  isql-fb -ch UTF8 -i SCRIPT DATABASE\n"
                       "The script is complete when its last line is \"-- End of script.\"");
    FBuffer += "SET SQL DIALECT 3;\nSET NAMES UTF8;\nSET BAIL ON;\n\n";
}

// The script of the series' earlier run goes back under the temporary name
// while this run appends to it, without its end line.
void TScriptWriter::OpenToContinue() {
    if (std::rename(FOptions.File.c_str(), FTemporary.c_str()) != 0)
        throw EHostError("The script " + FOptions.File +
                         " cannot be continued: " + std::strerror(errno));
    FFile = std::fopen(FTemporary.c_str(), "r+b");
    if (!FFile || std::fseek(FFile, 0, SEEK_END) != 0) {
        // Saved first, since fclose and rename may change errno before the message is built.
        const int error = errno;
        if (FFile) std::fclose(FFile);
        FFile = nullptr;
        std::rename(FTemporary.c_str(), FOptions.File.c_str());
        throw EHostError("The script " + FOptions.File +
                         " cannot be continued: " + std::strerror(error));
    }
    const long size = std::ftell(FFile);
    const long end = long(EndLine.size());
    std::string last(EndLine.size(), '\0');
    // The end line is 18 bytes, so in a file of 100 the last 18 are read from offset 82 and, if
    // they match, the file is cut to 82. A script without it, such as an abandoned one, is
    // continued as it stands.
    if (size >= end && std::fseek(FFile, size - end, SEEK_SET) == 0 &&
        std::fread(last.data(), 1, last.size(), FFile) == last.size() && last == EndLine) {
        if (ftruncate(fileno(FFile), size - end) != 0) {
            const int error = errno;
            std::fclose(FFile);
            FFile = nullptr;
            std::rename(FTemporary.c_str(), FOptions.File.c_str());
            RaiseWriteError(error);
        }
        // The read left the position beyond the new end. A stream open for update also needs a
        // seek between reading and writing.
        std::fseek(FFile, size - end, SEEK_SET);
        FBuffer += "\n";
    } else {
        std::fseek(FFile, 0, SEEK_END);
    }
}

TScriptWriter::~TScriptWriter() {
    if (FFile) Abandon("the host ended the run before it was committed or rolled back");
}

void TScriptWriter::WriteRecord(const TStatementText& statement, const TFbParams& params) {
    if (!FFile)
        throw EHostError("The script " + FOptions.File + " is closed: it takes no more records");
    const std::string& text = statement.Text;
    std::size_t from = 0;
    for (std::size_t k = 0; k < statement.Offsets.size(); ++k) {
        const std::size_t at = statement.Offsets[k];
        // Copies the text between placeholders and skips the one character at each offset, so
        // offsets must ascend. With "(?,?)" and offsets 1 and 3 the pieces are "(", "," and ")",
        // with a literal after each of the first two.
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
    // With CommitEvery 2, five records get a COMMIT after the second and the fourth; the one in
    // Finish covers the fifth.
    if (FOptions.CommitEvery != 0 && ++FSinceCommit == FOptions.CommitEvery) {
        FBuffer += "COMMIT;\n";
        FSinceCommit = 0;
    }
    if (FBuffer.size() >= FlushBytes) Flush();
}

void TScriptWriter::Finish() {
    if (!FFile) throw EHostError("The script " + FOptions.File + " is closed already");
    FBuffer += "COMMIT;\n\n";
    // Records is 0 when the number asked for is not known, and then only the count is written.
    if (FOptions.Records != 0 && FRecords < FOptions.Records)
        FBuffer += Comment("The run was interrupted: " + Count(FRecords) + " of the " +
                           std::to_string(FOptions.Records) + " asked for. Those are complete.");
    else
        FBuffer += Comment(Count(FRecords) + ".");
    FBuffer += EndLine;
    Flush();
    Close();
}

// Returns an empty text when the script was ended or already closed, otherwise the error, since
// the destructor calls this and nothing may be thrown from there.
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
        // A script that cannot be ended is not left to be replayed.
        if (FFile) std::fclose(FFile);
        FFile = nullptr;
        std::remove(FTemporary.c_str());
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
    // Cleared before fclose, so that neither Abandon's handler nor the destructor closes the file
    // again if a step below raises.
    FFile = nullptr;
    // fclose writes out what the stream still buffers, so a full disk may show only here.
    if (std::fclose(file) != 0) {
        const int error = errno;
        std::remove(FTemporary.c_str());
        RaiseWriteError(error);
    }
    if (std::rename(FTemporary.c_str(), FOptions.File.c_str()) != 0) {
        const int error = errno;
        std::remove(FTemporary.c_str());
        RaiseWriteError(error);
    }
}

void TScriptWriter::RaiseWriteError(int error) {
    throw EHostError("The script " + FOptions.File + " cannot be written: " + std::strerror(error));
}

} // namespace zv
