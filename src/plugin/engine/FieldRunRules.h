// The run-time state of the rules of a run's ticked fields, read from the
// host once before the run's first record: NULL shares, values from another
// table, random booleans, sequences and unique values. A field with none of
// them produces its value exactly as the defined dialog does.
//
// Draws of a field, per record, in the order of the ticked fields:
// 1. NullPercent > 0: one draw, RandomInt(100); below NullPercent the field
//    is NULL (variant kind 1) and takes nothing further this record (no
//    draw, no step of its sequence). NullPercent 0 takes no draw.
// 2. gtFromTable: its link's row (LinkRule.h): one draw for the link at its
//    first field that is not NULL, none for the link's other fields. A link
//    whose parent had no rows (every field of it with a NULL share) draws
//    nothing: its fields are NULL whatever their NULL draw gave.
// 3. RandomBoolean on a BOOLEAN field: one draw, RandomInt(2), 1 for true.
//    Without it the field sends the defined constant 0 with no draw.
// 4. Sequence: no draw. Unique: the rule's draws, redrawn while the value
//    was seen (UniqueRule.h).
// 5. Otherwise the field's generator, as the defined dialog draws.
// A field given a record rule (RecordContext.h) takes its NULL draw (1) and
// then the record rule's draws in place of 2 to 5.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "LinkRule.h"
#include "ParamValue.h"
#include "RecordContext.h"
#include "SequenceRule.h"
#include "UniqueRule.h"
#include "ZVIntf.h"

namespace zv {

struct TTestField;

class TFieldRunRules {
public:
    // Field J takes its value from Rule (before Prepare, which keeps it).
    void SetRecordRule(int J, std::unique_ptr<TRecordRule> Rule);
    // Field J's record rule; null for none.
    const TRecordRule* RecordRule(int J) const noexcept {
        return std::size_t(J) < FRecordRules.size() ? FRecordRules[std::size_t(J)].get()
                                                    : nullptr;
    }

    // For each field of Fields with a sequence (an integer field generated at
    // random with Sequence set) reads its column's maximum when it starts
    // from it; for each with Unique (random or list generation) reads its
    // column's values and checks that the rule has Count free values (NULL
    // shares aside); for the fields of gtFromTable reads their parents' rows
    // (TTableLinks::Prepare). Reads nothing for fields with none of these,
    // so a run without them makes no call beyond the defined ones. Raises
    // the host's error or the rule's message. Fields are the run's own
    // copies, which keep their state of the run (the parent's values).
    void Prepare(const THostExtensions* Extensions, std::int32_t Db, const char* Table,
                 std::vector<TTestField>& Fields, std::int32_t Count);
    // Whether field J has a rule here; a field without one takes its value
    // from ProduceParam with PlanParam's plan, as Produce would give it.
    bool Governs(int J) const noexcept {
        return std::size_t(J) < FFields.size() && FFields[std::size_t(J)].Any;
    }

    // A new record (and a record drawn again after a rejection): no parent
    // row drawn yet.
    void BeginRecord() noexcept {
        if (!FLinks.Empty()) FLinks.BeginRecord();
    }
    // What the run should tell the user before its first record: the links
    // left NULL because their parent had no rows (Windows-1252).
    const std::vector<std::string>& Notes() const noexcept { return FLinks.Notes(); }
    // Field J's value for the next record, with the draws listed above;
    // Record holds the values drawn before it.
    void Produce(int J, const TTestField& Field, const TRecordContext& Record,
                 TParamVariant& Param, AnsiString& Held);
    // The record just produced was rejected and will be drawn again: parent
    // rows taken "once" by it go back.
    void Rejected() noexcept {
        if (!FLinks.Empty()) FLinks.Rejected();
    }
    // A record found rejected after other records were drawn: before its
    // redraw (BeginRedraw) the "once" rows of every such record go back
    // together (TTableLinks::PutBack), from where TakenRows said they were.
    void TakenRows(std::vector<TTableLinks::TTakenRow>& Rows) const {
        if (!FLinks.Empty()) FLinks.TakenRows(Rows);
    }
    void PutBack(std::vector<TTableLinks::TTakenRow>& Rows) noexcept {
        if (!FLinks.Empty()) FLinks.PutBack(Rows);
    }
    void BeginRedraw() noexcept {
        if (!FLinks.Empty()) FLinks.BeginRedraw();
    }

    void Clear() noexcept {
        FFields.clear();
        FPlans.clear();
        FLinks = TTableLinks();
        FRecordRules.clear();
    }

private:
    struct TState {
        std::int32_t NullPercent = 0;
        int Link = -1; // the field's link in FLinks; -1: none
        bool RandomBoolean = false;
        bool Any = false; // any of these
        std::unique_ptr<TSequence> Sequence;
        std::unique_ptr<TUniqueValues> Unique;
        TRecordRule* Record = nullptr;
    };
    std::vector<TState> FFields; // by field index; empty when no field has a rule
    // Every field's generator and variant kind, read from the type table once
    // for the run instead of per record.
    std::vector<TParamPlan> FPlans;
    TTableLinks FLinks;
    std::vector<std::unique_ptr<TRecordRule>> FRecordRules; // by field index
};

// Whether the field's rules make it a sequence, or a unique value, in a run.
bool IsSequenceField(const TTestField& Field) noexcept;
bool IsUniqueField(const TTestField& Field) noexcept;

} // namespace zv
