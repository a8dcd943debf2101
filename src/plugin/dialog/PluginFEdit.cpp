// The constraint editor of the generator dialog: shows the selected field's
// settings record in the group that fits its type code and generation type,
// and writes the user's edits back into it, every setting through its row of
// the binding table.
#include "FieldTypes.h"
#include "PluginF.h"
#include "PluginFBinding.h"
#include "TestField.h"
#include "rtl/Conversions.h"

namespace zv {

void TPluginForm::lvChange(TObject*, TListItem* ChangedItem, TItemChange) {
    const TListItem* Item = lv->Selected();
    if (!Item) {
        if (FExtensions && ChangedItem && ChangedItem == FShownItem) {
            // Under a host with extensions a click on the list's empty space
            // keeps the field shown: the editor never shows one field's rules
            // without its generation type.
            lv->SetSelected(ChangedItem);
            return;
        }
        // The heading and the visible group stay as they are.
        rgGenType->Hide();
        return;
    }
    FShownItem = lv->Selected();
    rgGenType->Show();
    Label4->SetCaption(Trim(cb->Text().View()) + "." + Item->Caption() + " - " + Item->SubItems(0));
    if (TTestField* Field = SelectedField()) ShowFieldSettings(*Field);
}

void TPluginForm::ClearEditor() {
    FShownItem = nullptr;
    if (!FExtensions) return;
    Label4->SetCaption("No field");
    for (int I = 0; I < Panel2->ControlCount(); ++I)
        Panel2->Controls(I)->SetVisible(false);
    UpdatePreview();
}

TWinControl* TPluginForm::GroupOf(TConstraintPanel Panel) const noexcept {
    switch (Panel) {
    case TConstraintPanel::IntCon:
        return gbIntCon;
    case TConstraintPanel::FltCon:
        return gbFltCon;
    case TConstraintPanel::DatCon:
        return gbDatCon;
    case TConstraintPanel::TimeCon:
        return gbTimeCon;
    case TConstraintPanel::StrCon:
        return gbStrCon;
    case TConstraintPanel::GenType:
        return rgGenType;
    case TConstraintPanel::List:
        return gbList;
    case TConstraintPanel::Link:
        return gbLink;
    case TConstraintPanel::None:
        break;
    }
    return nullptr;
}

void TPluginForm::ShowFieldSettings(TTestField& Field) {
    Binding(TSetting::GenType).Show(*this, Field);

    const TConstraintPanel Panel = Field.GenType == gtRandom
                                       ? PanelFor(Field.FieldType, Field.SubType)
                                   : Field.GenType == gtFromTable ? TConstraintPanel::Link
                                                                  : TConstraintPanel::List;
    for (TConstraintPanel Group :
         {TConstraintPanel::IntCon, TConstraintPanel::StrCon, TConstraintPanel::DatCon,
          TConstraintPanel::FltCon, TConstraintPanel::TimeCon, TConstraintPanel::List,
          TConstraintPanel::Link})
        GroupOf(Group)->SetVisible(Group == Panel);
    ShowHostSettings(Panel);
    ShowSchemaRules(Field);
    ShowTableRules(Field);

    // Setting the controls in code runs none of their handlers, so showing
    // writes nothing back into the record. Rows come in table order, so a
    // check box is shown before the controls it disables.
    for (const TSettingBinding& Row : SettingBindings()) {
        const TSettingDescriptor& Descriptor = Setting(Row.Id);
        if (Descriptor.Panel != Panel) continue;
        Row.Show(*this, Field);
        TWinControl* Control = Row.Control(*this);
        if (Descriptor.OnlyType != 0) Control->SetEnabled(Field.FieldType == Descriptor.OnlyType);
        if (Descriptor.Unless != TSetting::Count)
            Control->SetEnabled(
                !static_cast<TCheckBox*>(Binding(Descriptor.Unless).Control(*this))->Checked());
    }
    UpdatePreview();
}

// The controls of the rows that show only for our host (Shows: Ours) and
// the labels that name them are there exactly when the host handed over its
// extensions; their group then grows by the rows' room. Any other host sees
// the group as defined, at the height it was made with.
void TPluginForm::ShowHostSettings(TConstraintPanel Panel) {
    TWinControl* Group = GroupOf(Panel);
    if (!Group || Panel == TConstraintPanel::GenType) return;
    const bool Shown = FExtensions != nullptr;
    int Room = 0;
    for (const TSettingBinding& Row : SettingBindings()) {
        const TSettingDescriptor& Descriptor = Setting(Row.Id);
        if (Descriptor.Panel != Panel || !Descriptor.Shows.OursOnly) continue;
        TWinControl* Control = Row.Control(*this);
        Control->SetVisible(Shown);
        for (int I = 0; I < Group->ControlCount(); ++I)
            if (auto* Label = dynamic_cast<TLabel*>(Group->Controls(I)))
                if (Label->FocusControl() == Control) Label->SetVisible(Shown);
        Room += Descriptor.Shows.Room;
    }
    if (Room == 0) return;
    int& Defined = FDefinedHeights[std::size_t(Panel)];
    if (Defined == 0) Defined = Group->Height();
    Group->SetHeight(Defined + (Shown ? Room : 0));
}

// The lines of the suggested rules' note about settings the user has just
// changed go: the rules they state no longer hold.
TPluginForm::THandSet::THandSet(TPluginForm& Form, TTestField& Field) : FForm(Form), FField(Field) {
    if (!Form.FExtensions || Field.SuggestNote.IsEmpty()) return;
    for (int T = 0; T < NoteTopicCount; ++T)
        FBefore[std::size_t(T)] = TopicState(Field, TNoteTopic(T));
    FWatching = true;
}

TPluginForm::THandSet::~THandSet() {
    if (!FWatching) return;
    const AnsiString Before = FField.SuggestNote;
    for (int T = 0; T < NoteTopicCount; ++T)
        if (TopicState(FField, TNoteTopic(T)) != FBefore[std::size_t(T)])
            DropNotes(FField, TNoteTopic(T));
    if (FField.SuggestNote != Before && FForm.SelectedField() == &FField)
        FForm.ShowSuggestNote(FField);
}

void TPluginForm::SettingExit(TSetting Id) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    const THandSet HandSet(*this, *Field);
    const TConstraintPanel Panel = Setting(Id).Panel;
    for (const TSettingBinding& Row : SettingBindings()) {
        const TSettingDescriptor& Descriptor = Setting(Row.Id);
        if (Descriptor.Panel == Panel && StoresOnExit(Descriptor.Kind)) Row.Store(*this, *Field);
    }
    UpdatePreview();
}

void TPluginForm::SettingChange(TSetting Id) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    const THandSet HandSet(*this, *Field);
    const TSettingBinding& Changed = Binding(Id);
    // A check box enables the controls it governs exactly while it is clear,
    // and stores them with itself.
    for (const TSettingBinding& Row : SettingBindings()) {
        if (Setting(Row.Id).Unless != Id) continue;
        Row.Control(*this)->SetEnabled(!static_cast<TCheckBox*>(Changed.Control(*this))->Checked());
        Row.Store(*this, *Field);
    }
    Changed.Store(*this, *Field);
    if (Changed.Changed) (this->*Changed.Changed)(*Field);
    UpdatePreview();
}

void TPluginForm::GenTypeChanged(TTestField& Field) {
    ShowFieldSettings(Field);
}

// The two character combos keep the start character at or below the end
// character: the other combo follows a choice beyond it.
void TPluginForm::StartCharChanged(TTestField& Field) {
    if (cbStartChar->ItemIndex() > cbEndChar->ItemIndex()) {
        cbEndChar->SetItemIndex(cbStartChar->ItemIndex());
        Binding(TSetting::EndChar).Store(*this, Field);
    }
}

void TPluginForm::EndCharChanged(TTestField& Field) {
    if (cbEndChar->ItemIndex() < cbStartChar->ItemIndex()) {
        cbStartChar->SetItemIndex(cbEndChar->ItemIndex());
        Binding(TSetting::StartChar).Store(*this, Field);
    }
}

// The date pickers show the bounds as the box's new state says.
void TPluginForm::IncludeTimeChanged(TTestField& Field) {
    Binding(TSetting::MinDate).Show(*this, Field);
    Binding(TSetting::MaxDate).Show(*this, Field);
}

void TPluginForm::ConnectSettings() {
    for (const TSettingBinding& Row : SettingBindings()) {
        const TSetting Id = Row.Id;
        if (StoresOnExit(Setting(Id).Kind))
            Row.Control(*this)->OnExit = [this, Id](TObject*) { SettingExit(Id); };
        if (Row.Connect) Row.Connect(*this, [this, Id](TObject*) { SettingChange(Id); });
    }
}

} // namespace zv
