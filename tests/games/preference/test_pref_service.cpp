// The local service's Preference table against one real client over loopback: once the client
// is ready the service deals from its seed and answers every record as the server would, with
// its two seeded seats, through the bidding, the widow and the discard, the contract, whist or
// pass, the ten tricks and the round result with the score columns.
#include "tests/games/preference/BVPrefFixture.h"

#include "tests/service/BVServicePref.h"
#include "tests/support/BVServiceTableFixture.h"

#include <algorithm>
#include <sstream>
#include <tuple>

namespace BV::Test::Pref {
namespace {

struct PrefService : BVServiceTableFixture<BVServicePref, ProbePref, PrefWindow> {
    // Each seat's hand view records the card properties the client sets: its own offer.
    std::vector<std::shared_ptr<RecordingHandView>> hands{std::make_shared<RecordingHandView>(),
                                                          std::make_shared<RecordingHandView>(),
                                                          std::make_shared<RecordingHandView>()};

    PrefService() : BVServiceTableFixture("preference") {}
    std::shared_ptr<BVMPref> model() const { return game->pref(); }
    BVMPrefPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    std::vector<int32_t> offered() const
    {
        return service.withDeal([](const BVServicePrefDeal& d) { return d.offered(); });
    }
    bool opened(const std::string& prefix)
    {
        return pump([&] { return !windows().empty() && windows().back().rfind(prefix, 0) == 0; });
    }
    bool dealt()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        if (!opened("bid ") || my()->m_hand->cardCountNoGap() != 10)
            return false;
        for (int32_t i = 0; i < 3; ++i)
            if (auto* seat = model()->seatAt(i))
                seat->m_hand->setView(hands[static_cast<size_t>(i)]);
        return true;
    }
    // The cards the client itself offers at a seat: the hand view's last active batch, while
    // that is an offer ("active 1 1 ids"); a played card clears it ("active 0 0 all").
    std::vector<int32_t> clientOffer(int32_t seat) const
    {
        const auto& calls = hands[static_cast<size_t>(seat)]->calls;
        auto last = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& c) { return c.rfind("active ", 0) == 0; });
        static const std::string kOffer = "active 1 1 ";
        std::vector<int32_t> out;
        if (last == calls.rend() || last->rfind(kOffer, 0) != 0 || *last == kOffer + "all")
            return out;
        std::stringstream in(last->substr(kOffer.size()));
        for (std::string id; std::getline(in, id, ',');)
            out.push_back(std::stoi(id));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Ten tricks: each offered card of my hand or, when I whist open, of the passer's hand. The
    // service's offer goes out in the frame that answers the last card, so the client acts only
    // once it has that offer itself: by then it has also read the cards before it and the take.
    void playTricks()
    {
        for (int t = 0; t < 30 && !window->view->lastResult; ++t) {
            BVMPrefPlaceBase* from = nullptr;
            std::vector<int32_t> cards;
            ASSERT_TRUE(pump([&] {
                for (int32_t i = 0; i < 3 && !from; ++i)
                    if (cards = clientOffer(i); !cards.empty())
                        from = model()->seatAt(i);
                return from || window->view->lastResult != nullptr;
            })) << t;
            if (!from)
                break;
            auto server = offered();
            std::sort(server.begin(), server.end());
            EXPECT_EQ(cards, server) << t;
            ASSERT_TRUE(from == my() || from == model()->getPassPlace()) << t;
            const int32_t card = cards.front();
            from->turnHitCardWithDelay(from->m_hand->cardFind(card), 0.0f);
            ASSERT_EQ(from->m_hand->cardFind(card), nullptr) << "the client took the card, trick " << t;
            // The played card is never offered again.
            ASSERT_TRUE(pump([&] {
                auto now = offered();
                return std::find(now.begin(), now.end(), card) == now.end();
            })) << t;
        }
        ASSERT_TRUE(pump([&] { return window->view->lastResult != nullptr; }));
    }
};

TEST_F(PrefService, TheClientDeclaresDiscardsAndPlaysTenTricksToTheRoundResult)
{
    ASSERT_TRUE(dealt());
    EXPECT_EQ(windows().back(), "bid " + std::to_string(my()->id()) + " 2 1");
    // Seven spades: the others pass and the widow opens.
    my()->doTurnBid(BVPrefOrder7Pik);
    ASSERT_TRUE(pump([&] { return my()->m_hand->cardCountNoGap() == 12; }));
    EXPECT_EQ(model()->m_state, BVPrefStateSnos);
    EXPECT_TRUE(my()->m_declarer);

    // The two lowest go to the discard, then the contract window opens at my bid.
    my()->turnSnestiTwoCardsWithDelay(my()->m_hand->cardsUseCount(2), 0.0f);
    ASSERT_TRUE(opened("order "));
    EXPECT_EQ(windows().back(), "order " + std::to_string(my()->id()) + " " + std::to_string(BVPrefOrder7Pik));
    EXPECT_EQ(my()->m_hand->cardCountNoGap(), 10);

    my()->doTurnBid(BVPrefOrder7Pik);
    ASSERT_TRUE(pump([&] { return model()->m_state == BVPrefStateGame; }));
    playTricks();

    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(model()->seatAt(i)->m_hand->cardCountNoGap(), 0) << i;
    }
    const auto [tricks, pulya, mountain, score] = service.withDeal([](const BVServicePrefDeal& d) {
        return std::make_tuple(d.tricks(), d.pulya(), d.mountain(), d.score());
    });
    EXPECT_EQ(tricks[0] + tricks[1] + tricks[2], 10);
    int32_t piles = 0;
    for (int32_t i = 0; i < 3; ++i)
        piles += model()->seatAt(i)->m_trick->cardCountNoGap();
    EXPECT_EQ(piles, 30);
    // The columns the client shows are the server's.
    EXPECT_EQ(my()->m_pulya, pulya[1]);
    EXPECT_EQ(my()->m_mountain, mountain[1]);
    EXPECT_EQ(my()->m_scoreGame, score[1]);
    EXPECT_EQ(tricks[1] >= 7 ? pulya[1] : mountain[1], tricks[1] >= 7 ? 4 : 4 * (7 - tricks[1]));
}

TEST_F(PrefService, TheClientWhistsOpenAndPlaysThePassersHandToo)
{
    ASSERT_TRUE(dealt());
    my()->doTurnBid(BVPrefOrderPass);
    // The opener takes the widow, lays off two and plays six spades; I am asked to whist.
    ASSERT_TRUE(opened("whist "));
    EXPECT_EQ(windows().back(), "whist " + std::to_string(my()->id()) + " 100,101");
    EXPECT_EQ(model()->m_order, BVPrefOrder6Pik);
    my()->doTurnWhistOrPass(BVPrefOrderWhist);
    ASSERT_TRUE(opened("open "));
    my()->doTurnOpenOrClose(1);
    ASSERT_TRUE(pump([&] { return model()->m_state == BVPrefStateGame && model()->getPassPlace(); }));
    EXPECT_EQ(model()->m_gameType, BVPrefGameTypeOpen);
    auto* passer = model()->getPassPlace();
    ASSERT_TRUE(pump([&] { return passer->m_hand->cardCountNoGap() == 10; }));
    for (int32_t i = 0; i < passer->m_hand->cardCountNoGap(); ++i) {
        EXPECT_NE(passer->m_hand->cardAt(i)->id(), 0) << "the passer's hand lies open";
    }
    playTricks();
    const auto [whistLeft, whistRight, tricks] = service.withDeal([](const BVServicePrefDeal& d) {
        return std::make_tuple(d.whistLeft(), d.whistRight(), d.tricks());
    });
    EXPECT_EQ(whistLeft[1] + whistRight[1], 2 * tricks[1]);
    EXPECT_EQ(my()->m_whistLeft, whistLeft[1]);
    EXPECT_EQ(my()->m_whistRight, whistRight[1]);
}

// The server refuses what the deal does not allow: a bid below the offer, a card out of turn.
TEST_F(PrefService, RecordsTheDealDoesNotAllowAreRefused)
{
    ASSERT_TRUE(dealt());
    const size_t before = peer.commands("/preference/1/1/turn_make").size();
    my()->doTurnBid(BVPrefOrder6Pik);
    ASSERT_TRUE(pump([&] { return peer.commands("/preference/1/1/turn_make").size() > before; }));
    ASSERT_TRUE(client.settle());
    EXPECT_EQ(model()->m_state, BVPrefStateTorgovlya);
    EXPECT_EQ(service.withDeal([](const BVServicePrefDeal& d) { return d.contract(); }), 0);
}

// The deal itself, record by record: what it refuses at each step, and that a refused record
// changes nothing (the next good record is still answered).
TEST(PrefServiceDeal, RefusesWhatTheDealDoesNotAllowAtEachStep)
{
    BVPackPeer peer;
    BVPackPeerTable::Config k;
    k.handle = "preference";
    k.room = 1;
    k.id = 1;
    k.places = 3;
    BVPackPeerTable table(peer, k);
    BVServicePrefDeal deal(table, {kLeft, k.self, kRight}, k.self, 11);
    auto turn = [](const std::string& attrs) { return "<turn " + attrs + "/>"; };
    auto sets = [&](int32_t state, const std::string& set) {
        return turn("gamestate=\"" + std::to_string(state) + "\" set=\"" + set + "\"");
    };
    ASSERT_FALSE(deal.start().empty());
    const auto mine = deal.dealt()[1];
    const auto widow = deal.widow();

    struct Case {
        const char* what;
        std::string record;
    };
    // Bidding, after the opener's six spades.
    for (const auto& c : std::initializer_list<Case>{
             {"another state", sets(5, "101")},
             {"no state", turn("set=\"7\"")},
             {"the opener's bid again", sets(1, "1")},
             {"misere, locked at this table", sets(1, "16")},
             {"misere without the widow", sets(1, "22")},
             {"beyond the contracts", sets(1, "30")},
             {"not a number", sets(1, "7x")},
         })
        EXPECT_FALSE(deal.answer(c.record)) << c.what;
    ASSERT_TRUE(deal.answer(sets(1, "7")));

    // The widow: two distinct cards of my twelve.
    const int32_t notMine = [&] {
        for (int32_t id = 6; id < 52; ++id)
            if (std::find(mine.begin(), mine.end(), id) == mine.end() &&
                std::find(widow.begin(), widow.end(), id) == widow.end())
                return id;
        return 0;
    }();
    const std::string a = std::to_string(mine[0]), b = std::to_string(widow[0]);
    for (const auto& c : std::initializer_list<Case>{
             {"one card", sets(2, a)},
             {"the same card twice", sets(2, a + "," + a)},
             {"a card I do not hold", sets(2, a + "," + std::to_string(notMine))},
             {"three cards", sets(2, a + "," + b + "," + std::to_string(mine[1]))},
         })
        EXPECT_FALSE(deal.answer(c.record)) << c.what;
    ASSERT_TRUE(deal.answer(sets(2, a + "," + b)));

    // The contract: at least my bid, a contract with the widow.
    for (const auto& c : std::initializer_list<Case>{
             {"below my bid", sets(3, "6")},
             {"misere", sets(3, "16")},
             {"without the widow", sets(3, "23")},
             {"giving up, which this table does not allow", sets(3, "200")},
         })
        EXPECT_FALSE(deal.answer(c.record)) << c.what;
    ASSERT_TRUE(deal.answer(sets(3, "7")));

    // Trick play: only an offered card, and no whist vote from the declarer.
    const auto offered = deal.offered();
    ASSERT_FALSE(offered.empty());
    EXPECT_FALSE(deal.answer(sets(5, "101"))) << "a vote in trick play";
    EXPECT_FALSE(deal.answer(sets(7, std::to_string(notMine)))) << "a card I do not hold";
    for (int32_t id : mine) {
        if (std::find(offered.begin(), offered.end(), id) == offered.end() && id != mine[0]) {
            EXPECT_FALSE(deal.answer(sets(7, std::to_string(id)))) << "a card not offered: " << id;
        }
    }
    EXPECT_TRUE(deal.answer(sets(7, std::to_string(offered.front()))));
}

// The other ways a deal goes, record by record: misere where the offer opens it and then only
// that misere as the contract; the all-pass deal once everyone passes, its first trick led in
// the turned widow card's suit; a claim only of an offered variant (or the contract itself).
TEST(PrefServiceDeal, TheOtherLinesAllowOnlyTheirOwnRecords)
{
    BVPackPeer peer;
    BVPackPeerTable::Config k;
    k.handle = "preference";
    k.room = 1;
    k.id = 1;
    k.places = 3;
    BVPackPeerTable table(peer, k);
    auto turn = [](const std::string& attrs) { return "<turn " + attrs + "/>"; };
    auto sets = [&](int32_t state, const std::string& set) {
        return turn("gamestate=\"" + std::to_string(state) + "\" set=\"" + set + "\"");
    };
    using Line = BVServicePrefDeal::Line;
    {
        BVServicePrefDeal deal(table, {kLeft, k.self, kRight}, k.self, 11);
        deal.setLine(Line::Misere);
        const std::string offer = deal.start();
        EXPECT_NE(offer.find("lockmin=\"0\""), std::string::npos);
        ASSERT_TRUE(deal.answer(sets(1, "16")));
        const auto mine = deal.dealt()[1];
        const auto widow = deal.widow();
        ASSERT_TRUE(deal.answer(sets(2, std::to_string(mine[0]) + "," + std::to_string(widow[0]))));
        for (const char* other : {"17", "22", "7", "200"}) {
            EXPECT_FALSE(deal.answer(sets(3, other))) << other;
        }
        ASSERT_TRUE(deal.answer(sets(3, "16")));
        EXPECT_EQ(deal.playType(), 4);
        EXPECT_FALSE(deal.offered().empty());
    }
    {
        BVServicePrefDeal deal(table, {kLeft, k.self, kRight}, k.self, 11);
        deal.setLine(Line::AllPass);
        deal.start();
        const auto widow = deal.widow();
        ASSERT_TRUE(deal.answer(sets(1, "100")));
        EXPECT_EQ(deal.playType(), 3);
        // The first hand led in the turned card's suit when it could; so must I.
        const auto offered = deal.offered();
        ASSERT_FALSE(offered.empty());
        const auto mine = deal.dealt()[1];
        const bool iHaveIt = std::any_of(mine.begin(), mine.end(), [&](int32_t c) { return c / 13 == widow[0] / 13; });
        const bool ledIt = std::all_of(offered.begin(), offered.end(), [&](int32_t c) { return c / 13 == widow[0] / 13; });
        if (iHaveIt && deal.dealt()[0].end() != std::find_if(deal.dealt()[0].begin(), deal.dealt()[0].end(),
                                                             [&](int32_t c) { return c / 13 == widow[0] / 13; })) {
            EXPECT_TRUE(ledIt);
        }
        EXPECT_TRUE(deal.answer(sets(7, std::to_string(offered.front()))));
    }
    {
        BVServicePrefDeal deal(table, {kLeft, k.self, kRight}, k.self, 11);
        deal.setLine(Line::Claim);
        deal.start();
        ASSERT_TRUE(deal.answer(sets(1, "7")));
        const auto mine = deal.dealt()[1];
        const auto widow = deal.widow();
        ASSERT_TRUE(deal.answer(sets(2, std::to_string(mine[0]) + "," + std::to_string(widow[0]))));
        ASSERT_TRUE(deal.answer(sets(3, "7")));
        EXPECT_EQ(deal.claimVariants(), (std::vector<int32_t>{2, 3, 4, 5}));
        for (const char* other : {"1", "6", "8", "x"}) {
            EXPECT_FALSE(deal.answer(turn("gamestate=\"7\" button=\"" + std::string(other) + "\""))) << other;
        }
        EXPECT_FALSE(deal.over());
        // The contract itself claims its seven tricks.
        ASSERT_TRUE(deal.answer(turn("gamestate=\"7\" button=\"7\"")));
        EXPECT_TRUE(deal.over());
        EXPECT_EQ(deal.tricks()[1], 7);
        EXPECT_EQ(deal.tricks()[0] + deal.tricks()[1] + deal.tricks()[2], 10);
    }
}

} // namespace
} // namespace BV::Test::Pref
