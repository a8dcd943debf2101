#include "RowRulesProfile.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <system_error>

#include "LearnedRange.h"
#include "TestField.h"
#include "profile/Profile.h"
#include "rtl/CodePage.h"

namespace zv {

namespace {

constexpr const char* ComparisonTexts[] = {"=", "<>", "<", "<=", ">", ">="};
constexpr const char* KindTexts[] = {"", "email", "login", "full-name", "age", "place"};
constexpr const char* PartTexts[] = {"city",    "region",        "region-code",   "country",
                                     "country-code-2", "country-code-3", "currency", "currency-code"};
constexpr const char* ConditionTexts[] = {"null", "equals", "parent-equals"};
constexpr const char* CaseTexts[] = {"", "upper", "lower"};

// The engine's texts are 8-bit; a profile's UTF-8.
TJsonValue Text(const std::string& Ansi) {
    return TJsonValue::MakeString(AnsiToUtf8(Ansi));
}

TJsonValue Number(double Value) {
    TJsonValue Json;
    Json.Kind = TJsonValue::Number;
    char Buffer[32];
    const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
    Json.Text.assign(Buffer, End);
    return Json;
}

TJsonValue Texts(const std::vector<std::string>& Ansi) {
    TJsonValue List = TJsonValue::MakeArray();
    for (const std::string& Item : Ansi)
        List.Items.push_back(Text(Item));
    return List;
}

void AddText(TJsonValue& Object, const char* Key, const std::string& Ansi) {
    if (!Ansi.empty()) Object.Add(Key, Text(Ansi));
}

void AddTexts(TJsonValue& Object, const char* Key, const std::vector<std::string>& Ansi) {
    if (!Ansi.empty()) Object.Add(Key, Texts(Ansi));
}

TJsonValue BoundJson(const TRowBound& Bound) {
    TJsonValue Json = TJsonValue::MakeObject();
    Json.Add("Is", TJsonValue::MakeString(ComparisonTexts[int(Bound.Comparison)]));
    AddText(Json, "Of", Bound.Other);
    if (Bound.Offset != 0 || !Bound.ReadsOther()) Json.Add("Plus", Number(Bound.Offset));
    if (Bound.Soft) Json.Add("Soft", TJsonValue::MakeBool(true));
    AddText(Json, "Parent", Bound.ParentTable);
    AddTexts(Json, "Key", Bound.Key);
    AddTexts(Json, "ParentKey", Bound.ParentKey);
    return Json;
}

TJsonValue AgreementJson(const TRowAgreement& Agreement) {
    TJsonValue Json = TJsonValue::MakeObject();
    Json.Add("Kind", TJsonValue::MakeString(KindTexts[int(Agreement.Kind)]));
    AddText(Json, "First", Agreement.First);
    AddText(Json, "Last", Agreement.Last);
    AddText(Json, "Whole", Agreement.Whole);
    AddText(Json, "Birth", Agreement.Birth);
    if (Agreement.On != 0) Json.Add("On", Number(Agreement.On));
    if (Agreement.Kind == TAgreementKind::Place) {
        Json.Add("Part", TJsonValue::MakeString(PartTexts[int(Agreement.Part)]));
        AddText(Json, "Leader", Agreement.Leader);
        AddTexts(Json, "Anchors", Agreement.Anchors);
        AddText(Json, "Places", Agreement.Places);
    }
    return Json;
}

TJsonValue ConditionJson(const TRowCondition& Condition) {
    TJsonValue Json = TJsonValue::MakeObject();
    Json.Add("Is", TJsonValue::MakeString(ConditionTexts[int(Condition.Kind)]));
    AddText(Json, "Field", Condition.Field);
    AddText(Json, "Parent", Condition.ParentTable);
    AddText(Json, "Column", Condition.ParentColumn);
    if (Condition.Kind != TRowCondition::TKind::IsNull) Json.Add("Value", Text(Condition.Value));
    AddTexts(Json, "Key", Condition.Key);
    AddTexts(Json, "ParentKey", Condition.ParentKey);
    return Json;
}

TJsonValue KeyRowsJson(const TLearnedKeyRows& Rows) {
    TJsonValue Json = TJsonValue::MakeObject();
    AddText(Json, "Key", Rows.Key);
    AddText(Json, "Parent", Rows.ParentTable);
    Json.Add("Columns", Texts(Rows.Columns));
    TJsonValue& List = Json.Add("Rows", TJsonValue::MakeArray());
    for (const std::vector<std::string>& Row : Rows.Rows)
        List.Items.push_back(Texts(Row));
    TJsonValue& Weights = Json.Add("Weights", TJsonValue::MakeArray());
    for (const std::int64_t Weight : Rows.Weights)
        Weights.Items.push_back(TJsonValue::MakeNumber(Weight));
    return Json;
}

// Reading: every failure names the key and the field.
class TReader {
public:
    explicit TReader(const std::string& Field) : FField(Field) {}

    [[noreturn]] void Fail(const TJsonValue& At, const std::string& Key,
                           const std::string& Why) const {
        // No line: batch mode hands the rules over in a text of its own.
        (void)At;
        throw EProfileError("key \"Row\"" + (Key.empty() ? "" : " \"" + Key + "\"") +
                            " (field " + FField + "): " + Why);
    }
    const TJsonValue& Need(const TJsonValue& Value, const std::string& Key, TJsonValue::TKind Kind,
                           const char* What) const {
        if (Value.Kind != Kind) Fail(Value, Key, std::string("needs ") + What);
        return Value;
    }
    std::string TextOf(const TJsonValue& Value, const std::string& Key) const {
        Need(Value, Key, TJsonValue::String, "a text");
        const std::string Ansi = Utf8ToAnsi(Value.Text);
        if (AnsiToUtf8(Ansi) != Value.Text)
            Fail(Value, Key, "the text has characters that " + DefaultCodePage().Name() +
                                 " cannot hold");
        return Ansi;
    }
    std::vector<std::string> TextsOf(const TJsonValue& Value, const std::string& Key) const {
        Need(Value, Key, TJsonValue::Array, "a list of texts");
        std::vector<std::string> List;
        for (const TJsonValue& Item : Value.Items)
            List.push_back(TextOf(Item, Key));
        return List;
    }
    double NumberOf(const TJsonValue& Value, const std::string& Key) const {
        Need(Value, Key, TJsonValue::Number, "a number");
        double Number = 0;
        const char* End = Value.Text.data() + Value.Text.size();
        const auto Read = std::from_chars(Value.Text.data(), End, Number);
        if (Read.ec != std::errc() || Read.ptr != End || !std::isfinite(Number))
            Fail(Value, Key, "needs a number, not " + Value.Text);
        return Number;
    }
    bool FlagOf(const TJsonValue& Value, const std::string& Key) const {
        return Need(Value, Key, TJsonValue::Bool, "true or false").Flag;
    }
    template <class TEnum, std::size_t N>
    TEnum ChoiceOf(const TJsonValue& Value, const std::string& Key, const char* const (&Texts)[N],
                   std::size_t From = 0) const {
        const std::string Text = TextOf(Value, Key);
        std::string Known;
        for (std::size_t I = From; I < N; ++I) {
            if (Text == Texts[I]) return static_cast<TEnum>(I);
            Known += (Known.empty() ? "\"" : ", \"") + std::string(Texts[I]) + "\"";
        }
        Fail(Value, Key, "needs one of " + Known + ", not \"" + Value.Text + "\"");
    }
    // Calls Read(key, value) for each member of an object, refusing a key
    // not among Keys.
    template <class F>
    void Members(const TJsonValue& Value, const std::string& Key,
                 std::initializer_list<const char*> Keys, F&& Read) const {
        Need(Value, Key, TJsonValue::Object, "an object");
        for (const TJsonMember& Member : Value.Members) {
            bool Known = false;
            for (const char* K : Keys)
                Known = Known || Member.Key == K;
            const std::string Path = Key.empty() ? Member.Key : Key + "." + Member.Key;
            if (!Known) Fail(Member.Value, Path, "unknown key");
            Read(Member.Key, Member.Value, Path);
        }
    }

private:
    const std::string& FField;
};

TRowBound ReadBound(const TReader& R, const TJsonValue& Json, const std::string& Key) {
    TRowBound Bound;
    bool Compared = false;
    R.Members(Json, Key, {"Is", "Of", "Plus", "Soft", "Parent", "Key", "ParentKey"},
              [&](const std::string& K, const TJsonValue& V, const std::string& P) {
                  if (K == "Is") {
                      Bound.Comparison = R.ChoiceOf<TComparison>(V, P, ComparisonTexts);
                      Compared = true;
                  } else if (K == "Of") {
                      Bound.Other = R.TextOf(V, P);
                  } else if (K == "Plus") {
                      Bound.Offset = R.NumberOf(V, P);
                  } else if (K == "Soft") {
                      Bound.Soft = R.FlagOf(V, P);
                  } else if (K == "Parent") {
                      Bound.ParentTable = R.TextOf(V, P);
                  } else if (K == "Key") {
                      Bound.Key = R.TextsOf(V, P);
                  } else {
                      Bound.ParentKey = R.TextsOf(V, P);
                  }
              });
    if (!Compared) R.Fail(Json, Key, "a bound needs \"Is\"");
    return Bound;
}

TRowAgreement ReadAgreement(const TReader& R, const TJsonValue& Json) {
    TRowAgreement Agreement;
    R.Members(Json, "Agreement",
              {"Kind", "First", "Last", "Whole", "Birth", "On", "Part", "Leader", "Anchors",
               "Places"},
              [&](const std::string& K, const TJsonValue& V, const std::string& P) {
                  if (K == "Kind") Agreement.Kind = R.ChoiceOf<TAgreementKind>(V, P, KindTexts, 1);
                  else if (K == "First") Agreement.First = R.TextOf(V, P);
                  else if (K == "Last") Agreement.Last = R.TextOf(V, P);
                  else if (K == "Whole") Agreement.Whole = R.TextOf(V, P);
                  else if (K == "Birth") Agreement.Birth = R.TextOf(V, P);
                  else if (K == "On") Agreement.On = R.NumberOf(V, P);
                  else if (K == "Part") Agreement.Part = R.ChoiceOf<TPlacePart>(V, P, PartTexts);
                  else if (K == "Leader") Agreement.Leader = R.TextOf(V, P);
                  else if (K == "Anchors") Agreement.Anchors = R.TextsOf(V, P);
                  else Agreement.Places = R.TextOf(V, P);
              });
    if (Agreement.Kind == TAgreementKind::None)
        R.Fail(Json, "Agreement", "an agreement needs \"Kind\"");
    return Agreement;
}

TRowExclusion ReadExclusion(const TReader& R, const TJsonValue& Json) {
    TRowExclusion Exclusion;
    bool Valued = false;
    R.Members(Json, "Refuses", {"Value", "When"},
              [&](const std::string& K, const TJsonValue& V, const std::string& P) {
                  if (K == "Value") {
                      Exclusion.Value = R.TextOf(V, P);
                      Valued = true;
                      return;
                  }
                  R.Need(V, P, TJsonValue::Array, "a list of conditions");
                  for (const TJsonValue& Item : V.Items) {
                      TRowCondition Condition;
                      bool Kinded = false;
                      R.Members(Item, P,
                                {"Is", "Field", "Parent", "Column", "Value", "Key", "ParentKey"},
                                [&](const std::string& CK, const TJsonValue& CV,
                                    const std::string& CP) {
                                    if (CK == "Is") {
                                        Condition.Kind = R.ChoiceOf<TRowCondition::TKind>(
                                            CV, CP, ConditionTexts);
                                        Kinded = true;
                                    } else if (CK == "Field") {
                                        Condition.Field = R.TextOf(CV, CP);
                                    } else if (CK == "Parent") {
                                        Condition.ParentTable = R.TextOf(CV, CP);
                                    } else if (CK == "Column") {
                                        Condition.ParentColumn = R.TextOf(CV, CP);
                                    } else if (CK == "Value") {
                                        Condition.Value = R.TextOf(CV, CP);
                                    } else if (CK == "Key") {
                                        Condition.Key = R.TextsOf(CV, CP);
                                    } else {
                                        Condition.ParentKey = R.TextsOf(CV, CP);
                                    }
                                });
                      if (!Kinded) R.Fail(Item, P, "a condition needs \"Is\"");
                      Exclusion.When.push_back(std::move(Condition));
                  }
              });
    if (!Valued) R.Fail(Json, "Refuses", "a refused value needs \"Value\"");
    return Exclusion;
}

std::shared_ptr<const TLearnedKeyRows> ReadKeyRows(const TReader& R, const TJsonValue& Json) {
    auto Rows = std::make_shared<TLearnedKeyRows>();
    R.Members(Json, "KeyRows", {"Key", "Parent", "Columns", "Rows", "Weights"},
              [&](const std::string& K, const TJsonValue& V, const std::string& P) {
                  if (K == "Key") {
                      Rows->Key = R.TextOf(V, P);
                  } else if (K == "Parent") {
                      Rows->ParentTable = R.TextOf(V, P);
                  } else if (K == "Columns") {
                      Rows->Columns = R.TextsOf(V, P);
                  } else if (K == "Rows") {
                      R.Need(V, P, TJsonValue::Array, "a list of rows");
                      for (const TJsonValue& Row : V.Items)
                          Rows->Rows.push_back(R.TextsOf(Row, P));
                  } else {
                      R.Need(V, P, TJsonValue::Array, "a list of weights");
                      for (const TJsonValue& Weight : V.Items) {
                          const double W = R.NumberOf(Weight, P);
                          if (W < 1 || W > 9.0e15 || W != std::floor(W))
                              R.Fail(Weight, P, "a weight is a whole number from 1");
                          Rows->Weights.push_back(std::int64_t(W));
                      }
                  }
              });
    if (Rows->Weights.size() != Rows->Rows.size())
        R.Fail(Json, "KeyRows", "needs one weight per row");
    for (const std::vector<std::string>& Row : Rows->Rows)
        if (Row.size() != Rows->Columns.size())
            R.Fail(Json, "KeyRows.Rows", "a row needs one value per column");
    return Rows;
}

// The row rules of a field, apart from the field's settings.
struct TRowRules {
    std::vector<TRowBound> RowBounds;
    TRowAgreement Agreement;
    std::vector<TRowExclusion> Exclusions;
    TTextCase TextCase = TTextCase::Any;
    AnsiString LinkKey, UniqueTuple;
    std::vector<double> LearnedDeciles;
    std::shared_ptr<const TLearnedKeyRows> LearnedKeyRows;
};

} // namespace

bool HasRowRules(const TTestField& Field) {
    return !Field.RowBounds.empty() || Field.Agreement.Kind != TAgreementKind::None ||
           !Field.Exclusions.empty() || Field.TextCase != TTextCase::Any ||
           !Field.LinkKey.IsEmpty() || !Field.UniqueTuple.IsEmpty() ||
           !Field.LearnedDeciles.empty() || Field.LearnedKeyRows != nullptr;
}

TJsonValue RowRulesOf(const TTestField& Field) {
    if (!HasRowRules(Field)) return {};
    TJsonValue Json = TJsonValue::MakeObject();
    if (!Field.RowBounds.empty()) {
        TJsonValue& Bounds = Json.Add("Bounds", TJsonValue::MakeArray());
        for (const TRowBound& Bound : Field.RowBounds)
            Bounds.Items.push_back(BoundJson(Bound));
    }
    if (Field.Agreement.Kind != TAgreementKind::None)
        Json.Add("Agreement", AgreementJson(Field.Agreement));
    if (!Field.Exclusions.empty()) {
        TJsonValue& Refuses = Json.Add("Refuses", TJsonValue::MakeArray());
        for (const TRowExclusion& Exclusion : Field.Exclusions) {
            TJsonValue Item = TJsonValue::MakeObject();
            Item.Add("Value", Text(Exclusion.Value));
            if (!Exclusion.When.empty()) {
                TJsonValue& When = Item.Add("When", TJsonValue::MakeArray());
                for (const TRowCondition& Condition : Exclusion.When)
                    When.Items.push_back(ConditionJson(Condition));
            }
            Refuses.Items.push_back(std::move(Item));
        }
    }
    if (Field.TextCase != TTextCase::Any)
        Json.Add("Case", TJsonValue::MakeString(CaseTexts[int(Field.TextCase)]));
    AddText(Json, "SameParent", Field.LinkKey.ToStdString());
    AddText(Json, "UniqueWith", Field.UniqueTuple.ToStdString());
    if (!Field.LearnedDeciles.empty()) {
        TJsonValue& Deciles = Json.Add("Deciles", TJsonValue::MakeArray());
        for (const double D : Field.LearnedDeciles)
            Deciles.Items.push_back(Number(D));
    }
    if (Field.LearnedKeyRows) Json.Add("KeyRows", KeyRowsJson(*Field.LearnedKeyRows));
    return Json;
}

void ApplyRowRules(const TJsonValue& Row, const std::string& FieldName, TTestField& Field) {
    TRowRules Rules;
    if (Row.Kind != TJsonValue::Null) {
        const TReader R(FieldName);
        R.Members(
            Row, "",
            {"Bounds", "Agreement", "Refuses", "Case", "SameParent", "UniqueWith", "Deciles",
             "KeyRows"},
            [&](const std::string& K, const TJsonValue& V, const std::string& P) {
                if (K == "Bounds") {
                    R.Need(V, P, TJsonValue::Array, "a list of bounds");
                    for (const TJsonValue& Item : V.Items)
                        Rules.RowBounds.push_back(ReadBound(R, Item, P));
                } else if (K == "Agreement") {
                    Rules.Agreement = ReadAgreement(R, V);
                } else if (K == "Refuses") {
                    R.Need(V, P, TJsonValue::Array, "a list of refused values");
                    for (const TJsonValue& Item : V.Items)
                        Rules.Exclusions.push_back(ReadExclusion(R, Item));
                } else if (K == "Case") {
                    Rules.TextCase = R.ChoiceOf<TTextCase>(V, P, CaseTexts, 1);
                } else if (K == "SameParent") {
                    Rules.LinkKey = AnsiString(R.TextOf(V, P));
                } else if (K == "UniqueWith") {
                    Rules.UniqueTuple = AnsiString(R.TextOf(V, P));
                } else if (K == "Deciles") {
                    R.Need(V, P, TJsonValue::Array, "a list of 11 numbers");
                    for (const TJsonValue& Item : V.Items)
                        Rules.LearnedDeciles.push_back(R.NumberOf(Item, P));
                    if (Rules.LearnedDeciles.size() != 11)
                        R.Fail(V, P, "needs a list of 11 numbers");
                    for (std::size_t I = 1; I < Rules.LearnedDeciles.size(); ++I)
                        if (Rules.LearnedDeciles[I] < Rules.LearnedDeciles[I - 1])
                            R.Fail(V, P, "the deciles go up");
                } else {
                    Rules.LearnedKeyRows = ReadKeyRows(R, V);
                }
            });
    }
    TTestField Read;
    Read.RowBounds = std::move(Rules.RowBounds);
    Read.Agreement = std::move(Rules.Agreement);
    Read.Exclusions = std::move(Rules.Exclusions);
    Read.TextCase = Rules.TextCase;
    Read.LinkKey = std::move(Rules.LinkKey);
    Read.UniqueTuple = std::move(Rules.UniqueTuple);
    Read.LearnedDeciles = std::move(Rules.LearnedDeciles);
    Read.LearnedKeyRows = std::move(Rules.LearnedKeyRows);
    TakeRowRules(Read, Field);
}

void ShareLearnedKeyRows(const std::vector<TTestField*>& Fields) {
    auto Same = [](const TLearnedKeyRows& A, const TLearnedKeyRows& B) {
        return A.Key == B.Key && A.ParentTable == B.ParentTable && A.Columns == B.Columns &&
               A.Rows == B.Rows && A.Weights == B.Weights;
    };
    for (std::size_t I = 0; I < Fields.size(); ++I)
        for (std::size_t J = 0; J < I && Fields[I]->LearnedKeyRows; ++J)
            if (Fields[J]->LearnedKeyRows && Fields[J]->LearnedKeyRows != Fields[I]->LearnedKeyRows &&
                Same(*Fields[J]->LearnedKeyRows, *Fields[I]->LearnedKeyRows)) {
                Fields[I]->LearnedKeyRows = Fields[J]->LearnedKeyRows;
                break;
            }
}

void TakeRowRules(TTestField& From, TTestField& Into) noexcept {
    Into.RowBounds = std::move(From.RowBounds);
    Into.Agreement = std::move(From.Agreement);
    Into.Exclusions = std::move(From.Exclusions);
    Into.TextCase = From.TextCase;
    Into.LinkKey = std::move(From.LinkKey);
    Into.UniqueTuple = std::move(From.UniqueTuple);
    Into.LearnedDeciles = std::move(From.LearnedDeciles);
    Into.LearnedKeyRows = std::move(From.LearnedKeyRows);
}

} // namespace zv
