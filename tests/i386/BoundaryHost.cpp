// The 32-bit test host: loads zvDataGenerator.zvl as a host does, calls its
// exports through stdcall function pointers, hands it the 36 service entries
// of the recording host (register convention: arguments 1-3 in EAX, EDX, ECX,
// a fourth on the stack removed by the callee), and checks the byte-exact
// boundary. Runs under qemu-i386; prints "<n> passed, <m> failed" last.
//
// It shares the toolkit library with the plug-in, so it can script the user
// (headless input) and see the plug-in's forms while plugin_execute runs.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PlugImage.h"
#include "PluginF.h"
#include "RecordingHost.h"
#include "StdcallProbe.h"
#include "ZVIntf.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Screen.h"
#include "forms/headless/HeadlessUser.h"

namespace zv {
namespace {

// Each Check adds one to exactly one of these two tallies. main prints both and derives the exit
// status from Failed.
int Passed = 0;
int Failed = 0;

// Records the outcome and carries on; it neither throws nor exits. A caller that goes on to use
// the value it checked must therefore test it again itself, as Load does after dlopen.
void Check(bool Ok, const std::string& What) {
    if (Ok) {
        ++Passed;
    } else {
        ++Failed;
        std::printf("FAILED: %s\n", What.c_str());
    }
}

std::string Hex(std::uint32_t Value) {
    char Text[16];
    std::snprintf(Text, sizeof Text, "0x%08X", unsigned(Value));
    return Text;
}

// Narrows an address to one 32-bit argument word. Nothing is lost only because pointers are four
// bytes wide in this build.
std::uint32_t Word(const void* Pointer) {
    return std::uint32_t(std::uintptr_t(Pointer));
}

// The members stay null for whatever Load could not open or resolve, and main tests the three
// exports before calling through them.
struct TLibrary {
    void* Handle = nullptr;
    TGetPluginInfo GetPluginInfo = nullptr;
    TPluginOptionsExecute OptionsExecute = nullptr;
    TPluginExecute Execute = nullptr;
};

TLibrary Load(const char* Path) {
    TLibrary L;
    // RTLD_NOW binds every undefined symbol here, so a missing one fails this call instead of
    // stopping the process in the middle of a later one. RTLD_LOCAL keeps the library's names out
    // of the global lookup; the exports are reached through dlsym.
    L.Handle = dlopen(Path, RTLD_NOW | RTLD_LOCAL);
    // dlerror is asked only after a failure: with no error pending it returns null, and building a
    // std::string from null is undefined.
    Check(L.Handle != nullptr, std::string("dlopen: ") + (L.Handle ? "" : dlerror()));
    if (!L.Handle) return L;
    L.GetPluginInfo = reinterpret_cast<TGetPluginInfo>(dlsym(L.Handle, "get_plugin_info"));
    L.OptionsExecute =
        reinterpret_cast<TPluginOptionsExecute>(dlsym(L.Handle, "plugin_options_execute"));
    L.Execute = reinterpret_cast<TPluginExecute>(dlsym(L.Handle, "plugin_execute"));
    Check(L.GetPluginInfo && L.OptionsExecute && L.Execute, "the three exports resolve by name");
    return L;
}

void CheckPluginInfo(const TLibrary& L) {
    std::uint8_t Record[64];
    // A known fill makes each byte the export writes stand out. The buffer is longer than the last
    // expected offset, 30, so a write past the record's end shows as well.
    std::memset(Record, 0xFF, sizeof Record);
    TPluginInfo* Info = reinterpret_cast<TPluginInfo*>(Record);
    L.GetPluginInfo(Info);

    // Reads the four bytes at an offset as a string's address, independent of how TPluginInfo is
    // declared here, so the check covers the binary layout and not merely the struct.
    auto Text = [&](std::size_t At) {
        std::uint32_t Address;
        std::memcpy(&Address, Record + At, 4);
        return std::string(reinterpret_cast<const char*>(std::uintptr_t(Address)));
    };
    Check(Text(0) == "Data generator", "PluginName at offset 0");
    Check(Text(4) == "Plugin generates test data for tables.\rIt can automatically insert data "
                     "into the tables or generate script",
          "Description at offset 4, one carriage return between \"tables.\" and \"It\"");
    Check(Text(12) == "&Data generator", "MenuCaption at offset 12");
    Check(Record[29] == 1 && Record[30] == 1, "flags at offsets 29 and 30 are 1");
    int Untouched = 0, Expected = 0;
    for (std::size_t At = 0; At < sizeof Record; ++At) {
        // Three addresses at 0-3, 4-7 and 12-15 and two flag bytes make 14 written bytes, so
        // Expected ends at 64 - 14 = 50.
        const bool Written = At < 8 || (At >= 12 && At < 16) || At == 29 || At == 30;
        if (Written) continue;
        ++Expected;
        if (Record[At] == 0xFF)
            ++Untouched;
        else
            std::printf("  offset %u changed to %u\n", unsigned(At), unsigned(Record[At]));
    }
    Check(Untouched == Expected, "offsets 8-11, 16-28 and 31 onward keep 0xFF");
}

void CheckArgumentBytesRemoved(const TLibrary& L) {
    std::uint8_t Record[64];
    std::uint32_t Info[] = {Word(Record)};
    // The callee removes its own arguments under stdcall, so the measured stack difference shows
    // how many the export was compiled to take: one word gives 4 bytes.
    const std::int32_t InfoBytes =
        ZvCallAndMeasure(reinterpret_cast<const void*>(L.GetPluginInfo), Info, 1);
    Check(InfoBytes == 4, "get_plugin_info removes 4 bytes, removed " + std::to_string(InfoBytes));

    // Thirty-seven distinct filler words, 37 * 4 = 148 bytes. They are not usable services, so the
    // export has to return without calling any of them.
    std::uint32_t Options[37];
    for (std::uint32_t i = 0; i < 37; ++i)
        Options[i] = 0xA0000000u + i;
    const int FormsBefore = Screen->FormCount();
    const std::uint32_t HandleBefore = Application->Handle();
    const std::int32_t OptionsBytes =
        ZvCallAndMeasure(reinterpret_cast<const void*>(L.OptionsExecute), Options, 37);
    Check(OptionsBytes == 148,
          "plugin_options_execute removes 148 bytes, removed " + std::to_string(OptionsBytes));
    Check(Screen->FormCount() == FormsBefore && Application->Handle() == HandleBefore,
          "plugin_options_execute changes nothing");
}

// One database with a table of two fields, all served by the recording host.
void FillHost(TRecordingHost& Host) {
    TFakeDatabase Db{"demo", "/data/demo.fdb", true, {}};
    TFakeTable Table{"T", {}};
    TFakeField A{"A"};
    TFakeField B{"B"};
    // B gets its own type while A keeps the defaults of TFakeField. CheckExecute relies on the
    // difference: it expects code 8 with an integer for A and code 37 with a string for B.
    B.FieldType = 37;
    B.FieldLength = 8;
    B.TypeName = "VARCHAR(8)";
    Table.Fields = {A, B};
    Db.Tables = {Table};
    Host.Databases = {Db};
}

// Returns null when no such form exists, which CheckExecute uses to prove that the dialog is gone
// after the call.
TPluginForm* PluginForm() {
    // The dialog's class was compiled from the same declaration here and in
    // the library, so its layout is the same; the form is found by its name.
    return static_cast<TPluginForm*>(Screen->FindForm("PluginForm"));
}

// plugin_execute through the probe: the user picks the database, ticks both
// fields, asks for three records and generates, then the dialog closes as
// the user's input runs out. The host services are called with the register
// convention all along (SetQueryParam takes its fourth argument on the stack).
void CheckExecute(const TLibrary& L) {
    TRecordingHost Host;
    FillHost(Host);
    THostApplication App;
    std::memset(&App, 0x5A, sizeof App);
    App.MainWindowHandle = 0xC0DE0036u;
    THostApplication AppBefore;
    // Taken after MainWindowHandle is set, so the later memcmp sees only changes made during the
    // call. Copying raw bytes includes any padding, which a comparison of whole objects needs.
    std::memcpy(&AppBefore, &App, sizeof App);
    const THostServices Services = Host.Services(&App);

    // One unread word plus the 37 service values: 38 * 4 = 152 bytes for the callee to remove.
    std::uint32_t Args[38];
    Args[0] = 0xDEADBEEFu; // position 1, never read
    static_assert(sizeof Services == 37 * 4);
    std::memcpy(&Args[1], &Services, sizeof Services);

    // An arbitrary handle different from the host's main window, so that the check after the call
    // can tell a restored handle from one left as it was during the call.
    Application->SetHandle(0x1234u);
    std::uint32_t HandleDuring = 0;
    THostServices Seen{};
    const void* Owner = nullptr;
    // Starts non-null, so a null found afterwards proves that the dialog was really looked at and
    // held no table.
    const void* ExtensionsSeen = &App;
    // The input must be queued before the call, which returns only once the dialog has closed. The
    // first action captures locals by reference; it runs inside the call, while they are still
    // alive.
    THeadlessUser::AtIdle(std::vector<TUserAction>{
        TUserAction::Custom("look at the dialog",
                            [&] {
                                HandleDuring = Application->Handle();
                                if (TPluginForm* Form = PluginForm()) {
                                    // Copied out now because the form no longer exists when the
                                    // comparison is made.
                                    std::memcpy(&Seen, &Form->FServices, sizeof Seen);
                                    Owner = Form->HostOwner();
                                    ExtensionsSeen = Form->FExtensions;
                                }
                            }),
        TUserAction::ChooseItem({"PluginForm", "cbDatabases"}, 0),
        TUserAction::TickItem({"PluginForm", "lv"}, 0, true),
        TUserAction::TickItem({"PluginForm", "lv"}, 1, true),
        TUserAction::TypeText({"PluginForm", "seNumGen"}, "3"),
        TUserAction::Click({"PluginForm", "buGenerate"})});

    const std::int32_t Removed =
        ZvCallAndMeasure(reinterpret_cast<const void*>(L.Execute), Args, 38);
    Check(Removed == 152, "plugin_execute removes 152 bytes, removed " + std::to_string(Removed));

    Check(std::memcmp(&Seen, &Services, sizeof Seen) == 0,
          "FServices holds the 37 values of positions 2 to 38 in order");
    // Names the words that differ. Word i of the structure is argument position i + 2, so word 0
    // came from position 2.
    for (std::size_t i = 0; i < 37; ++i) {
        std::uint32_t Got, Want;
        std::memcpy(&Got, reinterpret_cast<const char*>(&Seen) + 4 * i, 4);
        std::memcpy(&Want, reinterpret_cast<const char*>(&Services) + 4 * i, 4);
        if (Got != Want)
            std::printf("  FServices[%u] = %s, position %u was %s\n", unsigned(i), Hex(Got).c_str(),
                        unsigned(i + 2), Hex(Want).c_str());
    }
    Check(Owner == &App, "the dialog's owner is the host's application object");
    Check(ExtensionsSeen == nullptr, "a host program without a table gives the dialog none");
    Check(HandleDuring == 0xC0DE0036u,
          "the application's handle is the host's main window during the call, was " +
              Hex(HandleDuring));
    Check(Application->Handle() == 0x1234u,
          "the application's handle is restored, is " + Hex(Application->Handle()));
    Check(std::memcmp(&App, &AppBefore, sizeof App) == 0,
          "nothing is written into the host's application object");
    Check(PluginForm() == nullptr, "the dialog is freed when the call returns");

    // The run reached the host through every kind of entry.
    for (const std::string& Error : Host.Errors())
        std::printf("  host: %s\n", Error.c_str());
    Check(Host.Errors().empty(), "the host saw no misuse (no never-called entry was called)");
    Check(Host.OpenHandles().empty(), "every host handle was released");
    Check(Host.LastSQL() == "INSERT INTO T (A,B) VALUES (:_0,:_1)",
          "the statement arrived through SetQuerySQL: " + Host.LastSQL());
    Check(Host.Executed() == 3 && Host.Committed() == 3,
          "three records executed and committed, got " + std::to_string(Host.Executed()) + " and " +
              std::to_string(Host.Committed()));
    // Three records of two fields give six calls, alternating between A and B. For example, i = 3
    // is the second record's B: index 1, code 37, a string. The loop stops at the first mismatch.
    const auto Params = Host.CallsOf(THostEntry::SetQueryParam);
    bool ParamsOk = Params.size() == 6;
    for (std::size_t i = 0; ParamsOk && i < Params.size(); ++i) {
        const TCall& Call = *Params[i];
        // query handle, parameter index, field type code (the fourth
        // argument, the variant's address, is checked by the host's copy).
        ParamsOk = Call.Args.size() >= 3 && Call.Args[1] == std::int64_t(i % 2) &&
                   Call.Args[2] == (i % 2 ? 37 : 8) &&
                   Call.Param.Kind == (i % 2 ? pkString : pkInteger);
    }
    Check(ParamsOk, "SetQueryParam got query, index, type code and the variant in order");

    // The progress dialog belongs to the application object and outlives the
    // call until the user closes it.
    TForm* Progress = Screen->FindForm("fmProgressDlg");
    Check(Progress && Progress->Caption() == "Generated!", "the progress dialog stays, complete");
    if (Progress) {
        auto* Count = dynamic_cast<TLabel*>(Progress->FindComponent("laGeneratedValue"));
        Check(Count && Count->Caption() == "3", "the progress dialog counted three records");
        // ProcessMessages handles the queued click, which destroys the form. Progress must not be
        // used after that, so the next check searches by name again.
        THeadlessUser::Queue(TUserAction::Click({"fmProgressDlg", "buCancel"}));
        Application->ProcessMessages();
        Check(Screen->FindForm("fmProgressDlg") == nullptr, "a click closes the progress dialog");
    }
    for (const TShownMessage& M : THeadlessUser::ShownMessages())
        std::printf("  shown: %s: %s\n", M.Title.c_str(), M.Text.c_str());
    Check(THeadlessUser::ShownMessages().empty(), "no error box was shown");
    Application->SetHandle(0);
}

// The extension table, offered by name as our host program does: the dialog
// keeps a table large enough and its entries take the host calling
// convention; a table too small is not taken.
const THostExtensions* Offered = nullptr;

// What the entries of version 2 returned when the dialog called them.
struct TAnswers {
    std::string Schema, Rows, Maximum;
    // True when TryExecuteQuery returned null.
    bool Taken = false;
};

// Opens the dialog once, with a single look as its only input, and returns the table it kept.
// Answers must not be null when CallEntries is true.
const void* TableInTheDialog(const TLibrary& L, TRecordingHost& Host, bool CallEntries,
                             TAnswers* Answers = nullptr) {
    THostApplication App{};
    // Tells a dialog that never appeared, which leaves &App here, from one that holds no table,
    // which gives null.
    const void* Seen = &App;
    THeadlessUser::AtIdle(TUserAction::Custom("look at the dialog", [&] {
        if (TPluginForm* Form = PluginForm()) {
            const THostExtensions* X = Form->FExtensions;
            Seen = X;
            if (CallEntries && X) {
                // The host never issued 4711 or 4712. It logs each as an error but still records
                // the argument, and CheckExtensions counts on exactly these two errors.
                ZV_HOST_EXTENSION(X, RollbackTransaction)(4711);
                Answers->Schema = ZV_HOST_EXTENSION(X, GetTableSchema)(0, "T");
                Answers->Rows = ZV_HOST_EXTENSION(X, GetDistinctRows)(0, "T", "B\tA");
                Answers->Maximum = ZV_HOST_EXTENSION(X, GetColumnMaximum)(0, "T", "A");
                Answers->Taken = ZV_HOST_EXTENSION(X, TryExecuteQuery)(4712) == nullptr;
            }
        }
    }));
    CallPluginExecute(L.Execute, Host.Services(&App));
    return Seen;
}

void CheckExtensions(const TLibrary& L) {
    TRecordingHost Host;
    FillHost(Host);
    const THostExtensions Table = Host.Extensions();
    THostExtensions Short = Table;
    // Eight bytes cover only the two leading fields and no entry. Everything else equals Table, so
    // a refusal can come only from the size.
    Short.Size = 8;
// Each row of the list expands to +1, so the sum is the number of entries. With seven rows the
// table takes 8 + 4 * 7 = 36 bytes.
#define ZV_COUNT_E(version, name, type) +1
    Check(sizeof Table == 8 + 4 * (0 ZV_HOST_EXTENSIONS(ZV_COUNT_E)) &&
              offsetof(THostExtensions, RollbackTransaction) == 8 &&
              offsetof(THostExtensions, WriteScript) == 12 &&
              offsetof(THostExtensions, GetRulesFolder) == 16 &&
              offsetof(THostExtensions, GetTableSchema) == 20 &&
              offsetof(THostExtensions, GetDistinctRows) == 24 &&
              offsetof(THostExtensions, GetColumnMaximum) == 28 &&
              offsetof(THostExtensions, TryExecuteQuery) == 32,
          "the table is two 32-bit fields and one 32-bit entry address a row");
#undef ZV_COUNT_E
    Host.TableSchemas["T"] = "table\tT\n";
    // The rows are stored as A, B but requested as B, A, so the expected answer shows the order
    // asked for. The values 7 and 12 also tell a numeric maximum from a textual one, which would
    // be 7.
    Host.TableRows["T"] = {{"7", "x"}, {"12", "y"}};

    // Must be set before the dialog opens, since zvhost_extensions hands out whatever Offered
    // holds at that moment.
    Offered = &Table;
    TAnswers Answers;
    Check(TableInTheDialog(L, Host, true, &Answers) == &Table,
          "the dialog keeps the host program's table");
    const auto Calls = Host.CallsOf(THostEntry::RollbackTransaction);
    Check(Calls.size() == 1 && Calls[0]->Args == std::vector<std::int64_t>{4711},
          "RollbackTransaction receives its handle in the host convention");
    const auto Schema = Host.CallsOf(THostEntry::GetTableSchema);
    Check(Schema.size() == 1 && Schema[0]->Args == std::vector<std::int64_t>{0} &&
              Schema[0]->Text == "T" && Answers.Schema == "table\tT\n",
          "GetTableSchema takes its database and table and returns its text");
    const auto Rows = Host.CallsOf(THostEntry::GetDistinctRows);
    Check(Rows.size() == 1 && Rows[0]->Text == "T B\tA" && Answers.Rows == "x\t7\ny\t12\n",
          "GetDistinctRows takes three arguments in registers, got " + Answers.Rows);
    Check(Answers.Maximum == "12", "GetColumnMaximum answers " + Answers.Maximum);
    const auto Tried = Host.CallsOf(THostEntry::TryExecuteQuery);
    Check(Tried.size() == 1 && Tried[0]->Args == std::vector<std::int64_t>{4712},
          "TryExecuteQuery receives its handle in the host convention");
    Offered = &Short;
    Check(TableInTheDialog(L, Host, false) == nullptr, "a table too small is not taken");
    // Table and Short are locals of this function, so the pointer must not outlive it.
    Offered = nullptr;
    Check(Host.Errors().size() == 2, "the host saw only the unknown handles 4711 and 4712");
    if (Host.Errors().size() != 2)
        for (const std::string& Error : Host.Errors())
            std::printf("  host: %s\n", Error.c_str());
}

void CheckPlugImage(const char* Path) {
    try {
        const std::vector<std::uint8_t> Bmp = ReadPlugImage(Path);
        // A 16 x 16, 4-bit BMP has 14 + 40 header bytes, 16 * 4 of palette and 16 rows of 8 bytes:
        // 246. The size is tested first, so the indexing that follows stays in range.
        Check(Bmp.size() == 246 && Bmp[0] == 'B' && Bmp[1] == 'M' && Bmp[18] == 16 &&
                  Bmp[22] == 16 && Bmp[28] == 4,
              "the 32-bit library carries the 16 x 16, 4-bit PLUGIMAGE bitmap");
    } catch (const std::exception& E) {
        // Turns an exception into a failed check, so the totals are still printed last.
        Check(false, std::string("reading PLUGIMAGE: ") + E.what());
    }
}

} // namespace
} // namespace zv

// C linkage keeps the name unmangled, so it can be looked up as plain text. A null result means
// that no table is offered, as during CheckExecute.
extern "C" const THostExtensions* ZV_HOSTCALL zvhost_extensions() {
    return zv::Offered;
}

int main(int argc, char** argv) {
    using namespace zv;
    // Status 2 marks wrong usage, apart from 1 for failed checks.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s path/to/zvDataGenerator.zvl\n", argv[0]);
        return 2;
    }
    THeadlessUser::Reset();
    const TLibrary L = Load(argv[1]);
    // Load has already counted a missing export as a failure; this only avoids calling through
    // null.
    if (L.GetPluginInfo && L.OptionsExecute && L.Execute) {
        CheckPluginInfo(L);
        CheckArgumentBytesRemoved(L);
        CheckExecute(L);
        CheckExtensions(L);
    }
    // Works from the file's path, so it runs even when loading failed.
    CheckPlugImage(argv[1]);
    std::printf("%d passed, %d failed\n", Passed, Failed);
    // The library stays loaded: the toolkit may still refer to its code.
    return Failed == 0 ? 0 : 1;
}
