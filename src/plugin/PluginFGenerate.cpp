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
#include "TestField.h"
#include "forms/Application.h"
#include "forms/Dialogs.h"
#include "rtl/Conversions.h"

namespace zv {

namespace {

// Inserts Count records with the query and commits them. Everything a record
// needs is prepared before the loop, so a record costs the generators, one
// message processing, the host calls and one progress update.
void InsertRecords(const THostServices& Services, THostHandle Transaction, THostHandle Query,
                   const AnsiString& Statement, const TFieldSelection& Fields, std::int32_t Count,
                   TFieldRunRules& Rules, TParamVariant& Param, AnsiString& Held) {
    Services.SetQuerySQL(Query, Statement.c_str());
    Services.StartTransaction(Transaction);
    Services.PrepareQuery(Query);
    ShowProgress(Count);
    try {
        const int FieldCount = Fields.Count();
        for (std::int64_t Record = 1; Record <= Count; ++Record) {
            // The only point of a run at which the progress dialog's button,
            // its timer and close requests take effect.
            Application->ProcessMessages();
            if (!fmProgressDlg || fmProgressDlg->IsComplete() || fmProgressDlg->FInterrupted) break;
            for (int J = 0; J < FieldCount; ++J) {
                const TTestField& Field = Fields[J];
                Rules.Produce(J, Field, Param, Held);
                Services.SetQueryParam(Query, J, Field.FieldType, &Param);
            }
            Services.ExecuteQuery(Query);
            if (fmProgressDlg) fmProgressDlg->SetProgress(static_cast<std::int32_t>(Record));
        }
        Services.CommitTransaction(Transaction);
    } catch (...) {
        // The records are not committed: a dialog still saying "Generating..."
        // with its clock running, or "Interrupted!" as after the user's own
        // stop (which commits), would tell the user otherwise.
        if (fmProgressDlg) fmProgressDlg->Fail();
        throw;
    }
}

// Reads the realistic-value settings of every ticked field that takes its
// values from the list, before the run's first host call, so a dictionary,
// mask or weight that cannot be used fails the run before anything is sent.
// Dictionary and mask values of a string field fit its Max Length.
void PrepareListSources(const TFieldSelection& Fields) {
    for (int J = 0; J < Fields.Count(); ++J) {
        const TTestField& Field = Fields[J];
        if (Field.GenType != gtFromList) continue;
        const std::int32_t MaxLength =
            GeneratorFor(Field) == TFieldGenerator::String ? Field.MaxLen : 0;
        Field.ListSource =
            TListSource::Prepare({Field.Dictionary.View(), Field.Mask.View(), Field.WeightedList},
                                 Field.ValueList.get(), MaxLength);
    }
}

void ReleaseListSources(const TFieldSelection& Fields) noexcept {
    for (int J = 0; J < Fields.Count(); ++J)
        Fields[J].ListSource.reset();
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
            PrepareListSources(*FSelectedFields);
            Rules.Prepare(FExtensions, FDatabaseIndex, FTableName.c_str(), *FSelectedFields, Count);
            Statement = BuildInsertSQL();
            const THostHandle Transaction = FServices.CreateTransaction(FDatabaseIndex, "");
            TryFinally(
                [&] {
                    const THostHandle Query = FServices.CreateQuery(FDatabaseIndex, Transaction);
                    TryFinally(
                        [&] {
                            InsertRecords(FServices, Transaction, Query, Statement,
                                          *FSelectedFields, Count, Rules, Param, Held);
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

void TPluginForm::buCloseClick(TObject*) {
    Close();
}

} // namespace zv
