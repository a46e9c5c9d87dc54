// The blackjack felt over a real table model: the chips a pile is drawn with and the chip a
// removal takes back; the boxes pressed by pointer (join, add, the box's limit); the value
// labels of the boxes and the dealer through a round's states; the piles following stakes.
#include "tests/game/views/BVGameViewFixture.h"

#include <cmath>
#include "tests/support/BVCardTableViews.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "games/blackjack/views/BVVBlackjackSeats.h"
#include "games/blackjack/views/BVVBlackjackTable.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Test {
namespace {

using namespace Game::Blackjack;
using State = BVMBlackjack::BVBlackjackState;

// In ascending order; chipsFor answers with positions in this list, so position 1 is the 10.
const std::vector<int32_t> kCoins{2, 10, 20, 50, 100};

// The largest chip that still fits is taken again and again. 37 gives 20 (17 left), 10 (7 left),
// 2, 2, 2 (1 left) and a last 2, so a pile can be drawn for more than its value. Zero and negative
// values draw nothing.
TEST(BlackjackChips, APileIsDrawnLargestFirstTheSmallestStandingForTheRest)
{
    struct Case {
        int32_t value;
        std::vector<int32_t> chips;
    };
    const Case cases[] = {
        {37, {20, 10, 2, 2, 2, 2}}, // the last 2 stands for the remainder of 1
        {1, {2}},
        {0, {}},
        {-5, {}},
        {100, {100}},
        {172, {100, 50, 20, 2}},
        {250, {100, 100, 50}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> got;
        for (auto i : BVVBlackjackChipStackBet::chipsFor(kCoins, c.value))
            got.push_back(kCoins[i]);
        EXPECT_EQ(got, c.chips) << c.value;
    }
    EXPECT_TRUE(BVVBlackjackChipStackBet::chipsFor({}, 10).empty()) << "no chips built yet";
}

// The chip is the last one of the pile's own breakdown: 32 is 20, 10, 2 and gives back 2; 70 is
// 50, 20 and gives back 20. With no coins the answer is 0.
TEST(BlackjackChips, ARemovalTakesBackTheChipThatEndsTheBreakdown)
{
    const std::pair<int32_t, int32_t> cases[] = {{30, 10}, {32, 2}, {3, 2}, {100, 100}, {150, 50}, {70, 20}};
    for (auto [stake, chip] : cases)
        EXPECT_EQ(BVVBlackjackPlaceButton::chipToTakeBack(kCoins, stake), chip) << stake;
    EXPECT_EQ(BVVBlackjackPlaceButton::chipToTakeBack({}, 30), 0);
}

// Listens to the turns and joins the table sends out and keeps each as the text of its data, or as
// the event's name if it carries none. The fixture calls create() before listen().
class Sent : public Common::BVObject {
public:
    Sent() : BVObject("BlackjackFeltSent") {}
    void listen()
    {
        eventSign(BVEB::eTurnSend, &Sent::on);
        eventSign(BVEB::ePlaceJoinSend, &Sent::on);
    }
    void on(const Common::BVEventPtr& e)
    {
        auto d = e->dataAs<Common::BVData>();
        records.push_back(d ? d->toString() : e->m_name);
    }
    // Hands over the records and leaves the list empty, so a check sees just what was sent since
    // the last one.
    std::vector<std::string> take() { return std::exchange(records, {}); }
    std::vector<std::string> records;
};

// Joins a real model, the mounted table and a listener on what the table sends. Tests drive it
// from both ends: they write a seat's fields and send the model's event, or press a box, then read
// the labels, piles and sent records.
struct BlackjackFelt : BVGameViewFixture {
    std::shared_ptr<BVMBlackjack> bj = std::make_shared<BVMBlackjack>();
    std::shared_ptr<Convention::BVMBlackjackConvention> options =
        std::make_shared<Convention::BVMBlackjackConvention>("blackjack_sixdeck");
    std::shared_ptr<BVVBlackjackTable> table;
    std::shared_ptr<Sent> sent = std::make_shared<Sent>();

    // The model gets its convention before the seats and the table are set up on it, and the coins
    // are built once the table is mounted. The three seats start out taken, with turn and game
    // time at 0.
    BlackjackFelt()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        // Keys stand for their texts.
        runtime.setLocalize([](const std::string& key, const std::optional<std::string>&) { return key; });
        options->setBets(500);
        bj->m_convention = options;
        seatTable<BVMBlackjackPlace, BVMBlackjackPlace>(*this, *bj, {.seats = 3, .turnTime = 0, .gameTime = 0});
        table = mountTable<BVVBlackjackTable>(*this, bj);
        bj->coinsBuild(options->m_chipCount);
        sent->create();
        sent->listen();
    }
    ~BlackjackFelt() override { leaveTable(*this, *bj); }

    BVMBlackjackPlace* seat(int32_t pid) const { return bj->seatAt(pid); }
    void changeState(State s)
    {
        bj->m_state = s;
        bj->eventSend(BVEB::eChangeState, bj);
    }
    // The actions are a comma-separated list and must be on the seat before the event, which
    // carries the seat itself.
    void offer(int32_t pid, const std::string& actions)
    {
        seat(pid)->m_actions = actions;
        bj->eventSend(BVEB::eTurnOfferMy, seat(pid)->shared_from_this());
    }
    // The event carries just the box's id; stakes, wins and weights are read from the seat, so
    // they have to be set before the call.
    void send(const char* name, int32_t pid) { bj->eventSend(name, std::make_shared<BVBlackjackValue>(pid)); }
    // True means the pointer reached the box's node, not that anything was sent: a box at its
    // limit is hit and stays silent. The step after the press gives it a frame to take effect
    // before the result is read.
    bool pressBox(int32_t pid)
    {
        auto area = table->m_places.at(static_cast<size_t>(pid - 1))->node();
        const bool hit = area && probe.press(area);
        probe.step();
        return hit;
    }
    std::string value(int32_t pid) const
    {
        auto& info = table->m_infos.at(static_cast<size_t>(pid - 1));
        return info->m_txt->text();
    }
    // Answers the first pile with the box's id, or null if the table has none.
    std::shared_ptr<BVVBlackjackChipStackBet> pile(int32_t pid) const
    {
        for (auto& s : table->findAll<BVVBlackjackChipStackBet>(true))
            if (s->m_placeId == pid)
                return s;
        return nullptr;
    }
};

TEST_F(BlackjackFelt, AFreeBoxPressedJoinsAndTheFirstOfferPlacesTheSelectedChip)
{
    enterAs(Game::BVAGame::playerType, 1);
    changeState(State::BVBlackjackStateBet);
    ASSERT_EQ(table->m_places.size(), 3u);
    // Taken, the box does not answer; freed, it does.
    ASSERT_TRUE(seat(3)->m_user);
    pressBox(3);
    EXPECT_TRUE(sent->take().empty());
    // The user is cleared on the box's model and on the place behind it before the leave event
    // goes out, so a view reading either finds the box free.
    seat(3)->setUser(nullptr);
    seat(3)->m_place->m_user = nullptr;
    send(BVEB::ePlaceLeave, 3);
    ASSERT_TRUE(pressBox(3));
    EXPECT_EQ(sent->take(), (std::vector<std::string>{"<place id=\"3\"/>"}));
    // Pressed once, the box waits: a second press sends nothing.
    pressBox(3);
    EXPECT_TRUE(sent->take().empty());
    // Coin ids count from 1 here: id 2 places 10, and id 3 in the next test places 20.
    bj->coinIdSet(2);
    // No press comes right before this offer. The join press is what the box still remembers, and
    // the offer uses it up.
    offer(3, "bet_add");
    EXPECT_EQ(sent->take(), (std::vector<std::string>{"<turn place=\"3\" coins=\"10\" action=\"bet_add\"/>"}));
    // A later offer of the box needs a press again.
    offer(3, "bet_add");
    EXPECT_TRUE(sent->take().empty());
}

TEST_F(BlackjackFelt, AStakeStopsAtTheBoxLimit)
{
    enterAs(Game::BVAGame::playerType, 1);
    changeState(State::BVBlackjackStateBet);
    bj->coinIdSet(3); // 20
    struct Case {
        int32_t stake;
        const char* sent;
    };
    // The limit is 100. From 0 the whole 20 fits; from 90 there is room for 10, so 10 is sent; at
    // 100 nothing goes out.
    const Case cases[] = {
        {0, "<turn place=\"1\" coins=\"20\" action=\"bet_add\"/>"},
        {90, "<turn place=\"1\" coins=\"10\" action=\"bet_add\"/>"},
        {100, nullptr},
    };
    for (const auto& c : cases) {
        seat(1)->m_allBet = c.stake;
        offer(1, "bet_add,bet_del");
        ASSERT_TRUE(pressBox(1));
        auto got = sent->take();
        if (c.sent)
            EXPECT_EQ(got, (std::vector<std::string>{c.sent})) << c.stake;
        else
            EXPECT_TRUE(got.empty()) << c.stake;
    }
    // The removal selector takes a chip back.
    seat(1)->m_allBet = 32;
    // With the selector on, a press removes instead of adding, and the selected 20 plays no part:
    // 32 ends its breakdown in a 2.
    bj->m_isDelPosition = true;
    offer(1, "bet_add,bet_del");
    pressBox(1);
    EXPECT_EQ(sent->take(), (std::vector<std::string>{"<turn place=\"1\" coins=\"2\" action=\"bet_del\"/>"}));
}

TEST_F(BlackjackFelt, ValueLabelsShowBothTotalsUntilTheBoxHasPlayed)
{
    enterAs(Game::BVAGame::playerType, 1);
    // The same weights everywhere, so a difference between the labels comes from the turn and the
    // state.
    for (int32_t pid = 1; pid <= 3; ++pid)
        seat(pid)->m_weights = "7/17";
    seat(2)->m_isTurnGame = true;
    changeState(State::BVBlackjackStateGame);
    EXPECT_EQ(value(1), "7") << "played before the box in turn";
    EXPECT_EQ(value(2), "7/17") << "in turn";
    EXPECT_EQ(value(3), "7/17") << "still to play";
    EXPECT_FALSE(table->m_infos[1]->m_shaded);
    EXPECT_TRUE(table->m_infos[2]->m_shaded);
    // The flag outranks the weights: 7/17 is still on the seat, yet the word is shown. Box 3,
    // without the flag, falls back to its first total once the round is finished.
    seat(1)->m_weightBlackjack = 1;
    changeState(State::BVBlackjackStateFinish);
    EXPECT_EQ(value(1), "BLACKJACK");
    EXPECT_EQ(value(3), "7");
    // A hit past 21 shows the total and a bust tip that clears on the clock.
    seat(2)->m_weights = "25";
    changeState(State::BVBlackjackStateGame);
    send(BVEB::eHit, 2);
    EXPECT_EQ(value(2), "25");
    EXPECT_EQ(table->m_infos[1]->m_tip->text(), "blackjack.game.bust");
    // No event is sent to clear the tip; these steps alone must do it.
    probe.step(150, 16);
    EXPECT_EQ(table->m_infos[1]->m_tip->text(), "");
    changeState(State::BVBlackjackStateBet);
    EXPECT_EQ(value(2), "");
}

TEST_F(BlackjackFelt, TheDealerLabelShowsItsFirstTotalOnceTheHandIsShown)
{
    enterAs(Game::BVAGame::watcherType, 0);
    auto& dealer = table->m_dealerInfo;
    ASSERT_TRUE(dealer && dealer->isCreate());
    struct Case {
        const char* weights;
        int32_t blackjack;
        const char* game;
        const char* shown;
    };
    // The label as drawn: its view's fade.
    auto shownAlpha = [&] {
        // A label without a group counts as fully visible, so a missing fade cannot pass for a
        // finished one.
        auto g = dealer->m_txtObj ? dealer->m_txtObj->component<Platform::BVCanvasGroup>() : nullptr;
        return g ? g->alpha() : 1.0f;
    };
    ASSERT_TRUE(dealer->m_txtObj);
    // A hand with two totals, a blackjack and a plain total. The blackjack reads 11/21 while the
    // round runs; the word waits for the reveal.
    const Case cases[] = {{"7/17", 0, "7/17", "7"}, {"11/21", 1, "11/21", "BLACKJACK"}, {"19", 0, "19", "19"}};
    for (const auto& c : cases) {
        bj->m_dealerWeights = c.weights;
        bj->m_weightBlackjack = c.blackjack;
        changeState(State::BVBlackjackStateGame);
        EXPECT_EQ(dealer->m_txt->text(), c.game);
        EXPECT_EQ(shownAlpha(), 1.0f) << c.weights;
        // The finish starts the fade but must leave the text alone, or the result would be
        // readable before the cards are turned.
        changeState(State::BVBlackjackStateFinish);
        EXPECT_EQ(dealer->m_txt->text(), c.game) << "until the reveal";
        // Half a second to fade out, the text kept.
        run(250);
        EXPECT_GT(shownAlpha(), 0.0f) << c.weights;
        EXPECT_LT(shownAlpha(), 1.0f) << c.weights;
        // 250 + 400 = 650 ms is past the half second, so the fade must have ended at exactly 0.
        run(400);
        EXPECT_EQ(shownAlpha(), 0.0f) << c.weights;
        // Sent by hand: this test sets no dealer's cards and decides itself when the reveal is
        // over. The new text goes in while the label is invisible, and the label then fades back
        // in.
        bj->eventSend(BVEB::eFinishShowDealerEnd);
        EXPECT_EQ(dealer->m_txt->text(), c.shown);
        run(250);
        EXPECT_GT(shownAlpha(), 0.0f) << c.weights;
        EXPECT_LT(shownAlpha(), 1.0f) << c.weights;
        run(400);
        EXPECT_EQ(shownAlpha(), 1.0f) << c.weights;
        changeState(State::BVBlackjackStateBet);
        EXPECT_EQ(dealer->m_txt->text(), "");
    }
}

TEST_F(BlackjackFelt, PilesFollowTheStakesAndLeaveWithTheResult)
{
    enterAs(Game::BVAGame::playerType, 1);
    changeState(State::BVBlackjackStateBet);
    auto mine = pile(1), other = pile(2);
    ASSERT_TRUE(mine && other);
    // 37 breaks into 20, 10 and four 2s, six chips; the 30 further down is 20 and 10, two chips.
    seat(1)->m_bet = seat(1)->m_allBet = 37;
    send(BVEB::eBetAdd, 1);
    EXPECT_EQ(mine->m_chips.size(), 6u);
    EXPECT_EQ(mine->getValue(), 37);
    EXPECT_EQ(other->m_chips.size(), 0u) << "another box's stake is its own";
    seat(1)->m_bet = seat(1)->m_allBet = 30;
    send(BVEB::eBetDel, 1);
    EXPECT_EQ(mine->m_chips.size(), 2u);
    // Doubling doubles the pile.
    changeState(State::BVBlackjackStateGame);
    // These totals are not over 21, so the pile is doubled and stays. The test leaves the seat's
    // stake at 30, so the 60 is the pile's own doubling.
    seat(1)->m_weights = "7/17";
    send(BVEB::eDoubleDown, 1);
    EXPECT_EQ(mine->getValue(), 60);
    // Paid back: the pile shows the winnings, then flies to the player and comes home empty.
    changeState(State::BVBlackjackStateFinish);
    seat(1)->m_winBet = 120;
    // Kept before the flight, to check that the emptied pile returns to the very same place.
    const auto home = mine->node()->transform().anchoredPosition();
    send(BVEB::eShowWinForPlace, 1);
    EXPECT_EQ(mine->getValue(), 120);
    run(400);
    EXPECT_EQ(mine->node()->transform().anchoredPosition().x, home.x) << "it waits half a second";
    run(500);
    EXPECT_GT(std::hypot(mine->node()->transform().anchoredPosition().x - home.x,
                         mine->node()->transform().anchoredPosition().y - home.y),
              10.0f)
        << "on its way to the player";
    // 900 ms in, with half a second of waiting and 400 ms of flight behind it, the pile still
    // carries its chips.
    EXPECT_FALSE(mine->m_chips.empty());
    run(600);
    EXPECT_TRUE(mine->m_chips.empty());
    EXPECT_EQ(mine->node()->transform().anchoredPosition().x, home.x);
    EXPECT_EQ(mine->node()->transform().anchoredPosition().y, home.y);
    // Lost: it flies to the dealer's tray at once; a bust after a hit likewise.
    auto dealer = table->m_dealerInfo->node();
    // Measured middle to middle in world space, so the two nodes need not share a parent.
    auto distance = [&] {
        const auto a = mine->node()->worldRect(), b = dealer->worldRect();
        return std::hypot(a.x + a.width / 2 - b.x - b.width / 2, a.y + a.height / 2 - b.y - b.height / 2);
    };
    for (const char* how : {"lost", "bust"}) {
        seat(1)->m_winBet = 0;
        seat(1)->m_bet = seat(1)->m_allBet = 20;
        // 23 is over 21, so the hit counts as a bust and sends the pile off without a result
        // event.
        seat(1)->m_weights = "23";
        // The earlier flight left the pile empty; -1 refills it from the seat's stake of 20.
        mine->setValue(-1);
        const float far = distance();
        send(std::string(how) == "lost" ? BVEB::eShowWinForPlace : BVEB::eHit, 1);
        // A paid pile would still be waiting after 350 ms; a lost one must already be nearer the
        // tray.
        run(350);
        EXPECT_LT(distance(), far) << how;
        EXPECT_FALSE(mine->m_chips.empty()) << how;
        run(600);
        EXPECT_TRUE(mine->m_chips.empty()) << how;
        EXPECT_EQ(mine->node()->transform().anchoredPosition().x, home.x) << how;
    }
}

TEST_F(BlackjackFelt, APaidPileFliesToItsSeatsBadge)
{
    enterAs(Game::BVAGame::playerType, 1);
    probe.step(2); // the seats stand where the table's shape puts them
    // Two boxes, so that a pile flying to one fixed spot instead of its own seat's badge would be
    // caught.
    for (int32_t pid : {1, 2}) {
        SCOPED_TRACE(pid);
        changeState(State::BVBlackjackStateBet);
        auto p = pile(pid);
        ASSERT_TRUE(p);
        auto badge = p->badge();
        ASSERT_TRUE(badge) << "the box's seat shows its badge";
        seat(pid)->m_bet = seat(pid)->m_allBet = 20;
        seat(pid)->m_weights = "20";
        send(BVEB::eBetAdd, pid);
        changeState(State::BVBlackjackStateFinish);
        seat(pid)->m_winBet = 40;
        auto apart = [&] {
            const auto a = p->node()->worldRect(), b = badge->worldRect();
            return std::hypot(a.x + a.width / 2 - b.x - b.width / 2, a.y + a.height / 2 - b.y - b.height / 2);
        };
        const float far = apart();
        // The later limit is a share of this distance, so it means something only if the pile
        // starts well away from the badge.
        ASSERT_GT(far, 20.0f);
        send(BVEB::eShowWinForPlace, pid);
        // Half a second's wait, then most of the 0.7 s flight: over the badge.
        run(1150);
        // Wait and flight take 1200 ms together, so at 1150 the chips are still there, almost over
        // the badge, and at 1350 they are gone.
        EXPECT_FALSE(p->m_chips.empty());
        EXPECT_LT(apart(), 0.15f * far);
        run(200);
        EXPECT_TRUE(p->m_chips.empty()) << "home empty";
        seat(pid)->m_winBet = 0;
        seat(pid)->m_bet = seat(pid)->m_allBet = 0;
    }
}

TEST_F(BlackjackFelt, SplitAndInsurancePilesFollowTheirOwnAmounts)
{
    enterAs(Game::BVAGame::playerType, 1);
    // The type cannot be deduced from the arguments, hence the explicit operator() calls below.
    // The answer is null if no pile of that type has the id.
    auto find = [&]<class T>(int32_t pid) -> std::shared_ptr<T> {
        for (auto& s : table->findAll<T>(true))
            if (s->m_placeId == pid)
                return s;
        return nullptr;
    };
    auto main = pile(1);
    auto split = find.operator()<BVVBlackjackChipStackBetSplit>(1);
    auto insurance = find.operator()<BVVBlackjackChipStackInsurance>(1);
    auto insuranceSplit = find.operator()<BVVBlackjackChipStackInsuranceSplit>(1);
    ASSERT_TRUE(main && split && insurance && insuranceSplit);
    changeState(State::BVBlackjackStateGame);
    seat(1)->m_bet = seat(1)->m_allBet = 10;
    main->setValue(-1);
    // A split: the split pile reads the seat's split stake.
    seat(1)->m_betSplit = 10;
    send(BVEB::eSplit, 1);
    EXPECT_EQ(split->getValue(), 10);
    // Doubling on the split hand doubles its pile only; on the main hand the reverse.
    seat(1)->m_split = true;
    // m_split tells which hand is being played. With it set, the double takes the split pile from
    // 10 to 20 and leaves the main one at 10; cleared, the same event doubles the main pile
    // instead.
    seat(1)->m_weightsSplit = "15";
    send(BVEB::eDoubleDown, 1);
    EXPECT_EQ(split->getValue(), 20);
    EXPECT_EQ(main->getValue(), 10);
    seat(1)->m_split = false;
    seat(1)->m_weights = "12";
    send(BVEB::eDoubleDown, 1);
    EXPECT_EQ(main->getValue(), 20);
    EXPECT_EQ(split->getValue(), 20);
    // Insurance goes to the hand being played.
    seat(1)->m_insurance = 5;
    send(BVEB::eInsurance, 1);
    EXPECT_EQ(insurance->getValue(), 5);
    EXPECT_EQ(insuranceSplit->getValue(), 0);
    // With the flag set, the same event fills the split hand's insurance; the first 5 stays on the
    // main hand.
    seat(1)->m_split = true;
    seat(1)->m_insuranceSplit = 5;
    send(BVEB::eInsurance, 1);
    EXPECT_EQ(insuranceSplit->getValue(), 5);
    // The split box's result: paid back flies it home empty; its insurance lost flies 0.6 s later.
    changeState(State::BVBlackjackStateFinish);
    EXPECT_EQ(insurance->getValue(), 5) << "Finish keeps the insurance";
    seat(1)->m_winBetSplit = 40;
    seat(1)->m_winInsuranceSplit = 0;
    send(BVEB::eShowWinForPlaceSplit, 1);
    EXPECT_EQ(split->getValue(), 40);
    EXPECT_EQ(main->getValue(), 20) << "the main pile waits for its own turn";
    // 500 ms is short of the 0.6 s delay; after 2000 ms in all, both flights are over.
    run(500);
    EXPECT_FALSE(insuranceSplit->m_chips.empty()) << "not yet gone";
    run(1500);
    EXPECT_TRUE(split->m_chips.empty());
    EXPECT_TRUE(insuranceSplit->m_chips.empty());
    // A new round empties them all.
    changeState(State::BVBlackjackStateBet);
    EXPECT_TRUE(insurance->m_chips.empty());
    EXPECT_TRUE(main->m_chips.empty());
}

TEST_F(BlackjackFelt, ARetiredPileDropsItsPendingFlight)
{
    enterAs(Game::BVAGame::playerType, 1);
    changeState(State::BVBlackjackStateGame);
    auto main = pile(1);
    seat(1)->m_bet = seat(1)->m_allBet = 10;
    main->setValue(-1);
    // 25 is over 21, so this double is a bust and books a flight for later.
    seat(1)->m_weights = "25";
    send(BVEB::eDoubleDown, 1);
    // Retired before any time has run, so the flight is still pending at this moment.
    main->retire(false);
    run(2000); // the flight would start 0.6 s on: nothing runs on a retired pile
    EXPECT_TRUE(main->m_chips.empty());
}

// The presented boxes and the end, each with the time (ms after the results start) it came.
struct Shown : Common::BVObject {
    Shown() : BVObject("BlackjackShown") {}
    BVGameViewFixture* f = nullptr;
    int64_t start = 0;
    std::vector<std::pair<int64_t, int64_t>> boxes;
    int64_t end = -1;
    int64_t now() const { return f->clock->now(); }
    // The other two times are counted from here, so this event has to come first; a second round
    // sets it anew.
    void onStart(const Common::BVEventPtr&) { start = now(); }
    void onBox(const Common::BVEventPtr& e) { boxes.emplace_back(e->dataAs<BVBlackjackValue>()->m_value, now() - start); }
    void onEnd(const Common::BVEventPtr&) { end = now() - start; }
};

TEST_F(BlackjackFelt, ResultsPresentTheBoxesOneByOneSkippingABustWithoutInsurance)
{
    enterAs(Game::BVAGame::playerType, 1);
    auto shown = std::make_shared<Shown>();
    shown->f = this;
    shown->create();
    shown->eventSign(BVEB::eShowWinForPlacesStart, &Shown::onStart);
    shown->eventSign(BVEB::eShowWinForPlace, &Shown::onBox);
    shown->eventSign(BVEB::eShowWinEnd, &Shown::onEnd);
    struct Box {
        int32_t stake;
        const char* weights;
        int32_t insurance;
    };
    // Box 2 is bust at 24 and has no insurance, so boxes 1 and 3 are left to present.
    const Box boxes[] = {{10, "19", 0}, {10, "24", 0}, {10, "7/17", 0}};
    for (int32_t pid = 1; pid <= 3; ++pid) {
        seat(pid)->m_allBet = seat(pid)->m_bet = boxes[pid - 1].stake;
        seat(pid)->m_weights = boxes[pid - 1].weights;
    }
    bj->m_dealerWeights = "18";
    // The dealer holds its two cards from the deal: the reveal needs them.
    bj->m_dealerCards = "0,23";
    changeState(State::BVBlackjackStateGame);
    run(1000);
    changeState(State::BVBlackjackStateFinish);
    run(8000);
    // A presented box holds the table for 1500 ms: box 1 at 0, box 3 at 1500 and the end at 3000.
    // The skipped box 2 takes no time of its own.
    EXPECT_EQ(shown->boxes, (std::vector<std::pair<int64_t, int64_t>>{{1, 0}, {3, 1500}}));
    EXPECT_EQ(shown->end, 3000);
    EXPECT_EQ(table->m_dealerInfo->m_txt->text(), "18");

    // A bust box with an insurance is presented for it; a new round stops the end.
    shown->boxes.clear();
    shown->end = -1;
    // A stake of 0 takes boxes 1 and 3 out; box 2 still has its bust 24 and now an insurance of 5.
    seat(1)->m_allBet = 0;
    seat(2)->m_insurance = 5;
    seat(3)->m_allBet = 0;
    changeState(State::BVBlackjackStateFinish);
    run(3000);
    // The new round comes after box 2 was presented but before the end was sent. The 5000 ms that
    // follow give a leftover timer time to show itself.
    changeState(State::BVBlackjackStateBet);
    run(5000);
    EXPECT_EQ(shown->boxes, (std::vector<std::pair<int64_t, int64_t>>{{2, 0}}));
    EXPECT_EQ(shown->end, -1);
}

TEST_F(BlackjackFelt, TheSplitLabelFollowsTheSplitHand)
{
    enterAs(Game::BVAGame::playerType, 1);
    std::shared_ptr<BVVBlackjackPlaceInfoSplit> split;
    for (auto& l : table->findAll<BVVBlackjackPlaceInfoSplit>(true))
        if (l->m_id == 1)
            split = l;
    ASSERT_TRUE(split);
    auto& main = table->m_infos.at(0);
    // No split: nothing shows.
    seat(1)->m_weights = "12";
    changeState(State::BVBlackjackStateGame);
    EXPECT_FALSE(split->m_txt->node()->activeInHierarchy());
    // Playing the split hand: its label stands out with both totals, the main one is shaded.
    seat(1)->m_weightsSplit = "5/15";
    // m_split together with the turn flag decides which of the box's two labels stands out, so
    // both are set before the event, which carries just the box's id.
    seat(1)->m_split = true;
    seat(1)->m_isTurnGame = true;
    send(BVEB::eTurnOfferGame, 1);
    EXPECT_TRUE(split->m_txt->node()->activeInHierarchy());
    EXPECT_EQ(split->m_txt->text(), "5/15");
    EXPECT_FALSE(split->m_shaded);
    EXPECT_TRUE(main->m_shaded);
    // A hit on the split hand speaks to the split label only.
    seat(1)->m_weightsSplit = "25";
    // The hit names box 1 alone; m_split, still set, is what sends it to the split label and keeps
    // the main tip empty.
    send(BVEB::eHit, 1);
    EXPECT_EQ(split->m_txt->text(), "25");
    EXPECT_EQ(split->m_tip->text(), "blackjack.game.bust");
    EXPECT_EQ(main->m_tip->text(), "");
    // The results: the split box is presented by its own event.
    seat(1)->m_isTurnGame = false;
    seat(1)->m_weightsSplit = "9/19";
    changeState(State::BVBlackjackStateFinish);
    EXPECT_EQ(split->m_txt->text(), "9");
    seat(1)->m_winBetSplit = 20;
    send(BVEB::eShowWinForPlace, 1);
    EXPECT_TRUE(split->m_shaded) << "the main box's turn";
    send(BVEB::eShowWinForPlaceSplit, 1);
    EXPECT_FALSE(split->m_shaded);
    EXPECT_EQ(split->m_tip->text(), "blackjack.game.win");
    // The same event for box 2: the label must compare the id with its own and go back into the
    // shade.
    send(BVEB::eShowWinForPlaceSplit, 2);
    EXPECT_TRUE(split->m_shaded);
}

TEST_F(BlackjackFelt, AnotherBoxsHiddenStakeShowsNoAmount)
{
    options->m_hideBet = 1;
    enterAs(Game::BVAGame::playerType, 1);
    auto other = pile(2), mine = pile(1);
    ASSERT_TRUE(other && mine);
    // Both piles get the same stake and the same flag, so the difference checked below comes from
    // whose box it is.
    for (auto& [p, pid] : {std::pair{other, 2}, std::pair{mine, 1}}) {
        seat(pid)->m_bet = 12;
        p->m_hideBet = true;
        p->setValue(-1);
        // 12 is a 10 and a 2. The chips are drawn for both boxes; it is the amount's text that is
        // kept back.
        EXPECT_EQ(p->m_chips.size(), 2u);
    }
    EXPECT_EQ(other->chipText(), "");
    EXPECT_NE(mine->chipText(), "");
}

} // namespace
} // namespace BV::Test
