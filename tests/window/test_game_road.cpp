// The run's road to a game table, as the run command starts it: the host walks headless from
// the entry screen into the first room against the local game service, presses the play button
// of the first free table, reports the game screen once the table's handshake has seated it, and
// leaves the table when it is stopped; with --seat it joins a game's table through the same
// game screen.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#if defined(BV_HOST_BIN) && defined(BV_SERVICE_BIN)

namespace BV::Test {

namespace {

struct HostRun {
    BVTempDir data, keys;
    Child service;
    Child host;
    bool start(std::vector<std::string> extra)
    {
        service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
        if (!service.waitFor("listening ", 30))
            return false;
        std::vector<std::string> argv = {BV_HOST_BIN, "durak", "--data", data.path().string(), "--keys",
                                         keys.path().string(), "--resources",
                                         std::string(BV_SOURCE_DIR) + "/resources"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        host = Child::start(argv, false);
        return true;
    }
    // Stops the host as Ctrl-C does and reads what it says until it ends.
    int stopHost()
    {
        if (host.pid > 0)
            kill(host.pid, SIGTERM);
        return host.finish(60);
    }
    ~HostRun()
    {
        host.stop();
        service.stop();
    }
};

} // namespace

TEST(GameRoad, TheRunSitsAtTheFirstFreeTableAndLeavesItWhenStopped)
{
    HostRun r;
    ASSERT_TRUE(r.start({})) << r.service.text;
    ASSERT_TRUE(r.host.waitFor("road: game view", 120)) << r.host.text;
    EXPECT_NE(r.host.text.find("presses "), std::string::npos);
    EXPECT_NE(r.host.text.find("m_ButtonPlay"), std::string::npos) << r.host.text;
    EXPECT_NE(r.host.text.find("road: BVSGame\n"), std::string::npos);
    EXPECT_EQ(r.stopHost(), 0) << r.host.text;
    EXPECT_NE(r.host.text.find("host: leaving the table"), std::string::npos) << r.host.text;
}

TEST(GameRoad, SeatJoinsTheGamesTableThroughTheGameScreen)
{
    HostRun r;
    ASSERT_TRUE(r.start({"--seat", "durak2_podkidnoy", "--verbose"})) << r.service.text; // the join is traced
    ASSERT_TRUE(r.host.waitFor("host: seated at /durak2_podkidnoy/1/1", 120)) << r.host.text;
    EXPECT_NE(r.host.text.find("sendTableJoin /durak2_podkidnoy/1/1"), std::string::npos) << r.host.text;
    EXPECT_EQ(r.host.text.find("host: the join of"), std::string::npos) << r.host.text;
    EXPECT_EQ(r.stopHost(), 0) << r.host.text;
}

} // namespace BV::Test

#endif
