// A returning player rebuilds the running deal from the context: the trick on the table, the
// talon in the declarer's hands, the next round between rounds; and the clear after a round.
#include "tests/games/preference/BVPrefFixture.h"

namespace BV::Test::Pref {
namespace {

BVPackPeerTable::Config returning(const char* state)
{
    auto k = prefTable();
    k.players[BVPackPeer::kUser] = 2;
    k.replaceState = state;
    return k;
}

struct PrefReturn : PrefTest {
    explicit PrefReturn(const char* state = "round_run") : PrefTest(returning(state))
    {
        script = std::make_unique<BVPackPeerCentralized>(*table, std::vector<int32_t>{kLeft, BVPackPeer::kUser, kRight});
    }
    std::unique_ptr<BVPackPeerCentralized> script;
    // The index of the user's seat in the model's seat order.
    int32_t indexOf(int32_t uid) const
    {
        auto m = model();
        for (int32_t i = 0; i < m->placeCount(); ++i)
            if (m->placeAt(i).get() == seatOf(uid))
                return i;
        return -1;
    }
};

struct TrickCase {
    const char* cards;
    int32_t mover; // 0 left, 1 me, 2 right
    const char* placed; // the ids the round field shows, in list order; "" nothing
};

struct PrefTrick : PrefReturn, ::testing::WithParamInterface<TrickCase> {};

// The cards on the table were played by the seats before the one to move, in turn: card k of n
// lies at the position of the seat n − k places before it.
TEST_P(PrefTrick, CardsGoToTheSeatsThatPlayedThem)
{
    const auto& c = GetParam();
    const int32_t uids[] = {kLeft, BVPackPeer::kUser, kRight};
    script->hand(kLeft, "6,7,8,9,10,11,12,13");
    script->hand(BVPackPeer::kUser, "19,20,21,22,23,24,25,26");
    script->hand(kRight, "32,33,34,35,36,37,38,39");
    for (int32_t uid : uids)
        script->seat(uid).set("typeplay", "1");
    script->seat(kLeft).set("type", "order");
    script->seat(BVPackPeer::kUser).set("type", "vist");
    script->seat(kRight).set("type", "pass");
    script->turnTo({uids[c.mover]});
    script->context({{"gamestate", "7"}, {"valueorder", "11"}, {"cards", c.cards}});
    ASSERT_TRUE(enter());
    auto m = model();
    EXPECT_EQ(m->m_state, BVPrefStateGame);
    EXPECT_EQ(m->m_order, 11);
    EXPECT_EQ(m->m_gameType, BVPrefGameTypeOpen);
    EXPECT_EQ(my()->m_hand->toString(), "19,20,21,22,23,24,25,26");
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCountNoGap(), 8);
    const std::string placed = c.placed;
    if (placed.empty()) {
        EXPECT_EQ(m->m_roundField->cardCountNoGap(), 0);
        return;
    }
    std::vector<int32_t> ids;
    for (size_t at = 0; at <= placed.size();) {
        size_t comma = placed.find(',', at);
        ids.push_back(std::stoi(placed.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
        at = comma == std::string::npos ? placed.size() + 1 : comma + 1;
    }
    const int32_t n = static_cast<int32_t>(ids.size());
    EXPECT_EQ(m->m_roundField->cardCountNoGap(), n);
    const int32_t t = indexOf(uids[c.mover]);
    for (int32_t k = 0; k < n; ++k) {
        const int32_t position = ((t - n + k) % 3 + 3) % 3;
        auto card = m->m_roundField->cardAt(position);
        ASSERT_TRUE(card) << k;
        EXPECT_EQ(card->id(), ids[static_cast<size_t>(k)]) << "card " << k << " of " << c.cards;
    }
}

INSTANTIATE_TEST_SUITE_P(Tricks, PrefTrick,
                         ::testing::Values(TrickCase{"40,41", 0, "40,41"}, TrickCase{"40,41", 1, "40,41"},
                                           TrickCase{"40,41", 2, "40,41"}, TrickCase{"40", 2, "40"},
                                           TrickCase{"40", 0, "40"}, TrickCase{"40,41,42", 1, "40,41,42"},
                                           // More than a trick holds: nothing is placed.
                                           TrickCase{"40,41,42,43", 0, ""},
                                           // An id outside the deck reads as a card face down.
                                           TrickCase{"40,60", 0, "40,0"}, TrickCase{"", 0, ""}),
                         [](const auto& info) {
                             std::string n = std::string("Cards") + (*info.param.cards ? info.param.cards : "None");
                             for (auto& c : n)
                                 if (c == ',')
                                     c = '_';
                             return n + "From" + std::to_string(info.param.mover);
                         });

TEST_F(PrefReturn, TheDeclarerTakingTheTalonShowsTenCardsAndTheTalon)
{
    script->hand(kLeft, "6,7,8,9,10,11,12,13,19,20");
    script->hand(BVPackPeer::kUser, "21,22,23,24,25,26,32,33,34,35,51,52");
    script->hand(kRight, "36,37,38,39,45,46,47,48,49,50");
    script->seat(BVPackPeer::kUser).set("type", "order");
    script->turnTo({BVPackPeer::kUser});
    script->context({{"gamestate", "2"}, {"valueorder", "6"}, {"widow", "51,52"}});
    ASSERT_TRUE(enter());
    EXPECT_EQ(model()->m_state, BVPrefStateSnos);
    EXPECT_TRUE(my()->m_declarer);
    EXPECT_EQ(my()->m_hand->toString(), "21,22,23,24,25,26,32,33,34,35");
    EXPECT_EQ(model()->m_lineField->toString(), "51,52");
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 0);
}

TEST_F(PrefReturn, AnotherDeclarersTwelveHiddenCardsShowAsTen)
{
    script->hand(kLeft, "6,7,8,9,10,11,12,13,19,20,51,52");
    script->hand(BVPackPeer::kUser, "21,22,23,24,25,26,32,33,34,35");
    script->hand(kRight, "36,37,38,39,45,46,47,48,49,50");
    script->seat(kLeft).set("type", "order");
    script->context({{"gamestate", "2"}, {"valueorder", "6"}, {"widow", "51,52"}});
    ASSERT_TRUE(enter());
    EXPECT_TRUE(seatOf(kLeft)->m_declarer);
    EXPECT_EQ(seatOf(kLeft)->m_hand->cardCountNoGap(), 10);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 10);
    EXPECT_EQ(model()->m_lineField->toString(), "51,52");
}

struct PrefBetweenRounds : PrefReturn {
    PrefBetweenRounds() : PrefReturn("round_wait") {}
};

TEST_F(PrefBetweenRounds, TheNextRoundIsAcceptedAtOnce)
{
    script->seat(kLeft).set("score", "12");
    script->seat(kLeft).set("bullet", "4");
    script->context({{"gamestate", "0"}});
    ASSERT_TRUE(enter());
    EXPECT_EQ(model()->m_state, BVPrefStateTorgovlya);
    EXPECT_EQ(game->roundAccepts, 1);
    EXPECT_EQ(seatOf(kLeft)->m_scoreGame, 12);
    EXPECT_EQ(seatOf(kLeft)->m_pulya, 4);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 0);
}

// The table is cleared 1.5 s after the round result, and never while a round runs.
TEST_F(PrefDeal, TheRoundEndsClearIsDelayedAndWaitsForNoRound)
{
    dealt();
    model()->clear();
    EXPECT_EQ(model()->m_state, BVPrefStateTorgovlya);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 10);
    ASSERT_TRUE(script->roundEnd());
    ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    client.m_rt.run(1400);
    EXPECT_EQ(model()->m_state, BVPrefStateTorgovlya);
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 2);
    client.m_rt.run(200);
    EXPECT_EQ(model()->m_state, BVPrefStateNone);
    EXPECT_EQ(model()->m_deck->cardCountNoGap(), 0);
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 0);
    // The game runs on: the highest bid stays for the score sheet.
    EXPECT_EQ(model()->m_order, -1);
}

} // namespace
} // namespace BV::Test::Pref
