// The plug-in boundary: the description record, the execute call's seven
// steps (the application's window handle, the dialog, the services, the
// free), the library file with its exports and its menu image.
//
// The exports are tested twice where it matters: linked into this program
// (so the dialog's FServices can be inspected) and through the loaded library
// zvDataGenerator.zvl, as a host calls them.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Exports.h"
#include "PlugImage.h"
#include "PluginF.h"
#include "RecordingHost.h"
#include "ZVIntf.h"
#include "forms/Application.h"
#include "forms/Screen.h"
#include "forms/headless/HeadlessUser.h"

namespace zv {
namespace {

const char* const LibraryPath = ZV_PLUGIN_LIBRARY;

// The three entry points as a host finds them.
struct TEntryPoints {
    TGetPluginInfo GetPluginInfo;
    TPluginOptionsExecute OptionsExecute;
    TPluginExecute Execute;
};

TEntryPoints Linked() {
    return {get_plugin_info, plugin_options_execute, plugin_execute};
}

// The library stays loaded for the whole program: a progress dialog it
// created may outlive a call.
TEntryPoints Loaded() {
    static void* const Library = dlopen(LibraryPath, RTLD_NOW | RTLD_LOCAL);
    if (!Library) ADD_FAILURE() << dlerror();
    if (!Library) return {};
    return {reinterpret_cast<TGetPluginInfo>(dlsym(Library, "get_plugin_info")),
            reinterpret_cast<TPluginOptionsExecute>(dlsym(Library, "plugin_options_execute")),
            reinterpret_cast<TPluginExecute>(dlsym(Library, "plugin_execute"))};
}

// Calls plugin_execute with position 1 and the 37 values of S.
void Execute(TPluginExecute Fn, void* Position1, const THostServices& S) {
    CallPluginExecute(Fn, S, Position1);
}

TPluginForm* FindPluginForm() {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* Form = dynamic_cast<TPluginForm*>(Screen->Forms(i))) return Form;
    return nullptr;
}

class Boundary : public ::testing::Test {
protected:
    void SetUp() override {
        THeadlessUser::Reset();
        Host.Databases = {{"demo", "/data/demo.fdb", true, {{"T", {{"A"}}}}}};
        std::memset(App.Opaque, 0x5A, sizeof App.Opaque);
        App.MainWindowHandle = 0x00C0FFEE;
        std::memcpy(&AppBefore, &App, sizeof App);
        Application->SetHandle(0x1234);
        FormsBefore = Screen->FormCount();
    }
    void TearDown() override {
        Application->SetHandle(0);
        THeadlessUser::Reset();
    }
    bool AppUnchanged() const { return std::memcmp(&App, &AppBefore, sizeof App) == 0; }

    TRecordingHost Host;
    THostApplication App{};
    THostApplication AppBefore{};
    int FormsBefore = 0;
};

TEST_F(Boundary, DescriptionWritesItsBytesAndNoOthers) {
    for (const auto& [Name, Entries] : {std::pair{"linked", Linked()}, {"loaded", Loaded()}}) {
        SCOPED_TRACE(Name);
        ASSERT_NE(Entries.GetPluginInfo, nullptr);
        alignas(8) std::uint8_t Record[64];
        std::memset(Record, 0xFF, sizeof Record);
        auto* Info = reinterpret_cast<TPluginInfo*>(Record);
        Entries.GetPluginInfo(Info);

        EXPECT_STREQ(Info->PluginName, "Data generator");
        EXPECT_STREQ(Info->Description,
                     "Plugin generates test data for tables.\rIt can automatically insert data "
                     "into the tables or generate script");
        EXPECT_STREQ(Info->MenuCaption, "&Data generator");
        EXPECT_EQ(Info->Flag1, 1);
        EXPECT_EQ(Info->Flag2, 1);
        // Everything but the three pointers and the two flags keeps 0xFF.
        const std::size_t Written[] = {offsetof(TPluginInfo, PluginName),
                                       offsetof(TPluginInfo, Description),
                                       offsetof(TPluginInfo, MenuCaption)};
        for (std::size_t At = 0; At < sizeof Record; ++At) {
            bool Pointer = false;
            for (std::size_t W : Written)
                Pointer |= At >= W && At < W + sizeof(void*);
            if (Pointer || At == offsetof(TPluginInfo, Flag1) || At == offsetof(TPluginInfo, Flag2))
                continue;
            EXPECT_EQ(Record[At], 0xFF) << "offset " << At;
        }
        int Controls = 0;
        for (const char* P = Info->Description; *P; ++P)
            Controls += std::uint8_t(*P) < 32;
        EXPECT_EQ(Controls, 1);
    }
}

TEST_F(Boundary, OptionsExecuteDoesNothing) {
    for (const auto& [Name, Entries] : {std::pair{"linked", Linked()}, {"loaded", Loaded()}}) {
        SCOPED_TRACE(Name);
        ASSERT_NE(Entries.OptionsExecute, nullptr);
        void* P = &App;
        Entries.OptionsExecute(P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P,
                               P, P, P, P, P, P, P, P, P, P, P, P, P, P);
        EXPECT_EQ(Application->Handle(), 0x1234u);
        EXPECT_EQ(Screen->FormCount(), FormsBefore);
        EXPECT_TRUE(AppUnchanged());
        EXPECT_EQ(Host.CallCount(), 0u);
    }
}

// While the dialog is open the application's handle is the host's main
// window; afterwards it has its previous value again, the dialog is gone, and
// the host's object was only read. Position 1 is never read.
TEST_F(Boundary, ExecuteShowsTheDialogWithTheHostsServicesAndCleansUp) {
    const THostServices Services = Host.Services(&App);
    for (void* Position1 : {static_cast<void*>(nullptr), reinterpret_cast<void*>(0xDEADBEEF)}) {
        SCOPED_TRACE(Position1);
        std::uint32_t HandleDuring = 0;
        THostServices Seen{};
        THostApplication* Owner = nullptr;
        THeadlessUser::AtIdle(TUserAction::Custom("look at the dialog", [&] {
            HandleDuring = Application->Handle();
            if (TPluginForm* Form = FindPluginForm()) {
                Seen = Form->FServices;
                Owner = Form->HostOwner();
            }
        }));
        Execute(plugin_execute, Position1, Services);

        EXPECT_EQ(HandleDuring, 0x00C0FFEEu);
        EXPECT_EQ(std::memcmp(&Seen, &Services, sizeof Services), 0)
            << "FServices holds positions 2 to 38 in their order";
        EXPECT_EQ(Owner, &App);
        EXPECT_EQ(Application->Handle(), 0x1234u);
        EXPECT_EQ(FindPluginForm(), nullptr);
        EXPECT_EQ(Screen->FormCount(), FormsBefore);
        EXPECT_TRUE(AppUnchanged());
        // Showing the dialog listed the databases through the services.
        EXPECT_GE(Host.Count(THostEntry::GetDatabaseCount), 1u);
        EXPECT_EQ(Host.Errors(), std::vector<std::string>{});
        EXPECT_TRUE(THeadlessUser::ShownMessages().empty());
    }
}

// The same through the loaded library: the handle is observed where the
// dialog first calls the host.
TEST_F(Boundary, TheLoadedLibrarySetsAndRestoresTheApplicationHandle) {
    const TEntryPoints Entries = Loaded();
    ASSERT_NE(Entries.Execute, nullptr);
    std::vector<std::uint32_t> Handles;
    Host.OnCall = [&](const TCall& Call, std::size_t) {
        if (Call.Entry == THostEntry::GetDatabaseCount) Handles.push_back(Application->Handle());
    };
    Execute(Entries.Execute, nullptr, Host.Services(&App));
    EXPECT_EQ(Handles, std::vector<std::uint32_t>{0x00C0FFEE});
    EXPECT_EQ(Application->Handle(), 0x1234u);
    EXPECT_EQ(Screen->FindForm("PluginForm"), nullptr);
    EXPECT_EQ(Screen->FormCount(), FormsBefore);
    EXPECT_TRUE(AppUnchanged());
    EXPECT_EQ(Host.Errors(), std::vector<std::string>{});
}

// The extension table this program offers as a host program does, and how
// often the plug-in asked for it.
const THostExtensions* Offered = nullptr;
int Asked = 0;

} // namespace
} // namespace zv

extern "C" const THostExtensions* ZV_HOSTCALL zvhost_extensions() {
    ++zv::Asked;
    return zv::Offered;
}

namespace zv {
namespace {

// The table the dialog holds after plugin_execute (linked) started it.
const THostExtensions* ExtensionsSeen(const THostServices& Services) {
    static const THostExtensions NotLookedAt{};
    const THostExtensions* Seen = &NotLookedAt;
    THeadlessUser::AtIdle(TUserAction::Custom("look at the dialog", [&] {
        if (TPluginForm* Form = FindPluginForm()) Seen = Form->FExtensions;
    }));
    Execute(plugin_execute, nullptr, Services);
    return Seen;
}

TEST(HostExtensions, OnlyATableLargeAndNewEnoughForVersionOneIsTaken) {
    const THostExtensions Full = [] {
        THostExtensions Table{};
        Table.Size = sizeof Table;
        Table.Version = HostExtensionsVersion;
        return Table;
    }();
    struct TCase {
        const char* Name;
        std::uint32_t Size, Version;
        bool Taken;
    } const Cases[] = {
        {"as built", sizeof(THostExtensions), HostExtensionsVersion, true},
        {"version 1 only", std::uint32_t(HostExtensionsSize(1)), 1, true},
        {"a newer host's larger table", sizeof(THostExtensions) + 64, 99, true},
        {"version 0", sizeof(THostExtensions), 0, false},
        {"only the header", 8, 1, false},
        {"one byte short", std::uint32_t(HostExtensionsSize(1)) - 1, 1, false},
        {"no size", 0, 1, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        THostExtensions Table = Full;
        Table.Size = Case.Size;
        Table.Version = Case.Version;
        EXPECT_EQ(AcceptHostExtensions(&Table), Case.Taken ? &Table : nullptr);
    }
    EXPECT_EQ(AcceptHostExtensions(nullptr), nullptr);
    const THostExtensions* None = nullptr;
    EXPECT_EQ(ZV_HOST_EXTENSION(None, RollbackTransaction), nullptr);
}

TEST_F(Boundary, TheDialogHoldsTheTableHandedOverOrNone) {
    const THostServices Services = Host.Services(&App);
    const THostExtensions Table = Host.Extensions();
    THostExtensions Short = Table;
    Short.Size = 8;

    EXPECT_EQ(ExtensionsSeen(Services), nullptr) << "no table anywhere";
    HandOverHostExtensions(&Table);
    EXPECT_EQ(ExtensionsSeen(Services), &Table);
    HandOverHostExtensions(&Short);
    EXPECT_EQ(ExtensionsSeen(Services), nullptr) << "a table too small is not taken";
    HandOverHostExtensions(nullptr);
    EXPECT_EQ(Host.Errors(), std::vector<std::string>{});
}

// Without a table handed over the plug-in asks the program for one by name,
// once per plugin_execute, linked and loaded alike.
TEST_F(Boundary, ThePluginAsksTheHostProgramForItsTable) {
    const THostServices Services = Host.Services(&App);
    const THostExtensions Table = Host.Extensions();
    Offered = &Table;
    Asked = 0;
    EXPECT_EQ(ExtensionsSeen(Services), &Table);
    EXPECT_EQ(Asked, 1);
    const TEntryPoints Entries = Loaded();
    ASSERT_NE(Entries.Execute, nullptr);
    Execute(Entries.Execute, nullptr, Services);
    EXPECT_EQ(Asked, 2);
    Offered = nullptr;
    EXPECT_EQ(ExtensionsSeen(Services), nullptr);
    EXPECT_EQ(Asked, 3);
    EXPECT_EQ(Host.Count(THostEntry::RollbackTransaction), 0u) << "handing over calls no entry";
    EXPECT_EQ(Host.Errors(), std::vector<std::string>{});
}

TEST(LibraryFile, IsNamedAsHostsLookForIt) {
    const std::string Path = LibraryPath;
    EXPECT_EQ(Path.substr(Path.rfind('/') + 1), "zvDataGenerator.zvl");
}

// The menu image is a 16 x 16, 16-colour BMP file that a host reads from the
// library file by section name.
TEST(PlugImage, TheLibraryCarriesA16By16SixteenColourBitmap) {
    const std::vector<std::uint8_t> Bmp = ReadPlugImage(LibraryPath);
    ASSERT_EQ(Bmp.size(), 246u);
    auto U16 = [&](std::size_t At) { return unsigned(Bmp[At] | Bmp[At + 1] << 8); };
    auto U32 = [&](std::size_t At) { return U16(At) | U16(At + 2) << 16; };
    EXPECT_EQ(Bmp[0], 'B');
    EXPECT_EQ(Bmp[1], 'M');
    EXPECT_EQ(U32(2), 246u);  // file size
    EXPECT_EQ(U32(10), 118u); // offset of the pixels
    EXPECT_EQ(U32(14), 40u);  // information header
    EXPECT_EQ(U32(18), 16u);  // width
    EXPECT_EQ(U32(22), 16u);  // height
    EXPECT_EQ(U16(26), 1u);   // planes
    EXPECT_EQ(U16(28), 4u);   // bits per pixel
    EXPECT_EQ(U32(30), 0u);   // uncompressed
    EXPECT_EQ(U32(46), 16u);  // colours used
    // A drawing, not an empty square: several colours appear.
    std::vector<bool> Used(16);
    for (std::size_t At = 118; At < Bmp.size(); ++At)
        Used[Bmp[At] >> 4] = Used[Bmp[At] & 15] = true;
    EXPECT_GE(std::count(Used.begin(), Used.end(), true), 4);
}

class ElfReader : public ::testing::Test {
protected:
    std::string Write(const std::vector<std::uint8_t>& Bytes) {
        const std::string Path = ::testing::TempDir() + "zv_elf_reader_test.bin";
        std::ofstream(Path, std::ios::binary)
            .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
        return Path;
    }
    static std::vector<std::uint8_t> Library() {
        std::ifstream In(LibraryPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), {}};
    }
    static std::string Failure(const std::string& Path) {
        try {
            ReadPlugImage(Path);
        } catch (const std::runtime_error& E) {
            return E.what();
        }
        return "no failure";
    }
};

TEST_F(ElfReader, AFileWithoutTheSectionGivesNothing) {
    EXPECT_TRUE(ReadElfSection(LibraryPath, "NOSUCHSECTION").empty());
    EXPECT_TRUE(ReadElfSection(LibraryPath, "PLUGIMAG").empty());
    EXPECT_TRUE(ReadPlugImage("/proc/self/exe").empty());
    EXPECT_FALSE(ReadElfSection(LibraryPath, ".dynsym").empty());
}

TEST_F(ElfReader, DamagedOrForeignFilesFailWithTheirName) {
    std::vector<std::uint8_t> Lib = Library();
    ASSERT_GT(Lib.size(), 4096u);
    std::vector<std::uint8_t> Truncated(Lib.begin(), Lib.begin() + 2048);
    std::vector<std::uint8_t> BadTable = Lib;
    // e_shoff of a 64-bit file points far past its end.
    std::memset(BadTable.data() + 40, 0x7F, 8);
    std::vector<std::uint8_t> BadEntrySize = Lib;
    BadEntrySize[58] = 8;
    BadEntrySize[59] = 0;
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        const char* Message;
    };
    const TCase Cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o'}, "is not an ELF file"},
        {"bmp", ReadPlugImage(LibraryPath), "is not an ELF file"},
        {"truncated", Truncated, "is damaged"},
        {"section table past the end", BadTable, "is damaged"},
        {"short section headers", BadEntrySize, "has a damaged section table"},
    };
    for (const TCase& C : Cases) {
        const std::string Path = Write(C.Bytes);
        const std::string Message = Failure(Path);
        EXPECT_NE(Message.find(C.Message), std::string::npos) << C.Name << ": " << Message;
        EXPECT_NE(Message.find(Path), std::string::npos) << C.Name << ": " << Message;
    }
    EXPECT_NE(Failure("/nonexistent/zvDataGenerator.zvl").find("cannot be opened"),
              std::string::npos);
}

} // namespace
} // namespace zv
