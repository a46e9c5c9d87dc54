// A give-up and a draw offer at the local service's checkers tables, from one real client over
// loopback: a give-up loses the game (the result says so); the service's player takes a draw
// unless it is ahead (more pieces in checkers, fewer in the giveaway game), and a draw turned
// down leaves my offer standing.

#include "tests/service/BVServiceShashki.h"
#include "tests/games/checkers/service/BVCheckersClient.h"
#include "tests/support/BVServiceTableFixture.h"

#include <map>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

using namespace Shashki;

struct OfferCase {
    const char* name;
    const char* handle;
    std::map<int32_t, int32_t> pieces; // none: the game's start; I play white
    bool giveUp;                       // else a draw offer
    std::vector<std::string> votes;    // what I hear back, in order
    const char* result;                // empty: the game runs on
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class OfferService : public BVServiceShashki {
public:
    OfferService(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceShashki(peer, joins, ::testing::WithParamInterface<OfferCase>::GetParam().handle)
    {
        const auto& pieces = ::testing::WithParamInterface<OfferCase>::GetParam().pieces;
        if (pieces.empty())
            return;
        Board b{};
        for (const auto& [cell, color] : pieces)
            b[static_cast<size_t>(cell)] = color;
        startFrom(b);
    }
};

struct ShashkiOffers : BVServiceTableFixture<OfferService, CheckersClient, CheckersWindow>,
                       ::testing::WithParamInterface<OfferCase> {
    ShashkiOffers() : BVServiceTableFixture(GetParam().handle)
    {
        game->corners = std::string(GetParam().handle) == "ugolki";
    }
};

TEST_P(ShashkiOffers, TheServiceAnswersAsTheServerDoes)
{
    const auto& c = GetParam();
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return game->offered; }));
    if (c.giveUp)
        game->gameSurrender();
    else
        game->gameDraw();
    ASSERT_TRUE(pump([&] { return game->votes.size() >= c.votes.size() && (!*c.result || !game->result.empty()); }))
        << "the answers " << ::testing::PrintToString(game->votes) << " and the result '" << game->result << "'";
    EXPECT_EQ(game->votes, c.votes);
    EXPECT_EQ(game->result, c.result);
    EXPECT_EQ(game->reason, c.giveUp ? "surrender_offer" : "");
    const auto s = service.state();
    EXPECT_EQ(s.result, c.result);
    EXPECT_EQ(s.gaveUp, c.giveUp);
    EXPECT_EQ(s.drawAgreed, std::string(c.result) == "draw");
    if (*c.result)
        return;
    // Turned down: my offer stands, and a move of it plays on.
    EXPECT_FALSE(s.gameEnded);
    EXPECT_TRUE(s.offered);
    ASSERT_FALSE(game->offer.empty());
    const int32_t plies = s.plies;
    game->answer(*game->offer.begin());
    EXPECT_TRUE(pump([&] { return service.state().plies > plies; }));
}

const OfferCase kOffers[] = {
    {"GivingUpLoses", "shashki", {}, true, {"surrender"}, "lose"},
    {"GivingUpTheCornersGameLoses", "ugolki", {}, true, {"surrender"}, "lose"},
    {"ADrawAtTheStartIsTaken", "shashki", {}, false, {"offer", "accept 1"}, "draw"},
    // Black, the service's player, has a man more.
    {"ADrawFromBehindIsTurnedDown", "shashki", {{42, kWhite}, {3, kBlack}, {5, kBlack}}, false, {"offer", "decline 1"},
     ""},
    // In the giveaway game that man more is the worse side's: it takes the draw.
    {"TheGiveawayDrawIsTakenByTheSideWithMore", "poddavki", {{42, kWhite}, {3, kBlack}, {5, kBlack}}, false,
     {"offer", "accept 1"}, "draw"},
    // A king counts for three men: two men against it are behind.
    {"AKingOutweighsTwoMen", "shashki", {{42, kWhiteKing}, {3, kBlack}, {5, kBlack}}, false, {"offer", "accept 1"},
     "draw"},
    {"ACornersDrawIsTaken", "ugolki", {}, false, {"offer", "accept 1"}, "draw"},
};
INSTANTIATE_TEST_SUITE_P(Service, ShashkiOffers, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
