// The run command's road to the domino tables: the domino edition signs in against the local
// game service, joins the "domino_osel", the "domino_classical" or the "domino_kozel" table through the game
// screen, is dealt its bones and sits at the domino table view until it is stopped.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#if defined(BV_HOST_BIN) && defined(BV_SERVICE_BIN)

namespace BV::Test {

namespace {

struct DominoRun {
    BVTempDir data, keys;
    Child service;
    Child host;
    bool start(const std::string& seat)
    {
        service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
        if (!service.waitFor("listening ", 30))
            return false;
        host = Child::start({BV_HOST_BIN, "domino", "--data", data.path().string(), "--keys", keys.path().string(),
                             "--resources", std::string(BV_SOURCE_DIR) + "/resources", "--seat", seat, "--verbose"},
                            false);
        return true;
    }
    int stopHost()
    {
        if (host.pid > 0)
            kill(host.pid, SIGTERM);
        return host.finish(60);
    }
    ~DominoRun()
    {
        host.stop();
        service.stop();
    }
};

} // namespace

TEST(DominoRoad, TheSeatReachesTheDealtDominoTable)
{
    for (const char* seat : {"domino_osel", "domino_classical", "domino_kozel"}) {
        SCOPED_TRACE(seat);
        DominoRun r;
        ASSERT_TRUE(r.start(seat)) << r.service.text;
        ASSERT_TRUE(r.host.waitFor(std::string("host: seated at /") + seat + "/1/1", 120)) << r.host.text;
        ASSERT_TRUE(r.host.waitFor("BVADomino", 60)) << r.host.text;
        ASSERT_TRUE(r.host.waitFor("rootRoundBegin", 60)) << r.host.text;
        EXPECT_EQ(r.stopHost(), 0) << r.host.text;
        EXPECT_NE(r.host.text.find("BVVDomino("), std::string::npos) << r.host.text;
    }
}

} // namespace BV::Test

#endif
