// The host's command line and console: what it accepts and refuses before anything starts, an
// entry as one line, the traces kept for --verbose; and in a window the person drives.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFixture.h"

#include "host/BVHost.h"
#include "host/BVScreenShots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BV::Test {
namespace {

using Host::BVHost;

// Runs the host's own parser on a list of words as a shell would pass them. An empty result means
// the line was refused, and the reason is then in error.
std::optional<Host::BVHostOptions> parse(std::vector<std::string> args, std::string& error)
{
    // The parser gets a program name in front, as in a real argv, so a case lists only the words
    // typed after it.
    args.insert(args.begin(), "bv_host");
    // The pointers are taken only after the insert above: inserting moves the strings, and a short
    // string keeps its characters inside the object, so earlier pointers would dangle. args is a
    // by-value copy that lives until parse returns.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return BVHost::parse(static_cast<int>(argv.size()), argv.data(), "/nowhere", error);
}

// Each case is refused for one reason, and the error must name the valid choices or the missing
// part. Only a fragment is compared, so the rest of the message can change freely.
TEST(HostOptions, WrongArgumentsAreRefusedWithWhatWouldBeRight)
{
    struct Case {
        std::vector<std::string> args;
        const char* says; // a part of the error
    };
    for (const auto& c : std::vector<Case>{
             {{"durak"}, "no data folder"},
             {{"--data", "d"}, "no edition"},
             {{"dura", "--data", "d"}, "the editions: bura, club"},
             {{"durak", "--data", "d", "--device", "phone"}, "the profiles: phone-portrait"},
             {{"durak", "--data", "d", "--seat", "chess"}, "no game 'chess' in this build; the games: durak2_podkidnoy"},
             {{"durak", "--data", "d", "--seconds", "soon"}, "takes a number of seconds"},
             {{"durak", "--data", "d", "--shot-every", "often"}, "--shot-every takes a number of seconds"},
             {{"durak", "--data", "d", "--fast"}, "unknown option '--fast'"},
             {{"durak", "bura", "--data", "d"}, "more than one edition"},
         }) {
        // A fresh string for each case, so a message left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(HostOptions, AWindowWalksOnlyWhenAskedAndVerboseAndCheckAreSwitches)
{
    std::string error;
    auto plain = parse({"durak", "--data", "d", "--window"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->window);
    EXPECT_FALSE(plain->walk);
    EXPECT_FALSE(plain->verbose);
    // --walk is given together with --window here, since the plain case above shows that a window
    // alone leaves walk off.
    auto asked = parse({"durak", "--data", "d", "--window", "--walk", "--verbose", "--check", "--seat", "bura"}, error);
    ASSERT_TRUE(asked) << error;
    EXPECT_TRUE(asked->walk);
    EXPECT_TRUE(asked->verbose);
    EXPECT_TRUE(asked->check);
    EXPECT_EQ(asked->seat, "bura");
    EXPECT_NE(BVHost::usage().find("--walk"), std::string::npos);
}

// Without --pictures the folder is derived from --data: "d" gives "d/pictures". A given folder is
// taken as it stands, not placed under the data folder, and the option without a value is refused.
TEST(HostOptions, TheGalleryFolderIsTheDataFoldersPicturesUnlessGiven)
{
    std::string error;
    auto plain = parse({"durak", "--data", "d"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->pictures, std::filesystem::path("d") / "pictures");
    auto given = parse({"durak", "--data", "d", "--pictures", "/home/me/photos"}, error);
    ASSERT_TRUE(given) << error;
    EXPECT_EQ(given->pictures, std::filesystem::path("/home/me/photos"));
    EXPECT_FALSE(parse({"durak", "--data", "d", "--pictures"}, error));
    EXPECT_NE(BVHost::usage().find("--pictures DIR"), std::string::npos);
}

// The first line break, after the entry's name, becomes ": ", later ones become a space, and those
// at the end vanish. With an empty name no second colon appears, and text without breaks stays as
// it is. "locator data = " keeps its own trailing space, hence two spaces before <locator>.
TEST(HostConsole, AnEntryIsOneLine)
{
    struct Case {
        const char* entry;
        const char* line;
    };
    for (auto c : std::initializer_list<Case>{
             {"[Sunday, 27 December 2026 10:00:00]: BVVRoot\nstart ok\n\n", "[Sunday, 27 December 2026 10:00:00]: BVVRoot: start ok"},
             {"[t]: \nno name\n\n", "[t]: no name"},
             {"[t]: BVSession(60)\nlocator data = \n<locator>\n</locator>\n\n", "[t]: BVSession(60): locator data =  <locator> </locator>"},
             {"host: stopped", "host: stopped"},
         })
        EXPECT_EQ(BVHost::oneLine(c.entry), c.line) << c.entry;
}

// The word "read" alone does not make a trace: "read 180b" is one, "read error" is not, so real
// errors stay visible. STATEMACHINE counts even after other words, and a colour tag before "read:"
// does not hide it.
TEST(HostConsole, PackDumpsAndStateMachineStepsAreTraces)
{
    struct Case {
        const char* entry;
        bool trace;
    };
    for (auto c : std::initializer_list<Case>{
             {"[t]: BVSession(60)\nread: <pack len=\"1\"/>\n\n", true},
             {"[t]: BVSession(60)\npack sent:<pack len=\"1\"/>\n\n", true},
             {"[t]: BVSession(60)\nread 180b\n\n", true},
             {"[t]: BVSession(60)\npack sent: 1312b\n\n", true},
             {"[t]: BVSession(60)\nSTATEMACHINE(stClose)--(ptLast)--(stClose)-> BVSession.machine_2_ctGlobalQuery\n\n", true},
             {"[t]: BVApplicationDurak(4)\nonEventOpenEnd STATEMACHINE(stOpen)--()--()-> x\n\n", true},
             {"[t]: BVSession(60)\nlocator data = \n<locator/>\n\n", true},
             {"[t]: BVSession(60)\nread error\n\n", false},
             {"[t]: BVSession(60)\nlogon ok, user=77 balance=123456\n\n", false},
             {"[t]: BVVRoot\n<color=red>read: <pack/></color>\n\n", true},
         })
        EXPECT_EQ(BVHost::isTrace(c.entry), c.trace) << c.entry;
}

#if defined(BV_SERVICE_BIN)

// Runs the host in this process against the local service until `stop` says so.
struct InProcess {
    BVTempDir data, keys;
    Child service;
    // The top screens in the order seen. Repeats in a row are stored once, but a screen that comes
    // back later is added again; frames without a top screen add nothing.
    std::vector<std::string> screens;

    // Blocks until the run ends. The ASSERT inside leaves only this function, so after a failed
    // service start the caller goes on with screens empty.
    void run(bool walk, const std::function<bool(int frame)>& stop)
    {
        service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
        ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
        Host::BVHostOptions o;
        o.edition = "durak";
        o.dataFolder = data.path();
        o.keyFolder = keys.path();
        o.resources = std::string(BV_SOURCE_DIR) + "/resources";
        o.window = true;
        o.walk = walk;
        o.seconds = 120; // a guard only
        // The frame callback has to be in the options before the host exists, so it reaches the
        // host through this pointer, which is set before run() starts.
        BVHost* host = nullptr;
        int frames = 0;
        o.onFrame = [&](Platform::BVScene&, Platform::BVWindow*) {
            // The screen is recorded before stop is asked, so the screen that ends the run is
            // already in the list.
            auto top = Host::BVScreenShots::topScreen();
            if (!top.empty() && (screens.empty() || screens.back() != top))
                screens.push_back(top);
            if (stop(++frames))
                host->requestStop();
        };
        BVHost h(o);
        host = &h;
        h.run();
        service.stop();
    }
};

TEST(HostWindowRoad, InAWindowThePersonDrivesUnlessAWalkIsAsked)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    // Left alone for 300 frames on the entry screen, the client stays there.
    InProcess still;
    // Counts only frames with BVSEnter on top; the && keeps loading frames from adding to it.
    int onEntry = 0;
    still.run(false, [&](int) { return Host::BVScreenShots::topScreen() == "BVSEnter" && ++onEntry >= 300; });
    // Exactly 300 also shows that the stop request took effect at once: one more frame on the
    // entry screen would make it 301, and a run ended early by the time guard would leave it
    // lower.
    EXPECT_EQ(onEntry, 300);
    // The whole list is compared, so even a brief visit to another screen fails the test.
    EXPECT_EQ(still.screens, (std::vector<std::string>{"BVSAppLoad", "BVSEnter"}));
    // Asked to walk, the host signs in by itself.
    InProcess walking;
    walking.run(true, [](int) { return Host::BVScreenShots::topScreen() == "BVSLobby"; });
    // back() on an empty vector is undefined, and the list is empty if the service did not start,
    // so this check must end the test first.
    ASSERT_FALSE(walking.screens.empty());
    EXPECT_EQ(walking.screens.back(), "BVSLobby");
}

#endif

} // namespace
} // namespace BV::Test
