// Tests that run in a code page besides Windows-1252: Use switches the
// plug-in's default code page, and Windows-1252 is put back after each test.
#pragma once

#include "rtl/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {

class TCodePageFixture : public ::testing::Test {
protected:
    void TearDown() override { SetDefaultCodePage(TCodePage::Windows1252()); }
    static void Use(unsigned number) { SetDefaultCodePage(*TCodePage::Find(number)); }
    // UTF-8 text in the default code page.
    static std::string Bytes(const std::string& utf8) {
        std::string out;
        EXPECT_TRUE(DefaultCodePage().FromUtf8Exactly(utf8, out)) << utf8;
        return out;
    }
};

} // namespace zv
