#include "AgreementRule.h"

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

#include "BuiltinDictionaries.h"
#include "CollationFold.h"
#include "Cp1252.h"
#include "Dictionary.h"
#include "FieldRunRules.h"
#include "FieldTypes.h"
#include "ParamValue.h"
#include "PlaceTable.h"
#include "RandomSource.h"
#include "TableSchema.h"
#include "UniqueRule.h"
#include "rtl/Conversions.h"

namespace zv {

namespace {

std::string_view TrimBlanks(std::string_view Text) {
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front())))
        Text.remove_prefix(1);
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back())))
        Text.remove_suffix(1);
    return Text;
}

// The characters a text field holds; npos for no limit.
std::size_t RoomOf(const TTestField& Field) {
    return Field.MaxLen > 0 && Field.FieldType != ftBlob ? std::size_t(Field.MaxLen)
                                                         : std::string::npos;
}

// A text value into Param as the run hands strings to the host.
void SetText(std::string_view Text, TParamVariant& Param, AnsiString& Held) {
    Held = AnsiString(Text);
    std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
    Param.VString = Held.Data();
    Param.VType = pkString;
}

// The field's text of the record: blanks around it dropped; empty when the
// field is not drawn yet, NULL or no text.
std::string_view TextOf(const TRecordContext& Record, int J) {
    if (J < 0 || !Record.Drawn(J) || Record.IsNull(J)) return {};
    return TrimBlanks(Record.Text(J));
}

// The part of every agreement rule: its field, how the field draws on its
// own, and the fields it reads.
class TAgreementRule : public TRecordRule {
public:
    TAgreementRule(const TTestField& Field, std::vector<int> Reads)
        : FField(Field), FPlan(PlanParam(Field)), FReads(std::move(Reads)) {}
    std::vector<int> Reads() const override { return FReads; }

protected:
    void Own(TParamVariant& Param, AnsiString& Held) { ProduceParam(FField, FPlan, Param, Held); }
    std::size_t Room() const noexcept { return RoomOf(FField); }

    const TTestField& FField;
    TParamPlan FPlan;
    std::vector<int> FReads;
};

// Full names, e-mail addresses and logins from the record's names.
class TNameRule final : public TAgreementRule {
public:
    TNameRule(const TTestField& Field, std::vector<int> Reads, int First, int Last, int Whole,
              bool Unique, std::unordered_set<std::string> Seen, TCollationFold Fold)
        : TAgreementRule(Field, std::move(Reads)), FKind(Field.Agreement.Kind), FFirst(First),
          FLast(Last), FWhole(Whole), FUnique(Unique), FSeen(std::move(Seen)), FFold(Fold) {}

    void Produce(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held) override {
        std::string_view First = TextOf(Record, FFirst), Last = TextOf(Record, FLast);
        if (FWhole >= 0) {
            const std::string_view Whole = TextOf(Record, FWhole);
            const std::size_t Blank = Whole.find(' ');
            First = Whole.substr(0, Blank);
            Last = Blank == std::string_view::npos ? std::string_view()
                                                   : TrimBlanks(Whole.substr(Whole.rfind(' ')));
        }
        if (FKind == TAgreementKind::FullName) {
            if (First.empty() && Last.empty()) return Own(Param, Held);
            std::string Text(First);
            if (!First.empty() && !Last.empty()) Text += ' ';
            Text += Last;
            return SetText(std::string_view(Text).substr(0, Room()), Param, Held);
        }
        std::string Local;
        if (FKind == TAgreementKind::Email) {
            AppendAsciiFold(First, Local);
            if (!Local.empty() && !Last.empty()) Local += '.';
            AppendAsciiFold(Last, Local);
            if (!Local.empty() && Local.back() == '.') Local.pop_back();
        } else {
            std::string Initial;
            AppendAsciiFold(First, Initial);
            Local = Initial.substr(0, 1);
            AppendAsciiFold(Last, Local);
        }
        std::string Domain;
        if (Local.empty()) {
            // Nothing to agree with: the field's own value, numbered below
            // like one made here.
            Own(Param, Held);
            if (!FUnique || Param.VType != pkString) return;
            const std::string Text(Held.View());
            const std::size_t At = FKind == TAgreementKind::Email ? Text.rfind('@')
                                                                  : std::string::npos;
            Local = Text.substr(0, At);
            if (At != std::string::npos) Domain = Text.substr(At);
        } else if (FKind == TAgreementKind::Email) {
            // A domain that leaves room for the local part, else one that
            // leaves room for one of its letters.
            const TDictionary& Domains = BuiltinList("domains");
            std::int32_t DomainRoom =
                Room() == std::string::npos ? 0 : std::int32_t(Room()) - 1 - std::int32_t(Local.size());
            if (Room() != std::string::npos && Domains.CountFitting(DomainRoom) == 0)
                DomainRoom = std::int32_t(Room()) - 2;
            Domain = '@' + std::string(Domains.Pick(DomainRoom));
        }
        std::string Text = Fit(Local, "", Domain);
        if (FUnique) {
            for (std::uint32_t Tries = 0; !FSeen.insert(Key(Text)).second && Tries < 1000000;
                 ++Tries)
                Text = Fit(Local, std::to_string(++FNumber), Domain);
        }
        SetText(Text, Param, Held);
    }

private:
    // Local, Digits and Domain within the field's room: the local part
    // shortened first, then the whole cut.
    std::string Fit(const std::string& Local, const std::string& Digits,
                    const std::string& Domain) const {
        std::string Kept = Local;
        const std::size_t Tail = Digits.size() + Domain.size();
        if (Room() != std::string::npos && Kept.size() + Tail > Room()) {
            Kept.resize(Room() > Tail + 1 ? Room() - Tail : std::min<std::size_t>(1, Room()));
            while (Kept.size() > 1 && Kept.back() == '.')
                Kept.pop_back();
        }
        std::string Text = Kept + Digits + Domain;
        if (Text.size() > Room()) Text.resize(Room());
        return Text;
    }
    std::string Key(const std::string& Text) const {
        std::string Folded = FoldForCollation(Text, FFold);
        // Addresses and logins compare without regard to case in use.
        for (char& C : Folded)
            C = char(std::tolower(static_cast<unsigned char>(C)));
        return Folded;
    }

    TAgreementKind FKind;
    int FFirst, FLast, FWhole;
    bool FUnique;
    std::unordered_set<std::string> FSeen;
    TCollationFold FFold;
    std::uint32_t FNumber = 0;
};

class TAgeRule final : public TAgreementRule {
public:
    TAgeRule(const TTestField& Field, int Birth)
        : TAgreementRule(Field, {Birth}), FBirth(Birth), FOn(Field.Agreement.On) {}

    void Produce(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held) override {
        std::optional<TDateTime> Birth;
        if (Record.Drawn(FBirth) && !Record.IsNull(FBirth)) {
            const TParamVariant& Value = Record.Value(FBirth);
            TDateTime Read = 0;
            if (Value.VType == pkDate)
                Birth = Value.VDate;
            else if (Value.VType == pkString && TryStrToDateTime(TrimBlanks(Record.Text(FBirth)), Read))
                Birth = Read;
        }
        if (!Birth) return Own(Param, Held);
        int Y = 0, M = 0, D = 0, OnY = 0, OnM = 0, OnD = 0;
        DecodeDate(*Birth, Y, M, D);
        DecodeDate(FOn, OnY, OnM, OnD);
        std::int64_t Age = OnY - Y - ((OnM < M || (OnM == M && OnD < D)) ? 1 : 0);
        if (FPlan.Generator == TFieldGenerator::Integer)
            Age = std::clamp<std::int64_t>(Age, FField.MinInt,
                                           std::max<std::int64_t>(FField.MinInt,
                                                                  std::int64_t(FField.MaxInt) - 1));
        else
            Age = std::max<std::int64_t>(Age, 0);
        Held.Clear();
        std::memset(Param.VBytes, 0, sizeof(Param.VBytes));
        Param.VType = FPlan.Kind;
        if (FPlan.Generator == TFieldGenerator::Integer)
            Param.VInteger = static_cast<std::int32_t>(Age);
        else
            Param.VCurrency = Age * 10000;
    }

private:
    int FBirth;
    TDateTime FOn;
};

// The place a record's group drew: a country and a place of it (-1 for
// none); Known false: nothing to agree with. With it, what the group's
// fields leave: their parts and rooms, and the places whose city and region
// fit them, by country and all together (worked out at the first record).
struct TPlaceDraw {
    const TPlaceTable* Table = nullptr; // the group's place list
    std::uint64_t Serial = 0; // the record drawn for; 0: none yet
    bool Known = false;
    int Country = -1;
    int Place = -1;
    std::vector<int> Anchors;
    std::vector<std::pair<TPlacePart, std::size_t>> Parts;
    bool Ready = false;
    std::vector<std::vector<int>> Fitting;
    std::vector<int> AllFitting;
    std::map<std::string, std::vector<int>> ByRegion;

    void Prepare(const TPlaceTable& Table) {
        Ready = true;
        Fitting.assign(Table.Countries().size(), {});
        for (std::size_t P = 0; P < Table.Places().size(); ++P) {
            const int C = Table.Places()[P].Country;
            bool Fits = true;
            for (const auto& Each : Parts) {
                // Named copies: clang 14 cannot capture a structured binding.
                const TPlacePart Part = Each.first;
                const std::size_t Room = Each.second;
                auto Short = [&](TPlacePart Of) { return Table.Part(Of, C, int(P)).size() <= Room; };
                if (Part == TPlacePart::City || Part == TPlacePart::RegionCode)
                    Fits = Fits && Short(Part);
                else if (Part == TPlacePart::Region)
                    Fits = Fits && (Short(Part) || Short(TPlacePart::RegionCode));
            }
            if (!Fits) continue;
            Fitting[std::size_t(C)].push_back(int(P));
            AllFitting.push_back(int(P));
        }
    }

    // The places that fit of country C's region Region (England's), kept
    // once worked out.
    const std::vector<int>& InRegion(const TPlaceTable& Table, int C, std::string_view Region) {
        auto [It, New] = ByRegion.try_emplace(std::to_string(C) + '\x1f' + std::string(Region));
        if (New)
            for (const int P : Fitting[std::size_t(C)])
                if (Table.Places()[std::size_t(P)].Region == Region) It->second.push_back(P);
        return It->second;
    }

    // The record's place: one draw among the places of the anchors'
    // country (or region of it) that fit, or of every country without one.
    void Draw(const TPlaceTable& Table, const TRecordContext& Record) {
        if (!Ready) Prepare(Table);
        Serial = Record.Serial();
        Known = false;
        Country = Place = -1;
        int Named = -1;
        std::string_view Region;
        bool Unknown = false;
        for (const int A : Anchors) {
            const std::string_view Text = TextOf(Record, A);
            if (Text.empty() || Named >= 0) continue;
            Named = Table.CountryNamed(Text, &Region);
            Unknown = Unknown || Named < 0;
        }
        if (Named >= 0) {
            const std::vector<int>& Places =
                Region.empty() ? Fitting[std::size_t(Named)] : InRegion(Table, Named, Region);
            Known = true;
            Country = Named;
            if (!Places.empty()) Place = Places[std::size_t(RandomInt(std::int32_t(Places.size())))];
        } else if (!Unknown && !AllFitting.empty()) {
            Known = true;
            Place = AllFitting[std::size_t(RandomInt(std::int32_t(AllFitting.size())))];
            Country = Table.Places()[std::size_t(Place)].Country;
        }
    }
};

class TPlaceRule final : public TAgreementRule {
public:
    // Reads: the group's anchors, and the leader for the group's other
    // fields; Draw: the group's, shared by its fields.
    TPlaceRule(const TTestField& Field, std::vector<int> Reads, std::shared_ptr<TPlaceDraw> Draw)
        : TAgreementRule(Field, std::move(Reads)), FDraw(std::move(Draw)) {}

    void Produce(const TRecordContext& Record, TParamVariant& Param, AnsiString& Held) override {
        const TPlaceTable& Table = *FDraw->Table;
        // The group's first field that is not NULL draws the record's place
        // (the leader, unless its NULL share made it NULL).
        if (FDraw->Serial != Record.Serial()) FDraw->Draw(Table, Record);
        const TPlaceDraw& Draw = *FDraw;
        const std::string_view Text =
            Draw.Known ? Fitting(Table, Draw) : std::string_view();
        if (Text.empty()) return Own(Param, Held);
        SetText(Text.substr(0, std::min(Text.size(), Room())), Param, Held);
    }

private:
    // The field's part of the place; a shorter form of the same where the
    // field has too little room (a region's code, a country's other name or
    // code, a currency's code).
    std::string_view Fitting(const TPlaceTable& Table, const TPlaceDraw& Draw) const {
        const TPlacePart Part = FField.Agreement.Part;
        const std::string_view Text = Table.Part(Part, Draw.Country, Draw.Place);
        if (Text.size() <= Room()) return Text;
        auto Shorter = [&](TPlacePart Other) {
            const std::string_view S = Table.Part(Other, Draw.Country, Draw.Place);
            return !S.empty() && S.size() <= Room() ? S : Text;
        };
        switch (Part) {
        case TPlacePart::Region:
            return Shorter(TPlacePart::RegionCode);
        case TPlacePart::Currency:
            return Shorter(TPlacePart::CurrencyCode);
        case TPlacePart::Country:
            for (const std::string& Other : Table.Countries()[std::size_t(Draw.Country)].OtherNames)
                if (Other.size() <= Room()) return Other;
            return Shorter(TPlacePart::CountryCode3);
        default:
            return Text;
        }
    }

    std::shared_ptr<TPlaceDraw> FDraw;
};

// Whether a field's agreement can take the place of how it draws: at random
// or from its list, not a sequence nor a foreign key; Unique only for an
// e-mail or a login, which number their values.
bool Applies(const TTestField& Field) {
    if ((Field.GenType != gtRandom && Field.GenType != gtFromList) || IsSequenceField(Field) ||
        Field.FieldType == ftBlob)
        return false;
    const TAgreementKind Kind = Field.Agreement.Kind;
    if (IsUniqueField(Field) && Kind != TAgreementKind::Email && Kind != TAgreementKind::Login)
        return false;
    const TFieldGenerator Generator = GeneratorFor(Field);
    if (Kind == TAgreementKind::Age)
        return Generator == TFieldGenerator::Integer || Generator == TFieldGenerator::Float;
    return Generator == TFieldGenerator::String;
}

} // namespace

std::vector<std::unique_ptr<TRecordRule>>
MakeAgreementRules(const std::vector<TTestField>& Fields, const THostExtensions* Extensions,
                   std::int32_t Db, const char* Table) {
    std::vector<std::unique_ptr<TRecordRule>> Rules(Fields.size());
    auto IndexOf = [&](const std::string& Name, std::size_t Self) {
        if (Name.empty()) return -1;
        for (std::size_t J = 0; J < Fields.size(); ++J)
            if (J != Self && Fields[J].Name.View() == Name) return int(J);
        return -1;
    };
    std::vector<std::shared_ptr<TPlaceDraw>> Groups(Fields.size());
    // The leaders first, so that the others of a group find theirs.
    for (int Pass = 0; Pass < 2; ++Pass)
        for (std::size_t J = 0; J < Fields.size(); ++J) {
            const TTestField& Field = Fields[J];
            const TRowAgreement& Agreement = Field.Agreement;
            if (Agreement.Kind == TAgreementKind::None || !Applies(Field)) continue;
            const bool Place = Agreement.Kind == TAgreementKind::Place;
            if ((Pass == 0) != (Place && Agreement.Leader.empty())) continue;
            switch (Agreement.Kind) {
            case TAgreementKind::Email:
            case TAgreementKind::Login:
            case TAgreementKind::FullName: {
                const int First = IndexOf(Agreement.First, J), Last = IndexOf(Agreement.Last, J),
                          Whole = IndexOf(Agreement.Whole, J);
                std::vector<int> Reads;
                for (const int R : {First, Last, Whole})
                    if (R >= 0) Reads.push_back(R);
                if (Reads.empty()) break;
                const bool Unique = IsUniqueField(Field);
                std::unordered_set<std::string> Seen;
                TCollationFold Fold;
                if (Unique) {
                    Fold = ColumnFold(Extensions, Db, Table, Field);
                    if (const auto Rows =
                            ReadTableRows(Extensions, Db, Table, {Field.Name.ToStdString()}))
                        for (const auto& Row : *Rows)
                            if (!Row.empty()) {
                                std::string Key = FoldForCollation(TrimBlanks(std::string_view(Row.front())), Fold);
                                for (char& C : Key)
                                    C = char(std::tolower(static_cast<unsigned char>(C)));
                                Seen.insert(std::move(Key));
                            }
                }
                Rules[J] = std::make_unique<TNameRule>(Field, std::move(Reads), First, Last, Whole,
                                                       Unique, std::move(Seen), Fold);
                break;
            }
            case TAgreementKind::Age:
                if (const int Birth = IndexOf(Agreement.Birth, J); Birth >= 0)
                    Rules[J] = std::make_unique<TAgeRule>(Field, Birth);
                break;
            case TAgreementKind::Place:
                if (Pass == 0) {
                    Groups[J] = std::make_shared<TPlaceDraw>();
                    Groups[J]->Table = &TPlaceTable::Builtin(Agreement.Places);
                    for (const std::string& Name : Agreement.Anchors)
                        if (const int A = IndexOf(Name, J); A >= 0) Groups[J]->Anchors.push_back(A);
                    Groups[J]->Parts.emplace_back(Agreement.Part, RoomOf(Field));
                    Rules[J] = std::make_unique<TPlaceRule>(Field, Groups[J]->Anchors, Groups[J]);
                } else if (const int L = IndexOf(Agreement.Leader, J); L >= 0 && Groups[std::size_t(L)]) {
                    const std::shared_ptr<TPlaceDraw>& Group = Groups[std::size_t(L)];
                    Group->Parts.emplace_back(Agreement.Part, RoomOf(Field));
                    std::vector<int> Reads = Group->Anchors;
                    Reads.push_back(L);
                    Rules[J] = std::make_unique<TPlaceRule>(Field, std::move(Reads), Group);
                }
                break;
            case TAgreementKind::None:
                break;
            }
        }
    return Rules;
}

} // namespace zv
