// The generation run behind "&Generate": the ticked fields, the INSERT
// statement, and the records inserted through the host in one transaction
// while the progress dialog counts and can interrupt.
#include <cstdint>

#include "FieldRunRules.h"
#include "FieldTypes.h"
#include "ListSource.h"
#include "ParamValue.h"
#include "PluginF.h"
#include "PluginFFinally.h"
#include "ProgressF.h"
#include "RandomSource.h"
#include "TableSchema.h"
#include "TestField.h"
#include "forms/Application.h"
#include "forms/Dialogs.h"
#include "rtl/Conversions.h"
#include "rtl/Exception.h"
#include "rtl/Win1252.h"

namespace zv {

namespace {

const char* RejectedByText(TRejectedBy Kind) {
    switch (Kind) {
    case TRejectedBy::Check:
        return "the CHECK constraint";
    case TRejectedBy::Unique:
        return "the unique key";
    case TRejectedBy::ForeignKey:
        return "the foreign key";
    case TRejectedBy::NotNull:
        return "NOT NULL of the column";
    case TRejectedBy::Other:
        break;
    }
    return "the constraint";
}

// Draws every field of a record and hands its values to the query.
inline void SetRecord(const THostServices& Services, THostHandle Query,
                      const TFieldSelection& Fields, TFieldRunRules& Rules, TParamVariant& Param,
                      AnsiString& Held) {
    for (int J = 0; J < Fields.Count(); ++J) {
        const TTestField& Field = Fields[J];
        Rules.Produce(J, Field, Param, Held);
        Services.SetQueryParam(Query, J, Field.FieldType, &Param);
    }
}

// Tries the record the query holds on its own until the database takes it.
// A rejected record is drawn again, all its fields with all their draws, in
// the same order as a first draw (so the run stays determined by its seed);
// after Retry.Tries redraws the run fails naming the constraint and the
// record. The database undoes only the rejected statement, so the records
// before stay in the transaction, to be committed or rolled back with it.
void TryRecord(const THostServices& Services, THostHandle Query, const TFieldSelection& Fields,
               TFieldRunRules& Rules, TParamVariant& Param, AnsiString& Held, const TRetry& Retry,
               std::int64_t Record) {
    for (std::int32_t Try = 0;; ++Try) {
        const auto Rejection = TryExecuteQuery(Retry.Extensions, Query);
        if (!Rejection) return;
        if (Try == Retry.Tries)
            throw Exception("Record " + std::to_string(Record) + " was rejected " +
                            std::to_string(Try + 1) + " times, the last time by " +
                            RejectedByText(Rejection->Kind) + " " + Rejection->Name + ": " +
                            Rejection->Message);
        Rules.Rejected();
        SetRecord(Services, Query, Fields, Rules, Param, Held);
    }
}

// Inserts Count records with the query and commits them; a test run rolls
// them back instead (Rollback, the host's extension entry). Everything a
// record needs is prepared before the loop, so a record costs the
// generators, one message processing, the host calls and one progress
// update. With the run options shown the progress dialog also shows the seed
// the run starts from (Seed), what a test run kept and what a script holds.
// With Retry.Tries > 0 each record is tried on its own and drawn again when a
// constraint rejects it (TryRecord).
void InsertRecords(const THostServices& Services, THostHandle Transaction, THostHandle Query,
                   const AnsiString& Statement, const TFieldSelection& Fields, std::int32_t Count,
                   TFieldRunRules& Rules, TParamVariant& Param, AnsiString& Held,
                   const TRunOptions& Options, std::uint32_t Seed, THandleProc Rollback,
                   const TRetry& Retry) {
    Services.SetQuerySQL(Query, Statement.c_str());
    Services.StartTransaction(Transaction);
    Services.PrepareQuery(Query);
    ShowProgress(Count);
    if (Options.Shown && fmProgressDlg)
        fmProgressDlg->ShowRunInfo(Seed, Options.TestRun, Options.Script);
    std::int64_t Done = 0;
    try {
        for (std::int64_t Record = 1; Record <= Count; ++Record) {
            // The only point of a run at which the progress dialog's button,
            // its timer and close requests take effect.
            Application->ProcessMessages();
            if (!fmProgressDlg || fmProgressDlg->IsComplete() || fmProgressDlg->FInterrupted) break;
            Rules.BeginRecord();
            SetRecord(Services, Query, Fields, Rules, Param, Held);
            if (Retry.Tries > 0)
                TryRecord(Services, Query, Fields, Rules, Param, Held, Retry, Record);
            else
                Services.ExecuteQuery(Query);
            Done = Record;
            if (fmProgressDlg) fmProgressDlg->SetProgress(static_cast<std::int32_t>(Record));
        }
        if (Options.TestRun) {
            // The host executes every record it was handed before it rolls
            // back, so a record the database refuses fails here too.
            Rollback(Transaction);
            if (fmProgressDlg) fmProgressDlg->TestRunEnded(Done);
        } else {
            Services.CommitTransaction(Transaction);
            if (!Options.Script.IsEmpty() && fmProgressDlg)
                fmProgressDlg->ScriptEnded(Done, Count, Options.Script);
            else if (Options.Shown && fmProgressDlg)
                fmProgressDlg->InsertEnded(Done, Count);
        }
    } catch (...) {
        // The records are not committed: a dialog still saying "Generating..."
        // with its clock running, or "Interrupted!" as after the user's own
        // stop (which commits), would tell the user otherwise.
        if (fmProgressDlg) {
            fmProgressDlg->Fail();
            if (Options.TestRun) fmProgressDlg->TestRunFailed();
            if (!Options.Script.IsEmpty()) fmProgressDlg->ScriptFailed(Options.Script);
        }
        throw;
    }
}

// Reads the realistic-value settings of every ticked field that takes its
// values from the list, before the run's first host call, so a dictionary,
// mask or weight that cannot be used fails the run before anything is sent.
// Dictionary and mask values of a string field fit its Max Length; a BLOB's
// length is that of its id, not of its text, which has no limit.
void PrepareListSources(const TFieldSelection& Fields) {
    for (int J = 0; J < Fields.Count(); ++J) {
        const TTestField& Field = Fields[J];
        if (Field.GenType != gtFromList) continue;
        const std::int32_t MaxLength =
            GeneratorFor(Field) == TFieldGenerator::String && Field.FieldType != ftBlob
                ? Field.MaxLen
                : 0;
        try {
            Field.ListSource = TListSource::Prepare(
                {Field.Dictionary.View(), Field.Mask.View(), Field.WeightedList},
                Field.ValueList.get(), MaxLength);
        } catch (const Exception& Error) {
            // A table's fields may share a mask or a list: say whose it is.
            throw Exception("Field " + Field.Name.ToStdString() + ": " + Error.Message());
        }
    }
}

void ReleaseListSources(const TFieldSelection& Fields) noexcept {
    for (int J = 0; J < Fields.Count(); ++J) {
        Fields[J].ListSource.reset();
        // The parent's values read for the run; LinkCount stays to be shown.
        std::vector<AnsiString>().swap(Fields[J].LinkValues);
    }
}

} // namespace

void TPluginForm::CollectCheckedFields() {
    FSelectedFields->Clear();
    const TListItems& Items = lv->Items();
    for (int I = 0; I < Items.Count(); ++I) {
        const TListItem* Item = Items[I];
        if (Item->Checked()) FSelectedFields->Add(FFields[I]);
    }
}

AnsiString TPluginForm::BuildInsertSQL() {
    const int Count = FSelectedFields->Count();
    if (Count == 0) return AnsiString();
    // The field names are formatted first, in order, the table name last.
    AnsiString Names;
    AnsiString Params;
    for (int J = 0; J < Count; ++J) {
        if (J > 0) {
            Names += ",";
            Params += ",";
        }
        // The host's text is copied at once; a null result reads as empty.
        Names += AnsiString(
            FServices.FormatIdentifier((*FSelectedFields)[J].Name.c_str(), FDatabaseIndex));
        Params += ":_";
        Params += IntToStr(J);
    }
    const AnsiString Table = FServices.FormatIdentifier(FTableName.c_str(), FDatabaseIndex);
    return "INSERT INTO " + Table + " (" + Names + ") " + "VALUES (" + Params + ")";
}

void TPluginForm::buGenerateClick(TObject*) {
    SetEnabled(false);
    AnsiString Statement;
    TParamVariant Param{};
    AnsiString Held; // the string value the host may still read, until the next value
    TFieldRunRules Rules;
    TryFinally(
        [&] {
            const std::int32_t Count = seNumGen->Value();
            CollectCheckedFields();
            if (FSelectedFields->Count() == 0) {
                MessageDlg("There's no any field selected!", mtError, {mbOK}, 0);
                return;
            }
            const TRunOptions Options = ReadRunOptions();
            const THandleProc Rollback = ZV_HOST_EXTENSION(FExtensions, RollbackTransaction);
            if (Options.TestRun && !Rollback)
                throw Exception("This host cannot roll a run back: no test run is possible");
            PrepareListSources(*FSelectedFields);
            const TRetry Retry = ReadRetry();
            Rules.Prepare(FExtensions, FDatabaseIndex, FTableName.c_str(), *FSelectedFields, Count);
            ShowRunNote(Rules.Notes());
            Statement = BuildInsertSQL();
            // The seed box sets the source just before the run's first host
            // call; nothing draws between here and the first record.
            if (Options.Seed) RandomSeed = *Options.Seed;
            const std::uint32_t Seed = RandomSeed;
            if (Options.Shown) RunStarts(Seed);
            const THostHandle Transaction = FServices.CreateTransaction(FDatabaseIndex, "");
            TryFinally(
                [&] {
                    // The host writes the transaction's records into the
                    // script instead of inserting them; its commit ends it.
                    if (!Options.Script.IsEmpty()) {
                        const TWriteScript Write = ZV_HOST_EXTENSION(FExtensions, WriteScript);
                        Write(Transaction, Options.Script.c_str(), Count);
                    }
                    const THostHandle Query = FServices.CreateQuery(FDatabaseIndex, Transaction);
                    TryFinally(
                        [&] {
                            InsertRecords(FServices, Transaction, Query, Statement,
                                          *FSelectedFields, Count, Rules, Param, Held, Options,
                                          Seed, Rollback, Retry);
                        },
                        [&] { FServices.FreeQuery(Query); });
                },
                [&] { FServices.FreeTransaction(Transaction); });
        },
        [&] {
            SetEnabled(true);
            Statement.Clear();
            ClearParam(Param, Held);
            ReleaseListSources(*FSelectedFields);
            Rules.Clear();
        });
}

// The run's notes (a foreign key left NULL, its parent having no rows) go
// under the rules before its first record; a note of an earlier run goes
// when this one has none. Only rules that need the host's extensions give
// notes, so a run without them changes nothing here.
void TPluginForm::ShowRunNote(const std::vector<std::string>& Notes) {
    std::string Note;
    for (const std::string& Line : Notes)
        Note += (Note.empty() ? "" : " ") + Line;
    if (Note.empty() && (FRunNote.IsEmpty() || laRulesNote->Caption() != FRunNote)) return;
    ShowRulesNote(Win1252ToUtf8(Note));
    FRunNote = laRulesNote->Caption();
}

void TPluginForm::buCloseClick(TObject*) {
    Close();
}

} // namespace zv
