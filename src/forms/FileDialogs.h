// The open and save dialogs: components that show the platform's file
// dialog when executed.
#pragma once

#include <string>

#include "forms/Component.h"
#include "rtl/AnsiString.h"

namespace zv {

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

    // Shows the dialog modally; true when the user chose a file, whose path
    // FileName then holds.
    bool Execute();

    // A path in the system's own encoding (UTF-8); proposed before Execute,
    // chosen after it.
    const std::string& FileName() const noexcept { return FFileName; }
    void SetFileName(std::string Value) { FFileName = std::move(Value); }
    const AnsiString& Title() const noexcept { return FTitle; }
    void SetTitle(const AnsiString& Value) { FTitle = Value; }
    // "Profiles (*.json)|*.json|All files (*)|*".
    const AnsiString& Filter() const noexcept { return FFilter; }
    void SetFilter(const AnsiString& Value) { FFilter = Value; }
    // Added, with a dot, to a name chosen without an extension ("json").
    const std::string& DefaultExt() const noexcept { return FDefaultExt; }
    void SetDefaultExt(std::string Value) { FDefaultExt = std::move(Value); }

protected:
    virtual bool IsSave() const noexcept { return false; }

private:
    std::string FFileName;
    AnsiString FTitle;
    AnsiString FFilter;
    std::string FDefaultExt;
};

// A save dialog asks before it replaces a file.
class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

protected:
    bool IsSave() const noexcept override { return true; }
};

} // namespace zv
