// Unique values: a field whose random or list rule is marked Unique never
// repeats a value within a run nor takes one its column already holds. A
// value seen before is drawn again with the rule's own draws, in the same
// order, until a new one comes: more draws than a plain field, but still
// determined by the seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "CollationFold.h"
#include "ZVIntf.h"
#include "rtl/AnsiString.h"

namespace zv {

struct TTestField;

// A new value is given up after this many draws in a row that all gave
// values seen before (rules whose values cannot be counted).
inline constexpr int MaxUniqueDraws = 10000;
// Rules whose values can be counted give up after 64 draws in a row per
// value they have, at least MaxUniqueDraws and at most this many (a few
// seconds of draws), so that no draw loop runs without end.
inline constexpr int MaxCountedDraws = 1 << 26;

class TUniqueValues {
public:
    // ColumnValues: the column's values as the host reads them (text), read
    // once when the run starts. Texts are compared as Fold says: as the
    // column's collation compares them (ColumnFold).
    TUniqueValues(const TTestField& Field, const std::vector<std::string>& ColumnValues,
                  TCollationFold Fold = {});

    // How many distinct values Field's rule can produce at all, when they can
    // be counted (integers drawn at random, plain value lists of integers or
    // strings, whose lines of weight 0 do not count, dates without a time of
    // day); otherwise nullopt.
    std::optional<std::uint64_t> ValueCount() const noexcept { return FValueCount; }
    // How many of them are still free (not in the column); nullopt when they
    // cannot be counted.
    std::optional<std::uint64_t> FreeCount() const noexcept;

    // Raises Exception, before any record is made, when the rule can be
    // counted and has fewer free values than Records.
    void CheckEnough(std::int32_t Records) const;

    // Produces the field's next value into Param and Held as ProduceParam
    // does, drawing again while the value was seen before. Raises Exception
    // when every value the rule can give is taken, or when no new value
    // comes in DrawBound() draws in a row.
    //
    // An e-mail field (the e-mail dictionary in its list branch) takes the
    // same draws per try, and each try after the first of a record carries
    // the run's next discriminator (1, 2, ...: digits before the '@'). The
    // numbered addresses differ from one another and from every address
    // without digits, so a short column does not run out of addresses. A
    // key code (the key-code dictionary) takes the run's next number at
    // every try, its first included, and no draw.
    void Produce(TParamVariant& Param, AnsiString& Held);

private:
    // The draws in a row after which a new value is given up.
    int DrawBound() const noexcept;

    // The key of a value: UniqueKeyOfParam's, or UniqueKeyOfText's, folded
    // for a text column as its collation compares.
    std::string Folded(std::string Key) const;

    const TTestField& FField;
    TCollationFold FFold;
    std::unordered_set<std::string> FSeen;
    std::optional<std::uint64_t> FValueCount;
    std::uint64_t FTakenInColumn = 0; // column values the rule could produce
    std::uint64_t FProduced = 0;
    std::uint32_t FDiscriminator = 0; // the last one an e-mail address took
};

// How the column of Field compares texts, as the host's schema says (its
// collation's case and accent insensitivity); nothing folded for another
// column, a host without the schema entries or a field that is no text.
TCollationFold ColumnFold(const THostExtensions* Extensions, std::int32_t Db, const char* Table,
                          const TTestField& Field);

// The key under which a value is compared: the same for a parameter the
// field produces and for the column's text of the same value.
std::string UniqueKeyOfParam(const TTestField& Field, const TParamVariant& Param);
// nullopt for a text that reads as no value of the field's kind.
std::optional<std::string> UniqueKeyOfText(const TTestField& Field, std::string_view Text);

} // namespace zv
