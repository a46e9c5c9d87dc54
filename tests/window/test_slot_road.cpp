// The run's road to a slot machine's table: with the slots edition and --seat, the host joins
// the machine's one-seat table of the local game service, the table offers its first turn and
// the game screen opens the kit's machine view; stopping leaves the table.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#if defined(BV_HOST_BIN) && defined(BV_SERVICE_BIN)

namespace BV::Test {

namespace {

struct SlotRun {
    BVTempDir data, keys;
    Child service;
    Child host;
    bool start(const std::string& handle)
    {
        service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30",
                                "--edition", "slots"},
                               false);
        if (!service.waitFor("listening ", 30))
            return false;
        host = Child::start({BV_HOST_BIN, "slots", "--data", data.path().string(), "--keys", keys.path().string(),
                             "--resources", std::string(BV_SOURCE_DIR) + "/resources", "--seat", handle, "--verbose"},
                            false);
        return true;
    }
    int stopHost()
    {
        if (host.pid > 0)
            kill(host.pid, SIGTERM);
        return host.finish(60);
    }
    ~SlotRun()
    {
        host.stop();
        service.stop();
    }
};

} // namespace

TEST(SlotRoad, TheSeatOpensTheMachineViewAtTheOneSeatTable)
{
    for (const char* handle : {"slots_paradise", "slots_m3xmas"}) {
        SlotRun r;
        ASSERT_TRUE(r.start(handle)) << r.service.text;
        const std::string table = std::string("/") + handle + "/1/1";
        ASSERT_TRUE(r.host.waitFor("host: seated at " + table, 120)) << r.host.text;
        ASSERT_TRUE(r.host.waitFor("road: game view BVVSlotTemplate", 60)) << r.host.text;
        ASSERT_TRUE(r.host.waitFor(table + "/turn_offer", 30)) << "the table offers the first turn\n" << r.host.text;
        EXPECT_EQ(r.stopHost(), 0) << r.host.text;
        EXPECT_NE(r.host.text.find("host: leaving the table"), std::string::npos) << r.host.text;
    }
}

} // namespace BV::Test

#endif
