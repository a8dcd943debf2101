// What a worker of a run with --jobs is started with: its arguments read
// back as the run's options for its table, and its login over a pipe.
#include "TableWorker.h"
#include "HostError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace zv {
namespace {

// Reads a worker's arguments as its own process would. The leading TableWorkerArgument is checked
// and dropped, and a program name takes its place as argv[0], which the parser does not read as an
// option. argv only points into the strings of arguments, so that vector has to outlive the parse.
THostOptions ParseWorker(const std::vector<std::string>& arguments) {
    EXPECT_EQ(arguments.at(0), TableWorkerArgument);
    std::vector<const char*> argv = {"zvhost"};
    for (std::size_t at = 1; at < arguments.size(); ++at)
        argv.push_back(arguments[at].c_str());
    return ParseCommandLine(int(argv.size()), argv.data());
}

TEST(TableWorker, ItsArgumentsReadBackAsTheRunsOptionsForItsTable) {
    THostOptions one;
    // The leading dash and the space check that the name comes back as one value and is not taken
    // for an option.
    one.Table = "-ODD NAME";
    one.Count = 250;
    one.Retry = 1000;
    const struct {
        const char* Name;
        std::optional<std::uint32_t> Seed;
        bool NoLearn, Remembered;
    } cases[] = {{"defaults", std::nullopt, false, false}, {"all", 4294967295u, true, true}};
    for (const auto& each : cases) {
        one.Seed = each.Seed;
        one.NoLearn = each.NoLearn;
        one.Remembered = each.Remembered;
        const THostOptions read =
            ParseWorker(WorkerArguments(one, "/p/zv.zvl", "host/3051:/d/x.fdb", 1251));
        // Neither is set on the options passed in, so both must come from WorkerArguments.
        EXPECT_TRUE(read.Batch && read.Quiet) << each.Name;
        EXPECT_EQ(read.Plugin, "/p/zv.zvl") << each.Name;
        EXPECT_EQ(read.Table, one.Table) << each.Name;
        EXPECT_FALSE(read.AllTables) << each.Name;
        EXPECT_EQ(read.Count, 250) << each.Name;
        EXPECT_EQ(read.Seed, each.Seed) << each.Name;
        EXPECT_EQ(read.Retry, std::optional<std::int32_t>(1000)) << each.Name;
        EXPECT_EQ(read.CodePage, std::optional<unsigned>(1251)) << each.Name;
        EXPECT_EQ(read.NoLearn, each.NoLearn) << each.Name;
        EXPECT_EQ(read.Remembered, each.Remembered) << each.Name;
        EXPECT_EQ(read.Databases, std::vector<std::string>{"host/3051:/d/x.fdb"}) << each.Name;
    }
}

// The login as the run writes it to a pipe, whole or cut short.
TEST(TableWorker, TheLoginComesWholeOrNotAtAll) {
    // Each length is given because the text holds zero bytes: 6 + 1 + 8 + 1 = 16 for the first,
    // both terminators included.
    const struct {
        std::string Sent;
        const char *User, *Password; // null: refused
    } cases[] = {
        {std::string("SYSDBA\0s3cr et\n\0", 16), "SYSDBA", "s3cr et\n"},
        {std::string("\0\0", 2), "", ""},
        {std::string("SYSDBA\0pass", 11), nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& each : cases) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // Nothing reads yet, so the bytes must fit the pipe's buffer. Closing the write end
        // afterwards lets a short login meet end of file instead of blocking the read.
        ASSERT_TRUE(WriteAll(ends[1], each.Sent));
        ::close(ends[1]);
        try {
            const TCredentials login = ReadWorkerLogin(ends[0]);
            EXPECT_TRUE(each.User) << "accepted: " << login.User;
            // An empty user is still a non-null pointer, so two bare terminators count as a login;
            // only null means refused.
            if (each.User) {
                EXPECT_EQ(login.User, each.User);
                EXPECT_EQ(login.Password, each.Password);
            }
        } catch (const EHostError& error) {
            EXPECT_FALSE(each.User) << error.what();
            EXPECT_STREQ(error.what(), "The worker's login did not come from its run");
        }
        ::close(ends[0]);
    }
}

} // namespace
} // namespace zv
