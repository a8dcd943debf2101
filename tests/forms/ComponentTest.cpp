// Ownership, names, weak references and the parent's share in freeing.
#include "FormsFixture.h"

namespace zv::test {
namespace {

// A component that records its destruction in a shared log. Its destructor
// body runs before the owned components are freed, so an owner appears
// before what it owns.
class TProbe : public TComponent {
public:
    TProbe(TComponent* Owner, std::string Tag, std::vector<std::string>& Log)
        : TComponent(Owner), FTag(std::move(Tag)), FLog(Log) {}

protected:
    // Being protected, it rules out probes as local variables: a test creates them with new and
    // ends them through Free or their owner.
    ~TProbe() override { FLog.push_back(FTag); }

private:
    std::string FTag;
    // Held by reference and written during destruction, so the log must outlive the probes.
    std::vector<std::string>& FLog;
};

using ComponentTest = FormsFixture;

TEST_F(ComponentTest, OwnerFreesOwnedComponentsLastCreatedFirst) {
    auto* Owner = new TProbe(nullptr, "owner", Log);
    auto* A = new TProbe(Owner, "a", Log);
    new TProbe(A, "a.child", Log);
    new TProbe(Owner, "b", Log);
    // Tells whether A is gone without touching the raw pointer, which dangles once the owner is
    // freed.
    TWeakRef<TComponent> RefA(A);
    EXPECT_EQ(Owner->ComponentCount(), 2);
    Owner->Free();
    // The owner logs first, then frees b, its newest component, and then a, which logs itself
    // before freeing its own child.
    EXPECT_EQ(Log, (std::vector<std::string>{"owner", "b", "a", "a.child"}));
    EXPECT_FALSE(RefA);
}

TEST_F(ComponentTest, FreeingAnOwnedComponentLeavesItsOwnersList) {
    auto* Owner = new TProbe(nullptr, "owner", Log);
    auto* A = new TProbe(Owner, "a", Log);
    auto* B = new TProbe(Owner, "b", Log);
    A->Free();
    ASSERT_EQ(Owner->ComponentCount(), 1);
    // B has moved down from index 1 to index 0, so index 1 is now out of range.
    EXPECT_EQ(Owner->Components(0), B);
    EXPECT_THROW(Owner->Components(1), EListError);
    Owner->Free();
    EXPECT_EQ(Log, (std::vector<std::string>{"a", "owner", "b"}));
}

TEST_F(ComponentTest, NamesAreFoundCaseInsensitivelyAndMustBeUniquePerOwner) {
    TForm* F = NewForm("fmTest");
    auto* Button = Add<TButton>(F, "buGo");
    EXPECT_EQ(F->FindComponent("BUGO"), Button);
    EXPECT_EQ(F->FindComponent("missing"), nullptr);
    // Created without a name, so the clash can arise only at SetName inside the try block. The new
    // name differs from buGo in case alone, and the message quotes it as it was given.
    auto* Other = new TButton(F);
    try {
        Other->SetName("bugo");
        FAIL() << "a duplicate name was accepted";
    } catch (const EComponentError& E) {
        EXPECT_STREQ(E.what(), "A component named bugo already exists");
    }
    // The same name under another owner is fine.
    TForm* G = NewForm("fmOther");
    EXPECT_NO_THROW(Add<TButton>(G, "buGo"));
}

TEST_F(ComponentTest, FormFreesItsControlsAndRunsOnDestroyWhileTheyExist) {
    TForm* F = NewForm("fmTest");
    auto* Panel = Add<TPanel>(F, "paMain");
    auto* Label = Add<TLabel>(Panel, "laText");
    Label->SetCaption("still here");
    auto* Timer = new TTimer(F);
    TWeakRef<TControl> RefLabel(Label), RefPanel(Panel);
    TWeakRef<TTimer> RefTimer(Timer);
    std::string SeenInOnDestroy;
    // Reads the caption from the live label rather than from a copy, so the handler has to run
    // before the form frees its controls. The variables it captures by reference outlive the call
    // to Free.
    F->OnDestroy = [&](TObject*) { SeenInOnDestroy = Label->Caption().ToStdString(); };
    F->Free();
    EXPECT_EQ(SeenInOnDestroy, "still here");
    EXPECT_FALSE(RefLabel);
    EXPECT_FALSE(RefPanel);
    EXPECT_FALSE(RefTimer);
    EXPECT_EQ(Screen->FindForm("fmTest"), nullptr);
}

TEST_F(ComponentTest, ParentFreesChildrenThatHaveNoOwner) {
    TForm* F = NewForm("fmTest");
    auto* Panel = Add<TPanel>(F, "paMain");
    // With no owner, the parent set on the next line is the only link through which the label can
    // be freed.
    auto* Orphan = new TLabel(nullptr);
    Orphan->SetParent(Panel);
    TWeakRef<TLabel> Ref(Orphan);
    Panel->Free();
    EXPECT_FALSE(Ref);
    // The freed panel has also left the form's list of controls; the label never was in it, as its
    // parent was the panel.
    EXPECT_EQ(F->ControlCount(), 0);
}

TEST_F(ComponentTest, ApplicationOwnsModelessFormsUntilItFreesThem) {
    TForm* F = NewForm("fmOwned", Application);
    TWeakRef<TForm> Ref(F);
    F->Show();
    // The test does not free the form itself, and the form is still showing at this point.
    Application->DestroyComponents();
    EXPECT_FALSE(Ref);
}

TEST_F(ComponentTest, FreeAndNilClearsThePointer) {
    auto* C = new TComponent(nullptr);
    TWeakRef<TComponent> Ref(C);
    // The weak reference shows that the object was really freed, the null pointer that the
    // variable was reset as well.
    FreeAndNil(C);
    EXPECT_EQ(C, nullptr);
    EXPECT_FALSE(Ref);
    FreeAndNil(C); // a null pointer is allowed
}

} // namespace
} // namespace zv::test
