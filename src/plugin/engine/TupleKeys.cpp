/*
 * Keeps the combined values of several columns unique across a run. Prepare groups the fields by
 * key name, loads the tuples the table holds and refuses a run with too few free combinations.
 * Fresh then builds one text tuple a key from a record and accepts the record only when none of
 * them has been seen. What Fresh accepts stays in each key's Seen set, and the two Forget methods
 * take it out again when the record is not stored. Tuples are built the same way from table rows
 * and from records, with the columns in field order, because the sets compare plain text.
 */
#include "TupleKeys.h"

#include <cmath>
#include <map>
#include <string_view>

#include "FieldTypes.h"
#include "TableSchema.h"
#include "rtl/Exception.h"

namespace zv {

namespace {

// Ends each value of a tuple, so that ("ab", "c") and ("a", "bc") stay different texts.
constexpr char Separator = '\x1f';

// About how many distinct values a field's rule gives; a value that does
// not count (a random string, a date with a time) counts as plenty.
long double ValueSpace(const TTestField& Field) {
    constexpr long double Plenty = 1e12L;
    long double Space = Plenty;
    if (Field.GenType == gtFromList && Field.Mask.IsEmpty() && Field.Dictionary.IsEmpty() &&
        Field.ValueList)
        Space = Field.ValueList->Count();
    else if (Field.GenType == gtRandom) {
        switch (GeneratorFor(Field)) {
        case TFieldGenerator::Integer:
            if (Field.Sequence) break;
            // Converted before the subtraction, so a range wider than a 32-bit integer does not
            // overflow. MinInt 1 and MaxInt 10 give 9.
            Space = static_cast<long double>(Field.MaxInt) - Field.MinInt;
            break;
        case TFieldGenerator::Date:
            if (!Field.IncludeTime) Space = std::floor(Field.MaxDate) - std::floor(Field.MinDate);
            break;
        case TFieldGenerator::None:
        case TFieldGenerator::FixedFloat:
            Space = 1;
            break;
        default:
            break;
        }
        // Replaces whatever the switch chose, since a boolean has two values at most whatever its
        // generator.
        if (Field.FieldType == ftBoolean) Space = Field.RandomBoolean ? 2 : 1;
    }
    // Equal bounds give a difference of 0 but still one value; without the floor a constant field
    // would bring the whole product down to 0.
    return Space < 1 ? 1 : Space;
}

} // namespace

void TTupleKeys::Prepare(const std::vector<TTestField>& Fields, const THostExtensions* Extensions,
                         std::int32_t Db, const char* Table, std::int32_t Count) {
    FKeys.clear();
    std::map<std::string, std::size_t> ByName;
    for (std::size_t J = 0; J < Fields.size(); ++J) {
        const std::string Name(Fields[J].UniqueTuple.View());
        if (Name.empty()) continue;
        // Holds an index and not a pointer, because push_back may move the keys already in FKeys.
        const auto [At, New] = ByName.emplace(Name, FKeys.size());
        if (New) FKeys.push_back({Name, {}, {}, {}});
        FKeys[At->second].Fields.push_back(int(J));
    }
    for (TKey& Key : FKeys) {
        std::vector<std::string> Columns;
        std::string Names;
        // A parent's rows count once for all the fields of its link.
        std::map<std::string, long double> Links;
        long double Product = 1;
        for (const int J : Key.Fields) {
            const TTestField& Field = Fields[std::size_t(J)];
            Columns.push_back(Field.Name.ToStdString());
            Names += (Names.empty() ? "" : ", ") + Field.Name.ToStdString();
            if (Field.GenType == gtFromTable) {
                const std::string Link = Field.LinkTable.ToStdString() + "." +
                                         (Field.LinkKey.IsEmpty() ? Field.Name.ToStdString()
                                                                  : Field.LinkKey.ToStdString());
                // Assigned and not multiplied: two columns linked to the same 50 parent rows by
                // the same link key, with a list of 3 values, give 50 * 3 = 150 combinations, not
                // 7500.
                Links[Link] = std::max<long double>(Field.LinkCount, 1);
            } else {
                Product *= ValueSpace(Field);
            }
        }
        for (const auto& [Link, Rows] : Links)
            Product *= Rows;
        // Columns follows the order of Key.Fields, so a row's text lines up with the tuple Fresh
        // builds. Without rows to read, Seen stays empty and the check below uses the whole
        // product.
        if (const auto Rows = ReadTableRows(Extensions, Db, Table, Columns))
            for (const auto& Row : *Rows) {
                std::string Tuple;
                for (const std::string& Value : Row)
                    Tuple += Value + Separator;
                Key.Seen.insert(std::move(Tuple));
            }
        // Seen is a set, so equal rows count once. With 150 combinations and 20 seen, 130 are free
        // and a run of 131 records is refused.
        const long double Free = Product - static_cast<long double>(Key.Seen.size());
        if (Free < Count)
            throw Exception("The key " + Key.Name + " on " + Names + " can take only " +
                            std::to_string(static_cast<long long>(std::max<long double>(Free, 0))) +
                            " combinations the table does not hold yet, and the run asks for " +
                            std::to_string(Count) + " records");
    }
}

// Works in two passes: the first builds and tests the tuples of each key, the second stores them.
// A record refused by its second key therefore leaves nothing behind in the first.
bool TTupleKeys::Fresh(const TRecordContext& Record) {
    std::vector<std::string> Tuples(FKeys.size());
    for (std::size_t K = 0; K < FKeys.size(); ++K) {
        TKey& Key = FKeys[K];
        std::string& Tuple = Tuples[K];
        for (const int J : Key.Fields) {
            const TParamVariant& Value = Record.Value(J);
            if (Value.VType == pkNull) {
                Tuple.clear(); // a NULL makes no tuple a key refuses
                break;
            }
            if (Value.VType == pkString)
                Tuple += Record.Text(J);
            else if (Value.VType == pkInteger)
                Tuple += std::to_string(Value.VInteger);
            else {
                // Appended piece by piece: GCC 12's -Wrestrict misfires on
                // a chain of operator+ here in a Release build.
                Tuple += '#';
                Tuple += std::to_string(Value.VType);
                Tuple += ':';
                // The length is given because the raw bytes may hold zeros, which would end a C
                // string early.
                Tuple.append(reinterpret_cast<const char*>(Value.VBytes), 8);
            }
            Tuple += Separator;
        }
        // An empty tuple can only mean a NULL, as even an empty string adds its separator.
        if (!Tuple.empty() && Key.Seen.count(Tuple)) {
            FLastSeen = Key.Name;
            // Clears what the previous fresh record left, so that a Forget after this refusal does
            // not free the tuples of a record that was accepted.
            for (TKey& Other : FKeys)
                Other.Last.clear();
            return false;
        }
    }
    for (std::size_t K = 0; K < FKeys.size(); ++K) {
        FKeys[K].Last = Tuples[K];
        if (!Tuples[K].empty()) FKeys[K].Seen.insert(Tuples[K]);
    }
    return true;
}

void TTupleKeys::Forget() noexcept {
    for (TKey& Key : FKeys) {
        // Last is cleared after the erase, so a second call in a row changes nothing.
        if (!Key.Last.empty()) Key.Seen.erase(Key.Last);
        Key.Last.clear();
    }
}

std::vector<std::string> TTupleKeys::Kept() const {
    std::vector<std::string> Tuples;
    // Keys without a tuple give an empty string, which keeps positions equal to those in FKeys;
    // Forget matches the list to the keys by position alone.
    for (const TKey& Key : FKeys)
        Tuples.push_back(Key.Last);
    return Tuples;
}

void TTupleKeys::Forget(const std::vector<std::string>& Tuples) noexcept {
    for (std::size_t K = 0; K < FKeys.size() && K < Tuples.size(); ++K)
        if (!Tuples[K].empty()) FKeys[K].Seen.erase(Tuples[K]);
}

} // namespace zv
