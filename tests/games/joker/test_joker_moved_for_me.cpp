// A move the server makes for my seat while its offer is still open on my screen (my time ran
// out): the trump, bid or joker window closes, my cards take no more touches, the move shows as
// made, the log says so, and a late answer is not sent.
#include "tests/games/joker/BVJokerFixture.h"

#include "core/BVCommon.h"

#include <functional>
#include <ostream>

namespace BV::Test::Joker {
namespace {

// Dealt with the trump shown; the user holds the joker of spades (28, 5 here) and the king and
// ace of hearts (8, 9; the ace is 52 here).
struct JokerMovedForMeTable : JokerTest {
    std::shared_ptr<RecordingHand> hand = std::make_shared<RecordingHand>();
    void dealt()
    {
        ASSERT_TRUE(begin());
        my()->m_hand->setView(hand);
        ASSERT_TRUE(dealThree("28,8,9"));
    }
    // The bids are made and left leads the first trick.
    void playing()
    {
        dealt();
        ASSERT_TRUE(offer(kLeft, 3, "<turn bids=\"0,1,2,3\"/>"));
        ASSERT_TRUE(move(kLeft, "bid=\"1\""));
        ASSERT_TRUE(offer(kLeft, 4, ""));
    }
};

struct MovedForMeCase {
    const char* name;
    // Brings the deal to my offer and makes it.
    std::function<void(JokerMovedForMeTable&)> offer;
    const char* move;
    std::function<void(JokerMovedForMeTable&)> check;
    std::function<void(JokerMovedForMeTable&)> late;
};

void PrintTo(const MovedForMeCase& c, std::ostream* os) { *os << c.name; }

const MovedForMeCase kCases[] = {
    {"Trump",
     [](JokerMovedForMeTable& t) {
         ASSERT_TRUE(t.begin());
         std::map<int32_t, std::string> c;
         for (int32_t uid : t.m_users)
             c[uid] = uid == BVPackPeer::kUser ? "<cards items=\"1,2,3,10,11,19,20,28,29\"/>" : "<cards count=\"3\"/>";
         ASSERT_TRUE(t.deal(c, "state=\"2\" need_trump=\"1\" trump=\"5\""));
         t.my()->m_hand->setView(t.hand);
         ASSERT_TRUE(t.offer(BVPackPeer::kUser, 2, "<turn/>"));
     },
     "trump=\"19\"",
     [](JokerMovedForMeTable& t) {
         EXPECT_EQ(t.model()->m_trump->id(), 18);
         EXPECT_EQ(t.my()->m_hand->cardCountNoGap(), 9);
     },
     [](JokerMovedForMeTable& t) { t.my()->trump(0.0f, 3); }},
    {"Bid",
     [](JokerMovedForMeTable& t) {
         t.dealt();
         ASSERT_TRUE(t.offer(BVPackPeer::kUser, 3, "<turn bids=\"0,2,3\"/>"));
     },
     "bid=\"0\"",
     [](JokerMovedForMeTable& t) { EXPECT_EQ(t.my()->m_scoreOrder, 0); },
     [](JokerMovedForMeTable& t) { t.my()->bet(0.0f, 3); }},
    {"Card",
     [](JokerMovedForMeTable& t) {
         t.playing();
         ASSERT_TRUE(t.offer(BVPackPeer::kUser, 4, "<turn cards=\"28,9\"/>"));
     },
     "card=\"9\"",
     [](JokerMovedForMeTable& t) {
         EXPECT_FALSE(t.my()->m_hand->cardFind(52));
         ASSERT_TRUE(t.model()->fieldCardAt(1));
         EXPECT_EQ(t.model()->fieldCardAt(1)->id(), 52);
     },
     [](JokerMovedForMeTable& t) { t.my()->turnWithCard(t.my()->m_hand->cardFind(5)); }},
    {"AJokerLaidAndNotYetNamed",
     [](JokerMovedForMeTable& t) {
         t.playing();
         ASSERT_TRUE(t.offer(BVPackPeer::kUser, 4, "<turn cards=\"28,9\"/>"));
         t.my()->turnWithCard(t.my()->m_hand->cardFind(5));
         ASSERT_TRUE(t.model()->fieldCardAt(1));
     },
     "card=\"9\"",
     [](JokerMovedForMeTable& t) {
         EXPECT_TRUE(t.my()->m_hand->cardFind(5)) << "my joker stays on the table beside the card played for me";
         ASSERT_TRUE(t.model()->fieldCardAt(1));
         EXPECT_EQ(t.model()->fieldCardAt(1)->id(), 52);
         EXPECT_EQ(t.model()->fieldCount(), 1);
     },
     [](JokerMovedForMeTable& t) { t.my()->turnWithJoker(10); }},
};

struct JokerMovedForMe : JokerMovedForMeTable, ::testing::WithParamInterface<MovedForMeCase> {};

TEST_P(JokerMovedForMe, TheOfferEndsItsWindowClosesAndALateAnswerIsNotSent)
{
    const auto& c = GetParam();
    c.offer(*this);
    const size_t sentBefore = turns().size();
    windows().clear();
    hand->calls.clear();
    ASSERT_TRUE(move(BVPackPeer::kUser, c.move));

    EXPECT_NE(std::find(windows().begin(), windows().end(), "close " + std::to_string(my()->id())), windows().end())
        << "the window stays open";
    ASSERT_FALSE(hand->calls.empty()) << "my cards still take touches";
    EXPECT_EQ(hand->calls.front().rfind("active 0", 0), 0u) << hand->calls.front();
    EXPECT_NE(Common::BVCommon::logHistory().find("the server moved for me"), std::string::npos);
    c.check(*this);

    c.late(*this);
    ASSERT_TRUE(client.roundTrip(peer));
    EXPECT_EQ(turns().size(), sentBefore) << "a late answer went out for an offer that is over";
}

INSTANTIATE_TEST_SUITE_P(Offers, JokerMovedForMe, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The move of my own answer closes nothing and says nothing; the ace search's acknowledgement
// leaves no offer open.
TEST_F(JokerMovedForMeTable, MyOwnAnswerIsNoMoveMadeForMe)
{
    dealt();
    ASSERT_TRUE(offer(BVPackPeer::kUser, 3, "<turn bids=\"0,2,3\"/>"));
    my()->bet(0.0f, 2);
    ASSERT_TRUE(sent(1));
    windows().clear();
    ASSERT_TRUE(move(BVPackPeer::kUser, "bid=\"2\""));
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(Common::BVCommon::logHistory().find("the server moved for me"), std::string::npos);
    EXPECT_EQ(my()->m_scoreOrder, 2);
}

} // namespace
} // namespace BV::Test::Joker
