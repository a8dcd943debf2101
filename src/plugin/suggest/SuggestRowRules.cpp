/*
 * Gives the fields of one record bounds on each other. SuggestRowRules builds one planner and runs
 * three passes over it: links read from CHECKs, then pairs of the record's own dates matched by
 * name, then dates matched with those of a parent row. The passes share FReads, the graph of which
 * column reads which; Bind uses it to refuse cycles and the second pass to leave linked pairs
 * alone, so the CHECK pass has to come first. Results go straight into the caller's fields, as
 * entries of RowBounds and lines of Notes.
 */
#include "SuggestRowRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "CheckRules.h"
#include "FieldTypes.h"

namespace zv {

namespace {

// The table is indexed by the enumerator's value, so its order must follow TComparison's.
const char* SymbolOf(TComparison Comparison) {
    static const char* const Symbols[] = {"=", "<>", "<", "<=", ">", ">="};
    return Symbols[int(Comparison)];
}

// The sign is set apart from the number: 3 prints as "+3" and becomes " + 3", -0.5 becomes " -
// 0.5". %g keeps six significant digits, which shortens the note only; the bound itself holds the
// full double.
std::string OffsetText(double Offset) {
    // Also catches the -0.0 that Bind makes when it turns a zero offset round, which would print
    // as "-0".
    if (Offset == 0) return "";
    char Text[32];
    std::snprintf(Text, sizeof Text, "%+g", Offset);
    return std::string(" ") + Text[0] + " " + (Text + 1);
}

// Values that compare with each other: numbers with numbers, dates and
// timestamps with each other, times, strings.
int KindOf(const TTestField& Field) {
    switch (GeneratorFor(Field)) {
    case TFieldGenerator::Integer:
    case TFieldGenerator::Float:
    case TFieldGenerator::FixedFloat:
        return 1;
    // NamedDates and ParentDates compare with this 2 directly, so it cannot be renumbered here
    // alone.
    case TFieldGenerator::Date:
        return 2;
    case TFieldGenerator::Time:
        return 3;
    case TFieldGenerator::String:
        return 4;
    // Bind refuses kind 0 outright, even where both fields have it.
    default:
        return 0;
    }
}

// Columns are handled by their position in Schema.Columns, and the same number indexes FFields and
// FReads, so Fields must have one entry for each column. Schema and Fields are held by reference
// and must outlive the planner.
class TRowPlanner {
public:
    TRowPlanner(const TTableSchema& Schema, std::vector<TRowField>& Fields)
        : FSchema(Schema), FFields(Fields), FReads(Fields.size()) {}

    void Links();
    void ParentLink(const TCheckLink& Link, const std::string& Check);
    void NamedDates();
    void ParentDates(std::span<const TTableSchema> Parents);

private:
    int Position(const std::string& Name) const {
        for (std::size_t I = 0; I < FSchema.Columns.size(); ++I)
            if (FSchema.Columns[I].Name == Name) return int(I);
        return -1;
    }
    // Whether From reads To, through any number of bounds.
    bool Reaches(int From, int To) const {
        // A column reaches itself, so a bound on itself counts as a cycle. The recursion ends only
        // while the graph has no cycle: Bind tests before it adds an edge, and the parent bounds
        // add edges to key columns filled from a parent table, which are not Free and so read
        // nothing themselves.
        if (From == To) return true;
        return std::any_of(FReads[std::size_t(From)].begin(), FReads[std::size_t(From)].end(),
                           [&](int Next) { return Reaches(Next, To); });
    }
    const std::string& Name(int I) const { return FSchema.Columns[std::size_t(I)].Name; }
    // Call this only for a column whose Field is set: SuggestRules passes the lines on to that
    // column's suggestion, a null pointer for a column the run does not set.
    void Note(int I, const std::string& Line) { FFields[std::size_t(I)].Notes.push_back(Line); }
    // A bounds itself by B: A Comparison B + Offset, or B by A the other way
    // round. The side that takes it: the later column, unless only the
    // earlier is free. Returns the reason when neither can.
    std::string Bind(int A, TComparison Comparison, int B, double Offset,
                     const std::string& Source, bool AFirst, bool Soft = false);

    const TTableSchema& FSchema;
    std::vector<TRowField>& FFields;
    std::vector<std::vector<int>> FReads; // by column: the columns its bounds read
};

// Tries the bound on one side, then turned round on the other, and stops at the first side that is
// free and closes no cycle. An empty result means the bound was added; otherwise the text is the
// reason, which Links puts in its note.
std::string TRowPlanner::Bind(int A, TComparison Comparison, int B, double Offset,
                              const std::string& Source, bool AFirst, bool Soft) {
    const TRowField& FieldA = FFields[std::size_t(A)];
    const TRowField& FieldB = FFields[std::size_t(B)];
    if (!FieldA.Field || !FieldB.Field) return "the run does not set both columns";
    if (KindOf(*FieldA.Field) == 0 || KindOf(*FieldA.Field) != KindOf(*FieldB.Field))
        return "it compares values of different kinds";
    struct TSide {
        int Dependent, Other;
        TComparison Comparison;
        double Offset;
    };
    // Moving the offset across changes its sign: A >= B + 3 is the same as B <= A - 3.
    const TSide Sides[2] = {{A, B, Comparison, Offset}, {B, A, Flipped(Comparison), -Offset}};
    bool Cycle = false;
    for (int S = 0; S < 2; ++S) {
        // AFirst true tries A's side first, so B takes the bound only when A cannot.
        const TSide& Side = Sides[AFirst ? S : 1 - S];
        if (!FFields[std::size_t(Side.Dependent)].Free) continue;
        // The new edge would run from Dependent to Other. If Other already reads Dependent,
        // directly or through other columns, neither could be drawn first. The other side is still
        // tried.
        if (Reaches(Side.Other, Side.Dependent)) {
            Cycle = true;
            continue;
        }
        FFields[std::size_t(Side.Dependent)].Field->RowBounds.push_back(
            {Name(Side.Other), Side.Comparison, Side.Offset, Soft});
        // Has to go with the bound just added: a bound missing from the graph would be invisible
        // to later cycle tests.
        FReads[std::size_t(Side.Dependent)].push_back(Side.Other);
        Note(Side.Dependent, std::string("Values ") + SymbolOf(Side.Comparison) + " " +
                                 Name(Side.Other) + OffsetText(Side.Offset) + " (" + Source +
                                 "), drawn after " + Name(Side.Other));
        return "";
    }
    if (Cycle) return "its bounds would form a cycle with other bounds";
    return "neither column is drawn at random";
}

// Each CHECK is first read as a whole, and failing that by one alternative of its OR, which is
// enough to satisfy it. Source carries the difference into the note.
void TRowPlanner::Links() {
    for (const TSchemaCheck& Check : FSchema.Checks) {
        TCheckReading Reading = ReadCheck(Check.Text);
        std::string Source = "CHECK " + Check.Name;
        if (!Reading.Supported) {
            Reading = ReadCheckAlternative(Check.Text);
            Source = "one alternative of " + Source;
        }
        // No note here: ApplyCheck in SuggestRules.cpp deals with a CHECK that cannot be read.
        if (!Reading.Supported) continue;
        for (const TCheckLink& Link : Reading.Links) {
            // Link.Other is then a column of the parent table, so it must not be looked up among
            // this table's columns.
            if (!Link.ParentTable.empty()) {
                ParentLink(Link, Check.Name);
                continue;
            }
            const int A = Position(Link.Column), B = Position(Link.Other);
            if (A < 0 || B < 0 || A == B) {
                // The note goes to the column that was found, A before B. If neither was found, or
                // the run does not set it, the link is dropped without a note.
                const int Known = A >= 0 ? A : B;
                if (Known >= 0 && FFields[std::size_t(Known)].Field)
                    Note(Known, "CHECK " + Check.Name +
                                    " left to the retry: it compares two columns, one not of "
                                    "this table");
                continue;
            }
            const std::string Reason = Bind(A, Link.Comparison, B, Link.Offset, Source, true);
            if (Reason.empty()) continue;
            // A rejected record may be due to either value, so both columns get the line, as far
            // as the run sets them.
            for (const int I : {A, B})
                if (FFields[std::size_t(I)].Field)
                    Note(I, "CHECK " + Check.Name + " left to the retry: it compares two columns (" +
                                Reason + ")");
        }
    }
}

// A bound read from the parent row of one of the table's foreign keys: the
// key whose columns and parent columns are those the subquery pairs.
void TRowPlanner::ParentLink(const TCheckLink& Link, const std::string& Check) {
    const int A = Position(Link.Column);
    if (A < 0 || !FFields[std::size_t(A)].Field) return;
    const TSchemaForeignKey* Found = nullptr;
    for (const TSchemaForeignKey& Key : FSchema.ForeignKeys) {
        // Equal sizes are required, so a subquery that pairs only part of a composite key, and
        // could match several parent rows, does not pass.
        if (Key.ParentTable != Link.ParentTable || Key.Columns.size() != Link.ParentKey.size())
            continue;
        // The order of the pairs does not matter: a key (A, B) to (X, Y) matches a subquery that
        // pairs Y with B and then X with A. If several keys match, the last one is taken.
        bool All = true;
        for (const auto& [Parent, Own] : Link.ParentKey) {
            bool Pair = false;
            for (std::size_t I = 0; I < Key.Columns.size() && I < Key.ParentColumns.size(); ++I)
                Pair = Pair || (Key.Columns[I] == Own && Key.ParentColumns[I] == Parent);
            All = All && Pair;
        }
        if (All) Found = &Key;
    }
    std::vector<int> Keys;
    if (Found)
        for (const std::string& Column : Found->Columns) {
            const int K = Position(Column);
            // The bound is read from the parent row drawn for the key, so each key column must
            // take its value from the parent table. One that ApplyForeignKey keeps NULL, as for a
            // nullable self-reference, has no such row. Clearing Found selects the matching reason
            // in the note below.
            if (K < 0 || !FFields[std::size_t(K)].Field ||
                FFields[std::size_t(K)].Field->GenType != gtFromTable) {
                Found = nullptr;
                break;
            }
            Keys.push_back(K);
        }
    // Unlike in Bind, the comparison cannot be turned round: the parent's value is already there,
    // so only A can give way.
    if (!Found || !FFields[std::size_t(A)].Free) {
        Note(A, "CHECK " + Check + " left to the retry: it reads other rows (" +
                    (Found ? "the column is not drawn at random"
                           : "not the parent row of one of the table's foreign keys") +
                    ")");
        return;
    }
    TRowBound Bound(Link.Other, Link.Comparison, Link.Offset);
    Bound.ParentTable = Link.ParentTable;
    std::string Names;
    // Key[I] and ParentKey[I] must stay paired; both follow the foreign key's order, not the
    // subquery's. The column reads all the key's columns, since the parent row is known only once
    // they are drawn.
    for (std::size_t I = 0; I < Found->Columns.size(); ++I) {
        Bound.Key.push_back(Found->Columns[I]);
        Bound.ParentKey.push_back(Found->ParentColumns[I]);
        Names += (Names.empty() ? "" : ", ") + Found->Columns[I];
        FReads[std::size_t(A)].push_back(Keys[I]);
    }
    FFields[std::size_t(A)].Field->RowBounds.push_back(std::move(Bound));
    Note(A, std::string("Values ") + SymbolOf(Link.Comparison) + " " + Link.ParentTable + "." +
                Link.Other + OffsetText(Link.Offset) + " of the row of " + Link.ParentTable +
                " drawn for " + Names + " (CHECK " + Check + "), drawn after " + Names);
}

// The words of a column's name, split at underscores and where a lower-case
// letter meets an upper-case one, in upper case.
std::vector<std::string> Words(const std::string& Name) {
    // The last element is the word being built. SHIP_DATE and shipDate both give SHIP, DATE; a run
    // of capitals is not split, so DOBDate stays one word, DOBDATE.
    std::vector<std::string> Result(1);
    for (std::size_t I = 0; I < Name.size(); ++I) {
        const unsigned char C = static_cast<unsigned char>(Name[I]);
        if (!std::isalnum(C)) {
            if (!Result.back().empty()) Result.emplace_back();
            continue;
        }
        if (I > 0 && std::isupper(C) && std::islower(static_cast<unsigned char>(Name[I - 1])))
            Result.emplace_back();
        Result.back() += char(std::toupper(C));
    }
    // Left empty by a trailing separator, or by a name without letters or digits.
    if (Result.back().empty()) Result.pop_back();
    return Result;
}

// Pairs of events in their order: the words of the earlier one, of the
// later one, and the least number of days between them.
struct TDatePair {
    std::vector<std::string_view> Earlier, Later;
    double Days;
};

// Entries must be in upper case, as Words returns them. A word may serve in several rows:
// ORDER_DATE, SHIP_DATE and DELIVERY_DATE match three of them, one for each pair. The 6575 days
// are 18 years of 365 days plus five leap days, the most such a span can hold.
const TDatePair DatePairs[] = {
    {{"START", "STARTED", "STARTS", "STARTING"}, {"END", "ENDED", "ENDS", "ENDING", "STOP"}, 0},
    {{"FROM"}, {"TO", "TILL", "UNTIL", "THRU"}, 0},
    {{"BEGIN", "BEGINS", "BEGAN", "BEGINNING"}, {"FINISH", "FINISHED", "END", "ENDED"}, 0},
    {{"OPEN", "OPENED", "OPENING"}, {"CLOSE", "CLOSED", "CLOSING"}, 0},
    {{"ORDER", "ORDERED"}, {"SHIP", "SHIPPED", "SHIPPING", "DELIVERY", "DELIVERED"}, 0},
    {{"SHIP", "SHIPPED", "SHIPPING"}, {"DELIVERY", "DELIVERED"}, 0},
    {{"CREATED", "CREATE", "CREATION", "INSERTED"},
     {"UPDATED", "UPDATE", "MODIFIED", "CHANGED", "EDITED"},
     0},
    // Hired or joined at 18 at the earliest.
    {{"BIRTH", "BORN", "BIRTHDAY", "DOB"}, {"HIRE", "HIRED", "JOIN", "JOINED"}, 6575},
};

// Where a word of Names is one of Wanted; -1 for none.
int Find(const std::vector<std::string>& Names, const std::vector<std::string_view>& Wanted) {
    for (std::size_t I = 0; I < Names.size(); ++I)
        if (std::find(Wanted.begin(), Wanted.end(), Names[I]) != Wanted.end()) return int(I);
    return -1;
}

// Words that only say "a date": DATE in ORDER_DATE, AT in CREATED_AT, ...
bool OnlyDateWords(const std::vector<std::string>& Names) {
    // True for an empty list as well, so START pairs with END_DATE: nothing is left of the one,
    // DATE of the other.
    static const std::string_view Plain[] = {"DATE", "DT", "AT", "ON", "TIME", "TS", "DAY",
                                             "TIMESTAMP", "DATETIME", "D"};
    return std::all_of(Names.begin(), Names.end(), [](const std::string& W) {
        return std::find(std::begin(Plain), std::end(Plain), W) != std::end(Plain);
    });
}

// Whether a single CHECK mentions both names. This is a plain substring search, so END is also
// found in WEEKEND; such a hit only costs a bound suggested by name.
bool ChecksName(const TTableSchema& Schema, const std::string& A, const std::string& B) {
    auto Names = [](const std::string& Text, const std::string& Name) {
        std::string Upper = Text;
        for (char& C : Upper)
            C = char(std::toupper(static_cast<unsigned char>(C)));
        return Upper.find(Name) != std::string::npos;
    };
    return std::any_of(Schema.Checks.begin(), Schema.Checks.end(), [&](const TSchemaCheck& C) {
        return Names(C.Text, A) && Names(C.Text, B);
    });
}

// Takes the event word out of both names and compares what is left. PLAN_START_DATE and
// PLAN_END_DATE both leave PLAN, DATE and are paired; PLAN_START and TASK_END leave PLAN and TASK
// and are not.
void TRowPlanner::NamedDates() {
    const int Count = int(FFields.size());
    for (const TDatePair& Pair : DatePairs) {
        for (int E = 0; E < Count; ++E) {
            const TTestField* Early = FFields[std::size_t(E)].Field;
            if (!Early || KindOf(*Early) != 2) continue;
            std::vector<std::string> EarlyWords = Words(Name(E));
            const int At = Find(EarlyWords, Pair.Earlier);
            if (At < 0) continue;
            EarlyWords.erase(EarlyWords.begin() + At);
            for (int L = 0; L < Count; ++L) {
                const TTestField* Late = FFields[std::size_t(L)].Field;
                if (L == E || !Late || KindOf(*Late) != 2) continue;
                std::vector<std::string> LateWords = Words(Name(L));
                const int LateAt = Find(LateWords, Pair.Later);
                // A name with words from both sides is ambiguous: ORDER_SHIP_DATE is not taken as
                // the later date of ORDER_DATE.
                if (LateAt < 0 || Find(LateWords, Pair.Earlier) >= 0) continue;
                LateWords.erase(LateWords.begin() + LateAt);
                // The same thing's two dates: the rest of the names agree,
                // or says only "date".
                if (EarlyWords != LateWords && !(OnlyDateWords(EarlyWords) && OnlyDateWords(LateWords)))
                    continue;
                // A CHECK on both columns outranks their names, even one that could not be read: a
                // bound guessed here might contradict it.
                if (ChecksName(FSchema, Name(E), Name(L))) continue;
                // Skips pairs already linked directly, in either direction; longer paths are left
                // to the cycle test in Bind.
                if (std::find(FReads[std::size_t(L)].begin(), FReads[std::size_t(L)].end(), E) !=
                        FReads[std::size_t(L)].end() ||
                    std::find(FReads[std::size_t(E)].begin(), FReads[std::size_t(E)].end(), L) !=
                        FReads[std::size_t(E)].end())
                    continue;
                // The reason is ignored, so a guess that cannot be applied leaves no note. For
                // HIRE_DATE and BIRTH_DATE this gives HIRE_DATE >= BIRTH_DATE + 6575, or
                // BIRTH_DATE <= HIRE_DATE - 6575 if only the birth date is free.
                Bind(L, TComparison::GreaterOrEqual, E, Pair.Days, "the columns' names", true, true);
            }
        }
    }
}

} // namespace

// A date of the record that comes after a date of its parent row, by their
// names (ORDER_DATE of ORDERS, SHIP_DATE of its line): the parent's column
// names the earlier event and says only "date" besides; the record's names
// the later one with the same other words, or only "date". A soft bound on
// the parent row drawn for the key, as for a pair of the record's own.
void TRowPlanner::ParentDates(std::span<const TTableSchema> Parents) {
    for (const TSchemaForeignKey& Key : FSchema.ForeignKeys) {
        const auto Parent = std::find_if(Parents.begin(), Parents.end(), [&](const TTableSchema& P) {
            return P.Table == Key.ParentTable;
        });
        // Without the parent's schema there are no names to compare, and the bound needs the key's
        // columns in pairs.
        if (Parent == Parents.end() || Key.ParentTable == FSchema.Table ||
            Key.Columns.size() != Key.ParentColumns.size())
            continue;
        std::vector<int> Keys;
        for (const std::string& Column : Key.Columns) {
            const int K = Position(Column);
            if (K < 0 || !FFields[std::size_t(K)].Field ||
                FFields[std::size_t(K)].Field->GenType != gtFromTable)
                break;
            Keys.push_back(K);
        }
        // The loop above stops at the first column not filled from the parent table, which leaves
        // Keys short.
        if (Keys.size() != Key.Columns.size()) continue;
        std::string KeyNames;
        for (const std::string& Column : Key.Columns)
            KeyNames += (KeyNames.empty() ? "" : ", ") + Column;
        for (const TDatePair& Pair : DatePairs)
            for (const TSchemaColumn& Column : Parent->Columns) {
                std::vector<std::string> EarlyWords = Words(Column.Name);
                const int At = Find(EarlyWords, Pair.Earlier);
                if (At < 0) continue;
                EarlyWords.erase(EarlyWords.begin() + At);
                // The type of the parent's column is not tested, so a remaining date word is the
                // only sign that it holds a date: ORDER_DATE passes, a bare ORDER does not.
                if (EarlyWords.empty() || !OnlyDateWords(EarlyWords)) continue;
                for (int L = 0; L < int(FFields.size()); ++L) {
                    TRowField& Late = FFields[std::size_t(L)];
                    if (!Late.Field || !Late.Free || KindOf(*Late.Field) != 2) continue;
                    std::vector<std::string> LateWords = Words(Name(L));
                    const int LateAt = Find(LateWords, Pair.Later);
                    if (LateAt < 0 || Find(LateWords, Pair.Earlier) >= 0) continue;
                    LateWords.erase(LateWords.begin() + LateAt);
                    if (!OnlyDateWords(LateWords)) continue;
                    TRowBound Bound(Column.Name, TComparison::GreaterOrEqual, Pair.Days, true);
                    Bound.ParentTable = Key.ParentTable;
                    Bound.Key = Key.Columns;
                    Bound.ParentKey = Key.ParentColumns;
                    // A second foreign key over the same columns to the same parent columns would
                    // otherwise add the bound and its note again.
                    if (std::find(Late.Field->RowBounds.begin(), Late.Field->RowBounds.end(),
                                  Bound) != Late.Field->RowBounds.end())
                        continue;
                    Late.Field->RowBounds.push_back(std::move(Bound));
                    FReads[std::size_t(L)].insert(FReads[std::size_t(L)].end(), Keys.begin(),
                                                  Keys.end());
                    Note(L, "Values >= " + Key.ParentTable + "." + Column.Name + OffsetText(Pair.Days) +
                                " of the row of " + Key.ParentTable + " drawn for " + KeyNames +
                                " (the columns' names), drawn after " + KeyNames);
                }
            }
    }
}

// Bounds are appended, so RowBounds must be cleared before a repeated run, as
// TFieldSuggestion::Apply does. Free must be final by now too, since it decides which side takes a
// bound.
void SuggestRowRules(const TTableSchema& Schema, std::vector<TRowField>& Fields,
                     std::span<const TTableSchema> Parents) {
    TRowPlanner Planner(Schema, Fields);
    Planner.Links();
    Planner.NamedDates();
    Planner.ParentDates(Parents);
}

} // namespace zv
