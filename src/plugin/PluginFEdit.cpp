// The constraint editor of the generator dialog: shows the selected field's
// settings record in the group that fits its type code and generation type,
// and writes the user's edits back into it.
#include "FieldTypes.h"
#include "PluginF.h"
#include "TestField.h"
#include "rtl/Conversions.h"

namespace zv {

// Moves the editor to the newly selected field. Nothing is saved here; the controls' own handlers
// have that task.
void TPluginForm::lvChange(TObject*, TListItem*, TItemChange) {
    const TListItem* Item = lv->Selected();
    if (!Item) {
        // The heading and the visible group stay as they are.
        rgGenType->Hide();
        return;
    }
    rgGenType->Show();
    Label4->SetCaption(Trim(cb->Text().View()) + "." + Item->Caption() + " - " + Item->SubItems(0));
    if (TTestField* Field = SelectedField()) ShowFieldSettings(*Field);
}

// GenType is stored before the refresh because ShowFieldSettings chooses the visible group from
// the record, not from the radio buttons.
void TPluginForm::rgGenTypeClick(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    Field->GenType = rgGenType->ItemIndex();
    ShowFieldSettings(*Field);
}

// Copies the record into the controls, the opposite direction of the Exit handlers below. Only the
// visible group is filled, so the hidden controls may still hold another field's values.
void TPluginForm::ShowFieldSettings(TTestField& Field) {
    rgGenType->SetItemIndex(Field.GenType);

    // The type code matters only for generation type 0. Any other type gives None, which hides all
    // five constraint groups.
    const TConstraintPanel Panel =
        Field.GenType == 0 ? PanelFor(Field.FieldType, Field.SubType) : TConstraintPanel::None;
    gbIntCon->SetVisible(Panel == TConstraintPanel::IntCon);
    gbStrCon->SetVisible(Panel == TConstraintPanel::StrCon);
    gbDatCon->SetVisible(Panel == TConstraintPanel::DatCon);
    gbFltCon->SetVisible(Panel == TConstraintPanel::FltCon);
    gbTimeCon->SetVisible(Panel == TConstraintPanel::TimeCon);
    gbList->SetVisible(Field.GenType == 1);
    gbLink->SetVisible(false);

    // Setting the controls in code runs none of their handlers, so showing
    // writes nothing back into the record.
    if (gbFltCon->Visible()) {
        fltFixed->SetChecked(Field.FixedFloat);
        // Digits and precision can be edited only while the fixed format is off.
        fltDigits->SetEnabled(!Field.FixedFloat);
        fltPrecision->SetEnabled(!Field.FixedFloat);
        fltDigits->SetValue(Field.Digits);
        fltPrecision->SetValue(Field.Precision);
    }
    if (gbIntCon->Visible()) {
        seMinInt->SetValue(Field.MinInt);
        seMaxInt->SetValue(Field.MaxInt);
    }
    if (gbStrCon->Visible()) {
        seLen1->SetValue(Field.MinLen);
        seLen2->SetValue(Field.MaxLen);
        // The combos list characters from code 32 on, so the index is the code less 32: 'A', code
        // 65, is item 33. The handlers add the 32 again.
        cbStartChar->SetItemIndex(Field.StartChar - 32);
        cbEndChar->SetItemIndex(Field.EndChar - 32);
    }
    if (gbDatCon->Visible()) {
        deIncludeTime->SetChecked(Field.IncludeTime);
        // For field type 12 the box shows the setting but cannot be changed.
        deIncludeTime->SetEnabled(Field.FieldType != 12);
        LoadDatePickers(Field, Field.IncludeTime);
    }
    if (gbTimeCon->Visible()) {
        // Only the time of day is shown, even if the stored bound carries a date.
        tmMinTime->SetTime(TimePart(Field.MinTime));
        tmMaxTime->SetTime(TimePart(Field.MaxTime));
    }
    if (gbList->Visible()) {
        // A field may have no list yet, so an empty one is made before its text is read.
        if (!Field.ValueList) Field.ValueList = std::make_unique<TStringList>();
        lvList->SetText(Field.ValueList->GetText());
    }
}

// With IncludeTime the pickers take the whole bounds; without, only their
// dates, each picker keeping its own time of day.
void TPluginForm::LoadDatePickers(const TTestField& Field, bool IncludeTime) {
    if (IncludeTime) {
        deMinDate->SetDateTime(Field.MinDate);
        deMaxDate->SetDateTime(Field.MaxDate);
    } else {
        deMinDate->SetDate(Field.MinDate);
        deMaxDate->SetDate(Field.MaxDate);
    }
}

// Stores both bounds at once, so the record agrees with both controls whichever was edited.
void TPluginForm::seMinIntExit(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    Field->MinInt = seMinInt->Value();
    Field->MaxInt = seMaxInt->Value();
}

void TPluginForm::stringExit(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    Field->MinLen = seLen1->Value();
    Field->MaxLen = seLen2->Value();
    Field->StartChar = cbStartChar->ItemIndex() + 32;
    Field->EndChar = cbEndChar->ItemIndex() + 32;
}

// Takes each picker's full value, time of day included, whatever IncludeTime says.
void TPluginForm::DateExit(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    Field->MinDate = deMinDate->DateTime();
    Field->MaxDate = deMaxDate->DateTime();
}

void TPluginForm::TimeExit(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    Field->MinTime = tmMinTime->DateTime();
    Field->MaxTime = tmMaxTime->DateTime();
}

// FixedFloat is not touched here; fltFixedClick stores it.
void TPluginForm::FloatExit(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    Field->Digits = fltDigits->Value();
    Field->Precision = fltPrecision->Value();
}

void TPluginForm::lvListExit(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    // The list may be missing here too, and SetText needs an object to fill.
    if (!Field->ValueList) Field->ValueList = std::make_unique<TStringList>();
    Field->ValueList->SetText(lvList->Text().View());
}

// The two character combos keep the start character at or below the end
// character.
void TPluginForm::cbStartCharChange(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    const int Start = cbStartChar->ItemIndex();
    // Moving the start past the end drags the end along: start item 40 with end item 33 sets both
    // to 40, code 72. EndChar has to be written here because changing the combo in code runs no
    // handler.
    if (Start > cbEndChar->ItemIndex()) {
        cbEndChar->SetItemIndex(Start);
        Field->EndChar = Start + 32;
    }
    Field->StartChar = Start + 32;
}

void TPluginForm::cbEndCharChange(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    const int End = cbEndChar->ItemIndex();
    // The mirror case: end item 10 with start item 33 pulls the start down to 10, code 42.
    if (End < cbStartChar->ItemIndex()) {
        cbStartChar->SetItemIndex(End);
        Field->StartChar = End + 32;
    }
    Field->EndChar = End + 32;
}

void TPluginForm::deIncludeTimeClick(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    // The pickers are loaded again from the record's bounds, so ticking the box brings back the
    // times of day stored there. The bounds themselves do not change.
    LoadDatePickers(*Field, deIncludeTime->Checked());
    Field->IncludeTime = deIncludeTime->Checked();
}

void TPluginForm::fltFixedClick(TObject*) {
    TTestField* Field = SelectedField();
    if (!Field) return;
    fltDigits->SetEnabled(!fltFixed->Checked());
    fltPrecision->SetEnabled(!fltFixed->Checked());
    // Digits and precision are stored even when the box disables them, so unticking it later finds
    // them unchanged.
    Field->Precision = fltPrecision->Value();
    Field->Digits = fltDigits->Value();
    Field->FixedFloat = fltFixed->Checked();
}

// Stores the name as it stands in the combo. TTableLinks::Prepare refuses an empty one when the
// field takes its values from a table.
void TPluginForm::cbLinkTableChange(TObject*) {
    if (TTestField* Field = SelectedField()) Field->LinkTable = cbLinkTable->Text();
}

} // namespace zv
