// zvhost's batch mode fills the demo database's CUSTOMER with suggested
// rules alone (a table named without fields): the columns' names choose
// dictionaries, so the rows look like real customers and pass the table's
// constraints, a unique e-mail column included.
#include "DemoDatabase.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace zv::test {
namespace {

// The entries of one of the shipped dictionary files.
std::set<std::string> Entries(const std::string& name) {
    std::ifstream in(std::string(ZV_DICTIONARY_DIR) + "/" + name + ".txt");
    EXPECT_TRUE(in) << name;
    std::set<std::string> entries;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') entries.insert(line);
    return entries;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SuggestedValues, CustomerFilledWithSuggestedRulesLooksReal) {
    const std::string database = TempFolder() + "/suggested_customer.fdb";
    OpenDemoDatabase(database)->Detach();
    const std::string out = TempFolder() + "/suggested_customer.out";
    const std::string command = std::string(ZV_HOST_PATH) + " --plugin " + ZV_PLUGIN_PATH +
                                " --batch --quiet --table CUSTOMER --count 1000 --seed 15 " +
                                database + " >" + out + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(out);

    const std::set<std::string> first = Entries("first-names"), last = Entries("last-names"),
                                cities = Entries("cities"), domains = Entries("domains");
    auto attachment = TFbAttachment::Attach(database, "", "");
    const auto rows =
        attachment
            ->Query("SELECT NAME, CITY, EMAIL, PHONE, BORN, NOTES, VISITS, JOINED FROM CUSTOMER")
            .Rows;
    attachment->Detach();
    // All of them: no record was refused for a duplicate e-mail address.
    ASSERT_EQ(rows.size(), 1000u);
    // A mailbox of the folded names (numbered when drawn again), a reserved
    // domain; a phone number of a
    // format kept for fiction.
    const std::regex mailbox(R"(([a-z'-]+(\.[a-z'-]+)*[0-9]*)@(.+))");
    const std::regex phone(R"(\+?[0-9 ()-]{7,20})");
    std::set<std::string> emails;
    for (const auto& row : rows) {
        ASSERT_TRUE(row[0]);
        const std::string& name = *row[0];
        const std::size_t space = name.find(' ');
        ASSERT_NE(space, std::string::npos) << name;
        EXPECT_TRUE(first.count(name.substr(0, space)) && last.count(name.substr(space + 1)))
            << name;
        if (row[1]) {
            EXPECT_TRUE(cities.count(*row[1])) << *row[1];
        }
        if (row[2]) {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(*row[2], match, mailbox)) << *row[2];
            EXPECT_TRUE(domains.count(match[3])) << *row[2];
            EXPECT_LE(row[2]->size(), 40u);
            EXPECT_TRUE(emails.insert(*row[2]).second) << *row[2];
        }
        if (row[3]) {
            EXPECT_TRUE(std::regex_match(*row[3], phone)) << *row[3];
            bool fiction = false;
            for (const char* range : {"555-01", "7946 0", "496 0", "7700 900"})
                fiction = fiction || row[3]->find(range) != std::string::npos;
            EXPECT_TRUE(fiction) << *row[3];
        }
        // A birth date of a grown-up, a count of visits, a day already past.
        if (row[4]) {
            EXPECT_TRUE(*row[4] >= "1940-01-01" && *row[4] <= "2008-12-31") << *row[4];
        }
        if (row[6]) {
            EXPECT_TRUE(std::stoi(*row[6]) >= 0 && std::stoi(*row[6]) <= 999) << *row[6];
        }
        if (row[7]) {
            EXPECT_TRUE(*row[7] >= "2000-01-01" && *row[7] < "2027-01-01") << *row[7];
        }
        if (row[5]) {
            // A paragraph, not the few characters of a BLOB's id.
            EXPECT_EQ(row[5]->back(), '.') << *row[5];
            EXPECT_GT(row[5]->size(), 40u) << *row[5];
        }
    }
}

} // namespace
} // namespace zv::test
