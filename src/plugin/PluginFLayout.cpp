// The generator dialog declared in code: every control with its name,
// caption, geometry and settings, in the dialog's reading order (top row, the
// field list on the left, the constraint column on the right, the bottom
// row).
#include "PluginF.h"

namespace zv {

namespace {

// Creates a control owned by Form, named, placed in Parent at the given
// bounds (relative to Parent's client area).
template <class T>
T* Make(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
        int Height) {
    // Name and parent are set before the bounds because Left and Top count from the parent. The
    // form is the owner even when Parent is a group box, so one owner frees every control made
    // here.
    T* Control = new T(Form);
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

// The height is fixed at 13. Callers put a label 3 or 4 pixels below the top of the control beside
// it so that the texts line up: laMinDate at 20 goes with deMinDate at 16.
TLabel* MakeLabel(TForm* Form, TWinControl* Parent, const char* Name, const char* Caption, int Left,
                  int Top, int Width) {
    TLabel* Label = Make<TLabel>(Form, Parent, Name, Left, Top, Width, 13);
    Label->SetCaption(Caption);
    return Label;
}

// A heading over a column: centred text in the window colour on the
// button-shadow colour.
TLabel* MakeHeading(TForm* Form, const char* Name, const char* Caption, int Left, int Top,
                    int Width) {
    TLabel* Label = Make<TLabel>(Form, Form, Name, Left, Top, Width, 19);
    Label->SetCaption(Caption);
    Label->SetAlignment(taCenter);
    Label->SetLayout(tlCenter);
    // A transparent label does not paint its own background, so the colour set next would not
    // show.
    Label->SetTransparent(false);
    Label->SetColor(clBtnShadow);
    // The font is copied, changed and set back, so the heading differs from the label's own font
    // only in colour.
    TFont Font = Label->Font();
    Font.Color = clWindow;
    Label->SetFont(Font);
    return Label;
}

// Accepts only entries of its list. ShowTableRuleChoices later loosens cbLinkTable and cbLinkField
// to csDropDown, where a name can be typed.
TComboBox* MakeList(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top,
                    int Width) {
    TComboBox* Combo = Make<TComboBox>(Form, Parent, Name, Left, Top, Width, 21);
    Combo->SetStyle(csDropDownList);
    return Combo;
}

// Sets no limits; a caller that needs a range sets it afterwards, as seNumGen does.
TSpinEdit* MakeNumber(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top,
                      int Width) {
    return Make<TSpinEdit>(Form, Parent, Name, Left, Top, Width, 22);
}

TDateTimePicker* MakePicker(TForm* Form, TWinControl* Parent, const char* Name, TDateTimeKind Kind,
                            int Left, int Top, int Width) {
    TDateTimePicker* Picker = Make<TDateTimePicker>(Form, Parent, Name, Left, Top, Width, 21);
    Picker->SetKind(Kind);
    Picker->SetDateFormat(dfShort);
    Picker->SetDateMode(dmComboBox);
    return Picker;
}

// A group of the constraint column: stacked at the top of the column, as
// wide as it, hidden until the editor shows it.
template <class T>
T* MakeGroup(TForm* Form, TPanel* Column, const char* Name, const char* Caption, int Height) {
    // Starts at the column's present width, so the column must have its bounds before its groups
    // are made; alTop then keeps the group as wide as the column.
    T* Group = Make<T>(Form, Column, Name, 0, 0, Column->Width(), Height);
    Group->SetCaption(Caption);
    Group->SetAlign(alTop);
    Group->SetVisible(false);
    return Group;
}

TButton* MakeButton(TForm* Form, const char* Name, const char* Caption, int Left, int Top) {
    TButton* Button = Make<TButton>(Form, Form, Name, Left, Top, 75, 25);
    Button->SetCaption(Caption);
    Button->SetCursor(crHandPoint);
    return Button;
}

} // namespace

// The form is given no owner component, so none frees it; HostOwner is merely kept in FHostOwner.
TPluginForm::TPluginForm(THostApplication* HostOwner) : TForm(nullptr), FHostOwner(HostOwner) {
    SetName("PluginForm");
    CreateControls();
    // Has to follow CreateControls, which assigns OnCreate and makes the controls; called earlier,
    // it would find no handler to run.
    DoCreate();
}

TPluginForm::~TPluginForm() = default;

// Order matters throughout: a parent is made before its children, and starting values are set
// before the handlers are assigned, so that setting them here runs no handler. The handlers
// capture the form itself, which is sound because the form owns the controls that hold them.
void TPluginForm::CreateControls() {
    SetCaption("Test Data Generator");
    SetClientWidth(649);
    SetClientHeight(420);
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(biSystemMenu);
    SetPosition(poScreenCenter);
    // Set before any control exists, since MakeHeading copies the font its label has at that
    // moment. The negative height is the character height in pixels, about 8 points at 96 dpi.
    TFont Tahoma = Font();
    Tahoma.Name = "Tahoma";
    Tahoma.Height = -11;
    SetFont(Tahoma);
    SetColor(clBtnFace);

    // Top row.
    laDatabase = MakeLabel(this, this, "laDatabase", "Database", 8, 6, 56);
    cbDatabases = MakeList(this, this, "cbDatabases", 68, 3, 282);
    cbDatabases->OnChange = [this](TObject* Sender) { cbDatabasesChange(Sender); };
    laTable = MakeLabel(this, this, "laTable", "Table:", 351, 6, 47);
    // The caption ends at 351 + 47 = 398, four pixels before the list at 402, whatever its length.
    // laNumGen is set against seNumGen in the same way.
    laTable->SetAlignment(taRightJustify);
    cb = MakeList(this, this, "cb", 402, 3, 240);
    cb->OnChange = [this](TObject* Sender) { cbChange(Sender); };
    Bevel1 = Make<TBevel>(this, this, "Bevel1", 8, 29, 634, 9);
    Bevel1->SetShape(bsTopLine);

    // Left column.
    lFields = MakeHeading(this, "lFields", "No fields", 8, 40, 337);
    // Ends at 64 + 321 = 385, level with Panel2 (59 + 326), which leaves 7 pixels above the bottom
    // row at 392. Change one height and the other has to follow.
    lv = Make<TListView>(this, this, "lv", 8, 64, 337, 321);
    // The columns added below show only in report view.
    lv->SetViewStyle(vsReport);
    lv->SetCheckboxes(true);
    lv->SetReadOnly(true);
    lv->SetRowSelect(true);
    lv->SetGridLines(true);
    // Keeps the selected field marked while the focus is in the constraint column.
    lv->SetHideSelection(false);
    lv->SetColumnClick(false);
    lv->AddColumn("Field Name", 200);
    lv->AddColumn("Type", 50, true);
    // Runs for a changed check mark as well as for a changed selection, so the handler is also
    // given the kind of change.
    lv->OnChange = [this](TObject* Sender, TListItem* Item, TItemChange Change) {
        lvChange(Sender, Item, Change);
    };

    // Right column: the heading and the constraint column with its groups,
    // stacked from the top in this order.
    Label4 = MakeHeading(this, "Label4", "No field", 352, 40, 289);
    // The eight groups are 690 pixels high together and the panel only 326, so they cannot all be
    // shown at once. Hidden groups take up no room, and the visible ones close up at the top.
    Panel2 = Make<TPanel>(this, this, "Panel2", 353, 59, 289, 326);
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetBevelInner(bvNone);

    rgGenType = MakeGroup<TRadioGroup>(this, Panel2, "rgGenType", " Data Generation Type  ", 57);
    // ShowTableRuleChoices adds its third choice only while there are exactly two items, which
    // also keeps it from adding it twice. Another item here would stop it, and a new order would
    // change what each ItemIndex means.
    rgGenType->Items().Add("Generate &randomly");
    rgGenType->Items().Add("Get from &list");
    rgGenType->SetItemIndex(0);
    rgGenType->OnClick = [this](TObject* Sender) { rgGenTypeClick(Sender); };

    gbDatCon = MakeGroup<TGroupBox>(this, Panel2, "gbDatCon", " Date Constraints  ", 92);
    laMinDate = MakeLabel(this, gbDatCon, "laMinDate", "M&in Date", 8, 20, 60);
    deMinDate = MakePicker(this, gbDatCon, "deMinDate", dtkDate, 80, 16, 121);
    laMaxDate = MakeLabel(this, gbDatCon, "laMaxDate", "Ma&x Date", 8, 44, 60);
    deMaxDate = MakePicker(this, gbDatCon, "deMaxDate", dtkDate, 80, 40, 121);
    deIncludeTime = Make<TCheckBox>(this, gbDatCon, "deIncludeTime", 80, 66, 121, 17);
    deIncludeTime->SetCaption("In&clude Time");
    // Both dates share one handler, run when the focus leaves a picker and not at each change, so
    // a date can be half entered without the handler running.
    deMinDate->OnExit = [this](TObject* Sender) { DateExit(Sender); };
    deMaxDate->OnExit = [this](TObject* Sender) { DateExit(Sender); };
    deIncludeTime->OnClick = [this](TObject* Sender) { deIncludeTimeClick(Sender); };

    gbLink = MakeGroup<TGroupBox>(this, Panel2, "gbLink", " Get from table  ", 91);
    // FillLinkFields fills cbLinkField with the columns of the table named here, so the table
    // comes first. With a host that hands over schema entries, seNumRec is disabled and shows the
    // rows the last run read.
    cbLinkTable = MakeList(this, gbLink, "cbLinkTable", 8, 16, 273);
    cbLinkField = MakeList(this, gbLink, "cbLinkField", 8, 40, 273);
    seNumRec = MakeNumber(this, gbLink, "seNumRec", 8, 64, 121);
    cbLinkTable->OnChange = [this](TObject* Sender) { cbLinkTableChange(Sender); };

    gbList = MakeGroup<TGroupBox>(this, Panel2, "gbList", " Get From List  ", 128);
    lvList = Make<TMemo>(this, gbList, "lvList", 10, 15, 268, 107);
    lvList->SetScrollBars(ssVertical);
    // Without wrapping, each line of the text stays one line on screen, and a long entry does not
    // look like two.
    lvList->SetWordWrap(false);
    lvList->OnExit = [this](TObject* Sender) { lvListExit(Sender); };

    gbFltCon = MakeGroup<TGroupBox>(this, Panel2, "gbFltCon", " Float Constraints ", 92);
    fltFixed = Make<TCheckBox>(this, gbFltCon, "fltFixed", 8, 18, 150, 17);
    fltFixed->SetCaption("Fi&xed float number");
    fltFixed->SetChecked(true);
    laDigits = MakeLabel(this, gbFltCon, "laDigits", "Di&gits", 8, 44, 60);
    fltDigits = MakeNumber(this, gbFltCon, "fltDigits", 80, 40, 121);
    laPrecision = MakeLabel(this, gbFltCon, "laPrecision", "&Precision", 8, 68, 60);
    fltPrecision = MakeNumber(this, gbFltCon, "fltPrecision", 80, 64, 121);
    // Matches the ticked fltFixed. Its OnClick is not assigned yet when the box is ticked, so the
    // two states have to be kept in step by hand here.
    fltDigits->SetEnabled(false);
    fltPrecision->SetEnabled(false);
    fltFixed->OnClick = [this](TObject* Sender) { fltFixedClick(Sender); };
    fltDigits->OnExit = [this](TObject* Sender) { FloatExit(Sender); };
    fltPrecision->OnExit = [this](TObject* Sender) { FloatExit(Sender); };

    gbIntCon = MakeGroup<TGroupBox>(this, Panel2, "gbIntCon", " Integer Constraints  ", 57);
    laMinInt = MakeLabel(this, gbIntCon, "laMinInt", "M&in Value", 8, 26, 52);
    seMinInt = MakeNumber(this, gbIntCon, "seMinInt", 62, 22, 80);
    laMaxInt = MakeLabel(this, gbIntCon, "laMaxInt", "Ma&x Value", 148, 26, 52);
    seMaxInt = MakeNumber(this, gbIntCon, "seMaxInt", 202, 22, 80);
    seMinInt->OnExit = [this](TObject* Sender) { seMinIntExit(Sender); };
    // The maximum uses the minimum's handler on purpose of the wiring here, so a change to
    // seMinIntExit affects both ends.
    seMaxInt->OnExit = [this](TObject* Sender) { seMinIntExit(Sender); };

    gbTimeCon = MakeGroup<TGroupBox>(this, Panel2, "gbTimeCon", " Time Constraints  ", 73);
    laMinTime = MakeLabel(this, gbTimeCon, "laMinTime", "M&in Time", 8, 20, 60);
    tmMinTime = MakePicker(this, gbTimeCon, "tmMinTime", dtkTime, 80, 16, 121);
    laMaxTime = MakeLabel(this, gbTimeCon, "laMaxTime", "Ma&x Time", 8, 44, 60);
    tmMaxTime = MakePicker(this, gbTimeCon, "tmMaxTime", dtkTime, 80, 40, 121);
    // The starting range is the whole day to the second, 00:00:00 to 23:59:59; the last argument
    // is milliseconds.
    tmMinTime->SetTime(EncodeTime(0, 0, 0, 0));
    tmMaxTime->SetTime(EncodeTime(23, 59, 59, 0));
    laMinTime->SetFocusControl(tmMinTime);
    laMaxTime->SetFocusControl(tmMaxTime);
    tmMinTime->OnExit = [this](TObject* Sender) { TimeExit(Sender); };
    tmMaxTime->OnExit = [this](TObject* Sender) { TimeExit(Sender); };

    gbStrCon = MakeGroup<TGroupBox>(this, Panel2, "gbStrCon", " String Constraints  ", 100);
    laMinLen = MakeLabel(this, gbStrCon, "laMinLen", "M&in Length", 8, 22, 60);
    seLen1 = MakeNumber(this, gbStrCon, "seLen1", 80, 18, 60);
    laMaxLen = MakeLabel(this, gbStrCon, "laMaxLen", "Ma&x Length", 148, 22, 60);
    seLen2 = MakeNumber(this, gbStrCon, "seLen2", 216, 18, 65);
    laStartChar = MakeLabel(this, gbStrCon, "laStartChar", "&Start Char", 8, 50, 60);
    cbStartChar = MakeList(this, gbStrCon, "cbStartChar", 80, 46, 201);
    cbStartChar->SetDropDownCount(20);
    laEndChar = MakeLabel(this, gbStrCon, "laEndChar", "&End Char", 8, 74, 60);
    cbEndChar = MakeList(this, gbStrCon, "cbEndChar", 80, 70, 201);
    cbEndChar->SetDropDownCount(20);
    // The casts give the braced list a single element type; spin edits and combo boxes are
    // different pointer types, from which the loop could not deduce one.
    for (TWinControl* Control :
         {static_cast<TWinControl*>(seLen1), static_cast<TWinControl*>(seLen2),
          static_cast<TWinControl*>(cbStartChar), static_cast<TWinControl*>(cbEndChar)})
        Control->OnExit = [this](TObject* Sender) { stringExit(Sender); };
    cbStartChar->OnChange = [this](TObject* Sender) { cbStartCharChange(Sender); };
    cbEndChar->OnChange = [this](TObject* Sender) { cbEndCharChange(Sender); };

    // Bottom row.
    laNumGen = MakeLabel(this, this, "laNumGen", "Num&ber of records to be generated", 8, 395, 217);
    laNumGen->SetAlignment(taRightJustify);
    seNumGen = MakeNumber(this, this, "seNumGen", 229, 392, 116);
    // The limits come before the value, so 100 is set within them. The upper one is the greatest
    // signed 32-bit integer.
    seNumGen->SetMinValue(1);
    seNumGen->SetMaxValue(2147483647);
    seNumGen->SetValue(100);
    buGenerate = MakeButton(this, "buGenerate", "&Generate", 485, 392);
    buGenerate->OnClick = [this](TObject* Sender) { buGenerateClick(Sender); };
    buClose = MakeButton(this, "buClose", "&Close", 566, 392);
    buClose->OnClick = [this](TObject* Sender) { buCloseClick(Sender); };

    // These are assigned last but still inside CreateControls, so they are in place when the
    // constructor calls DoCreate.
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
}

} // namespace zv
