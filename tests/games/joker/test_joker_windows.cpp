// The Joker bid, trump and joker windows: what the bid window shows and lets through for an
// offer, and the records each window's answers send through the own seat.

#include "games/joker/views/BVVJokerModals.h"
#include "tests/games/joker/BVJokerFixture.h"

#include "platform/scene/BVNode.h"

namespace BV::Test::Joker {
namespace {

using namespace BV::Game::Joker::Modal;
using Platform::BVButton;
using Platform::BVLabel;
using Platform::BVNode;

// A bid window with every label and button of its template, outside any scene.
struct BidWindow {
    Platform::BVNodePtr root = BVNode::make("BVVJokerBet");
    std::shared_ptr<BVVJokerBet> bet = root->addComponent<BVVJokerBet>();
    BidWindow()
    {
        for (auto* l : {&bet->m_title, &bet->m_betMinusLabel, &bet->m_betMinusStep, &bet->m_betMin, &bet->m_bet,
                        &bet->m_betPlusLabel, &bet->m_betPlusStep, &bet->m_betMax, &bet->m_buttonBetLabel,
                        &bet->m_buttonPassLabel})
            *l = root->addChild("Label")->addComponent<BVLabel>();
        for (auto* b : {&bet->m_buttonMinus, &bet->m_buttonPlus, &bet->m_buttonBet, &bet->m_buttonPass})
            *b = root->addChild("Button")->addComponent<BVButton>();
    }
    // Shown and taking presses (a stepping button at its limit stays, drawn disabled).
    static bool shown(const std::shared_ptr<BVButton>& b) { return b->node()->activeSelf() && b->interactable(); }
    // "L C H mpbs": lowest, current, highest, then the buttons shown (minus, plus, bid, pass).
    std::string state() const
    {
        std::string s = std::to_string(bet->betMin()) + " " + std::to_string(bet->bet()) + " " +
                        std::to_string(bet->betMax()) + " ";
        s += shown(bet->m_buttonMinus) ? "m" : "-";
        s += shown(bet->m_buttonPlus) ? "p" : "-";
        s += shown(bet->m_buttonBet) ? "b" : "-";
        s += shown(bet->m_buttonPass) ? "s" : "-";
        return s;
    }
};

TEST_F(JokerTest, BidWindowKeepsTheForbiddenBidOutOfReach)
{
    struct Case {
        int32_t min, max, forbidden;
        const char* shown;
        std::vector<std::pair<char, const char*>> steps; // '+' or '-', the state after it
    };
    const Case cases[] = {
        {0, 5, 3, "0 0 5 -pbs", {{'+', "0 1 5 mpbs"}, {'+', "0 2 5 mpbs"}, {'+', "0 3 5 mp-s"}, {'+', "0 4 5 mpbs"}}},
        // Zero is forbidden: the minus shows against the offered bounds but steps nowhere.
        {0, 5, 0, "1 1 5 mpb-", {{'-', "1 1 5 mpb-"}, {'+', "1 2 5 mpb-"}, {'-', "1 1 5 -pb-"}}},
        {0, 4, 4, "0 0 3 -pbs", {{'+', "0 1 3 mpbs"}, {'+', "0 2 3 mpbs"}, {'+', "0 3 3 m-bs"}, {'+', "0 3 3 m-bs"}}},
        {0, 3, -1, "0 0 3 -pbs", {{'+', "0 1 3 mpbs"}, {'+', "0 2 3 mpbs"}, {'+', "0 3 3 m-bs"}}},
    };
    for (const auto& c : cases) {
        BidWindow w;
        w.bet->update(c.min, c.max, c.forbidden);
        w.bet->onAwake();
        EXPECT_EQ(w.state(), c.shown) << c.min << " " << c.max << " " << c.forbidden;
        for (const auto& [step, after] : c.steps) {
            if (step == '+')
                w.bet->onButtonPlusTouch();
            else
                w.bet->onButtonMinusTouch();
            EXPECT_EQ(w.state(), after) << c.forbidden << " after " << step;
        }
    }
}

struct JokerWindows : JokerTest {
    // Bidding with three cards in the hand.
    void bidding()
    {
        ASSERT_TRUE(begin());
        ASSERT_TRUE(dealThree("1,2,3"));
        ASSERT_TRUE(offer(BVPackPeer::kUser, 3, "<turn bids=\"1,2,3\"/>"));
    }
};

TEST_F(JokerWindows, BidAnswersAndTheTimeOutGoThroughTheSeat)
{
    bidding();
    BidWindow w;
    w.bet->setData(model()->placeMy());
    w.bet->update(0, 3, 0);
    w.bet->onButtonPlusTouch();
    w.bet->onButtonBetTouch();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn state="3" bid="2"/>)");
    // Offered again; zero is forbidden: the time-out answers 1.
    ASSERT_TRUE(move(BVPackPeer::kUser, "bid=\"2\""));
    ASSERT_TRUE(offer(BVPackPeer::kUser, 3, "<turn bids=\"1,2,3\"/>"));
    w.bet->onTimer();
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn state="3" bid="1"/>)");

    // A window without a pass button does not answer by itself.
    w.bet->m_buttonPass.reset();
    w.bet->onTimer();
    EXPECT_EQ(turns().size(), 2u);
}

TEST_F(JokerWindows, AnAnswerAfterTheStateMovedOnSendsNothing)
{
    bidding();
    BidWindow w;
    w.bet->setData(model()->placeMy());
    w.bet->update(0, 3, -1);
    model()->m_state = BVMJoker::stateGame;
    w.bet->onButtonBetTouch();
    w.bet->onButtonPassTouch();

    Platform::BVNodePtr root = BVNode::make("BVVJokerTrump");
    auto trump = root->addComponent<BVVJokerTrump>();
    trump->setData(model()->placeMy());
    trump->onButtonSuit2Touch();
    trump->onButtonBetTouch();
    ASSERT_TRUE(client.settle());
    EXPECT_TRUE(turns().empty());
}

TEST_F(JokerWindows, TrumpWindowSendsTheChosenSuitOrPasses)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(dealThree("1,2,3"));
    ASSERT_TRUE(offer(BVPackPeer::kUser, 2, "<turn/>"));
    Platform::BVNodePtr root = BVNode::make("BVVJokerTrump");
    auto trump = root->addComponent<BVVJokerTrump>();
    for (auto& image : trump->m_imageSuit)
        image = root->addChild("Suit")->addComponent<Platform::BVImageGraphic>();
    trump->setData(model()->placeMy());
    trump->onAwake();
    EXPECT_FLOAT_EQ(trump->m_imageSuit[0]->alpha(), 0.4f);

    trump->onButtonBetTouch();
    EXPECT_TRUE(turns().empty()) << "no suit chosen yet";
    trump->onButtonSuit1Touch(); // spades
    EXPECT_FLOAT_EQ(trump->m_imageSuit[0]->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(trump->m_imageSuit[3]->alpha(), 0.4f);
    trump->onButtonSuit4Touch(); // hearts
    EXPECT_FLOAT_EQ(trump->m_imageSuit[0]->alpha(), 0.4f);
    trump->onButtonBetTouch();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn state="2" suit="1"/>)");
    ASSERT_TRUE(offer(BVPackPeer::kUser, 2, "<turn/>"));
    trump->onTimer();
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn state="2" suit="0"/>)");
}

TEST_F(JokerTest, JokerButtonsSendTheirPlayCodesWithTheJokerOnTheTable)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(dealThree("19,8,9"));
    ASSERT_TRUE(offer(BVPackPeer::kUser, 4, "<turn cards=\"19,8,9\"/>"));
    my()->turnWithCard(my()->m_hand->cardFind(18));
    Platform::BVNodePtr root = BVNode::make("BVVJokerJoker");
    auto joker = root->addComponent<BVVJokerJoker>();
    joker->setData(model()->placeMy());
    joker->onJokerLowClubTouch();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn state="4" card="19" bid="4"/>)");
}

} // namespace
} // namespace BV::Test::Joker
