// A checkers table the client creates, over loopback: the service's created table comes with
// no settings, so the controller asks for its create-table screen; the settings it applies
// travel whole in the "/apply_convention" request, and the game the service begins plays by
// them (the creator's colour, the corners layout).

#include "tests/service/BVServiceLobby.h"
#include "tests/service/BVServiceShashki.h"
#include "tests/games/checkers/service/BVCheckersClient.h"
#include "tests/support/BVServiceTableFixture.h"

#include "core/BVData.h"
#include "games/checkers/BVMShashkiConvention.h"

#include <functional>
#include <map>
#include <string>

namespace BV::Test {
namespace {

using Game::Shashki::Convention::BVMShashkiConvention;

struct Case {
    const char* name;
    const char* handle;
    std::function<void(BVMShashkiConvention&)> choose;
    std::map<std::string, std::string> sent; // attribute -> value in the request
    int32_t clientColor;                     // the creator's colour in the first game
    int32_t layout;                          // the board the first game is set up on
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

struct CreatedTable : BVServiceShashki {
    CreatedTable(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceShashki(peer, joins, ::testing::WithParamInterface<Case>::GetParam().handle, Creator::Client)
    {
        serveCreate(joins);
    }
};

struct ShashkiCreate : BVServiceTableFixture<CreatedTable, CheckersClient, CheckersWindow>,
                       ::testing::WithParamInterface<Case> {
    std::string path = std::string("/") + GetParam().handle + "/1/" + std::to_string(ServiceLobby::kCreatedTable);

    ShashkiCreate() : BVServiceTableFixture(GetParam().handle)
    {
        game->corners = std::string(GetParam().handle) == "ugolki";
        tableModel = std::make_shared<Models::BVMTable>(GetParam().handle, 1, ServiceLobby::kCreatedTable);
        joins.admit(path);
    }
};

Common::BVDataPtr conventionIn(const Common::BVDataPtr& n)
{
    if (!n)
        return nullptr;
    if (n->isName("convention"))
        return n;
    for (int32_t i = 0; i < n->nodeCount(); ++i)
        if (auto c = conventionIn(n->node(i)))
            return c;
    return nullptr;
}

TEST_P(ShashkiCreate, TheAppliedSettingsTravelWholeAndTheGamePlaysByThem)
{
    const auto& c = GetParam();
    ASSERT_TRUE(signedIn && adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return window->lastScreen && window->lastScreen->controller; }))
        << "the controller asked for no create-table screen";
    EXPECT_EQ(service.state().games, 0) << "no game before the settings";

    auto settings = std::make_shared<BVMShashkiConvention>(c.handle);
    settings->useDefault();
    c.choose(*settings);
    game->gameApplyConvention(settings);
    ASSERT_TRUE(pump([&] { return service.state().games > 0 && game->offered; })) << "no game began after the settings";

    const auto sent = peer.commands(path + "/apply_convention");
    ASSERT_EQ(sent.size(), 1u);
    auto convention = conventionIn(Common::BVData::bvDataFromString(sent[0].text));
    ASSERT_TRUE(convention) << sent[0].text;
    for (const auto& [attr, value] : c.sent)
        EXPECT_EQ(convention->attrStr(attr).value_or("(none)"), value) << attr << " in " << sent[0].text;
    const auto s = service.state();
    EXPECT_EQ(s.clientColor, c.clientColor);
    EXPECT_EQ(game->color, c.clientColor);
    // White moves first: the client playing white is offered the board as it was set up.
    if (c.clientColor == 1) {
        EXPECT_EQ(s.plies, 0);
        EXPECT_EQ(s.board, Shashki::startBoard(Shashki::variantOf(c.handle), c.layout));
    }
}

const Case kCases[] = {
    {"checkers_black_swapping",
     "shashki",
     [](BVMShashkiConvention& m) {
         m.m_color = 2;
         m.m_colorChange = true;
         m.m_timeTurn = 5;
         m.m_timeGame = 600;
     },
     {{"color", "2"}, {"swapsides", "1"}, {"turntime", "5"}, {"roundtime", "600"}},
     2,
     1},
    {"giveaway_white", "poddavki", [](BVMShashkiConvention& m) { m.m_color = 1; }, {{"color", "1"}, {"swapsides", "0"}}, 1,
     1},
    {"corners_three_by_four", "ugolki",
     [](BVMShashkiConvention& m) {
         m.m_color = 1;
         m.m_layout = 2;
     },
     {{"color", "1"}, {"config", "2"}},
     1,
     2},
};

INSTANTIATE_TEST_SUITE_P(Tables, ShashkiCreate, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
