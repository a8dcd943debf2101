// A text's letters turned into one case in the run's code page
// (engine/TextCase.h), as the engine's UPPER and LOWER turn them.
#include "TextCase.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/CodePage.h"

namespace zv {
namespace {

struct TCaseForm {
    unsigned CodePage;
    const char* Utf8;
    const char* Upper;
    const char* Lower;
};

TEST(TextCase, LettersOfEachCodePageTakeTheirOtherCase) {
    const TCaseForm Forms[] = {
        {1252, "Zürich Straße ÿ 12", "ZÜRICH STRAßE Ÿ 12", "zürich straße ÿ 12"},
        {1250, "Łódź Żółć", "ŁÓDŹ ŻÓŁĆ", "łódź żółć"},
        {1251, "Москва Ёлка", "МОСКВА ЁЛКА", "москва ёлка"},
        {1253, "Αθήνα ς", "ΑΘΉΝΑ Σ", "αθήνα ς"},
        // The dotless i becomes I, and I becomes i, not the dotless one; the
        // dotted capital İ has no lower-case letter of its own here.
        {1254, "Işık İz", "IŞIK İZ", "işık İz"},
        {1257, "Rīga Šiauliai", "RĪGA ŠIAULIAI", "rīga šiauliai"},
    };
    for (const TCaseForm& Form : Forms) {
        const TCodePage& Page = *TCodePage::Find(Form.CodePage);
        const std::string Text = Page.FromUtf8(Form.Utf8);
        for (const auto& [Case, Want] :
             {std::pair{TTextCase::Upper, Form.Upper}, std::pair{TTextCase::Lower, Form.Lower}}) {
            AnsiString Value(Text);
            TTextCaser(Case, Page).Apply(Value);
            EXPECT_EQ(Page.ToUtf8(Value.View()), Want) << Form.CodePage << " " << Form.Utf8;
        }
    }
}

TEST(TextCase, AValueInTheCaseAlreadyIsNotCopied) {
    const TTextCaser Upper(TTextCase::Upper, TCodePage::Windows1252());
    AnsiString Value("ABC-12");
    const AnsiString Shared = Value;
    Upper.Apply(Value);
    EXPECT_EQ(Value.Data(), Shared.Data());
    AnsiString Mixed("Abc");
    const AnsiString Kept = Mixed;
    Upper.Apply(Mixed);
    EXPECT_EQ(Mixed, "ABC");
    EXPECT_EQ(Kept, "Abc") << "a value shared with another is copied before it is turned";
}

} // namespace
} // namespace zv
