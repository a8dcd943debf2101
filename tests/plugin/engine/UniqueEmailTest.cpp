// A unique field that takes e-mail addresses: a repeated address is drawn
// again with a number before the '@', so even a short column gets as many
// addresses as a run asks for.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "ListSource.h"
#include "RandomSource.h"
#include "TestField.h"
#include "UniqueRule.h"

namespace zv {
namespace {

std::vector<std::string> Addresses(std::int32_t length, int count,
                                   const std::vector<std::string>& column) {
    TTestField Field;
    Field.Name = "EMAIL";
    Field.FieldType = ftVarChar;
    Field.MaxLen = length;
    Field.GenType = gtFromList;
    Field.Dictionary = "email";
    Field.ValueList = std::make_unique<TStringList>();
    Field.Unique = true;
    Field.ListSource = TListSource::Prepare({"email", "", false}, Field.ValueList.get(), length);
    TUniqueValues Values(Field, column);
    RandomSeed = 15;
    std::vector<std::string> Result;
    TParamVariant Param{};
    AnsiString Held;
    for (int I = 0; I < count; ++I) {
        Values.Produce(Param, Held);
        EXPECT_EQ(Param.VString, Held.Data());
        Result.push_back(Held.ToStdString());
    }
    return Result;
}

TEST(UniqueEmail, RepeatedAddressesAreNumberedAndStayAddresses) {
    // 12 characters leave a few hundred plain addresses; 40 many more.
    for (const std::int32_t Length : {12, 40}) {
        SCOPED_TRACE(Length);
        const std::vector<std::string> Column = {"jen1@ok.test", "mar2@me.test"};
        const std::vector<std::string> Values = Addresses(Length, 1000, Column);
        std::set<std::string> Seen(Column.begin(), Column.end());
        int Numbered = 0;
        for (const std::string& Value : Values) {
            EXPECT_LE(Value.size(), std::size_t(Length)) << Value;
            const std::size_t At = Value.find('@');
            EXPECT_TRUE(At != std::string::npos && At > 0 && At + 1 < Value.size()) << Value;
            EXPECT_TRUE(Seen.insert(Value).second) << Value;
            Numbered += At != std::string::npos && At > 0 &&
                        std::isdigit(static_cast<unsigned char>(Value[At - 1]));
        }
        if (Length == 12) {
            EXPECT_GT(Numbered, 0);
        }
        // Determined by the seed.
        EXPECT_EQ(Addresses(Length, 1000, Column), Values);
    }
}

} // namespace
} // namespace zv
