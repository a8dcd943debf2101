// A fixture for toolkit tests on the headless backend: builds forms and
// controls, logs handler runs, and leaves no form, queued message or
// scripted step behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Forms.h"
#include "forms/headless/HeadlessUser.h"

namespace zv::test {

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override { THeadlessUser::Reset(); }

    void TearDown() override {
        for (auto& F : FForms)
            if (TForm* Live = F.Get()) Live->Free();
        Application->DestroyComponents();
        THeadlessUser::Reset();
        Screen->SetCursor(crDefault);
    }

    // A form owned by Owner (freed by the fixture when it has none left).
    TForm* NewForm(const char* Name, TComponent* Owner = nullptr) {
        auto* F = new TForm(Owner);
        F->SetName(Name);
        F->SetBounds(0, 0, 300, 200);
        FForms.emplace_back(F);
        return F;
    }

    // A control owned by the parent's form, placed in Parent.
    template <class T> T* Add(TWinControl* Parent, const char* Name) {
        TComponent* Owner = Parent->Form() ? static_cast<TComponent*>(Parent->Form()) : Parent;
        auto* C = new T(Owner);
        C->SetName(Name);
        C->SetParent(Parent);
        C->SetBounds(0, 0, 80, 20);
        return C;
    }

    // A handler that logs What.
    TNotifyEvent Logs(std::string What) {
        return [this, What](TObject*) { Log.push_back(What); };
    }

    std::vector<std::string> Log;

private:
    std::vector<TWeakRef<TForm>> FForms;
};

// The texts of the error boxes shown so far.
inline std::vector<std::string> ErrorBoxes() {
    std::vector<std::string> Texts;
    for (const TShownMessage& M : THeadlessUser::ShownMessages())
        if (M.Kind == TShownMessage::ErrorBox) Texts.push_back(M.Text.ToStdString());
    return Texts;
}

} // namespace zv::test
