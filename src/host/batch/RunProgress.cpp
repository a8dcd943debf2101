/*
 * Keeps the row counts of a run and draws them as one line that a carriage return rewrites in
 * place. The rows shown are those of the ended tables plus those of the tables under way, so
 * EndTable moves a table's rows from one sum to the other. Starting a table and finishing the run
 * always draw; reported rows draw only when the last drawing is old enough.
 */
#include "RunProgress.h"

#include <algorithm>

namespace zv {
namespace {

std::string Clock(double seconds) {
    // A negative time counts as zero and fractions are cut off: 3725.9 gives 01:02:05.
    const long whole = long(std::max(seconds, 0.0));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

} // namespace

TRunProgress::TRunProgress(std::FILE* out, std::size_t tables, std::uint64_t rowsPerTable)
    : FOut(out), FTables(tables), FRowsPerTable(rowsPerTable), FTotal(tables * rowsPerTable) {}

std::string TRunProgress::Line(std::size_t tablesDone, std::size_t tables,
                               const std::string& table, std::uint64_t done, std::uint64_t total,
                               double seconds) {
    const double rate = seconds > 0 ? double(done) / seconds : 0.0;
    char text[160];
    std::snprintf(text, sizeof text, "%zu / %zu tables  %llu / %llu rows  %5.1f %%  %9.0f rows/s  ",
                  tablesDone, tables, (unsigned long long)done, (unsigned long long)total,
                  total > 0 ? 100.0 * double(done) / double(total) : 100.0, rate);
    std::string line = text;
    // The min keeps the unsigned subtraction from wrapping when done exceeds total. With 100 of
    // 300 rows after 10 seconds the rate is 10, so 20 seconds are left.
    line += rate > 0 ? "left " + Clock(double(total - std::min(done, total)) / rate)
                     : std::string("left --:--:--");
    if (!table.empty()) line += "  " + table;
    return line;
}

void TRunProgress::StartTable(std::size_t index, const std::string& table) {
    FUnderWay.push_back({index, table, 0});
    Show(true);
}

void TRunProgress::Record(std::uint64_t rows) {
    if (!FUnderWay.empty()) Record(FUnderWay.back().Index, rows);
}

void TRunProgress::Record(std::size_t index, std::uint64_t rows) {
    // The clock starts at the first report, not at construction, so time spent before it does not
    // lower the rate.
    if (!FStarted) {
        FStarted = true;
        FStart = std::chrono::steady_clock::now();
    }
    for (TUnderWay& table : FUnderWay)
        if (table.Index == index) table.Rows = rows;
    Show(false);
}

void TRunProgress::EndTable(std::uint64_t rows) {
    if (!FUnderWay.empty()) FUnderWay.pop_back();
    Ended(rows);
}

void TRunProgress::EndTable(std::size_t index, std::uint64_t rows) {
    std::erase_if(FUnderWay, [&](const TUnderWay& table) { return table.Index == index; });
    Ended(rows);
}

void TRunProgress::Ended(std::uint64_t rows) {
    // Capped at the rows asked for, so the total cannot wrap. With three tables of 100 rows, one
    // that ends after 40 lowers the total from 300 to 240.
    FTotal -= FRowsPerTable - std::min(rows, FRowsPerTable);
    FBefore += std::min(rows, FRowsPerTable);
    ++FDone;
}

void TRunProgress::Finish() {
    // If no line was ever drawn, no empty line is left behind either.
    if (!FOut || FShownLength == 0) return;
    FUnderWay.clear();
    Show(true);
    std::fputc('\n', FOut);
    std::fflush(FOut);
}

void TRunProgress::Show(bool now) {
    if (!FOut) return;
    const auto at = std::chrono::steady_clock::now();
    if (!now && at - FShown < std::chrono::milliseconds(100)) return;
    FShown = at;
    const double seconds = FStarted ? std::chrono::duration<double>(at - FStart).count() : 0.0;
    std::uint64_t done = FBefore;
    std::string tables;
    for (const TUnderWay& table : FUnderWay) {
        done += std::min(table.Rows, FRowsPerTable);
        tables += (tables.empty() ? "" : ", ") + table.Table;
    }
    std::string line = Line(std::min(FDone, FTables), FTables, tables, done, FTotal, seconds);
    const std::size_t length = line.size();
    // A shorter line than the last one wipes what the last one left.
    if (length < FShownLength) line.append(FShownLength - length, ' ');
    // The length without the padding, so the next line wipes only real text.
    FShownLength = length;
    std::fprintf(FOut, "\r%s", line.c_str());
    std::fflush(FOut);
}

} // namespace zv
