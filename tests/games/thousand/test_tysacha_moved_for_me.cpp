// A move the server makes for my seat while its offer is still open on my screen (my time ran
// out): the dialog closes, my cards take no more touches, the move shows as made, the log says
// so, and a late answer is not sent.
#include "tests/games/thousand/BVTysachaFixture.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <functional>
#include <ostream>

namespace BV::Test::Tysacha {
namespace {

struct MovedForMeCase {
    const char* name;
    // After the deal: brings the round to the offer and makes it.
    std::function<void(TysachaDeal&)> offer;
    std::function<Attrs(TysachaDeal&)> move;
    std::function<void(TysachaDeal&)> check;
    std::function<void(TysachaDeal&)> late;
};

// gtest names a case by its name.
void PrintTo(const MovedForMeCase& c, std::ostream* os) { *os << c.name; }

// I hold the bid and the talon has come into my ten-card hand.
void declarer(TysachaDeal& t)
{
    t.offered(t.me, "bidding", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}});
    t.my()->makeBet(0.01f, 110, true);
    ASSERT_TRUE(t.sent(1));
    t.offered(t.me, "talon", {{"cards", ids(t.talon)}});
    ASSERT_EQ(t.my()->m_hand->cardCountNoGap(), 10);
}

const MovedForMeCase kCases[] = {
    {"Bid",
     [](TysachaDeal& t) { t.offered(t.me, "bidding", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}}); },
     [](TysachaDeal&) { return Attrs{{"type", "bidding"}, {"pass", "1"}}; },
     [](TysachaDeal& t) { EXPECT_TRUE(t.my()->m_bidPasser); },
     [](TysachaDeal& t) { t.my()->makeBet(0.01f, 120, true); }},
    {"Redeal",
     [](TysachaDeal& t) {
         declarer(t);
         t.offered(t.me, "redeal", {});
     },
     [](TysachaDeal&) { return Attrs{{"type", "redeal"}, {"nah", "0"}}; },
     [](TysachaDeal& t) { EXPECT_TRUE(t.my()->m_peresdal); },
     [](TysachaDeal& t) { t.my()->peresdat(0.01f, true, true); }},
    {"ChangeBet",
     [](TysachaDeal& t) {
         declarer(t);
         t.offered(t.me, "changebet", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}, {"raspisat", "1"}});
     },
     [](TysachaDeal&) { return Attrs{{"type", "changebet"}, {"bet", "110"}}; },
     [](TysachaDeal& t) { EXPECT_EQ(t.my()->m_scoreOrder, 110); },
     [](TysachaDeal& t) { t.my()->changeBet(0.01f, 140, true); }},
    {"HandOverWithACardILaid",
     [](TysachaDeal& t) {
         declarer(t);
         t.my()->forvCard(0.01f, t.my()->m_hand->cardFind(cd(2, 13)));
         ASSERT_EQ(t.model()->m_field->cardCountNoGap(), 1);
     },
     [](TysachaDeal&) { return Attrs{{"type", "talon"}, {"cards", ids({cd(2, 13), cd(4, 14)})}}; },
     [](TysachaDeal& t) {
         EXPECT_EQ(t.my()->m_hand->cardCountNoGap(), 8);
         EXPECT_FALSE(t.my()->m_hand->cardFind(cd(2, 13)));
         EXPECT_FALSE(t.my()->m_hand->cardFind(cd(4, 14)));
         EXPECT_EQ(t.seatOf(kLeft)->m_hand->cardCountNoGap(), 8);
         EXPECT_EQ(t.seatOf(kRight)->m_hand->cardCountNoGap(), 8);
         EXPECT_EQ(t.model()->m_field->cardCountNoGap(), 0);
     },
     [](TysachaDeal& t) {
         t.my()->forvCard(0.01f, t.my()->m_hand->cardFind(cd(2, 10)));
         t.my()->forvCard(0.01f, t.my()->m_hand->cardFind(cd(2, 11)));
         t.my()->giveCards(0.01f, t.model()->m_field->cardsUseCount(2), true);
     }},
};

struct TysachaMovedForMe : TysachaDeal, ::testing::WithParamInterface<MovedForMeCase> {};

TEST_P(TysachaMovedForMe, TheOfferEndsItsDialogClosesAndALateAnswerIsNotSent)
{
    const auto& c = GetParam();
    dealt();
    c.offer(*this);
    const size_t sentBefore = turns().size();
    windows().clear();
    myHand->calls.clear();
    moved(me, c.move(*this));

    EXPECT_NE(std::find(windows().begin(), windows().end(), "close " + std::to_string(my()->id())), windows().end())
        << "the dialog stays open";
    ASSERT_FALSE(myHand->calls.empty()) << "my cards still take touches";
    EXPECT_EQ(myHand->calls.front().rfind("active 0", 0), 0u) << myHand->calls.front();
    EXPECT_NE(Common::BVCommon::logHistory().find("the server moved for me"), std::string::npos);
    c.check(*this);

    c.late(*this);
    ASSERT_TRUE(client.roundTrip(peer));
    EXPECT_EQ(turns().size(), sentBefore) << "a late answer went out for an offer that is over";
}

INSTANTIATE_TEST_SUITE_P(Offers, TysachaMovedForMe, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The talon's pick-up, reported for my seat without cards, leaves my hand-over to me; the echo of
// my own bid closes nothing.
TEST_F(TysachaDeal, MyOwnAnswersAndTheTalonsPickUpAreNoMovesMadeForMe)
{
    dealt();
    offered(me, "bidding", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}});
    my()->makeBet(0.01f, 110, true);
    ASSERT_TRUE(sent(1));
    moved(me, {{"type", "bidding"}, {"bet", "110"}});
    offered(me, "talon", {{"cards", ids(talon)}});
    moved(me, {{"type", "talon"}});
    EXPECT_EQ(std::find(windows().begin(), windows().end(), "close " + std::to_string(my()->id())), windows().end());
    EXPECT_EQ(Common::BVCommon::logHistory().find("the server moved for me"), std::string::npos);
    my()->forvCard(0.01f, my()->m_hand->cardFind(cd(2, 10)));
    my()->forvCard(0.01f, my()->m_hand->cardFind(cd(2, 11)));
    my()->giveCards(0.01f, model()->m_field->cardsUseCount(2), true);
    EXPECT_TRUE(sent(2));
}

} // namespace
} // namespace BV::Test::Tysacha
