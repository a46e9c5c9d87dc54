// The host's console and log file: by default the console shows the road and what went wrong,
// one short line each, and the rest of the log only with --verbose; every entry goes to the
// data folder's bounded log file as the log masked it.

#include "host/BVHost.h"
#include "host/BVHostLogFile.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace BV;
using Host::BVHost;
using Host::BVHostLogFile;

namespace {

// Reads in binary so that sizes and line ends are compared as they are on disk. A file that cannot
// be opened gives an empty string, not an error.
std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Each entry is turned into console lines twice, quiet and verbose, with no log or file involved.
TEST(HostConsole, ByDefaultOnlyTheRoadWarningsAndErrorsShow)
{
    const std::string longWarning(600, 'w');
    struct Case {
        // The entry as the log hands it over: a header line with the sender, then the message. In
        // a coloured entry both lines carry their own colour tags.
        std::string entry;
        std::vector<std::string> quiet;  // the console lines by default
        size_t verbose;                  // how many with --verbose
    };
    // Colour alone does not decide: a yellow byte count stays hidden, while a yellow missing
    // sprite is shown. Nor does the sender: BVSRoom adding a table is a road line, BVSRoom leaving
    // is not. Road entries count two lines with verbose, the entry itself and one more.
    for (const auto& c : std::vector<Case>{
             // Byte counts come coloured: they are traces all the same.
             {"<color=yellow>[t]: BVWebSocket(3)</color>\n<color=yellow>read 180b</color>", {}, 1},
             {"<color=yellow>[t]: BVSocketPack(4)</color>\n<color=yellow>pack sent: 1312b</color>", {}, 1},
             {"[t]: BVSession(6)\nread: <pack len=\"1\"/>\n\n", {}, 1},
             {"[t]: BVADurak(9)\nrootSaveRecoverData 4 error 0\n\n", {}, 1},
             {"[t]: BVSession(6)\nlogon ok, user=77 balance=123456\n\n", {}, 1},
             {"<color=red>[t]: BVSession(6)</color>\n<color=red>timeout ping 31000</color>",
              {"[t]: BVSession(6): timeout ping 31000"}, 1},
             {"<color=yellow>[t]: BVVKit</color>\n<color=yellow>kit sprite \"x\" missing</color>",
              {"[t]: BVVKit: kit sprite \"x\" missing"}, 1},
             {"<color=blue>[t]: BVVSceneBase(2)</color>\n<color=blue>scene create 'BVSEnter scene'</color>",
              {"road: BVSEnter"}, 2},
             {"[t]: BVSRoom\nadds table 13 at 12 bet 100 free 1\n\n", {"road: BVSRoom adds table 13 at 12 bet 100 free 1"}, 2},
             {"[t]: BVSRoom\nleft\n\n", {}, 1},
             {"[t]: BVMBlackjack(12)\nblackjack state game, deck 298\n\n", {"road: blackjack game, deck 298"}, 2},
         }) {
        EXPECT_EQ(BVHost::consoleLines(c.entry, false), c.quiet) << c.entry;
        auto loud = BVHost::consoleLines(c.entry, true);
        EXPECT_EQ(loud.size(), c.verbose) << c.entry;
        // The size check above does not stop the test, so an empty result must not reach front().
        // The first verbose line is the entry unchanged, colour tags included.
        if (!loud.empty()) {
            EXPECT_EQ(loud.front(), c.entry);
        }
    }
    // A long or many-lined error is one short line.
    auto lines = BVHost::consoleLines("<color=red>[t]: X</color>\n<color=red>" + longWarning + "\nmore</color>", false);
    ASSERT_EQ(lines.size(), 1u);
    // The limit is in bytes; the four extra leave room for the ending of a shortened line, which
    // the Cyrillic case below takes off again.
    EXPECT_LE(lines[0].size(), BVHost::kShortLine + 4);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    // Cut at a character's start: a Cyrillic text stays valid UTF-8.
    std::string cyrillic;
    // Two bytes a letter, 400 in all, so a cut that counted bytes alone could fall inside a
    // letter.
    for (int i = 0; i < 200; ++i)
        cyrillic += "\xD0\x96"; // Ж
    lines = BVHost::consoleLines("<color=red>[t]: X</color>\n<color=red>" + cyrillic + "</color>", false);
    ASSERT_EQ(lines.size(), 1u);
    const std::string text = lines[0].substr(0, lines[0].size() - 4);
    // 0xD0 is the first byte of the letter and 0x96 the second; text ending in 0xD0 would have
    // lost its second half.
    EXPECT_NE(static_cast<unsigned char>(text.back()), 0xD0) << "a character cut in half";
}

TEST(HostLogFile, EveryEntryGoesToTheFileMaskedWhileTheConsoleStaysQuiet)
{
    BV::Test::BVTempDir data;
    BV::Test::BVTestRuntime rt;
    auto& log = Common::BVRuntime::current().log();
    std::vector<std::string> console;
    auto file = std::make_shared<BVHostLogFile>(data.path());
    // The sink holds the local console vector by reference, which is why it is taken off the log
    // again before the test ends.
    log.consoleSink = BVHost::logSink(file, false, [&](const std::string& line) { console.push_back(line); });
    log.console = true;
    // One plain, one yellow and one red entry: all three have to reach the file, but only the red
    // one the console.
    Common::BVCommon::log(std::string("BVSession(6)"), std::string("logon password=\"Pa55word!\" sid=\"s1d-77x\""));
    Common::BVCommon::log(std::string("BVWebSocket(3)"), std::string("read 180b"), std::string("yellow"));
    Common::BVCommon::log(std::string("BVSession(6)"), std::string("connect error"), std::string("red"));
    log.console = false;
    log.consoleSink = nullptr;

    const std::string text = readAll(data.path() / BVHostLogFile::kName);
    // In the file the sender and the message stand on one line, and the password's value is
    // replaced by asterisks while its key stays readable.
    EXPECT_NE(text.find("BVSession(6): logon password=\"***\""), std::string::npos) << text;
    EXPECT_NE(text.find("read 180b"), std::string::npos) << text;
    EXPECT_NE(text.find("connect error"), std::string::npos) << text;
    for (const char* secret : {"Pa55word!", "s1d-77x"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    // No permission bit may be set for the group or for others, since the log is meant for its
    // owner alone.
    const auto perms = std::filesystem::status(data.path() / BVHostLogFile::kName).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("connect error"), std::string::npos);
}

TEST(HostLogFile, TheFileStaysWithinItsBoundAndKeepsThePreviousWhole)
{
    BV::Test::BVTempDir data;
    // Twenty entries of 26 or 27 characters come to 530 without line ends, far over the bound of
    // 100 bytes, so the file has to be replaced several times.
    BVHostLogFile file(data.path(), 100);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(file.write("line " + std::to_string(i) + std::string(20, '.')));
    }
    const std::string now = readAll(file.path());
    const std::string before = readAll(file.previousPath());
    EXPECT_LE(now.size(), 100u);
    EXPECT_LE(before.size(), 100u);
    EXPECT_NE(now.find("line 19"), std::string::npos);
    // A line end as the last byte shows that the file was changed between entries, not in the
    // middle of one.
    EXPECT_EQ(before.back(), '\n');
    EXPECT_EQ(now.back(), '\n');
    // Only the two files: the older ones are gone.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(data.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2u);
    // A new run appends to what the last one left.
    BVHostLogFile again(data.path(), 100);
    ASSERT_TRUE(again.write("next run"));
    EXPECT_NE(readAll(again.path()).find("line 19"), std::string::npos);
}
