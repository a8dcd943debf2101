// The settings record of one field of the chosen table.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "RowAgreement.h"
#include "RowBound.h"
#include "RowExclusion.h"
#include "RuleNote.h"
#include "TextCase.h"
#include "ZVIntf.h"
#include "intf/FieldTypeTable.h"
#include "rtl/AnsiString.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

namespace zv {

class TListSource;
struct TLearnedKeyRows;

// The end of the character range of a new record: 7-bit characters only.
inline constexpr std::int32_t DefaultEndChar = 127;

// A record's value list: owned by the record and copied with it, so that a
// generation run can take copies of the ticked records.
class TOwnedStringList : public std::unique_ptr<TStringList> {
public:
    using std::unique_ptr<TStringList>::unique_ptr;
    using std::unique_ptr<TStringList>::operator=;
    TOwnedStringList() noexcept = default;
    TOwnedStringList(std::unique_ptr<TStringList>&& list) noexcept
        : std::unique_ptr<TStringList>(std::move(list)) {}
    TOwnedStringList(const TOwnedStringList& other)
        : std::unique_ptr<TStringList>(other ? std::make_unique<TStringList>(*other) : nullptr) {}
    TOwnedStringList& operator=(const TOwnedStringList& other) {
        if (this != &other) reset(other ? new TStringList(*other) : nullptr);
        return *this;
    }
    TOwnedStringList(TOwnedStringList&&) noexcept = default;
    TOwnedStringList& operator=(TOwnedStringList&&) noexcept = default;
};

// Everything that decides how values are produced for one field, together
// with the field's identity as the host reported it. The record owns its
// texts, LinkValues and ValueList; the ticked-field list only refers to it.
// The settings the dialog edits are declared in intf/FieldSettings.h.
//
// A generation run works on copies of the ticked records (TGenerationRun),
// and only its copies carry the state of a run (LinkValues, ListSource and
// LinkCount); the dialog's records keep their settings and the LinkCount of
// the last run, which the dialog takes back from the run to show.
//
// Invariants kept by the constraint editor: GenType is gtRandom or
// gtFromList (or gtFromTable, offered only with the host's schema entries);
// ValueList exists whenever GenType is gtFromList; FirstCharCode
// <= StartChar <= EndChar <= LastCharCode.
struct TTestField {
    AnsiString Name;
    std::int32_t FieldType = 0; // the host's field type code
    std::int32_t SubType = 0;   // only whether it is zero counts, for codes 7, 8 and 16
    std::int32_t Precision = 2; // decimal places of GenFloat values
    bool FixedFloat = false;    // set: GenFixedFloat; clear: GenFloat
    std::int32_t MinInt = 0;
    std::int32_t MaxInt = 0;
    std::int32_t MinLen = 0;
    std::int32_t MaxLen = 0;
    std::int32_t Digits = 0; // decimal digits of GenFloat values
    TDateTime MinDate = 0;
    TDateTime MaxDate = 0;
    TDateTime MinTime = 0; // only the time of day counts
    TDateTime MaxTime = 0; // only the time of day counts
    bool IncludeTime = false;
    std::int32_t StartChar = FirstCharCode;
    std::int32_t EndChar = DefaultEndChar;
    // Put before every random string (GenString), within Max Length; empty:
    // none. It takes no draw.
    AnsiString Prefix;
    std::int32_t GenType = gtRandom; // a TGenType
    AnsiString LinkTable;
    AnsiString LinkField;
    // gtFromTable: the values of LinkField a run read from LinkTable when it
    // started (its column of the parent's distinct rows), and how many.
    // State of a run like ListSource, set on the run's copy: LinkValues goes
    // with the run, LinkCount stays to be shown.
    std::int32_t LinkCount = 0;
    std::vector<AnsiString> LinkValues;
    TOwnedStringList ValueList; // none until the list panel is shown
    // Realistic values in the list branch (all empty or off: the plain list).
    bool WeightedList = false; // value-list lines may end in ";weight"
    AnsiString Dictionary;     // a built-in dictionary's name or a file's path
    AnsiString Mask;           // a mask pattern
    // The line source of the list branch for the current run, prepared
    // before its first record from the three settings above; null outside a
    // run and for the plain list. State of a run, not a setting: only the
    // run's copy of a field holds one.
    std::shared_ptr<const TListSource> ListSource;

    // Rules for filling real schemas. Each is off by default, and a field
    // that keeps them all off draws exactly as the defined dialog does. The
    // draws each rule takes per record are documented where it is generated.
    // gtFromTable: LinkTable and LinkField name the parent column; fields
    // with the same non-empty LinkKey (a composite foreign key's name) and
    // LinkTable take their values from one parent row per record.
    AnsiString LinkKey;
    bool LinkOnce = false;          // gtFromTable: each parent row at most once
    std::int32_t NullPercent = 0;   // 0 .. 100: the share of NULL records
    bool RandomBoolean = false;     // BOOLEAN: random true/false, not constant 0
    bool Sequence = false;          // integers: Start, Start + Step, ... (no draw)
    bool SequenceFromMax = true;    // Sequence: start at the column's maximum + 1
    std::int32_t SequenceStart = 1; // Sequence without SequenceFromMax
    std::int32_t SequenceStep = 1;
    bool Unique = false; // random rules: redraw a value seen in the run or the column
    // Which constraint of the schema gave which rule ("&Suggest rules"), one
    // line a rule, for the dialog to show; empty for rules set by hand.
    AnsiString SuggestNote;
    // What each line of SuggestNote is about (RuleNote.h); empty when not
    // known.
    std::vector<TNoteTopic> SuggestNoteTopics;
    // Bounds from other fields of the same record (RowBound.h), set by
    // "&Suggest rules"; a run honours them for a field drawn at random (not
    // unique, not a sequence) and draws the field after the fields they
    // name. Empty for rules set by hand: no change to the draws.
    std::vector<TRowBound> RowBounds;
    // A value made to agree with other fields of the same record (an e-mail
    // of the row's names, a city of its country: RowAgreement.h), set by
    // "&Suggest rules"; a run draws it after the fields it reads
    // (engine/AgreementRule.h). None for rules set by hand.
    TRowAgreement Agreement;
    // Values refused while other values of the record say so (a CHECK "NOT
    // (A = 'v' AND ...)": RowExclusion.h), set by "&Suggest rules"; a run
    // draws the field after the fields they read (engine/ExclusionRule.h).
    std::vector<TRowExclusion> Exclusions;
    // The case a CHECK asks the field's letters to be in (TextCase.h), set
    // by "&Suggest rules"; a run of the field drawn at random or from its
    // list turns each value into it, with no draw. Any for rules set by
    // hand: no change.
    TTextCase TextCase = TTextCase::Any;
    // The name of a key over several columns whose values, together, a run
    // keeps unique (engine/TupleKeys.h); empty: none. Set by "&Suggest
    // rules".
    AnsiString UniqueTuple;
    // Learned from the table's rows (LearnedRules.h): the 11 deciles of a
    // random number, date or time, which shape its draws (LearnedRange.h);
    // empty for none. Not a setting: kept while the field's range is the
    // one learned with them.
    std::vector<double> LearnedDeciles;
    // Learned from the table's rows: the parent rows of the field's foreign
    // key of several columns, weighted by their children (LearnedRange.h);
    // null for none. Kept while the field takes that key from its parent.
    std::shared_ptr<const TLearnedKeyRows> LearnedKeyRows;
};

// The default integer bounds (DefaultMinInt, DefaultMaxInt) and digits of
// a NUMERIC (DefaultDecimalDigits, DecimalOfTypeName) are in
// intf/FieldTypeTable.h, where batch
// mode's checks of its rules read them too.

// Creates the record of a field as the host describes it: name (empty when
// absent), type code and length widened from 16 bits, sub type, default
// integer bounds, MinLen 0, MaxLen and Digits the length, dates from today
// - 30 to today + 30 at midnight (today read once for each bound), the times
// the time pickers hold now, characters 32 .. 127, random generation, no value
// list, FixedFloat false and Precision 2.
//
// A NUMERIC or DECIMAL column (IsDecimal) gets GenFloat settings whose values
// fit it, read from its type name "NUMERIC(p,s)" or "DECIMAL(p,s)" as our host
// reports it: Precision the scale s, Digits the precision p, at most s + 14
// so that the currency variant holds every value and at most 18 so that
// GenFloat's draw fits 64 bits. A name without "(p,s)"
// leaves Digits the length and Precision 2.
std::unique_ptr<TTestField> CreateTestField(const TFieldInfo& info, TDateTime minTime,
                                            TDateTime maxTime);

// The dialog's records, one per item of the field list and in the list's
// order: the item with index I refers to the record with index I. Records
// keep their address until Clear, so a selection may refer to them.
class TFieldRecords {
public:
    void Add(std::unique_ptr<TTestField> field) { FItems.push_back(std::move(field)); }
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    // The record of index I; null outside 0 .. Count() - 1.
    TTestField* Find(int index) const noexcept {
        return index >= 0 && index < Count() ? FItems[static_cast<std::size_t>(index)].get()
                                             : nullptr;
    }
    TTestField& operator[](int index) const { return *FItems.at(static_cast<std::size_t>(index)); }
    void Clear() noexcept { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TTestField>> FItems;
};

// The ticked fields of a run, in the list's order (records not owned).
class TFieldSelection {
public:
    void Add(const TTestField& field) { FItems.push_back(&field); }
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    const TTestField& operator[](int index) const noexcept {
        return *FItems[static_cast<std::size_t>(index)];
    }
    void Clear() noexcept { FItems.clear(); }

private:
    std::vector<const TTestField*> FItems;
};

} // namespace zv
