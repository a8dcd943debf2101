// zvhost as a user runs it: the program started with a command line over
// embedded databases that the tests create, its exit status and what it
// writes, and what signals do to it and to the database it fills.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zv::test {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of a program with its output in files; the environment is the
// test's, without a display unless one is given.
class TProcess {
public:
    TProcess(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
        static int counter = 0;
        const std::string base = TempFolder() + "/process" + std::to_string(++counter);
        FOut = base + ".out";
        FErr = base + ".err";
        FPid = fork();
        if (FPid != 0) return;
        const int out = open(FOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(FErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        for (std::string& setting : environment)
            putenv(setting.data());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }

    ~TProcess() {
        if (!FDone) {
            kill(FPid, SIGKILL);
            waitpid(FPid, &FStatus, 0);
        }
    }

    pid_t Pid() const { return FPid; }
    std::string Out() const { return ReadFile(FOut); }
    std::string Err() const { return ReadFile(FErr); }

    // Waits for the end; false when the program still runs after Seconds.
    bool Wait(int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!FDone && std::chrono::steady_clock::now() < end) {
            if (waitpid(FPid, &FStatus, WNOHANG) == FPid)
                FDone = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return FDone;
    }

    // The exit status, or 128 + the signal that killed the program.
    int Status() const {
        return WIFEXITED(FStatus) ? WEXITSTATUS(FStatus) : 128 + WTERMSIG(FStatus);
    }

    // Waits until the program's standard error holds Text.
    bool WaitForErr(const std::string& text, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (Err().find(text) != std::string::npos) return true;
            if (waitpid(FPid, &FStatus, WNOHANG) == FPid) {
                FDone = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

private:
    pid_t FPid = -1;
    int FStatus = 0;
    bool FDone = false;
    std::string FOut, FErr;
};

std::vector<std::string> Zvhost(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {ZV_HOST_PATH, "--plugin", ZV_PLUGIN_PATH});
    return arguments;
}

long long RowsOf(const std::string& database, const std::string& table) {
    auto attachment = TFbAttachment::Attach(database, "", "");
    const long long rows = Count(*attachment, table);
    attachment->Detach();
    return rows;
}

// What the engine's full validation reports about a database (nothing for a
// sound one).
std::string Validate(const std::string& database) {
    TProcess gfix({"/usr/bin/gfix", "-v", "-full", database});
    EXPECT_TRUE(gfix.Wait());
    return gfix.Out() + gfix.Err() +
           (gfix.Status() ? "gfix status " + std::to_string(gfix.Status()) : "");
}

TEST(Program, ANamedDatabaseThatDoesNotOpenEndsABatchRunBeforeAnythingIsFilled) {
    const std::string good = CreateDatabase("named_good", {"CREATE TABLE T (A INTEGER)"});
    const std::string missing = TempFolder() + "/named_missing.fdb";
    for (const auto& order : {std::vector<std::string>{missing, good}, {good, missing}}) {
        SCOPED_TRACE(order[0]);
        TProcess run(Zvhost({"--batch", "--quiet", "--table", "T", "--field", "A", "--count", "5",
                             order[0], order[1]}));
        ASSERT_TRUE(run.Wait());
        EXPECT_EQ(run.Status(), 2);
        EXPECT_NE(run.Err().find("The database " + missing + " cannot be opened: "),
                  std::string::npos)
            << run.Err();
        EXPECT_EQ(run.Out().find("committed"), std::string::npos) << run.Out();
        EXPECT_EQ(RowsOf(good, "T"), 0);
    }
}

// Text in character set NONE is shown as the characters it holds, and a
// display that fails after the commit is a warning: the exit status says
// the records are in, so a script does not insert them again.
TEST(Program, TheNewestRowsAfterACommitNeverTurnTheRunIntoAFailure) {
    const std::string none =
        CreateDatabase("show_none", {"CREATE TABLE T (S VARCHAR(10) CHARACTER SET NONE, "
                                     "C VARCHAR(7) CHARACTER SET NONE)"});
    const std::string failing = CreateDatabase(
        "show_failing", {"CREATE TABLE T (S VARCHAR(10), BROKEN COMPUTED BY (1 / 0))"});
    for (const std::string& database : {none, failing}) {
        SCOPED_TRACE(database);
        const bool shows = database == none;
        std::vector<std::string> arguments = {
            "--batch",  "--quiet", "--table", "T",   "--field", "S", "--min-length", "5",
            "--length", "9",       "--chars", "a-z", "--count", "3", "--show",       "3"};
        if (shows)
            arguments.insert(arguments.end(), {"--field", "C", "--min-length", "6", "--length", "7",
                                               "--chars", "A-Z"});
        arguments.push_back(database);
        TProcess run(Zvhost(arguments));
        ASSERT_TRUE(run.Wait());
        EXPECT_EQ(run.Status(), 0) << run.Err();
        EXPECT_NE(run.Out().find("3 records committed into T"), std::string::npos) << run.Out();
        EXPECT_EQ(RowsOf(database, "T"), 3);
        if (shows) {
            const std::string out = run.Out();
            const std::size_t at = out.find("The newest rows:\n");
            ASSERT_NE(at, std::string::npos) << out << run.Err();
            std::istringstream lines(out.substr(at));
            std::string line, s, c;
            std::getline(lines, line);
            std::getline(lines, line); // the header
            int rows = 0;
            while (lines >> s >> c) {
                ++rows;
                EXPECT_GE(s.size(), 5u) << s;
                EXPECT_GE(c.size(), 6u) << c;
            }
            EXPECT_EQ(rows, 3) << out;
            EXPECT_EQ(run.Err(), "");
        } else {
            EXPECT_EQ(run.Out().find("The newest rows"), std::string::npos) << run.Out();
            EXPECT_NE(run.Err().find("warning: the newest rows cannot be shown: "),
                      std::string::npos)
                << run.Err();
        }
    }
}

// An interrupt, a hang-up (the terminal closed) and a termination request
// each stop a batch run at its next record: nothing is committed, the
// program ends by itself with the status of a failed run, and the database
// validates clean.
TEST(Program, SignalsStopABatchRunInOrder) {
    if (access("/usr/bin/gfix", X_OK) != 0) GTEST_SKIP() << "no gfix";
    struct TCase {
        int Signal;
        const char* Name;
        const char* Said;
    };
    const TCase cases[] = {{SIGINT, "interrupt", "an interrupt (SIGINT)"},
                           {SIGHUP, "hangup", "a hang-up (SIGHUP)"},
                           {SIGTERM, "terminate", "a termination request (SIGTERM)"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string database =
            CreateDatabase(c.Name, {"CREATE TABLE T (A INTEGER, S VARCHAR(40), D DATE)"});
        TProcess run(Zvhost({"--batch", "--table", "T", "--field", "A", "--field", "S", "--field",
                             "D", "--count", "100000000", database}));
        ASSERT_TRUE(run.WaitForErr("records/s")) << run.Err();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(run.Pid(), c.Signal);
        ASSERT_TRUE(run.Wait()) << "still running after the signal";
        EXPECT_EQ(run.Status(), 1) << run.Err();
        EXPECT_NE(run.Err().find(std::string("The run was stopped by ") + c.Said),
                  std::string::npos)
            << run.Err();
        EXPECT_NE(run.Err().find("No records were committed into T"), std::string::npos);
        EXPECT_EQ(RowsOf(database, "T"), 0);
        EXPECT_EQ(Validate(database), "");
    }
}

// Every batch run prints the seed it started from ("seed N", right after the
// line that says what the run kept); run again with --seed N, a run seeded
// from the clock gives the same rows. A test run says that nothing was kept.
TEST(Program, ThePrintedSeedRepeatsARunAndATestRunSaysNothingWasKept) {
    const std::string schema = "CREATE TABLE T (A INTEGER, S VARCHAR(12), D TIMESTAMP)";
    const std::string first = CreateDatabase("seed_first", {schema});
    const std::string second = CreateDatabase("seed_second", {schema});
    auto run = [](const std::string& database, std::vector<std::string> more) {
        std::vector<std::string> arguments = {"--batch", "--quiet", "--table", "T",       "--field",
                                              "A",       "--field", "S",       "--field", "D",
                                              "--count", "25",      "--show",  "2"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        arguments.push_back(database);
        TProcess process(Zvhost(arguments));
        EXPECT_TRUE(process.Wait());
        EXPECT_EQ(process.Status(), 0) << process.Err();
        return process.Out();
    };
    const std::string out = run(first, {});
    const std::size_t at = out.find("25 records committed into T of ");
    ASSERT_NE(at, std::string::npos) << out;
    const std::size_t line = out.find("\nseed ", at);
    ASSERT_NE(line, std::string::npos) << out;
    EXPECT_EQ(out.find('\n', at), line) << "the seed follows the committed line";
    const std::string seed = out.substr(line + 6, out.find('\n', line + 1) - line - 6);
    ASSERT_FALSE(seed.empty());
    EXPECT_NE(out.find("The newest rows:", line), std::string::npos) << out;

    const std::string again = run(second, {"--seed", seed});
    EXPECT_NE(again.find("\nseed " + seed + "\n"), std::string::npos) << again;
    auto rows = [](const std::string& database) {
        auto attachment = TFbAttachment::Attach(database, "", "");
        const auto result = attachment->Query("SELECT A, S, D FROM T").Rows;
        attachment->Detach();
        return result;
    };
    EXPECT_EQ(rows(first), rows(second));

    const std::string dry = run(second, {"--dry-run", "--seed", "7"});
    EXPECT_NE(dry.find("Test run: 25 records inserted into T of "), std::string::npos) << dry;
    EXPECT_NE(dry.find("rolled back; nothing was kept.\nseed 7\n"), std::string::npos) << dry;
    EXPECT_EQ(RowsOf(second, "T"), 25);
}

// --version names the project's version and stops before anything is
// loaded, opened or created; the build tree's zvhost finds its plug-in
// beside it by default, where the installed one finds it too.
TEST(Program, TheVersionAndThePlugInBesideTheProgram) {
    const std::string home = TempFolder() + "/version_home";
    std::filesystem::create_directories(home);
    TProcess version({ZV_HOST_PATH, "--version", "--plugin", "/nonexistent.zvl"},
                     {"HOME=" + home, "XDG_DATA_HOME="});
    ASSERT_TRUE(version.Wait());
    EXPECT_EQ(version.Status(), 0) << version.Err();
    EXPECT_EQ(version.Out(), "zvhost (zvDataGenerator) " ZV_PROJECT_VERSION "\n");
    EXPECT_EQ(version.Err(), "");
    EXPECT_TRUE(std::filesystem::is_empty(home));

    const std::string database = CreateDatabase("plugin_beside", {"CREATE TABLE T (A INTEGER)"});
    TProcess info({ZV_HOST_PATH, "--info", database});
    ASSERT_TRUE(info.Wait());
    EXPECT_EQ(info.Status(), 0) << info.Err();
    const std::string plugin = std::filesystem::canonical(ZV_PLUGIN_PATH).string();
    EXPECT_TRUE(plugin.ends_with("/lib/zvdatagenerator/zvDataGenerator.zvl")) << plugin;
    EXPECT_NE(info.Out().find("Plug-in " + plugin + ": "), std::string::npos) << info.Out();
}

// The words of a text, lower-cased and without a colon at their end.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        if (word.size() > 1 && word.back() == ':') word.pop_back();
        for (char& c : word)
            c = char(std::tolower((unsigned char)c));
        words.push_back(word);
    }
    return words;
}

// The manual page holds the text of --help word for word: rendered by
// groff, with no warning, its words from the synopsis to FILES are those of
// the usage text, section titles aside ("Options:" is the section OPTIONS).
TEST(Program, TheManualPageSaysWhatHelpSays) {
    TProcess help({ZV_HOST_PATH, "--help"});
    TProcess groff({"/usr/bin/groff", "-man", "-ww", "-Tutf8", "-P-cbu", ZV_MANUAL_PAGE},
                   {"LC_ALL=C.UTF-8"});
    ASSERT_TRUE(help.Wait());
    ASSERT_TRUE(groff.Wait());
    ASSERT_EQ(groff.Status(), 0) << groff.Err();
    EXPECT_EQ(groff.Err(), "");

    std::vector<std::string> usage = Words(help.Out());
    ASSERT_FALSE(usage.empty());
    ASSERT_EQ(usage.front(), "usage");
    usage.erase(usage.begin());
    std::string body;
    bool inBody = false;
    std::istringstream lines(groff.Out());
    for (std::string line; std::getline(lines, line);) {
        if (line == "SYNOPSIS" || line == "FILES")
            inBody = line == "SYNOPSIS";
        else if (inBody && line != "DESCRIPTION")
            body += line + "\n";
    }
    const std::vector<std::string> page = Words(body);
    std::size_t same = 0;
    while (same < usage.size() && same < page.size() && usage[same] == page[same])
        ++same;
    auto around = [same](const std::vector<std::string>& words) {
        std::string text;
        for (std::size_t at = same < 5 ? 0 : same - 5; at < words.size() && at < same + 5; ++at)
            text += words[at] + ' ';
        return text;
    };
    EXPECT_TRUE(same == usage.size() && same == page.size())
        << "from word " << same << ": --help says \"" << around(usage) << "\", the page says \""
        << around(page) << "\"";
}

// --preview prints the records as a table with the columns' names over
// them, says that nothing was inserted and repeats with its seed; a count
// it cannot show or a script beside it is refused with status 2 before
// anything is opened.
TEST(Program, APreviewPrintsATableAndInsertsNothing) {
    const std::string database =
        CreateDatabase("preview", {"CREATE TABLE T (A INTEGER, LONG_NAME VARCHAR(12))"});
    TProcess run(
        Zvhost({"--batch", "--table", "T", "--field", "A", "--min", "1", "--max", "10", "--field",
                "LONG_NAME", "--value", "x", "--preview", "3", "--seed", "5", database}));
    ASSERT_TRUE(run.Wait());
    EXPECT_EQ(run.Status(), 0) << run.Err();
    std::istringstream lines(run.Out());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "A  LONG_NAME");
    for (int record = 0; record < 3; ++record) {
        std::getline(lines, line);
        // A value of 1 to 9, then the text under its column's name.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[0]))) << line;
        EXPECT_EQ(line.substr(1), "  x") << line;
    }
    std::getline(lines, line);
    EXPECT_EQ(line.find("3 records of a run into T of "), 0u) << line;
    EXPECT_NE(line.find("previewed; nothing was inserted."), std::string::npos) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "seed 5");
    EXPECT_EQ(RowsOf(database, "T"), 0);

    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"--preview", "0"},
          std::vector<std::string>{"--preview", "2", "--script", "out.sql"}}) {
        std::vector<std::string> arguments = {"--batch", "--table", "T"};
        arguments.insert(arguments.end(), refused.begin(), refused.end());
        arguments.push_back(database);
        TProcess refusal(Zvhost(arguments));
        ASSERT_TRUE(refusal.Wait());
        EXPECT_EQ(refusal.Status(), 2) << refused[1];
        EXPECT_NE(refusal.Err().find("--preview"), std::string::npos) << refusal.Err();
        EXPECT_EQ(refusal.Out(), "");
    }
}

#ifdef ZV_HOST_HAS_WINDOW
// A termination request closes the main window and ends the program; the
// window is shown on Qt's offscreen platform.
TEST(Program, TerminationClosesTheMainWindow) {
    const std::string database = CreateDatabase("window", {"CREATE TABLE T (A INTEGER)"});
    TProcess run(Zvhost({database}), {"DISPLAY=:zv-none", "QT_QPA_PLATFORM=offscreen"});
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_FALSE(run.Wait(0)) << "ended before the signal: " << run.Err();
    kill(run.Pid(), SIGTERM);
    ASSERT_TRUE(run.Wait(30)) << "the window stayed open";
    EXPECT_EQ(run.Status(), 0) << run.Err();
    EXPECT_EQ(Validate(database), "");
}
#endif

} // namespace
} // namespace zv::test
