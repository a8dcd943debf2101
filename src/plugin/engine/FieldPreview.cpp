/*
 * Shows sample values of one field by running the real generator on that field alone, with a host
 * table whose database entries are removed. PreviewField sets up the run, draws Count records and
 * passes each value to PreviewText, which turns it into text by its kind. Errors and differences
 * from a real run become notes beside the values. A field filled from a parent table gets only a
 * note, as its values exist only in the database.
 */
#include "FieldPreview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "FieldTypes.h"
#include "GenerationRun.h"
#include "LearnedRange.h"
#include "RandomSource.h"
#include "FieldRunRules.h"
#include "rtl/Conversions.h"
#include "rtl/Exception.h"

namespace zv {

namespace {

// The host's table without the entries that read a database, so that the
// rules of a run find nothing to read and start as for an empty table.
THostExtensions WithoutReads(const THostExtensions& Extensions) {
    THostExtensions Copy{};
    // The host's table may be shorter or longer than the one known here. Only the common part is
    // copied: entries a shorter table lacks stay null from the initialization, and Size is set to
    // what was really copied.
    const std::size_t Size = std::min<std::size_t>(Extensions.Size, sizeof Copy);
    std::memcpy(&Copy, &Extensions, Size);
    Copy.Size = std::uint32_t(Size);
    Copy.GetTableSchema = nullptr;
    Copy.GetDistinctRows = nullptr;
    Copy.GetColumnMaximum = nullptr;
    Copy.GetColumnStats = nullptr;
    Copy.CountDistinctRows = nullptr;
    Copy.GetDistinctRowsAt = nullptr;
    Copy.GetBatchRun = nullptr;
    Copy.SetBatchResult = nullptr;
    Copy.WriteScript = nullptr;
    return Copy;
}

std::string FloatText(double Value) {
    char Text[40];
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    return std::string(Text, End);
}

// Value counts ten-thousandths: -12500 gives "-1.25" and 20000 gives "2".
std::string CurrencyText(std::int64_t Value) {
    const bool Negative = Value < 0;
    // Negating as unsigned also works for the lowest 64-bit value, whose positive counterpart does
    // not fit a signed integer.
    const std::uint64_t Magnitude = Negative ? 0 - std::uint64_t(Value) : std::uint64_t(Value);
    // Appended piece by piece: GCC 12's -Wrestrict misfires on a chain of
    // operator+ here in a Release build.
    std::string Text = Negative ? "-" : "";
    Text += std::to_string(Magnitude / 10000);
    // Adding 10000 keeps the leading zeros of the decimals: a remainder of 500 becomes "10500",
    // then "0500", and "05" once the zeros at the end are gone.
    std::string Decimals = std::to_string(10000 + Magnitude % 10000).substr(1);
    while (!Decimals.empty() && Decimals.back() == '0')
        Decimals.pop_back();
    if (!Decimals.empty()) {
        Text += '.';
        Text += Decimals;
    }
    return Text;
}

AnsiString Note(const std::string& Text) {
    return AnsiString(Text);
}

} // namespace

AnsiString PreviewText(const TTestField& Field, const TParamVariant& Value, std::string_view Text) {
    switch (Value.VType) {
    case pkNull:
        return "NULL";
    case pkInteger:
        if (Field.FieldType == ftBoolean) return Value.VInteger ? "true" : "false";
        return IntToStr(Value.VInteger);
    case pkDouble:
        if (GeneratorFor(Field) == TFieldGenerator::Time)
            return FormatDateTime("hh:nn:ss", Value.VDouble);
        return AnsiString(FloatText(Value.VDouble));
    case pkCurrency:
        return AnsiString(CurrencyText(Value.VCurrency));
    case pkDate: {
        double Day;
        // A date shows its time when it has a fraction of a day. A timestamp shows it even at
        // midnight, where the fraction is 0.
        const bool Time = std::modf(Value.VDate, &Day) != 0 || Field.FieldType == ftTimestamp;
        return FormatDateTime(Time ? "yyyy-mm-dd hh:nn:ss" : "yyyy-mm-dd", Value.VDate);
    }
    case pkString: {
        if (Text.empty()) return "(empty text)";
        std::string Shown;
        for (std::size_t I = 0; I < Text.size(); ++I) {
            const char C = Text[I];
            if (C == '\r' || C == '\n') {
                // A CR LF pair is one line break and gives one sign; the LF is skipped here.
                if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
                Shown += '\xB6'; // the pilcrow of Windows-1252
            } else {
                // The cast matters where char is signed: letters above 0x7F would be negative,
                // count as below 0x20 and turn into spaces.
                Shown += static_cast<unsigned char>(C) < 0x20 ? ' ' : C;
            }
        }
        return AnsiString(Shown);
    }
    default:
        break;
    }
    return IntToStr(Value.VInteger);
}

TFieldPreview PreviewField(const THostServices& Services, const THostExtensions* Extensions,
                           std::int32_t Db, const AnsiString& Table, const TTestField& Field,
                           std::uint32_t Seed, int Count) {
    TFieldPreview Preview;
    if (Field.GenType == gtFromTable) {
        Preview.Notes.push_back(
            Field.LinkTable.IsEmpty() || Field.LinkField.IsEmpty()
                ? Note("Choose the parent table and its column.")
                : Note("Values from the rows of " + Field.LinkTable.ToStdString() + " (" +
                       Field.LinkField.ToStdString() +
                       "), read when the run starts: the preview reads no database."));
        return Preview;
    }
    // Local is declared before the run, which receives its address, so it outlives the run.
    const THostExtensions Local = Extensions ? WithoutReads(*Extensions) : THostExtensions{};
    // The same seed and settings draw the same values again.
    TSeededRandomSource Random(Seed);
    try {
        TGenerationRun Run(Services, Extensions ? &Local : nullptr, Db, Table, Random);
        // The field is added before the learned rules and Prepare, and drawing comes last. As the
        // only field of the run it has index 0 in each record.
        Run.AddField(Field);
        AddLearnedRules(Run);
        Run.Prepare({Count, false, AnsiString(), 0});
        Run.Draw(Count, [&](const TRecordContext& Record) {
            Preview.Values.push_back(PreviewText(Field, Record.Value(0), Record.Text(0)));
        });
    } catch (const std::exception& Error) {
        // An error may come after some values were drawn; they are dropped, so the result holds
        // either values or the error's text, not both.
        Preview.Values.clear();
        Preview.Notes.push_back(Note(Error.what()));
        return Preview;
    }
    if (IsSequenceField(Field) && Field.SequenceFromMax)
        Preview.Notes.push_back(Note("The run counts on from the column's maximum + 1, read when "
                                     "it starts; shown here as for an empty column."));
    if (IsUniqueField(Field))
        Preview.Notes.push_back(Note("The run also leaves out the values the column holds."));
    // The run above holds this field alone, so a bound that reads another field has nothing to
    // read.
    if (std::any_of(Field.RowBounds.begin(), Field.RowBounds.end(),
                    [](const TRowBound& Bound) { return Bound.ReadsOther(); }))
        Preview.Notes.push_back(Note("Bounds from other fields of the record apply in the run, "
                                     "not here."));
    return Preview;
}

} // namespace zv
