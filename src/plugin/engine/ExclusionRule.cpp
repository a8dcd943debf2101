/*
 * MakeExclusionRules resolves the exclusions before any record is drawn: column names become
 * indexes into the run's fields, and the parent rows that conditions need become maps from key to
 * text. For each record, TExclusionRule::Produce draws a value, and Refused compares it with the
 * exclusions and asks their conditions about the values already in the record. Drawn and read
 * texts are compared without trailing blanks. The indexes gathered in Reads name the fields that
 * have to be drawn before this one.
 */
#include "ExclusionRule.h"

#include <cctype>
#include <map>
#include <string>
#include <string_view>

#include "FieldRunRules.h"
#include "FieldTypes.h"
#include "ParamValue.h"
#include "TableSchema.h"
#include "UniqueRule.h"
#include "rtl/StringList.h"

namespace zv {

namespace {

// Returns a view into the caller's characters, so it must not outlive them. Only spaces at the end
// go: "ab  " gives "ab", and a text of spaces gives an empty view.
std::string_view TrimRightBlanks(std::string_view Text) {
    while (!Text.empty() && Text.back() == ' ')
        Text.remove_suffix(1);
    return Text;
}

// A value of the record as text: a string's characters, an integer's
// digits; nothing for another kind.
std::optional<std::string> TextOf(const TRecordContext& Record, int J) {
    // A negative J is a column that has no field in the run. The order matters: the index is
    // tested before the record is asked, and the value is read only once it is known to be drawn
    // and not NULL.
    if (J < 0 || !Record.Drawn(J) || Record.IsNull(J)) return std::nullopt;
    const TParamVariant& Value = Record.Value(J);
    if (Value.VType == pkString) return std::string(TrimRightBlanks(Record.Text(J)));
    if (Value.VType == pkInteger) return std::to_string(Value.VInteger);
    return std::nullopt;
}

// One condition with its names already resolved. Field and Keys hold field indexes, -1 for a name
// not found; Parent is shared between conditions that read the same columns, and null when the
// rows could not be read.
struct TCondition {
    TRowCondition::TKind Kind;
    int Field = -1;
    std::string Value;
    std::vector<int> Keys;
    std::shared_ptr<const std::map<std::string, std::string>> Parent;

    // Whether the condition holds for the record; what cannot be read holds.
    bool Holds(const TRecordContext& Record) const {
        switch (Kind) {
        case TRowCondition::TKind::IsNull:
            return Field < 0 || !Record.Drawn(Field) || Record.IsNull(Field);
        case TRowCondition::TKind::Equals: {
            const auto Text = TextOf(Record, Field);
            // Text is absent for a NULL as well as for a field not drawn, so both count as
            // holding. Only the record's side is trimmed here, so Value matches only if it has no
            // trailing blanks itself.
            return !Text || *Text == Value;
        }
        case TRowCondition::TKind::ParentEquals: {
            std::string Key;
            for (const int K : Keys) {
                const auto Text = TextOf(Record, K);
                if (!Text) return true;
                // The separator after each part keeps composite keys apart: "ab","c" and "a","bc"
                // would otherwise both give "abc". MakeExclusionRules builds the map's keys in the
                // same way, and the two must stay identical for find to work.
                Key += *Text + '\x1f';
            }
            // The rows read hold no row with a NULL in them: a key not
            // among them compares NULL, which is no text.
            if (!Parent) return true;
            const auto Found = Parent->find(Key);
            return Found != Parent->end() && TrimRightBlanks(Found->second) == Value;
        }
        }
        return true;
    }
};

struct TExclusion {
    std::string Value;
    std::vector<TCondition> When;
};

// Keeps a reference to its field, so the vector given to MakeExclusionRules must stay in place as
// long as the rules do.
class TExclusionRule final : public TRecordRule {
public:
    TExclusionRule(const TTestField& Field, std::vector<TExclusion> Exclusions,
                   std::vector<int> Reads, std::unique_ptr<TUniqueValues> Unique)
        : FField(Field), FPlan(PlanParam(Field)), FExclusions(std::move(Exclusions)),
          FReads(std::move(Reads)), FUnique(std::move(Unique)) {}

    std::vector<int> Reads() const override { return FReads; }

    void Produce(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held) override {
        // Without a unique rule the loop ends after 16 draws. With one it has no limit, because
        // the list fallback below could repeat a value already used; it ends with an accepted
        // value or with the unique rule's error.
        for (int Try = 0; Try < 16 || FUnique; ++Try) {
            if (FUnique)
                FUnique->Produce(Param, Held); // a new value each time, or its error
            else
                ProduceParam(FField, FPlan, Param, Held);
            if (!Refused(Record, TrimRightBlanks(Held.View()))) return;
        }
        // The first line of the list that nothing refuses.
        const TStringList* List = FField.ValueList.get();
        for (int I = 0; List && I < List->Count(); ++I) {
            std::string_view Line = List->Strings(I).View();
            // The weight follows the last semicolon, so "red;blue;5" is tried as "red;blue". A
            // line without a semicolon is taken whole.
            if (FField.WeightedList && Line.rfind(';') != std::string_view::npos)
                Line = Line.substr(0, Line.rfind(';'));
            if (Refused(Record, TrimRightBlanks(Line))) continue;
            // Param points into Held, so the pointer is taken again after the assignment, which
            // may have moved the characters.
            Held = AnsiString(Line);
            Param.VString = Held.Data();
            return;
        }
    }

private:
    // An exclusion with an empty When refuses its value in every record, since all_of is true for
    // no conditions. The value is compared first, so conditions are evaluated only for a value
    // that matches.
    bool Refused(const TRecordContext& Record, std::string_view Value) const {
        for (const TExclusion& Exclusion : FExclusions)
            if (Value == Exclusion.Value &&
                std::all_of(Exclusion.When.begin(), Exclusion.When.end(),
                            [&](const TCondition& C) { return C.Holds(Record); }))
                return true;
        return false;
    }

    const TTestField& FField;
    TParamPlan FPlan;
    std::vector<TExclusion> FExclusions;
    std::vector<int> FReads;
    std::unique_ptr<TUniqueValues> FUnique;
};

} // namespace

std::vector<std::unique_ptr<TRecordRule>>
MakeExclusionRules(const std::vector<TTestField>& Fields, const THostExtensions* Extensions,
                   std::int32_t Db, const char* Table, std::int32_t Count) {
    std::vector<std::unique_ptr<TRecordRule>> Rules(Fields.size());
    // Self is skipped, so a condition that names the field itself gets -1, like an unknown name,
    // and counts as holding. Names must match exactly, and the first match wins.
    auto IndexOf = [&](const std::string& Name, std::size_t Self) {
        for (std::size_t J = 0; J < Fields.size(); ++J)
            if (J != Self && Fields[J].Name.View() == Name) return int(J);
        return -1;
    };
    // Parent rows read once for every condition on the same columns.
    std::map<std::vector<std::string>, std::shared_ptr<const std::map<std::string, std::string>>>
        Read;
    for (std::size_t J = 0; J < Fields.size(); ++J) {
        const TTestField& Field = Fields[J];
        // Other fields keep a null entry in Rules: the rule replaces values by redrawing or by
        // taking a list line, which suits only strings drawn at random or from a list.
        if (Field.Exclusions.empty() ||
            (Field.GenType != gtRandom && Field.GenType != gtFromList) ||
            GeneratorFor(Field) != TFieldGenerator::String || Field.FieldType == ftBlob ||
            IsSequenceField(Field))
            continue;
        std::vector<TExclusion> Exclusions;
        std::vector<int> Reads;
        for (const TRowExclusion& Exclusion : Field.Exclusions) {
            TExclusion Resolved{Exclusion.Value, {}};
            for (const TRowCondition& Condition : Exclusion.When) {
                TCondition C{Condition.Kind, IndexOf(Condition.Field, J), Condition.Value, {}, {}};
                if (C.Field >= 0) Reads.push_back(C.Field);
                if (Condition.Kind == TRowCondition::TKind::ParentEquals) {
                    for (const std::string& Key : Condition.Key) {
                        C.Keys.push_back(IndexOf(Key, J));
                        if (C.Keys.back() >= 0) Reads.push_back(C.Keys.back());
                    }
                    // The key columns come first and the column compared comes last; the loop over
                    // the rows relies on that order. Id puts the table's name in front, so equal
                    // columns of two tables stay apart.
                    std::vector<std::string> Columns = Condition.ParentKey;
                    Columns.push_back(Condition.ParentColumn);
                    std::vector<std::string> Id = Columns;
                    Id.insert(Id.begin(), Condition.ParentTable);
                    auto Known = Read.find(Id);
                    if (Known == Read.end()) {
                        std::shared_ptr<std::map<std::string, std::string>> Rows;
                        if (const auto Got = ReadTableRows(Extensions, Db,
                                                           Condition.ParentTable.c_str(), Columns)) {
                            Rows = std::make_shared<std::map<std::string, std::string>>();
                            for (const auto& Row : *Got) {
                                if (Row.size() != Columns.size()) continue;
                                std::string Key;
                                for (std::size_t K = 0; K + 1 < Row.size(); ++K)
                                    Key += std::string(TrimRightBlanks(Row[K])) + '\x1f';
                                // emplace keeps the first row of a key and ignores later ones.
                                // With columns A, B, C a row "1", "x", "red" is stored as the key
                                // 1, separator, x, separator with the text "red".
                                Rows->emplace(std::move(Key), Row.back());
                            }
                        }
                        // A failed read is stored too, as a null pointer, so the next condition on
                        // the same columns does not ask the host again.
                        Known = Read.emplace(Id, std::move(Rows)).first;
                    }
                    C.Parent = Known->second;
                }
                Resolved.When.push_back(std::move(C));
            }
            Exclusions.push_back(std::move(Resolved));
        }
        std::unique_ptr<TUniqueValues> Unique;
        if (IsUniqueField(Field)) {
            std::vector<std::string> Values;
            if (const auto Rows = ReadTableRows(Extensions, Db, Table, {Field.Name.ToStdString()}))
                for (const auto& Row : *Rows)
                    if (!Row.empty()) Values.push_back(Row.front());
            // The values already in the column go in with the column's fold, so that draws avoid
            // them too. If the rows cannot be read, Values is empty and only this run's own values
            // are known.
            Unique = std::make_unique<TUniqueValues>(Field, Values,
                                                     ColumnFold(Extensions, Db, Table, Field));
            Unique->CheckEnough(Count);
        }
        Rules[J] = std::make_unique<TExclusionRule>(Field, std::move(Exclusions), std::move(Reads),
                                                    std::move(Unique));
    }
    return Rules;
}

} // namespace zv
