// The blackjack bonus inside a script machine, its steps answered by the test: hand values, the
// buttons of the offered actions, the cards' flights on the clock, the exits by level, the hand
// over to the jackpot wheel at level 7, and the shoe and end record mended.
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"

#include "core/BVCommon.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotCommonModule.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotBalance.h"
#include "game/slots/script/BVVSlotLevels.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVMSlotBonusBlackjackDeck;
using Game::Slots::BVVSlotBonusBlackjack;
using Game::Slots::BVVSlotBonusBlackjackHandLine;
using Game::Cards::Card::BVVCard;

// The cards are shoe ids with 0 for a face-down card. The value is the plain total, so a hand over
// 21 is expected as it adds up (24, 30) and not capped.
struct HandCase {
    std::vector<int32_t> cards;
    int32_t value;
};

// A card's rank is (id - 1) % 13 + 2, so id 38 gives 13, a king, and id 26 gives 14, an ace. Aces
// start at eleven and drop to one while the hand is over 21: two aces make 22, then 12; with a
// nine, 31 becomes 21 and the other ace stays at eleven.
TEST(SlotBlackjackHand, ValuesCountAcesAsElevenOrOneAndFaceDownAsNothing)
{
    // Ids: 1..13 the 2 to the ace of a suit; 14..26 the next suit.
    const HandCase cases[] = {
        {{12, 13}, 21},     // K + A
        {{13, 26}, 12},     // A + A
        {{13, 26, 8}, 21},  // A + A + 9
        {{9, 8, 4}, 24},    // 10 + 9 + 5
        {{0, 12}, 10},      // face down + K
        {{10, 11, 38}, 30}, // J + Q + K
        {{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVVSlotBonusBlackjack::handValue(c.cards), c.value) << ::testing::PrintToString(c.cards);
    // Both ends of the id split are read here: 13 is the last card of the first suit, and 49 is
    // (49 - 1) / 13 = 3, the fourth suit, with 48 % 13 = 9, a jack.
    EXPECT_EQ(BVVSlotBonusBlackjack::cardText(13), "A\u2660");
    EXPECT_EQ(BVVSlotBonusBlackjack::cardText(49), "J\u2665");
    EXPECT_EQ(BVVSlotBonusBlackjack::cardText(0), "?");
}

TEST(SlotBlackjackHand, TheShoeIsRefilledWhenEmptyAndRefusesCardsOutsideTheDeck)
{
    // 312 is 6 x 52. The ids start again at 1 with each deck, which is why index 52 holds id 1.
    auto deck = BVMSlotBonusBlackjackDeck::deckBlackjack(312);
    EXPECT_EQ(deck->deck().size(), 312u) << "six decks in order";
    EXPECT_EQ(deck->deck()[52]->id(), 1);
    deck->topUp();
    EXPECT_EQ(deck->count(), 312);
    EXPECT_EQ(deck->cardCount(), 39) << "one back per eight cards";
    // The ids run 0 to 52 over and over, so face-down cards are dealt too. Whatever id is asked
    // for, each take lowers the count by one, and 312 takes empty the shoe.
    for (int i = 0; i < 312; ++i) {
        auto card = deck->take(i % 53);
        ASSERT_TRUE(card) << i;
        ASSERT_EQ(card->id(), i % 53) << "a face-down card takes the id sent";
        deck->cardDel(card);
        deck->topUp();
        // The division rounds up: 305 cards still show 39 backs, 304 show 38. A back goes only
        // when the eight cards it stands for are all dealt.
        ASSERT_EQ(deck->cardCount(), (deck->count() + 7) / 8) << i;
    }
    EXPECT_EQ(deck->count(), 0);
    // The refill happens inside take() when the count is 0: it goes back to 312 and this card
    // leaves 311.
    auto card = deck->take(7);
    ASSERT_TRUE(card) << "a fresh shoe deals on";
    EXPECT_EQ(card->id(), 7);
    EXPECT_EQ(deck->count(), 311);
    EXPECT_EQ(deck->refills(), 1);
    // -1 and 53 are the nearest ids outside 0 to 52. A refused id must not cost the shoe a card,
    // hence the unchanged count after the loop.
    for (int32_t bad : {-1, 53, 1000})
        EXPECT_FALSE(deck->take(bad)) << bad;
    EXPECT_EQ(deck->count(), 311);
}

// Opens the machine and holds the blackjack bonus found under its node. The tests drive it from
// both sides, pressing its buttons and answering its posts, and read its fields directly between
// clock ticks.
struct SlotBlackjack : SlotBonusFixture {
    std::shared_ptr<BVVSlotBonusBlackjack> b;
    void SetUp() override
    {
        // The base set-up comes first because it loads the resources and sets the listener up,
        // which open() and the hear() calls below build on.
        SlotBonusFixture::SetUp();
        open();
        b = n->componentInChildren<BVVSlotBonusBlackjack>(true);
        ASSERT_TRUE(b);
        // The base listener hears only the bonus end, the gamble end and the turn records, so the
        // start and continue events have to be added before a test can count them.
        listener->hear(BVES::eBonusStart);
        listener->hear(BVES::eBonusContinue);
    }
    // Announces bonus 30 and answers its first request with the attributes in `info`. It expects
    // exactly one post so far, so it works once per test; a later bonus in the same test must be
    // announced and answered by index. A failed assertion here leaves this helper only, not the
    // calling test.
    void start(const std::string& info)
    {
        announce(30);
        ASSERT_EQ(posted.size(), 1u);
        answer(0, "<data><info " + info + "/></data>");
    }
    // Ticks made by at() since the last mark(). seconds() does not add to it, so a call to
    // seconds() between two at() calls shifts the later times.
    int64_t ticks = 0;
    void seconds(double s)
    {
        // A tick is 20 ms, 50 to the second. Adding 0.5 rounds to the nearest tick, so a product
        // that lands just under a whole number does not lose one: 0.12 s is 6 ticks.
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5); ++i)
            tick(1);
    }
    // Ticks on to `s` seconds after the last mark().
    void mark() { ticks = 0; }
    void at(double s)
    {
        // Times are absolute from the mark: at(0.08) then at(0.12) runs 4 ticks, then 2 more. A
        // time already passed runs none.
        for (; ticks < static_cast<int64_t>(s * 50 + 0.5); ++ticks)
            tick(1);
    }
    // Puts the machine on a level without a script reply. The model and the bonus's level view are
    // set together so that they do not disagree.
    void levelSet(int32_t level)
    {
        w->m_modelSlot->levelCurrentSet(level);
        if (b->m_levels)
            b->m_levels->setLevel(level, false);
    }
    static std::vector<std::shared_ptr<BVVCard>> views(const std::shared_ptr<BVVSlotBonusBlackjackHandLine>& line)
    {
        // The line keeps weak references to its cards. Views already destroyed are skipped, so the
        // size of the result counts living cards only.
        std::vector<std::shared_ptr<BVVCard>> out;
        for (auto& w : line->cards())
            if (auto v = w.lock())
                out.push_back(v);
        return out;
    }
    // The ids the line's card views show, in order (0 a back).
    static std::vector<int32_t> shown(const std::shared_ptr<BVVSlotBonusBlackjackHandLine>& line)
    {
        // disclosed() being true is read here as the back showing. A view without a model also
        // gives 0, so a 0 in the result does not tell the two apart.
        std::vector<int32_t> out;
        for (auto& v : views(line))
            out.push_back(v->disclosed() || !v->model() ? 0 : v->model()->id());
        return out;
    }
    static Platform::BVVector2 middle(const Platform::BVNodePtr& n)
    {
        const auto r = n->worldRect();
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }
    // Only the card's centre is tested, edges included, so a card may overhang its place and still
    // count as inside.
    static bool inside(const Platform::BVNodePtr& n, const Platform::BVNodePtr& place)
    {
        const auto p = middle(n);
        const auto r = place->worldRect();
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    }
    // Card views left anywhere under the two lines' places.
    size_t cardNodes() const
    {
        // Searches the nodes and not the lines' own lists, so cards already dropped from a line
        // but still fading out are counted until their nodes are gone.
        size_t k = 0;
        for (const auto& place : {b->m_lineDealer, b->m_linePlayer})
            k += place->componentsInChildren<BVVCard>(true).size();
        return k;
    }
    // The names come in the order of this table, not in the order the script offered them. The win
    // button is not in the table and is checked on its own.
    std::string on() const
    {
        std::string out;
        const std::pair<const char*, std::shared_ptr<Platform::BVButton>> all[] = {
            {"game", b->m_btnGame},  {"no_game", b->m_btnNoGame},   {"pass", b->m_btnPass}, {"stop", b->m_btnStop},
            {"plus_card", b->m_btnPlusCard}, {"exit", b->m_btnExit}, {"new_game", b->m_btnNewGame}};
        for (const auto& [name, btn] : all)
            if (b->isButtonOn(btn))
                out += (out.empty() ? "" : ",") + std::string(name);
        return out;
    }
};

TEST_F(SlotBlackjack, TheStartAsksTheScriptAndDealsTheFirstCardsWithTheStake)
{
    levelSet(2);
    // Ids 7 and 20 are both eights, which count 16 here, so the 17 expected below can come only
    // from the script's value.
    start(R"(actions="game,no_game" bet="25000" hand_dealer="5,0" hand_player="7,20" value_player="17")");
    EXPECT_EQ(posted[0].names(), "user_id,act,bonus_id,bonus_act,key,handle,log_id");
    EXPECT_EQ(posted[0].attr("bonus_act"), "start");
    EXPECT_TRUE(b->isShow());
    // The script's amounts are in hundredths: 25000 is shown as 250.
    EXPECT_EQ(b->m_textBank->text(), "250");
    EXPECT_EQ(on(), "game,no_game");
    EXPECT_TRUE(b->m_handDealer.empty()) << "the cards fly 0.2 s later";
    seconds(0.6);
    EXPECT_EQ(b->m_handDealer, (std::vector<int32_t>{5, 0}));
    EXPECT_EQ(b->m_handPlayer, (std::vector<int32_t>{7, 20}));
    EXPECT_EQ(b->m_textPlayer->text(), "17") << "the script's value";
    EXPECT_EQ(b->m_textDealer->text(), "6") << "none sent: counted here, the face-down card as nothing";
    // The face-down card is taken from the shoe like the others, so four cards are gone.
    EXPECT_EQ(b->m_deckM->count(), 312 - 4);
}

TEST_F(SlotBlackjack, TheButtonsFollowTheActionsOffered)
{
    // An offered new_game lights the game button as well as its own. The cases run one after
    // another on the same bonus, so buttons of an earlier case must also go out when they are not
    // offered.
    const std::pair<const char*, const char*> cases[] = {
        {"game,no_game", "game,no_game"},
        {"new_game,exit", "game,exit,new_game"},
        {"plus_card,stop,pass", "pass,stop,plus_card"},
        {"", ""},
    };
    for (const auto& [actions, shown] : cases) {
        b->m_actions = actions;
        b->activeButtons();
        EXPECT_EQ(on(), shown) << actions;
    }
    // The actions are still empty from the last case, so the win button depends on the level alone
    // here.
    levelSet(3);
    b->activeButtons();
    EXPECT_TRUE(b->isButtonOn(b->m_btnWin)) << "below level 7";
    // Hiding first means the check at level 7 sees whether activeButtons() lights the button, not
    // whether it puts out one left lit from level 3.
    b->hideButtons();
    levelSet(7);
    b->activeButtons();
    EXPECT_FALSE(b->isButtonOn(b->m_btnWin));
}

// Only the cards not yet on the table fly: the dealer's 30, then the player's 20. Each moment is
// checked one tick before and one tick after it is due, such as 0.08 s and 0.12 s around 0.1 s.
TEST_F(SlotBlackjack, TheGameRepliesCardsFlyOnTheClock)
{
    levelSet(2);
    start(R"(actions="game,no_game" hand_dealer="5,18" hand_player="7")");
    seconds(0.6);
    b->m_btnGame->press();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].attr("bonus_act"), "game");
    EXPECT_EQ(on(), "") << "hidden while the script answers";
    answer(1, R"(<data><info actions="new_game,exit" state="bonus" lvl="3" hand_dealer="5,18,30" hand_player="7,20" value_dealer="19" value_player="17" win="40000"/></data>)");
    // The level is taken as soon as the reply arrives, before any card moves.
    EXPECT_EQ(w->m_modelSlot->levelCurrent(), 3);
    mark();
    at(0.08);
    EXPECT_EQ(b->m_handDealer.size(), 2u);
    at(0.12);
    EXPECT_EQ(b->m_handDealer, (std::vector<int32_t>{5, 18, 30})) << "card 30 at 0.1 s";
    at(0.58);
    EXPECT_EQ(b->m_textDealer->text(), "17") << "counted after its flight: 6 + 6 + 5";
    at(0.62);
    // The dealer's cards count 17 and the script says 19, so the change of text shows which source
    // is in use at that moment.
    EXPECT_EQ(b->m_textDealer->text(), "19") << "the dealer's flights done at 0.6 s: the script's value";
    EXPECT_EQ(on(), "") << "the player's card is still to come";
    at(1.28);
    EXPECT_EQ(b->m_handPlayer.size(), 1u);
    at(1.32);
    EXPECT_EQ(b->m_handPlayer, (std::vector<int32_t>{7, 20})) << "card 20 at 1.3 s";
    at(1.78);
    EXPECT_EQ(on(), "");
    at(1.82);
    EXPECT_EQ(on(), "game,exit,new_game") << "the hand's end at 1.8 s";
    EXPECT_GE(listener->count(BVES::eBonusContinue), 1u);
    seconds(0.4);
    EXPECT_EQ(b->m_winState, "win");
}

TEST_F(SlotBlackjack, TheDealtCardsFlyFromTheShoeIntoTheirLinesFaceUp)
{
    start(R"(actions="game,no_game" hand_dealer="5,0" hand_player="7,20")");
    ASSERT_TRUE(b->m_deckV && b->m_handDealerV && b->m_handPlayerV && b->m_trashV);
    // This is read before any card leaves, so the whole shoe of 312 still stands as 312 / 8 = 39
    // backs.
    EXPECT_EQ(b->m_deckV->m_cardViews.size(), 39u);
    auto deck = b->node()->find("Table")->find("Deck");
    mark();
    at(0.22);
    auto dealer = views(b->m_handDealerV);
    ASSERT_EQ(dealer.size(), 2u) << "the dealer's cards leave the shoe at 0.2 s";
    EXPECT_TRUE(views(b->m_handPlayerV).empty()) << "the player's at 0.5 s";
    const auto shoe = middle(deck);
    const auto early = middle(dealer[0]->node());
    at(0.8);
    ASSERT_EQ(views(b->m_handPlayerV).size(), 2u);
    // By 1.2 s the flights begun at 0.2 s and 0.5 s, 0.4 s long each, are over and the cards rest
    // in their lines.
    at(1.2);
    const auto late = middle(dealer[0]->node());
    const float fromShoeEarly = std::hypot(early.x - shoe.x, early.y - shoe.y);
    const float fromShoeLate = std::hypot(late.x - shoe.x, late.y - shoe.y);
    // The two distances are compared with each other and not with fixed lengths, so the check
    // holds whatever the table's layout.
    EXPECT_LT(fromShoeEarly, fromShoeLate * 0.5f) << "it starts at the shoe and flies away from it";
    for (const auto& [line, place] : {std::pair{b->m_handDealerV, b->m_lineDealer}, std::pair{b->m_handPlayerV, b->m_linePlayer}})
        for (auto& v : views(line))
            EXPECT_TRUE(inside(v->node(), place)) << place->name();
    EXPECT_EQ(shown(b->m_handDealerV), (std::vector<int32_t>{5, 0})) << "the hole card shows its back";
    EXPECT_EQ(shown(b->m_handPlayerV), (std::vector<int32_t>{7, 20}));
}

TEST_F(SlotBlackjack, TheLinesStandOneCardInTheMiddleAndTwoAboutIt)
{
    struct Case {
        const char* cards;
        size_t count;
    };
    const Case cases[] = {{"5", 1}, {"5,18", 2}, {"5,18,30,2", 4}};
    // No hands are sent, so the lines start empty and the loop below feeds the cards itself.
    start(R"(actions="plus_card,stop")");
    for (const auto& c : cases) {
        b->clearGame();
        // Gives the card views of the previous case time to fade out before new ones are dealt.
        seconds(0.6);
        b->m_handPlayer.clear();
        // The ids are queued first, then each flyCardToPlayer() call sends one of them to the
        // line, so the number of calls has to match the queue.
        for (const auto& id : Common::BVCommon::stringToArray(c.cards, ","))
            b->m_handPlayerFly.push_back(id);
        for (size_t k = 0; k < c.count; ++k)
            b->flyCardToPlayer();
        seconds(0.6);
        auto v = views(b->m_handPlayerV);
        ASSERT_EQ(v.size(), c.count) << c.cards;
        const float s = b->m_linePlayer->child(0)->localRect().width; // the place's card spot
        const float lineW = b->m_linePlayer->localRect().width;
        if (c.count == 1)
            EXPECT_FLOAT_EQ(v[0]->x(), 0.0f) << "a single card in the middle";
        else if (c.count == 2) {
            const float w = v[0]->node()->localRect().width;
            // With a card 70 wide on a spot 100 wide this is floor(0.9 * 70 / 100 * 50) =
            // floor(31.5) = 31, so the cards stand at -31 and 31 about the line's middle.
            const float off = std::floor(0.9f * w / s * std::floor(s / 2.0f));
            EXPECT_FLOAT_EQ(v[0]->x(), -off);
            EXPECT_FLOAT_EQ(v[1]->x(), off);
        } else {
            EXPECT_NEAR(v[0]->x(), -(lineW - s) / 2.0f, 1.0f) << "a row from the line's left";
            for (size_t k = 1; k < v.size(); ++k)
                EXPECT_GT(v[k]->x(), v[k - 1]->x()) << "each next card to the right";
        }
        for (auto& card : v) {
            EXPECT_FLOAT_EQ(card->m_animationDuration, 0.4f);
            EXPECT_TRUE(inside(card->node(), b->m_linePlayer)) << c.cards;
        }
    }
}

TEST_F(SlotBlackjack, ANewHandClearsTheLinesAndTheirCardViewsGo)
{
    levelSet(2);
    start(R"(actions="new_game,exit" hand_dealer="5,18" hand_player="7,20,3")");
    seconds(1.0);
    ASSERT_EQ(cardNodes(), 5u);
    b->m_btnNewGame->press();
    // Checked before any tick: the lines forget their cards on the press itself, while the nodes
    // live on until the fade is over.
    EXPECT_TRUE(b->m_handDealerV->cards().empty() && b->m_handPlayerV->cards().empty());
    seconds(1.0);
    EXPECT_EQ(cardNodes(), 0u) << "faded out and removed";
    answer(1, R"(<data><info actions="game,no_game" hand_dealer="9" hand_player="1,2"/></data>)");
    seconds(1.0);
    EXPECT_EQ(shown(b->m_handDealerV), (std::vector<int32_t>{9}));
    EXPECT_EQ(shown(b->m_handPlayerV), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(cardNodes(), 3u);
    // Five cards of the first hand and three of the second. Cleared cards do not go back into the
    // shoe.
    EXPECT_EQ(b->m_deckM->count(), 312 - 8);
}

TEST_F(SlotBlackjack, OnEveryShapeTheCardsStayInTheirPlacesAndTheRowDoesNotOverlap)
{
    start(R"(actions="plus_card,stop" hand_dealer="5,0" hand_player="7,20")");
    seconds(1.0);
    // Wide and tall shapes are mixed, and the same dealt hand is laid out again for each, so the
    // cards must follow a change of size and not only the first layout.
    const Platform::BVVector2 shapes[] = {{640.0f, 360.0f}, {360.0f, 640.0f}, {1280.0f, 720.0f}, {480.0f, 320.0f}};
    auto table = b->node()->find("Table");
    for (const auto& size : shapes) {
        Views::Kit::place(b->node(), {0.5f, 0.5f}, size);
        seconds(1.0);
        const std::string shape = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        for (const auto& [line, place] : {std::pair{b->m_handDealerV, b->m_lineDealer}, std::pair{b->m_handPlayerV, b->m_linePlayer}}) {
            ASSERT_EQ(views(line).size(), 2u);
            for (auto& v : views(line))
                EXPECT_TRUE(inside(v->node(), place)) << shape << " " << place->name();
        }
        // Pile, line and shoe with its backs side by side, in the table.
        const auto trash = table->find("Trash")->worldRect(), line = b->m_lineDealer->worldRect(),
                   deck = table->find("Deck")->worldRect(), all = table->worldRect();
        // Half a unit of slack allows for rounding in the layout.
        EXPECT_LE(trash.x + trash.width, line.x + 0.5f) << shape;
        EXPECT_LE(line.x + line.width, deck.x + 0.5f) << shape;
        auto last = b->m_deckV->m_cardViews.back().lock();
        ASSERT_TRUE(last);
        const auto back = last->node()->worldRect();
        EXPECT_LE(back.x + back.width, all.x + all.width + 0.5f) << shape << ": the shoe's last back";
        EXPECT_GE(trash.x, all.x - 0.5f) << shape;
    }
}

TEST_F(SlotBlackjack, TheMachineIsToldTheWinOfTheSettledHandAtTheEnd)
{
    struct Case {
        const char* win;
        int64_t shown;
    };
    // A win is told in whole units and a loss as 0. The loss comes straight after a win of 2000,
    // so it also shows that the 20 of the previous bonus is not carried into the next.
    const Case cases[] = {{"2000", 20}, {"-2000", 0}, {"0", 0}};
    for (const auto& c : cases) {
        // A stale amount is planted so that the cases ending in 0 pass only if the bonus really
        // writes its result.
        w->m_modelSlot->bonusWinSet(500000); // left from an earlier bonus
        // Three bonuses run on one machine, so posts and ends are counted from here. start()
        // cannot be used, as it expects the first post of the test.
        const size_t before = posted.size(), ends = count(BVES::eBonusEnd);
        announce(30);
        ASSERT_EQ(posted.size(), before + 1);
        answer(before, R"(<data><info actions="plus_card,stop" hand_dealer="5" hand_player="7,20"/></data>)");
        seconds(1.0);
        b->m_btnStop->press();
        ASSERT_EQ(posted.size(), before + 2);
        answer(before + 1, std::string(R"(<data><info state="spin" lvl="1" win=")") + c.win + R"("/></data>)");
        seconds(1.5);
        ASSERT_EQ(count(BVES::eBonusEnd), ends + 1) << c.win;
        EXPECT_EQ(lastEnd()->win(), c.shown) << c.win;
        EXPECT_EQ(w->m_modelSlot->bonusWin(), c.shown) << c.win << ": the machine's end line reads it";
    }
}

// The level the bonus is left from and the delay in seconds that belongs to it.
struct ExitCase {
    int32_t level;
    double delay;
};

struct SlotBlackjackExit : SlotBlackjack, ::testing::WithParamInterface<ExitCase> {};

TEST_P(SlotBlackjackExit, ANoGameLeavesAfterTheLevelsDelay)
{
    const auto c = GetParam();
    EXPECT_DOUBLE_EQ(BVVSlotBonusBlackjack::exitDelayCalc(c.level), c.delay);
    levelSet(c.level);
    start(R"(actions="game,no_game" hand_dealer="5,0" hand_player="7,20")");
    seconds(0.6);
    // Counted from here so that finish records sent before the button is pressed do not matter.
    const size_t finishesBefore = finishes();
    b->m_btnNoGame->press();
    answer(1, R"(<data><info state="spin" lvl="1"/></data>)");
    EXPECT_EQ(finishes() - finishesBefore, 1u) << "the hand dealt on this log id is confirmed";
    // The end is due 0.4 s after the level's delay. This stops three ticks short of it, and the
    // next 0.1 s goes two ticks past: at level 2 it is due at 0.9 s and looked for at 0.84 s and
    // 0.94 s.
    seconds(c.delay + 0.4 - 0.06);
    EXPECT_EQ(count(BVES::eBonusEnd), 0u);
    seconds(0.1);
    ASSERT_EQ(count(BVES::eBonusEnd), 1u);
    EXPECT_EQ(lastEnd()->id(), 30);
    EXPECT_FALSE(b->isShow());
}

// The delays grow up to level 6 and level 7 is back at the 0.3 s of level 1, so each level is
// listed instead of being worked out from a rule.
INSTANTIATE_TEST_SUITE_P(Levels, SlotBlackjackExit,
                         ::testing::Values(ExitCase{1, 0.3}, ExitCase{2, 0.5}, ExitCase{3, 0.7}, ExitCase{4, 1.14},
                                           ExitCase{5, 1.84}, ExitCase{6, 2.7}, ExitCase{7, 0.3}),
                         [](const auto& i) { return "Level" + std::to_string(i.param.level); });

TEST_F(SlotBlackjack, ALostLastHandEndsWithTheLastWinInWholeUnits)
{
    levelSet(2);
    start(R"(actions="game" hand_dealer="5,18" hand_player="7")");
    seconds(0.6);
    b->m_btnGame->press();
    answer(1, R"(<data><info actions="plus_card,stop" state="bonus" lvl="3" hand_dealer="5,18" hand_player="7,20" win="30000"/></data>)");
    seconds(2.0);
    b->m_btnPlusCard->press();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[2].attr("bonus_act"), "plus_card");
    answer(2, R"(<data><info state="spin" lvl="1" next_card_player="12" value_player="27" value_dealer="19" win="-30000"/></data>)");
    // A single next_card_player joins the hand as the reply is handled, with no tick in between,
    // unlike the whole hands, whose new cards wait for their flights.
    EXPECT_EQ(b->m_handPlayer.back(), 12);
    seconds(0.5);
    EXPECT_NE(b->m_textInfo->text().find("lost"), std::string::npos) << b->m_textInfo->text();
    seconds(3.0);
    ASSERT_EQ(count(BVES::eBonusEnd), 1u);
    // The earlier hand of this same bonus won 30000, which is 300 in whole units. The closing loss
    // of -30000 does not replace it.
    EXPECT_EQ(lastEnd()->win(), 300) << "the last positive win, not 0";
}

TEST_F(SlotBlackjack, LevelSevenHandsOverToTheJackpotWheelWithoutAnEnd)
{
    levelSet(6);
    start(R"(actions="win" hand_dealer="5,18" hand_player="7,20")");
    seconds(0.6);
    b->m_btnWin->press();
    answer(1, R"(<data><info actions="" state="bonus" lvl="7" win="50000"/></data>)");
    EXPECT_EQ(w->m_modelSlot->levelCurrent(), 7);
    ASSERT_GE(listener->count(BVES::eBonusContinue), 1u);
    // The hand-over is bracketed: nothing at 2.4 s, one start by 2.6 s. The machine's bonus id
    // then moves from 30 to 31.
    seconds(2.4);
    EXPECT_EQ(listener->count(BVES::eBonusStart), 0u);
    seconds(0.2);
    EXPECT_EQ(listener->count(BVES::eBonusStart), 1u) << "2.5 s after the continue";
    EXPECT_EQ(w->m_modelSlot->bonusId(), 31);
    EXPECT_FALSE(b->isShow());
    // Long enough for a late end to show: with the 2.6 s before it, this passes the longest exit,
    // 2.7 + 0.4 s at level 6.
    seconds(3.0);
    EXPECT_EQ(count(BVES::eBonusEnd), 0u) << "no end of the blackjack";
}

TEST_F(SlotBlackjack, AReplyWithoutInfoAndBadCardsAreLoggedNotPlayed)
{
    // 77 and -3 lie outside 0 to 52. Each is dropped alone, and the good card beside it is still
    // dealt.
    start(R"(actions="game" hand_dealer="5,77" hand_player="-3,7")");
    seconds(0.6);
    EXPECT_EQ(b->m_handDealer, (std::vector<int32_t>{5}));
    EXPECT_EQ(b->m_handPlayer, (std::vector<int32_t>{7}));
    EXPECT_EQ(shown(b->m_handDealerV), (std::vector<int32_t>{5})) << "no view for a refused card";
    EXPECT_EQ(shown(b->m_handPlayerV), (std::vector<int32_t>{7}));
    b->m_btnGame->press();
    // An empty text makes the helper pass a null body, which stands for a failed request.
    answer(1, "");
    seconds(1.0);
    EXPECT_TRUE(b->isShow()) << "nothing to act on: the bonus waits";
}

// The bonus's own balance line: the machine's balance when the bonus starts, the new balance
// 1.5 s after a hand is settled (written at once when nothing animates it), and the common
// module's animated balance laid over it where its placer stands.
TEST_F(SlotBlackjack, TheBalanceLineReadsTheMachinesBalanceAtTheStartAndAfterEachHand)
{
    int64_t balance = 1000000;
    // The function holds a reference to the local balance, so this machine must be closed before
    // the test returns; the close() further down does that, and the second open() sets up its own
    // balance.
    w->m_modelSlot->m_balance = [&balance] { return balance; };
    start(R"(actions="new_game,exit" bet="25000")");
    ASSERT_TRUE(b->m_textBalance);
    EXPECT_EQ(b->m_textBalance->text(), "10 000");
    auto caption = b->m_textBalance->node()->parent()->find("BalanceCaption");
    ASSERT_TRUE(caption && caption->component<Platform::BVLabel>());
    EXPECT_EQ(caption->component<Platform::BVLabel>()->text(), "Balance");
    EXPECT_FALSE(b->m_animBalance) << "no common module: nothing to copy";
    // One rise and one fall, so the line is seen to change both ways: 1250000 / 100 is 12500, and
    // 900000 / 100 is 9000.
    for (const int64_t next : {1250000, 900000}) {
        balance = next;
        send(BVES::eBonusContinue, Game::Slots::slotBox<int32_t>(30));
        seconds(1.4);
        EXPECT_NE(b->m_textBalance->text(), Game::Slots::BVMSlotUtil::points(next / 100, true)) << "before 1.5 s";
        seconds(0.2);
        EXPECT_EQ(b->m_textBalance->text(), Game::Slots::BVMSlotUtil::points(next / 100, true));
    }
    close();

    auto module = node("Common")->addComponent<Game::Slots::BVSlotCommonModule>();
    module->m_animBalance = Platform::BVTemplate::make("TestBalance", [] {
        auto n = Platform::BVNode::make("TestBalance");
        n->addComponent<Game::Slots::BVVSlotBalance>();
        return n;
    });
    // The module has to be loaded before the machine opens, because the bonus looks for the
    // animated balance while it is being set up.
    module->load();
    open();
    // The earlier pointer belongs to the closed machine, so the bonus is looked up again under the
    // new node.
    b = n->componentInChildren<BVVSlotBonusBlackjack>(true);
    ASSERT_TRUE(b && b->m_animBalance);
    auto text = b->m_textBalance->node();
    EXPECT_EQ(b->m_animBalance->node()->parent(), text->parent());
    // The copy sits directly after the text among the same parent's children and is given that
    // text as its label, so both work on one line.
    EXPECT_EQ(b->m_animBalance->node()->siblingIndex(), text->siblingIndex() + 1);
    EXPECT_EQ(b->m_animBalance->m_txtBalance, b->m_textBalance);
}

} // namespace
} // namespace BV::Test::SlotBonus
