// The generator dialog on the headless backend, shown against a recording
// host, with a scripted user that goes through the toolkit's input rules.
#pragma once

#include <gtest/gtest.h>

#include "PluginF.h"
#include "ProgressF.h"
#include "RecordingHost.h"
#include "TestField.h"
#include "forms/Application.h"
#include "forms/UserInput.h"
#include "forms/headless/HeadlessUser.h"

namespace zv {

// Host databases: 0 with tables T (three fields), TYPES (one field per type
// code) and EMPTY (no fields); 1 not available; 2 with one table; 3 without
// tables.
inline std::vector<TFakeDatabase> StandardDatabases() {
    TFakeTable T{
        "T",
        {{"A", 8, 4, 0, "INTEGER"}, {"B", 37, 20, 0, "VARCHAR(20)"}, {"C", 7, 2, 0, "SMALLINT"}}};
    TFakeTable Types{"TYPES",
                     {{"F7", 7, 2, 0, "SMALLINT"},
                      {"F8", 8, 4, 0, "INTEGER"},
                      {"F8S", 8, 4, 1, "NUMERIC(9,2)"},
                      {"F9", 9, 8, 0, "QUAD"},
                      {"F10", 10, 4, 0, "FLOAT"},
                      {"F11", 11, 8, 0, "D_FLOAT"},
                      {"F12", 12, 4, 0, "DATE"},
                      {"F13", 13, 4, 0, "TIME"},
                      {"F14", 14, 5, 0, "CHAR(5)"},
                      {"F16", 16, 8, 0, "BIGINT"},
                      {"F27", 27, 8, 0, "DOUBLE PRECISION"},
                      {"F35", 35, 8, 0, "TIMESTAMP"},
                      {"F37", 37, 3, 0, "VARCHAR(3)"},
                      {"F261", 261, 8, 1, "BLOB SUB_TYPE TEXT"},
                      {"F15", 15, 4, 0, "UNKNOWN"},
                      {"F0", 0, 4, 0, "UNKNOWN"},
                      {"F37E", 37, 0, 0, "VARCHAR(0)"}}};
    return {{"Main", "/data/main.fdb", true, {T, Types, {"EMPTY", {}}}},
            {"Offline", "/data/offline.fdb", false, {{"X", {{"Y"}}}}},
            {"Second", "server:/data/second.fdb", true, {{"U", {{"X"}}}}},
            {"Bare", "/data/bare.fdb", true, {}}};
}

class PluginFormTest : public ::testing::Test {
protected:
    PluginFormTest() { THeadlessUser::Reset(); }
    ~PluginFormTest() override {
        if (Form) Form->Free();
        if (fmProgressDlg) fmProgressDlg->Free();
        Application->ProcessMessages();
        THeadlessUser::Reset();
    }

    // Creates the dialog as plugin_execute does and shows it (modeless, so
    // the test plays the user step by step).
    TPluginForm& Open(std::vector<TFakeDatabase> Databases = StandardDatabases()) {
        Host.Databases = std::move(Databases);
        Form = new TPluginForm(&HostApp);
        Form->FServices = Host.Services(&HostApp);
        Form->Show();
        return *Form;
    }

    TListItem& Item(int Index) { return *Form->lv->Items()[Index]; }
    TTestField& Field(int Index) { return Form->FFields[Index]; }

    // The user's steps; each must be acted on.
    void Choose(TComboBox* Combo, int Index) { ASSERT_TRUE(TUserInput::ChooseItem(*Combo, Index)); }
    void ChooseTable(const char* Name) { Choose(Form->cb, Form->cb->Items().IndexOf(Name)); }
    void Select(int Index) { ASSERT_TRUE(TUserInput::SelectItem(*Form->lv, Index)); }
    void Tick(int Index) { ASSERT_TRUE(TUserInput::TickItem(*Form->lv, Index, true)); }
    void Type(TWinControl* Control, const char* Text) {
        ASSERT_TRUE(TUserInput::TypeText(*Control, Text));
    }
    void Focus(TWinControl* Control) { ASSERT_TRUE(TUserInput::Focus(*Control)); }
    void Generate(std::int32_t Records) {
        Form->seNumGen->SetValue(Records);
        ASSERT_TRUE(TUserInput::Click(*Form->buGenerate));
    }

    // Error boxes and message boxes shown so far.
    std::vector<TShownMessage> Shown() const { return THeadlessUser::ShownMessages(); }

    std::vector<THostEntry> Entries() const {
        std::vector<THostEntry> Result;
        for (const TCall& Call : Host.Calls())
            Result.push_back(Call.Entry);
        return Result;
    }

    TRecordingHost Host;
    THostApplication HostApp{};
    TPluginForm* Form = nullptr;
};

} // namespace zv
