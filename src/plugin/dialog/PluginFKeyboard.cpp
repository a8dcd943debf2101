// The generator dialog at the keyboard and its hints, for a host that hands
// over its extensions: every accelerator of the form unique among the
// controls that show together, the run options in their place of the tab
// order, Enter for "&Generate" and Escape for "&Close", and hints that say
// what a control means where its caption cannot (an upper bound is never
// reached), with dates in the notes' form. Any other host sees the captions as defined (where
// "&Close" and "In&clude Time", "&Generate" and "Di&gits" share their letters).
#include <utility>

#include "PluginF.h"
#include "SuggestRules.h"

namespace zv {

void TPluginForm::ShowKeyboard() {
    if (!FExtensions || buGenerate->Default()) return;
    buGenerate->SetDefault(true);
    buClose->SetCancel(true);
    // Shown above the bottom row, so visited before it.
    gbRunOptions->SetTabOrder(seNumGen->TabOrder());

    // Letters that show all the time under this host: r l t (generation
    // type), u, n (NULL share), b s g c (bottom row), d k a (run options),
    // f o (profiles). A group's own letters only need to differ from these,
    // as at most one constraint group shows at a time.
    deIncludeTime->SetCaption("Include ti&me");
    laDigits->SetCaption("D&igits");
    laStartChar->SetCaption("Start c&har");
    cbLinkOnce->SetCaption("&Each row once");
    laMask->SetCaption("&Mask");
    cbRandomBoolean->SetCaption("Random true/false");
    cbSequenceFromMax->SetCaption("from the column's maximum + &1");
    laSequenceStart->SetCaption("Start");
    cbTestRun->SetCaption("Test run: roll back, &keep nothing");
    rgOutput->Items().PutString(0, "Insert");
    buResetRules->SetCaption("Reset to defaults");

    // Every label's letter moves the focus to its control.
    const std::pair<TLabel*, TWinControl*> Ties[] = {
        {laMinDate, deMinDate},   {laMaxDate, deMaxDate}, {laMinInt, seMinInt},
        {laMaxInt, seMaxInt},     {laDigits, fltDigits},  {laPrecision, fltPrecision},
        {laMinLen, seLen1},       {laMaxLen, seLen2},     {laStartChar, cbStartChar},
        {laEndChar, cbEndChar},   {laNumGen, seNumGen},
    };
    for (const auto& [Label, Control] : Ties)
        Label->SetFocusControl(Control);
    ShowHints();
}

void TPluginForm::ShowHints() {
    // The upper bounds of random values are exclusive (RandomBetween).
    const std::pair<TControl*, const char*> Hints[] = {
        {seMaxInt, "Values stay below this one: 1000 gives at most 999"},
        {deMaxDate, "Dates stay before this day: 2009-01-01 gives at most 2008-12-31"},
        {tmMaxTime, "Times stay before this one: 12:00:00 gives at most 11:59:59"},
        {cbEndChar, "Characters stay below this one: 'z' gives at most 'y'"},
        {buSuggest, "Tick every field an insert may set and give each a rule read from the "
                    "table's schema (keys, foreign keys, CHECKs, names)"},
        {cbTestRun, "Insert the records and roll them back: the database checks every record, "
                    "nothing is kept"},
        {cbRetry, "Draw a record again, whole, when a constraint rejects it; the run fails "
                  "after this many redraws of one record"},
        {cbSeed, "Empty: a seed from the clock. The same seed, rules and table give the same "
                 "values"},
    };
    for (const auto& [Control, Hint] : Hints) {
        Control->SetHint(Hint);
        Control->SetShowHint(true);
    }
    // The dates in the form the notes and these hints write them, not the
    // regional short date (01/01/1940 beside a note's 1940-01-01).
    for (TDateTimePicker* Picker : {deMinDate, deMaxDate})
        Picker->SetFormat(NoteDateFormat);
    for (TControl* Bound : std::initializer_list<TControl*>{laMaxInt, laMaxDate, laMaxTime,
                                                             laEndChar}) {
        Bound->SetHint("The bound itself is never drawn");
        Bound->SetShowHint(true);
    }
}

} // namespace zv
