// The trick games' seat base: piles named after the seat, the turn record's way to the server,
// the lead light, and the checks that keep moves with misplaced cards from changing anything.
#include "tests/game/framework/BVControllerFixture.h"

#include "game/cards/BVMTrickSeat.h"

#include <gtest/gtest.h>

namespace BV::Test::Controllers {
namespace {

using namespace BV::Game;
namespace Card = BV::Game::Cards::Card;
using Card::BVMCard;
using Card::BVMCardHand;
using Card::BVMCardSet;

// A small concrete seat for the tests. Whether it is the user's own and whether it has a trump
// pile are fixed at construction, and the using lines let the tests call the base's helpers
// directly.
class TestTrickSeat : public Card::BVMTrickSeat {
public:
    TestTrickSeat(int32_t id, const BVMPlacePtr& place, bool own, bool trump)
        : BVMTrickSeat(id, place, nullptr, "TestTrickSeat"), m_own(own), m_withTrump(trump)
    {
    }
    bool onCreate() override
    {
        // The negated flag ends up as the hand's m_nullify: true at another player's seat, false
        // at the own one.
        makePiles(BVMCardHand::hand(), !m_own, nullptr, m_withTrump);
        clear();
        return true;
    }
    using BVMTrickSeat::holds;
    using BVMTrickSeat::holdsAll;
    using BVMTrickSeat::lightLead;
    using BVMTrickSeat::sendTurnRecord;

protected:
    bool isOwn() const override { return m_own; }

private:
    bool m_own;
    bool m_withTrump;
};

struct TrickSeatTest : FrameworkTest {
    // create() is called after the constructor has finished, so onCreate can rely on both flags
    // being set.
    std::shared_ptr<TestTrickSeat> seat(int32_t id, bool own = false, bool trump = true)
    {
        auto s = std::make_shared<TestTrickSeat>(id, std::make_shared<Models::BVMPlace>(id, nullptr), own, trump);
        s->create();
        return s;
    }
};

TEST_F(TrickSeatTest, PilesAreNumberedAfterTheSeatAndOnlyTheOwnHandShowsItsCards)
{
    auto other = seat(2);
    ASSERT_TRUE(other->m_hand && other->m_trick && other->m_trump);
    // Pile ids are the seat id times 1000 plus the pile's number: seat 2 has hand 2001 and trick
    // 2002, seat 3 has hand 3001. The trump pile does not follow this and has id 0.
    EXPECT_EQ(other->m_hand->id(), 2001);
    EXPECT_EQ(other->m_trick->id(), 2002);
    EXPECT_EQ(other->m_trump->id(), 0);
    EXPECT_TRUE(other->m_hand->m_nullify);

    // A game without a trump indicator at its seats gets none.
    auto own = seat(3, true, false);
    EXPECT_EQ(own->m_hand->id(), 3001);
    EXPECT_FALSE(own->m_hand->m_nullify);
    EXPECT_FALSE(own->m_trump);
}

TEST_F(TrickSeatTest, TheTurnRecordReachesTheServerOnlyThroughAServerRuledController)
{
    auto turn = xml(R"(<turn card="12"/>)");
    auto s = seat(1, true);

    // No game, or a game whose controller is of another kind: logged, nothing sent.
    s->sendTurnRecord(turn);
    EXPECT_TRUE(logged("sendTurn: no controller for <turn card=\"12\"/>"));
    // Declared before the model that points to it, so it is destroyed after it.
    auto plain = std::make_shared<BVAGame>();
    auto lone = std::make_shared<RecordingGame>(trace);
    lone->m_adapterHelper = plain.get();
    s->m_game = lone.get();
    s->sendTurnRecord(turn);
    // Covers both calls so far: the one without a game and the one with a plain controller.
    EXPECT_TRUE(only(trace, {"adapter."}).empty());

    auto controller = std::make_shared<TurnTestController<BVGameCentralizedBase>>(trace);
    auto adapter = std::make_shared<StandardAdapter>(trace);
    controller->rootCreate(adapter);
    // The model exists only after rootCreate, so it must be fetched here and not earlier.
    s->m_game = controller->m_model.get();
    s->sendTurnRecord(turn);
    EXPECT_EQ(joined(only(trace, {"adapter.gameTurnMake"})), "adapter.gameTurnMake <turn card=\"12\"/>");
    // The seat and the lone model outlive the controller in this scope. Clearing their plain
    // pointers first leaves the seat with no link to a model that rootDestroy drops.
    s->m_game = nullptr;
    lone->m_adapterHelper = nullptr;
    controller->rootDestroy(true);
}

TEST_F(TrickSeatTest, TheLeadIsBlueOtherwiseARunningClockIsGreen)
{
    struct Case {
        bool lead;
        bool running;
        int32_t light;
    } cases[] = {{true, false, BVMGamePlaceLightBlue},
                 {true, true, BVMGamePlaceLightBlue},
                 {false, true, BVMGamePlaceLightGreen},
                 {false, false, BVMGamePlaceLightWhite}};
    auto s = seat(1);
    // One seat goes through all four cases, so each call must also replace the light left by the
    // one before: the last case has to turn green back to white.
    for (const auto& c : cases) {
        // The clock state is read from the place, not the seat, and has to be set before lightLead
        // is called.
        s->m_place->m_running = c.running;
        s->lightLead(c.lead);
        EXPECT_EQ(s->m_light, c.light) << c.lead << c.running;
    }
}

// The seats refuse a move whose cards are not where the server says (a stale or garbled report):
// these checks decide it. A card is held as the pile's own card, not by its id alone.
TEST_F(TrickSeatTest, ABatchIsHeldOnlyWhenEveryRealCardLiesInThePile)
{
    auto s = seat(1, true);
    for (int32_t id : {5, 9, 17})
        s->m_hand->cardAdd(BVMCard::card(id));
    // These are the card objects lying in the hand. BVMCard::card(5) used below is a different
    // object with the same id, and telling the two apart is the point of the test.
    const auto five = s->m_hand->cardFind(5);
    const auto seventeen = s->m_hand->cardFind(17);
    const auto batch = [](std::initializer_list<Card::BVMCardPtr> cards) {
        auto set = BVMCardSet::set();
        for (const auto& c : cards)
            set->cardAdd(c);
        return set;
    };
    // Gaps are skipped but do not count as cards: {five, gap} is held, while {gap} alone is not,
    // since at least one real card is needed. One stray card refuses the whole batch, even when
    // its id, here 9, is also in the hand.
    struct Case {
        const char* what;
        std::shared_ptr<BVMCardSet> cards;
        bool held;
    } cases[] = {
        {"one of the hand", batch({five}), true},
        {"two of the hand", batch({five, seventeen}), true},
        {"a gap beside a card of the hand", batch({five, BVMCard::gap()}), true},
        {"a card of the hand and one from elsewhere", batch({five, BVMCard::card(9)}), false},
        {"a like card from elsewhere", batch({BVMCard::card(5)}), false},
        {"gaps only", batch({BVMCard::gap()}), false},
        {"nothing", batch({}), false},
        {"no batch", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestTrickSeat::holdsAll(s->m_hand.get(), c.cards), c.held) << c.what;
    // With no pile nothing can be held, even a card that does lie in some hand.
    EXPECT_FALSE(TestTrickSeat::holdsAll(nullptr, batch({five})));

    // The single-card check follows the same rule by identity, and refuses a gap, a null card and
    // a null pile.
    EXPECT_TRUE(TestTrickSeat::holds(s->m_hand.get(), five));
    EXPECT_FALSE(TestTrickSeat::holds(s->m_hand.get(), BVMCard::card(5)));
    EXPECT_FALSE(TestTrickSeat::holds(s->m_hand.get(), BVMCard::gap()));
    EXPECT_FALSE(TestTrickSeat::holds(s->m_hand.get(), nullptr));
    EXPECT_FALSE(TestTrickSeat::holds(nullptr, five));
}

} // namespace
} // namespace BV::Test::Controllers
