// A move the server makes for my seat while its offer is still open on my screen (my time ran
// out): the bid or exchange window closes, my cards take no more touches, the move shows as
// made, the log says so, and a late answer is not sent.
#include "tests/games/debertz/BVDebertzFixture.h"

#include "core/BVCommon.h"

#include <functional>
#include <ostream>

namespace BV::Test::Debertz {
namespace {

struct MovedForMeCase {
    const char* name;
    // After the deal: brings the round to my offer and makes it.
    std::function<void(DebertzDeal&)> offer;
    std::function<Attrs(DebertzDeal&)> move;
    std::function<void(DebertzDeal&)> check;
    std::function<void(DebertzDeal&)> late;
};

void PrintTo(const MovedForMeCase& c, std::ostream* os) { *os << c.name; }

std::string str(int32_t v) { return std::to_string(v); }

const MovedForMeCase kCases[] = {
    {"Bid",
     [](DebertzDeal& t) { t.offered({{"suit", "0,1,3,4"}}); },
     [](DebertzDeal&) { return Attrs{{"action", "suit"}, {"suit", "0"}}; },
     [](DebertzDeal& t) { EXPECT_EQ(t.model()->m_state, BVMDebertz::stateTrump) << "a pass keeps the bidding"; },
     [](DebertzDeal& t) { t.my()->bet(0.0f, 3); }},
    {"Card",
     [](DebertzDeal& t) {
         t.trumpHearts();
         t.moved(kLeft, {{"action", "set_card"}, {"set_card", str(cd(2, 14))}});
         t.offered({{"set_card", ids({cd(1, 7), cd(1, 13)})}});
     },
     [](DebertzDeal&) { return Attrs{{"action", "set_card"}, {"set_card", str(cd(1, 13))}}; },
     [](DebertzDeal& t) {
         EXPECT_FALSE(t.my()->m_hand->cardFind(cd(1, 13)));
         EXPECT_TRUE(t.model()->m_field->cardFind(cd(1, 13)));
         EXPECT_EQ(t.model()->m_field->cardCountNoGap(), 2);
     },
     [](DebertzDeal& t) {
         t.my()->turnWithCard(t.my()->m_hand->cardFind(cd(1, 7)));
         EXPECT_TRUE(t.my()->m_hand->cardFind(cd(1, 7))) << "a late card stays in my hand";
     }},
    {"Exchange",
     [](DebertzDeal& t) {
         t.trumpHearts();
         t.offered({{"set_card", ids({cd(4, 11), cd(1, 7)})}, {"replace", str(cd(3, 6))}});
     },
     [](DebertzDeal&) { return Attrs{{"action", "replace"}, {"replace", str(cd(3, 6))}}; },
     [](DebertzDeal& t) {
         ASSERT_FALSE(t.myView->calls.empty());
         EXPECT_EQ(t.myView->calls.back(), "replace " + str(t.open) + " " + str(cd(3, 6)))
             << "the exchange made for me shows";
     },
     [](DebertzDeal& t) { t.my()->replace(0.0f); }},
};

struct DebertzMovedForMe : DebertzDeal, ::testing::WithParamInterface<MovedForMeCase> {};

TEST_P(DebertzMovedForMe, TheOfferEndsItsWindowClosesAndALateAnswerIsNotSent)
{
    const auto& c = GetParam();
    dealt();
    c.offer(*this);
    const size_t sentBefore = turns().size();
    windows().clear();
    myHand->calls.clear();
    moved(me, c.move(*this));

    EXPECT_NE(std::find(windows().begin(), windows().end(), "close " + std::to_string(my()->id())), windows().end())
        << "the window stays open";
    ASSERT_FALSE(myHand->calls.empty()) << "my cards still take touches";
    EXPECT_EQ(myHand->calls.front().rfind("active 0", 0), 0u) << myHand->calls.front();
    EXPECT_NE(Common::BVCommon::logHistory().find("the server moved for me"), std::string::npos);
    c.check(*this);

    c.late(*this);
    ASSERT_TRUE(client.roundTrip(peer));
    EXPECT_EQ(turns().size(), sentBefore) << "a late answer went out for an offer that is over";
}

INSTANTIATE_TEST_SUITE_P(Offers, DebertzMovedForMe, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The move of my own card closes nothing and says nothing.
TEST_F(DebertzDeal, MyOwnCardIsNoMoveMadeForMe)
{
    dealt();
    trumpHearts();
    moved(kLeft, {{"action", "set_card"}, {"set_card", std::to_string(cd(2, 14))}});
    offered({{"set_card", ids({cd(1, 7), cd(1, 13)})}});
    my()->turnWithCard(my()->m_hand->cardFind(cd(1, 7)));
    ASSERT_TRUE(sent(1));
    windows().clear();
    moved(me, {{"action", "set_card"}, {"set_card", std::to_string(cd(1, 7))}});
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(Common::BVCommon::logHistory().find("the server moved for me"), std::string::npos);
}

} // namespace
} // namespace BV::Test::Debertz
