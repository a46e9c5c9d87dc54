// A move the server makes for my seat while its offer is still open on my screen (my time ran
// out): the offer's window closes, my cards take no more touches, the move is shown as made,
// the log says so, and a late answer of the closed window is not sent.
#include "tests/games/preference/BVPrefFixture.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <functional>
#include <ostream>

namespace BV::Test::Pref {
namespace {

struct MovedForMeCase {
    const char* name;
    // Brings the deal to the offer (the deal itself is done).
    std::function<void(PrefDeal&)> before;
    std::function<Attrs(PrefDeal&)> offer;
    std::function<Attrs(PrefDeal&)> move;
    // What the move shows once made.
    std::function<void(PrefDeal&)> check;
    // The late answer of the closed window.
    std::function<void(PrefDeal&)> late;
};

// gtest names a case by its name.
void PrintTo(const MovedForMeCase& c, std::ostream* os) { *os << c.name; }

std::string str(int32_t v) { return std::to_string(v); }

const MovedForMeCase kCases[] = {
    {"Bid",
     [](PrefDeal&) {},
     [](PrefDeal&) { return Attrs{{"gamestate", "1"}, {"min_order", "6"}, {"lockmin", "1"}}; },
     [](PrefDeal&) { return Attrs{{"gamestate", "1"}, {"set", "100"}}; },
     [](PrefDeal& t) { EXPECT_EQ(t.my()->m_order, 0) << "the pass made for me shows at my seat"; },
     [](PrefDeal& t) { t.my()->doTurnBid(6); }},
    {"Contract",
     [](PrefDeal& t) {
         // I hold the bid; the others pass and the talon goes to me.
         t.moved(BVPackPeer::kUser, {{"gamestate", "1"}, {"set", "6"}});
         ASSERT_TRUE(t.my()->m_declarer);
     },
     [](PrefDeal&) { return Attrs{{"gamestate", "3"}, {"min_order", "6"}, {"lockmin", "1"}}; },
     [](PrefDeal&) { return Attrs{{"gamestate", "3"}, {"set", "6"}, {"newstate", "5"}}; },
     [](PrefDeal& t) {
         EXPECT_EQ(t.model()->m_order, 6);
         EXPECT_EQ(t.model()->m_state, BVPrefStateWhist);
     },
     [](PrefDeal& t) {
         t.model()->m_state = BVPrefStateZakaz;
         t.my()->doTurnBid(7);
     }},
    {"Whist",
     [](PrefDeal&) {},
     [](PrefDeal&) { return Attrs{{"gamestate", "5"}, {"variant", "100,101"}}; },
     [](PrefDeal&) { return Attrs{{"gamestate", "5"}, {"set", "100"}}; },
     [](PrefDeal& t) { EXPECT_TRUE(t.my()->m_pass); },
     [](PrefDeal& t) { t.my()->doTurnWhistOrPass(101); }},
    {"Discard",
     [](PrefDeal& t) {
         // I hold the bid; the others pass and the talon opens on the line.
         t.moved(BVPackPeer::kUser, {{"gamestate", "1"}, {"set", "6"}});
         t.moved(kRight, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "2"}, {"widow", ids(t.talon)}});
         ASSERT_EQ(t.model()->m_lineField->cardCountNoGap(), 2);
     },
     [](PrefDeal&) { return Attrs{{"gamestate", "2"}, {"pulling", "1"}}; },
     [](PrefDeal& t) {
         return Attrs{{"gamestate", "2"}, {"set", str(t.mine[0]) + "," + str(t.talon[1])}, {"newstate", "3"}};
     },
     [](PrefDeal& t) {
         EXPECT_EQ(t.my()->m_hand->cardCountNoGap(), 10);
         EXPECT_FALSE(t.my()->m_hand->cardFind(t.mine[0]));
         EXPECT_EQ(t.model()->m_trash->cardCountNoGap(), 2);
     },
     [](PrefDeal& t) {
         t.model()->m_state = BVPrefStateSnos;
         t.my()->turnSnestiTwoCardsWithDelay(t.my()->m_hand->cardsUseCount(2), 0.0f);
     }},
    {"Card",
     [](PrefDeal&) {},
     [](PrefDeal& t) { return Attrs{{"gamestate", "7"}, {"set", ids({t.mine[0], t.mine[1]})}}; },
     [](PrefDeal& t) { return Attrs{{"gamestate", "7"}, {"set", str(t.mine[1])}}; },
     [](PrefDeal& t) {
         EXPECT_FALSE(t.my()->m_hand->cardFind(t.mine[1]));
         EXPECT_TRUE(t.model()->m_roundField->cardFind(t.mine[1]));
     },
     [](PrefDeal& t) {
         if (auto card = t.my()->m_hand->cardFind(t.mine[0]))
             t.my()->turnHitCardWithDelay(card, 0.0f);
     }},
};

struct PrefMovedForMe : PrefDeal, ::testing::WithParamInterface<MovedForMeCase> {};

TEST_P(PrefMovedForMe, TheOfferEndsItsWindowClosesAndALateAnswerIsNotSent)
{
    const auto& c = GetParam();
    const int32_t me = BVPackPeer::kUser;
    dealt();
    c.before(*this);
    script->turnTo({me});
    offered(me, c.offer(*this));
    const size_t sentBefore = turns().size();
    windows().clear();
    myHand->calls.clear();
    moved(me, c.move(*this));

    const std::string close = "close " + std::to_string(my()->id());
    EXPECT_NE(std::find(windows().begin(), windows().end(), close), windows().end()) << "my window stays open";
    ASSERT_FALSE(myHand->calls.empty()) << "my cards still take touches";
    EXPECT_EQ(myHand->calls.front().rfind("active 0", 0), 0u) << myHand->calls.front();
    EXPECT_NE(Common::BVCommon::logHistory().find("the server moved for me"), std::string::npos);
    c.check(*this);

    c.late(*this);
    ASSERT_TRUE(client.roundTrip(peer));
    EXPECT_EQ(turns().size(), sentBefore) << "a late answer went out for an offer that is over";
}

INSTANTIATE_TEST_SUITE_P(Offers, PrefMovedForMe, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// My own answer's move is no move made for me: nothing closes and nothing is said.
TEST_F(PrefDeal, MyOwnAnswerIsNotTakenForAMoveMadeForMe)
{
    const int32_t me = BVPackPeer::kUser;
    dealt();
    script->turnTo({me});
    offered(me, {{"gamestate", "1"}, {"min_order", "6"}, {"lockmin", "1"}});
    my()->doTurnBid(6);
    ASSERT_TRUE(sent(1));
    windows().clear();
    moved(me, {{"gamestate", "1"}, {"set", "6"}});
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(Common::BVCommon::logHistory().find("the server moved for me"), std::string::npos);
    // The next offer takes its answer again.
    offered(me, {{"gamestate", "1"}, {"min_order", "7"}, {"lockmin", "1"}});
    my()->doTurnBid(7);
    EXPECT_TRUE(sent(2));
}

} // namespace
} // namespace BV::Test::Pref
