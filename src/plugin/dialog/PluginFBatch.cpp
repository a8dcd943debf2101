// Batch mode: the host's pending run (ZVBatch.h), done by the dialog without
// showing it. The dialog prepares itself as its show does, chooses the
// database and the table, starts the fields from their first view or from
// "&Suggest rules", lays the request's profile over them with the code of
// "Load profile" (ApplyRules), sets the run options and runs "&Generate"
// with an observer that stops when the host says so. Nothing waits for
// input: every step is a call, and the answer goes back as a record.
#include <cstddef>

#include "PluginF.h"
#include "RunObserver.h"
#include "rtl/CodePage.h"
#include "rtl/Conversions.h"
#include "rtl/Exception.h"

namespace zv {

namespace {

// Follows the run for the host: it stops at the record after the host set
// the request's Stop.
class TBatchObserver final : public TRunObserver {
public:
    explicit TBatchObserver(const TBatchRequest& Request) noexcept : FRequest(Request) {}

    void RunStarted(const TRunReport&) override {}
    bool Continue() override { return FRequest.Stop == 0; }
    void Progress(std::int64_t) override {}
    void RunEnded(const TRunReport&) override {}

private:
    const TBatchRequest& FRequest;
};

std::string Utf8Of(const AnsiString& Text) {
    return AnsiToUtf8(Text.View());
}

AnsiString TextOf(const char* Utf8) {
    return AnsiString(Utf8ToAnsi(Utf8 ? Utf8 : ""));
}

const char* RejectionKind(TRejectedBy Kind) {
    switch (Kind) {
    case TRejectedBy::Check:
        return "check";
    case TRejectedBy::Unique:
        return "unique";
    case TRejectedBy::ForeignKey:
        return "foreign-key";
    case TRejectedBy::NotNull:
        return "not-null";
    case TRejectedBy::Other:
        break;
    }
    return "other";
}

constexpr std::size_t RequestEnd = offsetof(TBatchRequest, Stop) + sizeof(std::int32_t);

} // namespace

void TPluginForm::RunBatch(const TBatchRequest& Request) {
    std::vector<std::string> Notes;
    FBatchNotes = &Notes;
    std::string Message, Rules;
    TBatchObserver Observer(Request);
    try {
        if (!BatchRecordHolds(Request.Size, RequestEnd))
            throw Exception("The host's batch run is of an older form than this plug-in reads");
        // What the modal show does first: the options, the rules' row, the
        // databases.
        FormShow(this);
        int Item = -1;
        for (int I = 0; I < cbDatabases->Items().Count() && Item < 0; ++I)
            if (reinterpret_cast<std::intptr_t>(cbDatabases->Items().Objects(I)) ==
                Request.Database)
                Item = I;
        if (Item < 0)
            throw Exception("The database " + std::to_string(Request.Database + 1) +
                            " is not available");
        cbDatabases->SetItemIndex(Item);
        cbDatabasesChange(this);
        const AnsiString Table = TextOf(Request.Table);
        const int TableItem = cb->Items().IndexOf(Table.View());
        if (TableItem < 0) throw Exception("The database has no table " + Utf8Of(Table));
        cb->SetItemIndex(TableItem);
        cbChange(this);
        if (Request.Start == 1 || Request.Start == 2) {
            cbLearn->SetChecked(Request.Start == 1);
            buSuggestClick(this);
        }
        if (Request.Profile && *Request.Profile) {
            TProfile Profile;
            try {
                Profile = ParseProfile(Request.Profile, "the batch run's rules");
            } catch (const EProfileError& Error) {
                throw Exception(Utf8ToAnsi(Error.what()));
            }
            const TProfileTable* Entry = Profile.Find(Utf8Of(FTableName));
            if (!Entry)
                throw Exception("The batch run's rules have no entry for the table " +
                                Utf8ToAnsi(Utf8Of(FTableName)));
            const std::string Dropped = ApplyRules(*Entry, true);
            if (!Dropped.empty()) ShowRulesNote(Dropped);
        }
        seNumGen->SetValue(Request.Count);
        cbSeed->SetText(Request.HasSeed ? IntToStr(std::int64_t(Request.Seed)) : AnsiString());
        cbTestRun->SetChecked(Request.TestRun != 0);
        if (Request.Retries >= 0) {
            cbRetry->SetChecked(Request.Retries > 0);
            if (Request.Retries > 0) seRetry->SetValue(Request.Retries);
        }
        const AnsiString Script = TextOf(Request.Script);
        rgOutput->SetItemIndex(Script.IsEmpty() ? 0 : 1);
        cbScriptFile->SetText(Script);
        rgOutputClick(this);
        TProfile Given;
        Given.Replace(RulesOfTable());
        Rules = FormatProfile(Given);
        Generate(&Observer);
    } catch (const std::exception& Error) {
        // The dialog's messages are its 8-bit text.
        Message = AnsiToUtf8(Error.what());
    }
    FBatchNotes = nullptr;

    const TRunReport& Report = FLastRun;
    std::string NoteText;
    for (const std::string& Note : Notes)
        NoteText += Note + "\n";
    for (const std::string& Note : Report.Notes) {
        const std::string Text = AnsiToUtf8(Note);
        if (NoteText.find(Text) == std::string::npos) NoteText += Text + "\n";
    }
    std::string Rejection;
    if (Report.Rejection)
        Rejection = std::string(RejectionKind(Report.Rejection->Kind)) + "\t" +
                    AnsiToUtf8(Report.Rejection->Name) + "\t" +
                    AnsiToUtf8(Report.Rejection->Message);
    TBatchAnswer Answer{};
    Answer.Size = sizeof Answer;
    Answer.Outcome = Report.Outcome == TRunOutcome::Committed    ? boCommitted
                     : Report.Outcome == TRunOutcome::RolledBack ? boRolledBack
                     : FLastSeed                                 ? boFailed
                                                                 : boRefused;
    Answer.HasSeed = FLastSeed ? 1 : 0;
    Answer.Seed = FLastSeed.value_or(0);
    Answer.Done = Report.Done;
    Answer.Message = Message.c_str();
    Answer.Notes = NoteText.c_str();
    Answer.Rejection = Rejection.c_str();
    Answer.Rules = Rules.c_str();
    if (const auto Answered = ZV_HOST_EXTENSION(FExtensions, SetBatchResult)) Answered(&Answer);
}

} // namespace zv
