// The list view: one OnChange per item change a user makes, none for code.
#include "FormsFixture.h"

namespace zv::test {
namespace {

// Checks which item changes a list view reports, using a shown form with three rows A, B and C.
// SetUp installs an OnChange that writes each event as a short code: the caption, "+" or "-" for
// selected or not, and "x" when ticked. The tests then act through TUserInput, which should
// produce codes, or change the list in code, which should produce none. A derived SetUp has to
// call the base one first, because that resets the scripted user.
class ListViewTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        Form = NewForm("fmTest");
        List = Add<TListView>(Form, "lv");
        List->SetViewStyle(vsReport);
        List->SetCheckboxes(true);
        List->AddColumn("Field Name", 200);
        List->AddColumn("Type", 0, true);
        for (const char* Name : {"A", "B", "C"}) {
            TListItem* Item = List->Items().Add();
            Item->SetCaption(Name);
            Item->AddSubItem("INTEGER");
        }
        // The code is built from the item's state at the moment of the event, so "B-x" means B is
        // ticked but not selected.
        List->OnChange = [this](TObject* Sender, TListItem* Item, TItemChange Change) {
            EXPECT_EQ(Sender, List);
            EXPECT_EQ(Change, ctState);
            Log.push_back(Item->Caption().ToStdString() + (Item->Selected() ? "+" : "-") +
                          (Item->Checked() ? "x" : ""));
        };
        Form->Show();
    }
    TForm* Form = nullptr;
    TListView* List = nullptr;
};

struct SelectCase {
    std::vector<int> Clicks;
    std::vector<std::string> Log;
};

TEST_F(ListViewTest, EverySelectionChangeReportsEachItemOnce) {
    // Moving from A to C, clicks {0, 2}, gives "A+", then "A-" and "C+". Repeating a click adds
    // nothing, and -1 clears the selection, which reports nothing if there was none.
    const SelectCase Cases[] = {
        {{0}, {"A+"}}, {{0, 2}, {"A+", "A-", "C+"}}, {{1, 1}, {"B+"}}, {{1, -1}, {"B+", "B-"}},
        {{-1}, {}},
    };
    for (const SelectCase& C : Cases) {
        // Clearing in code sends no event, so each case starts with no selection and an empty log.
        List->SetSelected(nullptr);
        Log.clear();
        for (int Index : C.Clicks)
            EXPECT_TRUE(TUserInput::SelectItem(*List, Index));
        EXPECT_EQ(Log, C.Log);
    }
    // Index 3 is one past the last of the three items and is refused.
    EXPECT_FALSE(TUserInput::SelectItem(*List, 3));
}

TEST_F(ListViewTest, TickingReportsTheItemAndKeepsTheSelection) {
    TUserInput::SelectItem(*List, 0);
    Log.clear();
    TUserInput::TickItem(*List, 1, true);
    TUserInput::TickItem(*List, 1, true);
    TUserInput::TickItem(*List, 1, false);
    // The second tick changes nothing, so three inputs give two events.
    EXPECT_EQ(Log, (std::vector<std::string>{"B-x", "B-"}));
    EXPECT_EQ(List->ItemIndex(), 0);
}

TEST_F(ListViewTest, AHandlerThatEmptiesTheListStopsTheSelection) {
    TUserInput::SelectItem(*List, 0);
    // Going from A to C would report two changes, but the first one destroys both items. The list
    // must therefore look again after each handler instead of using an item it held before.
    List->OnChange = [this](TObject*, TListItem*, TItemChange) {
        Log.push_back("change");
        List->Items().Clear();
    };
    Log.clear();
    TUserInput::SelectItem(*List, 2);
    EXPECT_EQ(Log, (std::vector<std::string>{"change"}));
    EXPECT_EQ(List->Selected(), nullptr);
}

TEST_F(ListViewTest, CodeChangesKeepTheSelectionConsistent) {
    List->SetItemIndex(1);
    EXPECT_TRUE(List->Items().Item(1)->Selected());
    List->Items().Item(2)->SetSelected(true);
    EXPECT_EQ(List->ItemIndex(), 2);
    List->Items().Delete(0);
    // Deleting A moves the selected C from index 2 to 1, and the selection follows the item.
    EXPECT_EQ(List->ItemIndex(), 1);
    EXPECT_EQ(List->Items().Item(1)->Index(), 1);
    List->Items().Item(1)->Delete();
    // Deleting the selected item leaves no selection rather than passing it to a neighbour.
    EXPECT_EQ(List->Selected(), nullptr);
    EXPECT_EQ(List->Items().Count(), 1);
    EXPECT_EQ(List->Items().Item(0)->SubItems(0), "INTEGER");
    // SetUp gave each row one subitem, so index 1 is out of range.
    EXPECT_THROW(List->Items().Item(0)->SubItems(1), EListError);
    List->Items().Clear();
    EXPECT_EQ(List->Items().Count(), 0);
    EXPECT_TRUE(Log.empty());
}

TEST_F(ListViewTest, ItemDataIsKeptButNotOwned) {
    // The data is a local variable, which the list could not delete. It must keep its value after
    // the items are gone.
    int Record = 7;
    List->Items().Item(0)->SetData(&Record);
    EXPECT_EQ(List->Items().Item(0)->Data(), &Record);
    List->Items().Clear();
    EXPECT_EQ(Record, 7);
}

} // namespace
} // namespace zv::test
