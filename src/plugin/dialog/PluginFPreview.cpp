// The preview of the generator dialog, for a host that hands over its
// extensions: a column at the dialog's right edge that lists the next values
// of the shown field under its rules as they are now, following every edit.
// Its values come from a copy of the random source (FieldPreview.h), so a
// run after a preview draws exactly what it draws without one. Any other
// host gets the defined dialog: the column is never made.
#include <string>

#include "FieldPreview.h"
#include "PluginF.h"
#include "PluginFMake.h"
#include "RandomSource.h"
#include "rtl/Exception.h"

namespace zv {

namespace {

constexpr int PreviewWidth = 209;
constexpr int PreviewGap = 7;

} // namespace

void TPluginForm::CreatePreview() {
    if (!FExtensions || cbPreview) return;
    // The column takes new room at the right edge; the top row widens over
    // it, everything else stays where it is.
    const int Left = ClientWidth();
    const int Room = PreviewWidth + PreviewGap;
    SetClientWidth(ClientWidth() + Room);
    cbDatabases->SetWidth(cbDatabases->Width() + Room);
    laTable->SetLeft(laTable->Left() + Room);
    cb->SetLeft(cb->Left() + Room);
    Bevel1->SetWidth(Bevel1->Width() + Room);

    const int Top = lv->Top() - 24;
    cbPreview = Make<TCheckBox>(this, this, "cbPreview", Left, Top, PreviewWidth, 19);
    cbPreview->SetCaption("Pre&view the next values");
    cbPreview->SetHint("The next values of the shown field under its rules as they are now, "
                       "from a copy of the random source: the run itself draws as without it. "
                       "A run of this field alone gives these values; other ticked fields "
                       "draw between them");
    cbPreview->SetShowHint(true);
    cbPreview->OnClick = [this](TObject*) { UpdatePreview(); };
    // The list takes the column down to the note, which keeps the column's
    // last lines; both follow the dialog's bottom edge as the field list
    // does, so taller rows (larger fonts) and a grown dialog show more.
    constexpr int NoteHeight = 80;
    const int Bottom = lv->Top() + lv->Height();
    lvPreview = Make<TListView>(this, this, "lvPreview", Left, lv->Top(), PreviewWidth,
                                Bottom - NoteHeight - 6 - lv->Top());
    lvPreview->SetViewStyle(vsReport);
    lvPreview->SetReadOnly(true);
    lvPreview->SetRowSelect(true);
    lvPreview->SetColumnClick(false);
    lvPreview->AddColumn("Next values", PreviewWidth - 4, true);
    lvPreview->SetEnabled(false);
    laPreviewNote = Make<TLabel>(this, this, "laPreviewNote", Left, Bottom - NoteHeight,
                                 PreviewWidth, NoteHeight);
    laPreviewNote->SetWordWrap(true);
    // In reading order: after the constraint column, before the run options.
    cbPreview->SetTabOrder(gbRunOptions->TabOrder());
    lvPreview->SetTabOrder(gbRunOptions->TabOrder());
    cbPreview->SetAnchors(akTop | akRight);
    lvPreview->SetAnchors(akTop | akRight | akBottom);
    laPreviewNote->SetAnchors(akRight | akBottom);
    // A seed typed into the run options is the preview's seed too.
    TNotifyEvent SeedExit = cbSeed->OnExit;
    cbSeed->OnExit = [this, SeedExit](TObject* Sender) {
        if (SeedExit) SeedExit(Sender);
        UpdatePreview();
    };
}

void TPluginForm::UpdatePreview() {
    if (!cbPreview) return;
    lvPreview->Items().Clear();
    lvPreview->SetEnabled(cbPreview->Checked());
    if (!cbPreview->Checked()) {
        laPreviewNote->SetCaption("");
        return;
    }
    TTestField* Field = FShownItem ? SelectedField() : nullptr;
    if (!Field) {
        laPreviewNote->SetCaption("Select a field to see its next values.");
        return;
    }
    std::uint32_t Seed = RandomSeed; // the clock's sequence goes on from here
    try {
        if (const auto Typed = ReadSeed()) Seed = *Typed;
    } catch (const Exception& Error) {
        laPreviewNote->SetCaption(AnsiString(Error.Message()));
        return;
    }
    const TFieldPreview Preview = PreviewField(FServices, FExtensions, FDatabaseIndex, FTableName,
                                               *Field, Seed, PreviewCount);
    for (const AnsiString& Value : Preview.Values)
        lvPreview->Items().Add()->SetCaption(Value);
    std::string Note;
    for (const AnsiString& Line : Preview.Notes) {
        // Piece by piece: GCC 12's -Wrestrict misfires on operator+ here.
        if (!Note.empty()) Note += ' ';
        Note += Line.View();
    }
    laPreviewNote->SetCaption(AnsiString(Note));
}

} // namespace zv
