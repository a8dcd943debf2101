// The files zvhost reads: what is not a regular file, or is larger than the
// limit, is refused before anything is opened, naming the option and the
// file; a dictionary file a profile names is read from the profile's folder
// (or --dictionary-folder) only.
#include "ZvhostCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace zv::test {
namespace {

// A profile of table T whose field S takes its values from Dictionary.
std::string ProfileWithDictionary(const std::string& dictionary) {
    // The name is put in without JSON escaping, so it must hold no quote or backslash. The quotes
    // around it belong to the JSON: the raw strings end just after the first and begin just before
    // the second.
    return R"({
  "Format": "zvDataGenerator profile",
  "Version": 1,
  "Tables": {
    "T": {
      "Fields": {
        "S": {
          "Generate": true,
          "Dictionary": ")" +
           dictionary + R"("
        }
      }
    }
  }
}
)";
}

// The runs share one database, so the row counts add up from case to case. The relative names in
// the arguments are entries of folder, which is passed to RunZvhost.
TEST(ProgramFiles, FilesThatCannotBeReadWhole) {
    const std::string folder = TempFolder() + "/files";
    std::filesystem::create_directories(folder + "/profiles");
    std::filesystem::create_directories(folder + "/other");
    const std::string database =
        CreateDatabase("files", {"CREATE TABLE T (A INTEGER, S VARCHAR(40))"});
    // Opening a fifo for reading waits for a writer, and none ever comes here, so a program that
    // opened it before checking its kind would hang.
    ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
    std::ofstream(folder + "/big.json") << "{";
    // One byte over the limit: 16 * 1048576 + 1 = 16777217 bytes, reached by extending the file
    // rather than writing it.
    std::filesystem::resize_file(folder + "/big.json", (std::uintmax_t(16) << 20) + 1);
    // The two files share a name but not their contents, so the rows show which folder was read.
    std::ofstream(folder + "/profiles/names.txt") << "Ada\nGrace\n";
    std::ofstream(folder + "/other/names.txt") << "Edsger\n";
    std::ofstream(folder + "/profiles/ok.json") << ProfileWithDictionary("names.txt");
    std::ofstream(folder + "/profiles/leaving.json")
        << ProfileWithDictionary("../../../../../../etc/passwd");
    std::ofstream(folder + "/profiles/absolute.json") << ProfileWithDictionary("/etc/passwd");
    // No file called city is made in either folder, yet the run with this profile must succeed.
    std::ofstream(folder + "/profiles/city.json") << ProfileWithDictionary("city");
    struct TCase {
        const char* Arguments;
        int Status;
        const char* Message;
        long long Rows; // of T afterwards
    };
    // Refused runs leave the count at 0; the successful ones bring it to 4, then 4 + 3 = 7, then 7
    // + 2 = 9.
    const TCase cases[] = {
        {"--profile /dev/zero", 2, "--profile: /dev/zero is not a regular file", 0},
        {"--profile profiles", 2, "--profile: profiles is a folder; name a file", 0},
        {"--profile fifo", 2, "--profile: fifo is not a regular file", 0},
        {"--profile big.json", 2, "the most that is read is 16 MiB", 0},
        {"--table T --field A --save-profile /dev/full", 2,
         "--save-profile: /dev/full is not a regular file", 0},
        {"--table T --field S --dictionary /dev/zero", 2,
         "--dictionary (field S): /dev/zero is not a regular file", 0},
        {"--table T --field S --dictionary fifo", 2, "fifo is not a regular file", 0},
        {"--profile profiles/leaving.json", 2, "lies outside", 0},
        {"--profile profiles/absolute.json", 2, "lies outside", 0},
        {"--profile profiles/ok.json --count 4", 0, "4 records committed", 4},
        {"--profile profiles/ok.json --dictionary-folder other --count 3", 0,
         "3 records committed", 7},
        {"--profile profiles/city.json --count 2", 0, "2 records committed", 9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const TCommandResult run = RunZvhost(folder, std::string(c.Arguments) + " " + database);
        EXPECT_EQ(run.Status, c.Status) << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
        // Checked after refusals too, so an error message with rows behind it would fail.
        EXPECT_EQ(RowsIn(database, "T"), c.Rows);
    }
    auto attachment = TFbAttachment::Attach(database, "", "");
    // Four rows from the profile's own folder and three from the folder given as an option; the
    // other two of the nine come from the city profile.
    EXPECT_EQ(Scalar(*attachment, "SELECT COUNT(*) FROM T WHERE S IN ('Ada', 'Grace')"), "4");
    EXPECT_EQ(Scalar(*attachment, "SELECT COUNT(*) FROM T WHERE S = 'Edsger'"), "3");
    attachment->Detach();
}

} // namespace
} // namespace zv::test
