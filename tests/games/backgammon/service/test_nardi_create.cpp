// A backgammon table the client creates, over loopback: the service's created table comes with
// no settings, so the real controller asks for its create-table screen; the settings it then
// applies travel whole in the "/apply_convention" request, and the game the service begins
// plays by them (the creator's colour, the service's player at the other seat).

#include "tests/games/backgammon/service/BVNardiPlayer.h"
#include "tests/service/BVServiceLobby.h"
#include "tests/service/BVServiceNardi.h"
#include "tests/support/BVServiceTableFixture.h"

#include "core/BVData.h"
#include "games/backgammon/BVMNardiConvention.h"

#include <functional>
#include <map>
#include <string>

namespace BV::Test {
namespace {

using Game::Nardi::Convention::BVMNardiConvention;

// Runs one table creation per row of `kCases`, from the controller's ask for settings to the game
// that starts with them. The row's handle picks the game, `choose` fills the settings, and `sent`
// and `clientColor` say what the service should receive and play. The order matters: the table is
// loaded, the controller asks for the screen, the settings are applied, and only then may a game
// begin. The test waits with `pump` at both points where the client and the service must exchange
// messages.
struct Case {
    const char* name;
    const char* handle;
    // Runs after `useDefault()`, so a field the row does not set keeps its default.
    std::function<void(BVMNardiConvention&)> choose;
    std::map<std::string, std::string> sent; // attribute -> value in the request
    int32_t clientColor;                     // the creator's colour in the first round
};

// GoogleTest finds this overload by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The window counts the controller's asks for the create-table screen.
class CreatorWindow : public NardiPlayerWindow {
public:
    int32_t conventionAsked = 0;
    Game::IBVVGameConventionPtr LoadGameConvention() override
    {
        // No screen is built: the count tells the test that the ask has come, and the test then
        // applies the settings itself.
        ++conventionAsked;
        return nullptr;
    }
};

struct CreatedTable : BVServiceNardi {
    // The handle comes from the static `GetParam()` because the constructor receives just the peer
    // and the joins. It therefore works only while a parameterised test is running.
    CreatedTable(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceNardi(peer, joins, ::testing::WithParamInterface<Case>::GetParam().handle, Creator::Client)
    {
        serveCreate(joins);
    }
};

struct NardiCreate : BVServiceTableFixture<CreatedTable, Game::Nardi::BVANardi, CreatorWindow>,
                     ::testing::WithParamInterface<Case> {
    // The table's address, "/nardik/1/" and the table number for the short game. It is used both
    // to admit the join and to find the request later, so it must name the same table as
    // `tableModel`.
    std::string path = std::string("/") + GetParam().handle + "/1/" + std::to_string(ServiceLobby::kCreatedTable);

    NardiCreate() : BVServiceTableFixture(GetParam().handle)
    {
        tableModel = std::make_shared<Models::BVMTable>(GetParam().handle, 1, ServiceLobby::kCreatedTable);
        joins.admit(path);
    }
};

TEST_P(NardiCreate, TheAppliedSettingsTravelWholeAndTheGamePlaysByThem)
{
    const auto& c = GetParam();
    ASSERT_TRUE(signedIn && adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return window->conventionAsked > 0; })) << "the controller asked for no create-table screen";
    // Checked before the settings are applied; later the game count could no longer show that the
    // service had waited for them.
    EXPECT_TRUE(service.state().games == 0) << "no game before the settings";

    auto settings = std::make_shared<BVMNardiConvention>(c.handle);
    settings->useDefault();
    c.choose(*settings);
    game->gameApplyConvention(settings);
    ASSERT_TRUE(pump([&] { return service.state().games > 0; })) << "no game began after the settings";

    // Exactly one request is expected, so settings sent twice fail here as well as settings never
    // sent.
    const auto sent = peer.commands(path + "/apply_convention");
    ASSERT_EQ(sent.size(), 1u);
    auto cmd = Common::BVData::bvDataFromString(sent[0].text);
    Common::BVDataPtr convention;
    // A `std::function` lets the lambda call itself by name. The search goes depth first and keeps
    // the first "convention" node, wherever it is nested; once it is set, the remaining calls
    // return at once.
    std::function<void(const Common::BVDataPtr&)> find = [&](const Common::BVDataPtr& n) {
        if (!n || convention)
            return;
        if (n->isName("convention"))
            convention = n;
        for (int32_t i = 0; i < n->nodeCount(); ++i)
            find(n->node(i));
    };
    find(cmd);
    ASSERT_TRUE(convention) << sent[0].text;
    // A missing attribute reads as "(none)", so it fails with a clear difference and is not
    // mistaken for an empty value.
    for (const auto& [attr, value] : c.sent)
        EXPECT_EQ(convention->attrStr(attr).value_or("(none)"), value) << attr << " in " << sent[0].text;
    EXPECT_EQ(service.state().clientColor, c.clientColor);
}

const Case kCases[] = {
    {"short_game_black_doubling_to_five", "nardik",
     [](BVMNardiConvention& m) {
         m.m_color = 2;
         m.m_colorChange = true;
         m.m_dave = true;
         // The type is sent as "1" for false and "2" for true, unlike the plain switches, which
         // are sent as "0" and "1".
         m.m_type = false;
         m.m_winsNumber = 5;
         // The two times go out under different names: the turn's 50 as "turntime" and the game's
         // 180 as "roundtime".
         m.m_timeTurn = 50;
         m.m_timeGame = 180;
     },
     {{"color", "2"},
      {"swapsides", "1"},
      {"upstake", "1"},
      {"type", "1"},
      {"maxscore", "5"},
      {"turntime", "50"},
      {"roundtime", "180"}},
     2},
    {"short_game_white_plain", "nardik",
     [](BVMNardiConvention& m) {
         m.m_color = 1;
         m.m_colorChange = false;
         m.m_dave = false;
         m.m_type = true;
         m.m_winsNumber = 3;
     },
     {{"color", "1"}, {"swapsides", "0"}, {"upstake", "0"}, {"type", "2"}, {"maxscore", "3"}},
     1},
    {"long_game_black_mars", "nardid",
     [](BVMNardiConvention& m) {
         m.m_color = 2;
         // Mars is checked in the long game's row alone; the short game's rows leave it at its
         // default and do not look for it.
         m.m_mars = true;
     },
     {{"color", "2"}, {"mars", "1"}},
     2},
};

// The row's name becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, NardiCreate, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
