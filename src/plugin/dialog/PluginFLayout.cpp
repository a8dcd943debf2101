// The generator dialog declared in code: every control with its name,
// caption, geometry and settings, in the dialog's reading order (top row, the
// field list on the left, the constraint column on the right, the bottom
// row).
#include <utility>

#include "BuiltinDictionaries.h"
#include "PluginF.h"
#include "PluginFBinding.h"
#include "PluginFMake.h"

namespace zv {

namespace {

// The form and the parent are passed apart because most labels sit in a group or panel: Left and
// Top count from that parent's corner, not from the dialog's. The height is fixed at 13, one line
// of text; alignment, focus control and visibility are set by the caller on the returned label.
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
    // A transparent label leaves its background unpainted, so the shadow colour set next would not
    // show.
    Label->SetTransparent(false);
    Label->SetColor(clBtnShadow);
    // This is a local copy of the font. Changing its colour does nothing to the label until
    // SetFont hands the whole font back.
    TFont Font = Label->Font();
    Font.Color = clWindow;
    Label->SetFont(Font);
    return Label;
}

// The drop-down list style lets the user pick an entry but not type one, so ItemIndex is enough to
// tell the choice. Boxes that must accept typed text (dictionary, mask, prefix) are made directly
// with csDropDown instead.
TComboBox* MakeList(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top,
                    int Width) {
    TComboBox* Combo = Make<TComboBox>(Form, Parent, Name, Left, Top, Width, 21);
    Combo->SetStyle(csDropDownList);
    return Combo;
}

// No range is set here. A caller whose number has limits sets them on the result, as for the NULL
// share (0 to 100) and the record count (1 and up).
TSpinEdit* MakeNumber(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top,
                      int Width) {
    return Make<TSpinEdit>(Form, Parent, Name, Left, Top, Width, 22);
}

// Serves both kinds of picker. The date format and date mode matter to the dtkDate ones; for
// those, ShowHints later replaces the short format when the host has extensions.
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
    // With alTop the column decides position and width, so of the bounds given here the height is
    // the one that counts. ShowHostSettings reads that height as the group's defined one the first
    // time it has room to add, and computes later heights from it.
    T* Group = Make<T>(Form, Column, Name, 0, 0, Column->Width(), Height);
    Group->SetCaption(Caption);
    Group->SetAlign(alTop);
    Group->SetVisible(false);
    return Group;
}

// All buttons made here sit directly on the form and start 75 wide; the ones with longer captions
// are widened afterwards with SetWidth.
TButton* MakeButton(TForm* Form, const char* Name, const char* Caption, int Left, int Top) {
    TButton* Button = Make<TButton>(Form, Form, Name, Left, Top, 75, 25);
    Button->SetCaption(Caption);
    Button->SetCursor(crHandPoint);
    return Button;
}

// The name of a setting's control, from its binding row.
const char* NameOf(TSetting Id) {
    // The row comes from the table at the end of this file, so a control that takes its name from
    // here is renamed in the table and nowhere else.
    return Binding(Id).Name;
}

} // namespace

// The form has no owner that would free it: whoever creates it must call Free, as FillTable does
// on its hidden dialog. HostOwner is merely kept, for passing on to such further dialogs.
TPluginForm::TPluginForm(THostApplication* HostOwner) : TForm(nullptr), FHostOwner(HostOwner) {
    SetName(DialogNames::Form);
    CreateControls();
    // Must come after CreateControls, which assigns OnCreate: DoCreate fires that event, and
    // FormCreate may then rely on the controls being there.
    DoCreate();
}

TPluginForm::~TPluginForm() = default;

// Runs inside the constructor, before the creator can hand over FServices and FExtensions
// (FillTable sets both after new). Nothing here can therefore depend on the host: controls meant
// for a host with extensions are made too, but hidden, and later steps show them.
void TPluginForm::CreateControls() {
    SetCaption("Test Data Generator");
    SetClientWidth(649);
    // The bottom row fits, its buttons ending at 392 + 25 = 417. The profile row starts at 424,
    // below this client area, so showing it also takes a higher dialog.
    SetClientHeight(420);
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(biSystemMenu);
    SetPosition(poScreenCenter);
    TFont Tahoma = Font();
    Tahoma.Name = "Tahoma";
    // A negative font height is the height of the characters in pixels, without the leading that a
    // positive one would include.
    Tahoma.Height = -11;
    SetFont(Tahoma);
    SetColor(clBtnFace);

    // Top row.
    laDatabase = MakeLabel(this, this, "laDatabase", "Database", 8, 6, 56);
    cbDatabases = MakeList(this, this, DialogNames::DatabaseCombo, 68, 3, 282);
    cbDatabases->OnChange = [this](TObject* Sender) { cbDatabasesChange(Sender); };
    laTable = MakeLabel(this, this, "laTable", "Table:", 351, 6, 47);
    // Right-justified, the text ends at 351 + 47 = 398, four pixels before the table box at 402,
    // whatever the caption's length.
    laTable->SetAlignment(taRightJustify);
    cb = MakeList(this, this, DialogNames::TableCombo, 402, 3, 240);
    cb->OnChange = [this](TObject* Sender) { cbChange(Sender); };
    Bevel1 = Make<TBevel>(this, this, "Bevel1", 8, 29, 634, 9);
    Bevel1->SetShape(bsTopLine);

    // Left column.
    lFields = MakeHeading(this, "lFields", "No fields", 8, 40, 337);
    lv = Make<TListView>(this, this, DialogNames::FieldList, 8, 64, 337, 321);
    lv->SetViewStyle(vsReport);
    lv->SetCheckboxes(true);
    lv->SetReadOnly(true);
    lv->SetRowSelect(true);
    lv->SetGridLines(true);
    // The selected row says which field the constraint column edits, so it has to stay visible
    // while the focus is in that column.
    lv->SetHideSelection(false);
    lv->SetColumnClick(false);
    // The field name is the item's caption and the type its SubItems(0). lvChange builds the
    // heading from these two, and Generate passes the type on when it checks the rules, so the
    // column order is relied on.
    lv->AddColumn("Field Name", 200);
    lv->AddColumn("Type", 50, true);
    lv->OnChange = [this](TObject* Sender, TListItem* Item, TItemChange Change) {
        lvChange(Sender, Item, Change);
    };

    // Right column: the heading and the constraint column with its groups,
    // stacked from the top in this order.
    Label4 = MakeHeading(this, "Label4", "No field", 352, 40, 289);
    // The column starts where its heading ends (40 + 19 = 59) and ends level with the field list
    // (59 + 326 = 64 + 321 = 385).
    Panel2 = Make<TPanel>(this, this, "Panel2", 353, 59, 289, 326);
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetBevelInner(bvNone);

    rgGenType = MakeGroup<TRadioGroup>(this, Panel2, NameOf(TSetting::GenType),
                                       " Data Generation Type  ", 57);
    // An item's position is its generation type, as the SetItemIndex(gtRandom) below shows. Items
    // have to be added in the order of the gt constants, or a choice would be stored as another
    // type.
    rgGenType->Items().Add("Generate &randomly");
    rgGenType->Items().Add("Get from &list");
    rgGenType->SetItemIndex(gtRandom);
    // This panel and pnRules are not among the groups ShowFieldSettings switches between, so they
    // can stand above whichever constraint group is shown. Being created before those groups puts
    // them higher in the stack.
    pnUnique = MakeGroup<TPanel>(this, Panel2, "pnUnique", "", 22);
    pnUnique->SetBevelOuter(bvNone);
    pnUnique->SetBevelInner(bvNone);
    cbUnique = Make<TCheckBox>(this, pnUnique, NameOf(TSetting::Unique), 8, 3, 270, 17);
    cbUnique->SetCaption("&Unique values (none twice, none the column holds)");
    // Under the generation type, for a host with the schema entries
    // (ShowTableRules).
    pnRules = MakeGroup<TPanel>(this, Panel2, "pnRules", "", 26);
    pnRules->SetBevelOuter(bvNone);
    pnRules->SetBevelInner(bvNone);
    laNullPercent = MakeLabel(this, pnRules, "laNullPercent", "&NULL share %", 8, 7, 70);
    seNullPercent = MakeNumber(this, pnRules, NameOf(TSetting::NullPercent), 80, 2, 50);
    seNullPercent->SetMinValue(0);
    seNullPercent->SetMaxValue(100);
    laNullPercent->SetFocusControl(seNullPercent);
    cbRandomBoolean =
        Make<TCheckBox>(this, pnRules, NameOf(TSetting::RandomBoolean), 140, 5, 141, 17);
    cbRandomBoolean->SetCaption("Random &true/false");

    gbDatCon = MakeGroup<TGroupBox>(this, Panel2, "gbDatCon", " Date Constraints  ", 92);
    laMinDate = MakeLabel(this, gbDatCon, "laMinDate", "M&in Date", 8, 20, 60);
    deMinDate = MakePicker(this, gbDatCon, NameOf(TSetting::MinDate), dtkDate, 80, 16, 121);
    laMaxDate = MakeLabel(this, gbDatCon, "laMaxDate", "Ma&x Date", 8, 44, 60);
    deMaxDate = MakePicker(this, gbDatCon, NameOf(TSetting::MaxDate), dtkDate, 80, 40, 121);
    deIncludeTime = Make<TCheckBox>(this, gbDatCon, NameOf(TSetting::IncludeTime), 80, 66, 121, 17);
    deIncludeTime->SetCaption("In&clude Time");

    gbLink = MakeGroup<TGroupBox>(this, Panel2, "gbLink", " Get from table  ", 91);
    cbLinkTable = MakeList(this, gbLink, "cbLinkTable", 8, 16, 273);
    cbLinkField = MakeList(this, gbLink, "cbLinkField", 8, 40, 273);
    // This box has no row in the binding table, so the loops in ShowFieldSettings and
    // ConnectSettings pass it by: it is neither filled nor given a handler there.
    seNumRec = MakeNumber(this, gbLink, "seNumRec", 8, 64, 121);
    cbLinkOnce = Make<TCheckBox>(this, gbLink, NameOf(TSetting::LinkOnce), 136, 66, 145, 17);
    cbLinkOnce->SetCaption("Each row &once");
    // Labels and the column's type, for a host with the schema entries
    // (ShowTableRuleChoices).
    laLinkTable = MakeLabel(this, gbLink, "laLinkTable", "&Parent table", 8, 20, 66);
    // The labels lie where the two boxes are, which start at 8 and are 273 wide. Showing them
    // therefore means moving and narrowing the boxes as well.
    laLinkField = MakeLabel(this, gbLink, "laLinkField", "Colu&mn", 8, 44, 66);
    laLinkType = MakeLabel(this, gbLink, "laLinkType", "", 206, 44, 76);
    for (TControl* Control : std::initializer_list<TControl*>{laLinkTable, laLinkField, laLinkType})
        Control->SetVisible(false);

    gbList = MakeGroup<TGroupBox>(this, Panel2, "gbList", " Get From List  ", 128);
    lvList = Make<TMemo>(this, gbList, NameOf(TSetting::ValueList), 10, 15, 268, 107);
    lvList->SetScrollBars(ssVertical);
    // Without wrapping, a long value stays on one line of the memo and cannot be mistaken for two
    // entries.
    lvList->SetWordWrap(false);
    // From here on the rows lie below the group's made height of 128: the mask box ends at 172 +
    // 21 = 193. They become visible when ShowHostSettings adds the rows' room to the group's
    // height.
    cbWeighted = Make<TCheckBox>(this, gbList, NameOf(TSetting::WeightedList), 80, 128, 198, 17);
    cbWeighted->SetCaption("&Weighted lines (gold;3)");
    laDictionary = MakeLabel(this, gbList, "laDictionary", "Dictionar&y", 10, 152, 66);
    cbDictionary = Make<TComboBox>(this, gbList, NameOf(TSetting::Dictionary), 80, 148, 198, 21);
    cbDictionary->SetStyle(csDropDown);
    cbDictionary->Items().Add("");
    // The entries come from the dictionary table itself, so a dictionary added there is offered
    // here without a change.
    for (const TDictionaryInfo& Info : DictionaryTable())
        cbDictionary->Items().Add(Info.Name);
    // More than the label's letter depends on this tie. ShowHostSettings finds the label of a
    // setting by comparing FocusControl with the setting's control; without the tie the label
    // would stay hidden beside its visible box. The same holds for the mask's label.
    laDictionary->SetFocusControl(cbDictionary);
    laMask = MakeLabel(this, gbList, "laMask", "Mas&k", 10, 176, 66);
    cbMask = Make<TComboBox>(this, gbList, NameOf(TSetting::Mask), 80, 172, 198, 21);
    cbMask->SetStyle(csDropDown);
    // Starting points, since the box takes typed text as well. The doubled backslash is C++
    // escaping: the third entry reads [A-Z]{3}-\d{4} in the list.
    for (const char* Example : {"", "###-####", "[A-Z]{3}-\\d{4}", "V######"})
        cbMask->Items().Add(Example);
    laMask->SetFocusControl(cbMask);
    // Hidden until a host with extensions shows them (ShowHostSettings).
    for (TControl* Control :
         std::initializer_list<TControl*>{cbWeighted, laDictionary, cbDictionary, laMask, cbMask})
        Control->SetVisible(false);

    gbFltCon = MakeGroup<TGroupBox>(this, Panel2, "gbFltCon", " Float Constraints ", 92);
    fltFixed = Make<TCheckBox>(this, gbFltCon, NameOf(TSetting::FixedFloat), 8, 18, 150, 17);
    fltFixed->SetCaption("Fi&xed float number");
    fltFixed->SetChecked(true);
    laDigits = MakeLabel(this, gbFltCon, "laDigits", "Di&gits", 8, 44, 60);
    fltDigits = MakeNumber(this, gbFltCon, NameOf(TSetting::Digits), 80, 40, 121);
    laPrecision = MakeLabel(this, gbFltCon, "laPrecision", "&Precision", 8, 68, 60);
    fltPrecision = MakeNumber(this, gbFltCon, NameOf(TSetting::Precision), 80, 64, 121);
    // Set by hand to agree with the box ticked above, because no handler is connected yet.
    // Afterwards the Unless rule keeps it so: a governed control is enabled exactly while its box
    // is clear.
    fltDigits->SetEnabled(false);
    fltPrecision->SetEnabled(false);

    // The made height of 57 has room for the two bounds alone. The sequence controls at 52 and 76
    // reach down to 98, so the group has to grow when they are shown.
    gbIntCon = MakeGroup<TGroupBox>(this, Panel2, "gbIntCon", " Integer Constraints  ", 57);
    laMinInt = MakeLabel(this, gbIntCon, "laMinInt", "M&in Value", 8, 26, 52);
    seMinInt = MakeNumber(this, gbIntCon, NameOf(TSetting::MinInt), 62, 22, 80);
    laMaxInt = MakeLabel(this, gbIntCon, "laMaxInt", "Ma&x Value", 148, 26, 52);
    seMaxInt = MakeNumber(this, gbIntCon, NameOf(TSetting::MaxInt), 202, 22, 80);
    cbSequence = Make<TCheckBox>(this, gbIntCon, NameOf(TSetting::Sequence), 8, 52, 80, 17);
    cbSequence->SetCaption("Se&quence");
    cbSequenceFromMax =
        Make<TCheckBox>(this, gbIntCon, NameOf(TSetting::SequenceFromMax), 96, 52, 186, 17);
    cbSequenceFromMax->SetCaption("&from the column's maximum + 1");
    laSequenceStart = MakeLabel(this, gbIntCon, "laSequenceStart", "Star&t", 8, 80, 52);
    seSequenceStart = MakeNumber(this, gbIntCon, NameOf(TSetting::SequenceStart), 62, 76, 80);
    laSequenceStep = MakeLabel(this, gbIntCon, "laSequenceStep", "Ste&p", 148, 80, 52);
    seSequenceStep = MakeNumber(this, gbIntCon, NameOf(TSetting::SequenceStep), 202, 76, 80);
    laSequenceStart->SetFocusControl(seSequenceStart);
    laSequenceStep->SetFocusControl(seSequenceStep);

    gbTimeCon = MakeGroup<TGroupBox>(this, Panel2, "gbTimeCon", " Time Constraints  ", 73);
    laMinTime = MakeLabel(this, gbTimeCon, "laMinTime", "M&in Time", 8, 20, 60);
    tmMinTime = MakePicker(this, gbTimeCon, NameOf(TSetting::MinTime), dtkTime, 80, 16, 121);
    laMaxTime = MakeLabel(this, gbTimeCon, "laMaxTime", "Ma&x Time", 8, 44, 60);
    tmMaxTime = MakePicker(this, gbTimeCon, NameOf(TSetting::MaxTime), dtkTime, 80, 40, 121);
    // First contents of the two pickers, the span of a day in whole seconds. ShowFieldSettings
    // replaces them with the field's own bounds as soon as a time field is shown.
    tmMinTime->SetTime(EncodeTime(0, 0, 0, 0));
    tmMaxTime->SetTime(EncodeTime(23, 59, 59, 0));
    // The time labels are tied here because the list of ties in ShowKeyboard leaves them out; the
    // date, integer and length labels get theirs there.
    laMinTime->SetFocusControl(tmMinTime);
    laMaxTime->SetFocusControl(tmMaxTime);

    gbStrCon = MakeGroup<TGroupBox>(this, Panel2, "gbStrCon", " String Constraints  ", 100);
    laMinLen = MakeLabel(this, gbStrCon, "laMinLen", "M&in Length", 8, 22, 60);
    seLen1 = MakeNumber(this, gbStrCon, NameOf(TSetting::MinLen), 80, 18, 60);
    laMaxLen = MakeLabel(this, gbStrCon, "laMaxLen", "Ma&x Length", 148, 22, 60);
    seLen2 = MakeNumber(this, gbStrCon, NameOf(TSetting::MaxLen), 216, 18, 65);
    laStartChar = MakeLabel(this, gbStrCon, "laStartChar", "&Start Char", 8, 50, 60);
    // StartCharChanged and EndCharChanged compare the item indexes of the two character boxes and
    // copy one to the other. Both must therefore hold the same characters in the same ascending
    // order.
    cbStartChar = MakeList(this, gbStrCon, NameOf(TSetting::StartChar), 80, 46, 201);
    cbStartChar->SetDropDownCount(20);
    laEndChar = MakeLabel(this, gbStrCon, "laEndChar", "&End Char", 8, 74, 60);
    cbEndChar = MakeList(this, gbStrCon, NameOf(TSetting::EndChar), 80, 70, 201);
    cbEndChar->SetDropDownCount(20);
    laPrefix = MakeLabel(this, gbStrCon, "laPrefix", "&Prefix", 8, 102, 60);
    // The row starts at 98 in a group made 100 high, so the prefix can be seen only once the group
    // has been made higher.
    cbPrefix = Make<TComboBox>(this, gbStrCon, NameOf(TSetting::Prefix), 80, 98, 201, 21);
    cbPrefix->SetStyle(csDropDown);
    laPrefix->SetFocusControl(cbPrefix);

    // Under the groups: which constraint gave which suggested rule.
    laSuggestNote = MakeLabel(this, Panel2, "laSuggestNote", "", 8, 0, 281);
    // Created after the groups, the note stacks below them. ShowSizeable later changes the
    // alignment to fill what the groups leave free.
    laSuggestNote->SetAlign(alTop);
    laSuggestNote->SetVisible(false);
    // Hidden until a host with extensions shows them (ShowSchemaRules).
    for (TControl* Control :
         std::initializer_list<TControl*>{cbSequence, cbSequenceFromMax, laSequenceStart,
                                          seSequenceStart, laSequenceStep, seSequenceStep})
        Control->SetVisible(false);

    // Bottom row.
    laNumGen = MakeLabel(this, this, "laNumGen", "Num&ber of records to be generated", 8, 395, 217);
    laNumGen->SetAlignment(taRightJustify);
    seNumGen = MakeNumber(this, this, DialogNames::RecordCount, 229, 392, 116);
    seNumGen->SetMinValue(1);
    // The largest 32-bit signed value, as Generate and buFillAllClick read the count into a
    // std::int32_t.
    seNumGen->SetMaxValue(2147483647);
    seNumGen->SetValue(100);
    buSuggest = MakeButton(this, DialogNames::Suggest, "&Suggest rules", 380, 392);
    // Wider than MakeButton's 75 for its caption: 380 + 100 = 480 leaves five pixels before the
    // button at 485.
    buSuggest->SetWidth(100);
    buSuggest->SetVisible(false);
    buSuggest->OnClick = [this](TObject* Sender) { buSuggestClick(Sender); };
    buGenerate = MakeButton(this, DialogNames::Generate, "&Generate", 485, 392);
    buGenerate->OnClick = [this](TObject* Sender) { buGenerateClick(Sender); };
    buClose = MakeButton(this, "buClose", "&Close", 566, 392);
    buClose->OnClick = [this](TObject* Sender) { buCloseClick(Sender); };
    CreateRunOptions();
    CreateRetry();

    // Profiles and remembered rules, under the bottom row; hidden until a
    // host with extensions shows them (ShowRulesControls).
    buSaveProfile = MakeButton(this, "buSaveProfile", "Save pro&file...", 8, 424);
    buSaveProfile->SetWidth(100);
    buSaveProfile->OnClick = [this](TObject* Sender) { buSaveProfileClick(Sender); };
    buLoadProfile = MakeButton(this, "buLoadProfile", "L&oad profile...", 112, 424);
    buLoadProfile->SetWidth(100);
    buLoadProfile->OnClick = [this](TObject* Sender) { buLoadProfileClick(Sender); };
    buResetRules = MakeButton(this, "buResetRules", "Reset to &defaults", 216, 424);
    buResetRules->SetWidth(110);
    buResetRules->OnClick = [this](TObject* Sender) { buResetRulesClick(Sender); };
    // Ends at 334 + 308 = 642, the right margin of the other rows. CreateFillAll takes 120 + 6
    // pixels off its left side for a further button: from these bounds the note would then start
    // at 460 and be 182 wide.
    laRulesNote = MakeLabel(this, this, DialogNames::RulesNote, "", 334, 430, 308);
    for (TControl* Control :
         std::initializer_list<TControl*>{buSaveProfile, buLoadProfile, buResetRules, laRulesNote})
        Control->SetVisible(false);
    // Owned by the form, which frees both file dialogs with itself; no destructor code is needed
    // for them.
    dlgSaveProfile = new TSaveDialog(this);
    dlgSaveProfile->SetName("dlgSaveProfile");
    dlgSaveProfile->SetTitle("Save profile");
    dlgSaveProfile->SetFilter("Profiles (*.json)|*.json|All files (*)|*");
    // Added when the user types a name without an extension: "orders" is saved as "orders.json".
    dlgSaveProfile->SetDefaultExt("json");
    dlgLoadProfile = new TOpenDialog(this);
    dlgLoadProfile->SetName("dlgLoadProfile");
    dlgLoadProfile->SetTitle("Load profile");
    dlgLoadProfile->SetFilter(dlgSaveProfile->Filter());

    // Has to follow the creation of all controls: it goes through the binding table and writes
    // handlers into the controls the rows point to, so one not yet made would be a null pointer
    // here.
    ConnectSettings();

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    // The event comes when the dialog is shown. FillTable's dialog stays hidden, so FillTable
    // calls FormShow itself.
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
}

// Turns the fixed dialog into one the user can resize, for a host with extensions. The Sizeable
// check makes a repeated call do nothing; otherwise the client height would grow by NoteRoom once
// more.
void TPluginForm::ShowSizeable() {
    if (!FExtensions || Sizeable()) return;
    CreatePreview();
    // The field list and the constraint column grow with the dialog, the
    // top row's boxes widen, everything under them keeps its distance to
    // the bottom edge, the buttons to the right edge.
    const int Bottom = gbRunOptions->Top();
    // The general rule comes first: what lies at or below the run options holds on to the left and
    // bottom edges. The table after it overwrites this for single controls, such as the buttons
    // that follow the right edge, so the two steps cannot be swapped.
    for (int I = 0; I < ControlCount(); ++I) {
        TControl* Control = Controls(I);
        if (Control->Top() >= Bottom) Control->SetAnchors(akLeft | akBottom);
    }
    // Left and right together stretch a control, right alone moves it. Made 50 wider, the dialog
    // stretches cbDatabases from 282 to 332, so it ends at 400, and moves laTable from 351 to 401:
    // the gap stays. The field list takes up the width below, while Panel2 keeps its 289 and grows
    // in height alone.
    const std::pair<TControl*, TAnchors> Anchors[] = {
        {cbDatabases, akLeft | akTop | akRight},
        {laTable, akTop | akRight},
        {cb, akTop | akRight},
        {Bevel1, akLeft | akTop | akRight},
        {lFields, akLeft | akTop | akRight},
        {lv, akLeft | akTop | akRight | akBottom},
        {Label4, akTop | akRight},
        {Panel2, akTop | akRight | akBottom},
        {gbRunOptions, akLeft | akRight | akBottom},
        {buSuggest, akRight | akBottom},
        {buGenerate, akRight | akBottom},
        {buClose, akRight | akBottom},
        {laRulesNote, akLeft | akRight | akBottom},
        {cbScriptFile, akLeft | akTop | akRight},
        {buScriptFile, akTop | akRight},
    };
    for (const auto& [Control, Edges] : Anchors)
        Control->SetAnchors(Edges);
    // The note of suggested rules takes the column's room under the groups,
    // wrapped; the column is higher than before by NoteRoom, so the tallest
    // stack of groups (a value list) still leaves it a few lines.
    constexpr int NoteRoom = 80;
    laSuggestNote->SetWordWrap(true);
    laSuggestNote->SetAlign(alClient);
    // The rules' note beside the profile buttons: two lines of the row.
    laRulesNote->SetWordWrap(true);
    // The label was made for one line, six pixels below the top of the buttons (430 against 424).
    // To hold two lines of 13 it starts level with them and is 30 high.
    laRulesNote->SetBounds(laRulesNote->Left(), buSaveProfile->Top(), laRulesNote->Width(), 30);
    // Comes after the anchors on purpose: this growth is what they react to. The list and the
    // constraint column become 80 higher and the rows below move down by 80; with the anchors set
    // later, the room would open under the bottom row instead.
    SetClientHeight(ClientHeight() + NoteRoom);
    // Taken after the growth, so the limit includes the note's room.
    SetConstraints({ClientWidth(), ClientHeight()});
    SetBorderStyle(bsSizeable);
    SetBorderIcons(biSystemMenu | biMaximize);
}

namespace {

// The binding table: one row per setting, in the order of TSetting.
constexpr TSettingBinding Bindings[] = {
    Bind<TSetting::GenType, &TPluginForm::rgGenType, &TTestField::GenType>(
        "rgGenType", &TPluginForm::GenTypeChanged),
    Bind<TSetting::MinInt, &TPluginForm::seMinInt, &TTestField::MinInt>("seMinInt"),
    Bind<TSetting::MaxInt, &TPluginForm::seMaxInt, &TTestField::MaxInt>("seMaxInt"),
    Bind<TSetting::MinLen, &TPluginForm::seLen1, &TTestField::MinLen>("seLen1"),
    Bind<TSetting::MaxLen, &TPluginForm::seLen2, &TTestField::MaxLen>("seLen2"),
    Bind<TSetting::StartChar, &TPluginForm::cbStartChar, &TTestField::StartChar>(
        "cbStartChar", &TPluginForm::StartCharChanged),
    Bind<TSetting::EndChar, &TPluginForm::cbEndChar, &TTestField::EndChar>(
        "cbEndChar", &TPluginForm::EndCharChanged),
    Bind<TSetting::Prefix, &TPluginForm::cbPrefix, &TTestField::Prefix>("cbPrefix"),
    // deIncludeTime is a check box, not a date edit.
    Bind<TSetting::IncludeTime, &TPluginForm::deIncludeTime, &TTestField::IncludeTime>(
        "deIncludeTime", &TPluginForm::IncludeTimeChanged),
    Bind<TSetting::MinDate, &TPluginForm::deMinDate, &TTestField::MinDate>("deMinDate"),
    Bind<TSetting::MaxDate, &TPluginForm::deMaxDate, &TTestField::MaxDate>("deMaxDate"),
    Bind<TSetting::MinTime, &TPluginForm::tmMinTime, &TTestField::MinTime>("tmMinTime"),
    Bind<TSetting::MaxTime, &TPluginForm::tmMaxTime, &TTestField::MaxTime>("tmMaxTime"),
    Bind<TSetting::FixedFloat, &TPluginForm::fltFixed, &TTestField::FixedFloat>("fltFixed"),
    Bind<TSetting::Digits, &TPluginForm::fltDigits, &TTestField::Digits>("fltDigits"),
    Bind<TSetting::Precision, &TPluginForm::fltPrecision, &TTestField::Precision>("fltPrecision"),
    // lvList is a memo, not a list view.
    Bind<TSetting::ValueList, &TPluginForm::lvList, &TTestField::ValueList>("lvList"),
    Bind<TSetting::WeightedList, &TPluginForm::cbWeighted, &TTestField::WeightedList>("cbWeighted"),
    Bind<TSetting::Dictionary, &TPluginForm::cbDictionary, &TTestField::Dictionary>("cbDictionary"),
    Bind<TSetting::Mask, &TPluginForm::cbMask, &TTestField::Mask>("cbMask"),
    Bind<TSetting::Sequence, &TPluginForm::cbSequence, &TTestField::Sequence>("cbSequence"),
    Bind<TSetting::SequenceFromMax, &TPluginForm::cbSequenceFromMax, &TTestField::SequenceFromMax>(
        "cbSequenceFromMax"),
    Bind<TSetting::SequenceStart, &TPluginForm::seSequenceStart, &TTestField::SequenceStart>(
        "seSequenceStart"),
    Bind<TSetting::SequenceStep, &TPluginForm::seSequenceStep, &TTestField::SequenceStep>(
        "seSequenceStep"),
    Bind<TSetting::Unique, &TPluginForm::cbUnique, &TTestField::Unique>("cbUnique"),
    Bind<TSetting::LinkTable, &TPluginForm::cbLinkTable, &TTestField::LinkTable>(
        "cbLinkTable", &TPluginForm::LinkTableChanged),
    Bind<TSetting::LinkField, &TPluginForm::cbLinkField, &TTestField::LinkField>("cbLinkField"),
    Bind<TSetting::LinkOnce, &TPluginForm::cbLinkOnce, &TTestField::LinkOnce>("cbLinkOnce"),
    Bind<TSetting::NullPercent, &TPluginForm::seNullPercent, &TTestField::NullPercent>(
        "seNullPercent"),
    Bind<TSetting::RandomBoolean, &TPluginForm::cbRandomBoolean, &TTestField::RandomBoolean>(
        "cbRandomBoolean"),
};

// Checked while compiling. The count is compared first, because the loop would otherwise index
// past a table that is too short. With the rows of MinInt and MaxInt swapped, the loop meets the
// wrong Id at I = 1 and returns false.
constexpr bool RowsInSettingOrder() {
    if (std::size(Bindings) != SettingCount) return false;
    for (std::size_t I = 0; I < SettingCount; ++I)
        if (Bindings[I].Id != static_cast<TSetting>(I)) return false;
    return true;
}
// A setting added to TSetting without its row stops the build here. The order matters beyond
// lookup: ShowFieldSettings shows rows in table order and needs a check box such as FixedFloat
// before the controls it disables.
static_assert(RowsInSettingOrder(), "one binding row per setting, in the order of TSetting");

// Compares each pair once, as J starts behind I. The string_view makes it a comparison of the
// texts; two char pointers would compare addresses. It catches a row copied for a new setting
// whose control name was left unchanged.
constexpr bool NamesAreUnique() {
    for (std::size_t I = 0; I < SettingCount; ++I)
        for (std::size_t J = I + 1; J < SettingCount; ++J)
            if (std::string_view(Bindings[I].Name) == Bindings[J].Name) return false;
    return true;
}
static_assert(NamesAreUnique(), "every setting has a control of its own");

} // namespace

// The way to the table for the other files, as its own name is local to this one. The table is
// static and constant, so the span stays valid for the whole run.
std::span<const TSettingBinding> SettingBindings() noexcept {
    return Bindings;
}

} // namespace zv
