/*
 * Checks how the settings of a value source are turned into something that can generate: a
 * built-in dictionary, a file of lines or a mask, and for list fields also a weighted list.
 * Results are compared by setting RandomSeed to the same number before each of two calls, so both
 * make the same draws. Settings that cannot be used must fail while the source is being prepared,
 * before a value is drawn.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "Dictionary.h"
#include "DictionaryValues.h"
#include "ListSource.h"
#include "RandomSource.h"
#include "ValueMask.h"
#include "ValueSource.h"
#include "WeightedList.h"
#include "rtl/StringList.h"

namespace zv {
namespace {

TEST(ValueSource, ResolvesANameAFileOrAMask) {
    const TValueSource none;
    EXPECT_FALSE(none.IsSet());

    // The upper-case name must find the built-in city dictionary; equal values from equal seeds
    // show that it did, and that the length 12 is passed on.
    const TValueSource city = TValueSource::FromDictionary("CITY");
    ASSERT_TRUE(city.IsSet());
    RandomSeed = 11;
    const AnsiString expected = GenDictionaryValue(TDictionaryKind::City, 12);
    RandomSeed = 11;
    EXPECT_EQ(city.Generate(12), expected);

    // mkstemp writes the final name into this array, so it cannot be a string constant. The
    // descriptor is closed because the file is opened again by name below.
    char path[] = "/tmp/zv-source-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        // The inner block destroys the stream, which flushes and closes the file before
        // FromDictionary is given its path.
        std::ofstream out(path);
        out << "Widget\nGadget\n";
    }
    const TValueSource file = TValueSource::FromDictionary(path);
    RandomSeed = 4;
    const AnsiString picked = file.Generate(0);
    EXPECT_TRUE(picked == "Widget" || picked == "Gadget") << picked;
    std::remove(path);

    const TValueSource mask = TValueSource::FromMask("V###");
    RandomSeed = 1;
    EXPECT_EQ(mask.Generate(0).ToStdString(), "V082");
}

TEST(ValueSource, NamesWhatCannotBeUsed) {
    try {
        TValueSource::FromDictionary("no-such-dictionary");
        FAIL() << "no error";
    } catch (const EDictionaryError& e) {
        EXPECT_STREQ(e.what(), "Unknown dictionary no-such-dictionary: no built-in dictionary "
                               "has that name and no file has that path");
    }
    EXPECT_THROW(TValueSource::FromMask("[0-9"), EMaskError);
}

} // namespace
} // namespace zv

namespace zv {
namespace {

TEST(ListSource, DefaultSettingsLeaveThePlainList) {
    TStringList list;
    list.Add("a;2");
    // The line "a;2" looks weighted, but weights count only when the settings ask for them. A null
    // result leaves the field to its plain list.
    EXPECT_EQ(TListSource::Prepare({}, &list, 10), nullptr);
}

TEST(ListSource, MaskBeforeDictionaryBeforeWeightedList) {
    TStringList list;
    list.Add("gold;3");
    list.Add("tin;0");
    // All three settings are given here, and each later call drops the one that won, which
    // uncovers the next in rank.
    const auto mask = TListSource::Prepare({"city", "V#", true}, &list, 10);
    RandomSeed = 1;
    EXPECT_EQ(mask->Line().ToStdString(), "V0");

    const auto city = TListSource::Prepare({"city", "", true}, &list, 6);
    RandomSeed = 1;
    const AnsiString expected = GenDictionaryValue(TDictionaryKind::City, 6);
    RandomSeed = 1;
    EXPECT_EQ(city->Line(), expected);

    const auto weighted = TListSource::Prepare({"", "", true}, &list, 0);
    // The weight of 0 leaves "gold" as the only line that can come, so all fifty seeds must give
    // it.
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        RandomSeed = seed;
        EXPECT_EQ(weighted->Line().ToStdString(), "gold");
    }
}

TEST(ListSource, RefusesBadSettingsBeforeTheRun) {
    // This list is unusable only as a weighted one. The next two calls leave weights off, so their
    // errors come from the mask and the dictionary.
    TStringList zero;
    zero.Add("x;0");
    EXPECT_THROW(TListSource::Prepare({"", "", true}, &zero, 0), EWeightError);
    EXPECT_THROW(TListSource::Prepare({"", "[", false}, &zero, 0), EMaskError);
    EXPECT_THROW(TListSource::Prepare({"nowhere/none.txt", "", false}, &zero, 0), EDictionaryError);
}

} // namespace
} // namespace zv
