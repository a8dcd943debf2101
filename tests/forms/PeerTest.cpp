// What a backend sees: peers created on first showing and destroyed deepest
// first, notifications only for real changes, one notification per list
// update, and the state sent again after an ignored input.
#include "FormsFixture.h"

#include "forms/headless/HeadlessBackend.h"

namespace zv::test {
namespace {

// Puts a recording backend in place of the plain headless one and checks what the toolkit tells
// its peers. Each peer writes its creation, its destruction and its change notifications as text
// into one TPeerLog, so a test can compare the exact sequence across controls. The fixture owns
// that log while the backend and the peers hold references to it, so it must outlive them.
// TearDown therefore frees the forms first and then installs a fresh backend.
struct TPeerLog {
    std::vector<std::string> Events;
    int Count(const std::string& Event) const {
        int N = 0;
        for (const auto& E : Events)
            N += E == Event;
        return N;
    }
};

// A property without a case of its own becomes "Other", so an unexpected notification still shows
// up in an exact comparison.
const char* PropertyName(TProperty P) {
    switch (P) {
    case TProperty::Bounds:
        return "Bounds";
    case TProperty::Visible:
        return "Visible";
    case TProperty::Caption:
        return "Caption";
    case TProperty::Text:
        return "Text";
    case TProperty::Items:
        return "Items";
    case TProperty::Item:
        return "Item";
    case TProperty::ItemIndex:
        return "ItemIndex";
    case TProperty::Position:
        return "Position";
    case TProperty::Checked:
        return "Checked";
    case TProperty::Focus:
        return "Focus";
    default:
        return "Other";
    }
}

class TRecordingPeer : public TPeer {
public:
    // The name is copied when the peer is created, so a control must be named before that, and a
    // later rename does not reach the log.
    TRecordingPeer(std::string Name, TPeerLog& Log) : FName(std::move(Name)), FLog(Log) {
        FLog.Events.push_back("create " + FName);
    }
    ~TRecordingPeer() override { FLog.Events.push_back("destroy " + FName); }
    void Changed(TProperty What, int Index) override {
        std::string E = FName + "." + PropertyName(What);
        // A negative index means the change concerns no single item. With index 4 the entry reads
        // "lv.Item[4]".
        if (Index >= 0) E += "[" + std::to_string(Index) + "]";
        FLog.Events.push_back(E);
    }

private:
    std::string FName;
    TPeerLog& FLog;
};

// The headless backend with a recording peer per control.
class TRecordingBackend : public THeadlessBackend {
public:
    explicit TRecordingBackend(TPeerLog& Log) : FLog(Log) {}
    std::unique_ptr<TPeer> CreatePeer(TControl& Control) override {
        return std::make_unique<TRecordingPeer>(Control.Name().ToStdString(), FLog);
    }

private:
    TPeerLog& FLog;
};

class PeerTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        UseBackend(std::make_unique<TRecordingBackend>(Peers));
    }
    void TearDown() override {
        // Freeing the forms destroys their peers, which still write to the log, so this comes
        // before the recording backend is replaced.
        FormsFixture::TearDown();
        UseBackend(std::make_unique<THeadlessBackend>());
    }
    TPeerLog Peers;
};

TEST_F(PeerTest, PeersComeWithTheFirstShowingAndGoDeepestFirst) {
    TForm* F = NewForm("fm");
    auto* Panel = Add<TPanel>(F, "pa");
    Add<TLabel>(Panel, "la");
    EXPECT_TRUE(Peers.Events.empty());
    F->Show();
    F->Hide();
    F->Show();
    // Hiding and showing again keeps the peers, so two showings still give one creation.
    EXPECT_EQ(Peers.Count("create fm"), 1);
    EXPECT_EQ(Peers.Count("create la"), 1);
    Add<TButton>(F, "bu"); // joins a form that has peers
    EXPECT_EQ(Peers.Count("create bu"), 1);
    Peers.Events.clear();
    F->Free();
    std::vector<std::string> Destroyed;
    for (const auto& E : Peers.Events)
        if (E.rfind("destroy ", 0) == 0) Destroyed.push_back(E);
    // A child goes before its parent, "la" before "pa" before "fm". Of the form's own children,
    // the one added last goes first.
    EXPECT_EQ(Destroyed,
              (std::vector<std::string>{"destroy bu", "destroy la", "destroy pa", "destroy fm"}));
}

TEST_F(PeerTest, UnchangedValuesSendNothing) {
    TForm* F = NewForm("fm");
    auto* Label = Add<TLabel>(F, "la");
    auto* Bar = Add<TProgressBar>(F, "pr");
    F->Show();
    Peers.Events.clear();
    // Only the first round changes the caption and the position. The bounds equal those the
    // fixture gave the label, so they send nothing even then.
    for (int I = 0; I < 3; ++I) {
        Label->SetCaption("1");
        Bar->SetPosition(1);
        Label->SetBounds(0, 0, 80, 20);
    }
    EXPECT_EQ(Peers.Events, (std::vector<std::string>{"la.Caption", "pr.Position"}));
}

TEST_F(PeerTest, AListUpdateIsReportedOnceAtItsEnd) {
    TForm* F = NewForm("fm");
    auto* List = Add<TListView>(F, "lv");
    auto* Combo = Add<TComboBox>(F, "cb");
    F->Show();
    Peers.Events.clear();
    List->Items().BeginUpdate();
    for (int I = 0; I < 50; ++I)
        List->Items().Add()->SetCaption("f");
    // The index is set inside the update but reported after the items, so a backend has the rows
    // by the time it is told which one is selected.
    List->SetItemIndex(3);
    List->Items().EndUpdate();
    Combo->Items().BeginUpdate();
    for (int I = 0; I < 224; ++I)
        Combo->Items().Add("c");
    Combo->Items().EndUpdate();
    // The 50 new items and their captions shrink to one notification, and so do the 224 combo
    // items. The combo also sends its text once.
    EXPECT_EQ(Peers.Events,
              (std::vector<std::string>{"lv.Items", "lv.ItemIndex", "cb.Items", "cb.Text"}));
    Peers.Events.clear();
    List->Items().Item(4)->SetChecked(true);
    EXPECT_EQ(Peers.Events, (std::vector<std::string>{"lv.Item[4]"}));
}

TEST_F(PeerTest, AnIgnoredInputSendsTheStateAgain) {
    TForm* F = NewForm("fm");
    auto* Check = Add<TCheckBox>(F, "ch");
    F->Show();
    F->SetEnabled(false);
    Peers.Events.clear();
    EXPECT_FALSE(TUserInput::Click(*Check));
    // A native check box may flip itself before the toolkit refuses the click. Sending the state
    // again lets the peer put it back.
    EXPECT_EQ(Peers.Count("ch.Checked"), 1);
    EXPECT_FALSE(Check->Checked());
}

} // namespace
} // namespace zv::test
