// The game node's socket pack over a real WebSocket on loopback (TLS with the test CA): how a
// close by the node ends the link.
#include "core/BVRuntime.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "game/adapters/node/BVExternalSocketPack.h"
#include "platform/net/BVNetService.h"
#include "tests/support/BVPackPeerNode.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVPeerPump.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace BV::Test {
namespace {

using Game::BVExternalConnection;
using Game::BVExternalSocketPack;

// One pack and one connection serve every case in the table below, so each round also shows that
// the pack can connect again after the previous link ended, whether by a close or a drop.
class NodeSocket : public ::testing::Test {
protected:
    NodeSocket()
    {
        // The network service goes in before the pack is created, and the destructor undoes the
        // two steps in reverse order.
        Platform::BVNetService::install(rt.runtime(), BVPeerNet::service());
        pack->create();
        for (const char* name : {BVExternalSocketPack::eventConnect, BVExternalSocketPack::eventDisconnect,
                                 BVExternalSocketPack::eventLost})
            events->listen(name);
    }
    ~NodeSocket() override
    {
        pack->destroy();
        Platform::BVNetService::release(rt.runtime());
    }

    BVTestRuntime rt;
    BVPackPeerNode node;
    std::shared_ptr<BVExternalConnection> connection = std::make_shared<BVExternalConnection>("yahtzee");
    std::shared_ptr<BVExternalSocketPack> pack = std::make_shared<BVExternalSocketPack>();
    std::shared_ptr<BVPeerRecorder> events = std::make_shared<BVPeerRecorder>();
};

TEST_F(NodeSocket, OnlyANormalCloseByTheNodeIsClean)
{
    // 1006 is reserved by the WebSocket standard for a link that ended without a close frame, so
    // it can't be sent as a code. This case cuts the connection instead.
    constexpr int32_t drop = 1006;
    struct Case {
        int32_t code;
        const char* notice;
        int64_t error;
    };
    const std::vector<Case> cases{{1000, BVExternalSocketPack::eventDisconnect, 0},
                                  {4001, BVExternalSocketPack::eventLost, 1},
                                  {drop, BVExternalSocketPack::eventLost, 1}};
    for (const auto& c : cases) {
        // The waits below look for a count of exactly 1, so events left over from the previous
        // case would spoil them.
        events->events.clear();
        ASSERT_TRUE(pack->connect(connection, node.url("yahtzee"))) << c.code;
        ASSERT_TRUE(pumpUntil(rt, [&] { return events->count(BVExternalSocketPack::eventConnect) == 1; })) << c.code;
        ASSERT_EQ(events->events.back().second, 0) << c.code;
        // The newest socket has the highest index. It is looked up only after the connect event,
        // when the node surely has this connection.
        const size_t conn = node.peer().wsCount() - 1;
        if (c.code == drop)
            node.peer().wsDrop(conn);
        else
            node.peer().wsClose(conn, c.code, "bye");
        // If the other kind of end arrived, this count would stay 0 and the wait would fail.
        ASSERT_TRUE(pumpUntil(rt, [&] { return events->count(c.notice) == 1; })) << c.code;
        EXPECT_EQ(events->events.size(), 2u) << c.code; // the connect, then one end
        EXPECT_EQ(events->events.back().second, c.error) << c.code;
        EXPECT_EQ(pack->state(), BVExternalSocketPack::stateDisconnect) << c.code;
        EXPECT_EQ(pack->error(), c.error) << c.code;
        EXPECT_FALSE(pack->isConnect()) << c.code;
    }
}

} // namespace
} // namespace BV::Test
