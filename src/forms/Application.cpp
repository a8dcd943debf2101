#include "forms/Application.h"

#include <algorithm>
#include <cstdio>

#include "forms/Backend.h"
#include "forms/Form.h"
#include "forms/Screen.h"

namespace zv {

namespace {
// One translation unit defines both, so the screen (which forms leave when
// they are freed) is built before and destroyed after the application (which
// frees its forms).
TScreen TheScreen;
TApplication TheApplication;
} // namespace

TScreen* const Screen = &TheScreen;
TApplication* const Application = &TheApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    // The forms' OnDestroy handlers may still use the application.
    DestroyComponents();
    FQueue.clear();
}

void TApplication::SetHandle(std::uint32_t Value) {
    if (Value == FHandle) return;
    FHandle = Value;
    Backend().ApplicationHandleChanged(Value);
}

void TApplication::ProcessMessages() {
    Backend().ProcessEvents();
    while (DispatchOne()) {
    }
}

void TApplication::QueueMessage(std::function<void()> Message) {
    FQueue.push_back(std::move(Message));
}

bool TApplication::DispatchOne() {
    if (FQueue.empty()) return false;
    std::function<void()> Message = std::move(FQueue.front());
    FQueue.pop_front();
    Guard(Message);
    return true;
}

void TApplication::ShowException(const std::exception& E) {
    ShowFailure(&E);
}

void TApplication::ShowFailure(const std::exception* E) noexcept {
    try {
        const AnsiString Message = E ? AnsiString(E->what()) : AnsiString("Unknown error");
        Backend().ShowErrorBox(FTitle.IsEmpty() ? AnsiString("Error") : FTitle, Message);
    } catch (...) {
        // Nothing is left to show it with; say so where a developer looks.
        std::fputs("zvforms: an error box could not be shown\n", stderr);
    }
}

TForm* TApplication::ModalForm() const noexcept {
    return FModalStack.empty() ? nullptr : FModalStack.back().Form;
}

std::uint64_t TApplication::ModalStamp() const noexcept {
    return FModalStack.empty() ? 0 : FModalStack.back().Stamp;
}

void TApplication::BeginModal(TForm& Form) {
    FModalStack.push_back({&Form, FShowCounter});
}

void TApplication::EndModal(TForm& Form) noexcept {
    for (auto It = FModalStack.end(); It != FModalStack.begin();) {
        --It;
        if (It->Form == &Form) {
            FModalStack.erase(It);
            return;
        }
    }
}

} // namespace zv
