/*
 * Copies the dialog's settings into a request, lets the backend run it, and takes over the chosen
 * path.
 */
#include "forms/FileDialogs.h"

#include "forms/Backend.h"

namespace zv {

bool TOpenDialog::Execute() {
    TFileDialogInfo Info;
    Info.Save = IsSave();
    Info.Title = FTitle;
    Info.Filter = FFilter;
    Info.DefaultExt = FDefaultExt;
    Info.FileName = FFileName;
    // A false answer leaves FFileName as it was.
    if (!Backend().ExecuteFileDialog(Info)) return false;
    FFileName = std::move(Info.FileName);
    return true;
}

} // namespace zv
