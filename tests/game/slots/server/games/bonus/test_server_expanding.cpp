// The expanding-symbol bonus on a server machine: the ring opened before its offer, spun onto
// the server's symbol, opened on it and ended after the next offer with the symbol in its end
// record, then a second bonus that starts closed; the door with and without the server's symbol
// and with one it has no picture for; the freeze model's order of end turn, freeze and end.
#include "tests/game/slots/server/games/bonus/BVSlotServerBonusFixture.h"

#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotBonusExpanding.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"

namespace BV::Test::SlotServerBonus {
namespace {

using Game::Slots::slotUnbox;
using Slot::Bonus::BVMSlotBonusExpandingFreezing;
using Slot::Bonus::BVVSlotBonusExpandingAnim;
using Slot::Bonus::BVVSlotBonusExpandingRoulette;

// The id that init, the offers and the end records carry in these tests; offers under id 9 stand
// for some other bonus.
constexpr int32_t kId = 12;

// Holds the ring as built and still hidden. A failed ASSERT in SetUp makes GoogleTest skip the
// test body, so the tests use ring without checking it for null.
struct ExpandingRing : BonusMachineFixture {
    std::shared_ptr<BVVSlotBonusExpandingRoulette> ring;
    void SetUp() override
    {
        ring = openWith<BVVSlotBonusExpandingRoulette>(
            [](const Platform::BVNodePtr& n) { return BVVSlotBonusExpandingRoulette::build(n); });
        ASSERT_TRUE(ring && ring->isCreate());
        ASSERT_FALSE(ring->isShow());
    }
    void press() { ring->m_btnSpin->m_btn->onClick(); }
    // Frames of 10 ms until the ring rests; the frames it took.
    int32_t runToRest()
    {
        // The cap of 2000 frames is 20 s of machine time: a ring that never rests fails the checks
        // that follow instead of hanging the run. A ring already at rest gives 0.
        int32_t f = 0;
        while (ring->m_isSpin && f < 2000)
            frame(), ++f;
        return f;
    }
    // Gives -1 when there is no such end record, so a missing record fails the comparison with a
    // symbol rather than reading past the vector.
    int32_t endSymbol(size_t i = 0) const { return ends.size() > i ? slotUnbox<int32_t>(ends[i]->data(), -1) : -1; }
};

TEST_F(ExpandingRing, OpenedBeforeItsOfferTheSpinWaitsThenTheRingRestsOnTheSymbolAndEndsAfterTheNextOffer)
{
    init(kId);
    ASSERT_TRUE(ring->isShow());
    EXPECT_EQ(ring->m_info->text(), "Please press SPIN");
    EXPECT_TRUE(ring->m_btnSpin->node()->activeSelf());
    EXPECT_FALSE(ring->m_btnSpin->isEnable());
    press();
    EXPECT_FALSE(ring->m_isSpin) << "a disabled spin does nothing";

    bonusOffer(kId, "actions=\"end\" symbol_expanding=\"10\"");
    EXPECT_TRUE(ring->m_btnSpin->isEnable());
    press();
    EXPECT_TRUE(ring->m_isSpin);
    EXPECT_FALSE(ring->m_btnSpin->node()->activeSelf());
    EXPECT_EQ(ring->m_info->text(), "spin..");
    // The rest angle follows from this index: 3 sectors of 36 degrees are the 108 checked below,
    // and symbol 4 at sector 0 rests at 0.
    EXPECT_EQ(ring->m_symbolReelIndex, 3);
    EXPECT_EQ(playedCount("roulette"), 1);
    runToRest();
    EXPECT_FLOAT_EQ(ring->angle(), 108.0f);
    EXPECT_FLOAT_EQ(ring->m_reel->transform().rotation(), 108.0f);
    EXPECT_FALSE(ring->isRingOpen());
    // The delays after the rest are bracketed, not matched exactly: the ring is still closed at
    // 1.4 s and open at 1.6 s, the sound has come by 2.2 s and the end turn by 5.2 s.
    run(1.4);
    EXPECT_FALSE(ring->isRingOpen());
    run(0.2);
    ASSERT_TRUE(ring->isRingOpen());
    // Without a machine picture for symbol 10 the sprite is compared with itself, so the line
    // demands a change of picture only when there is one to show.
    EXPECT_EQ(ring->m_imageSymbol->sprite(), slot->symbol(10) ? slot->symbol(10) : ring->m_imageSymbol->sprite());
    EXPECT_EQ(playedCount("free_spin_in"), 0);
    run(0.6);
    EXPECT_EQ(playedCount("free_spin_in"), 1);
    // The empty check comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(turnTexts().empty() || turnTexts().back() != "end");
    run(3.0);
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turnTexts().back(), "end");
    EXPECT_TRUE(ends.empty()) << "the end waits for the server's next offer";
    run(5.0);
    EXPECT_TRUE(ends.empty());

    // Time alone does not finish the bonus, as the 5 s above show. This offer does, and the record
    // is there as soon as the call returns, with no frame run.
    offer("bet");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->id(), kId);
    EXPECT_EQ(ends[0]->win(), 0);
    EXPECT_EQ(endSymbol(), 10);
    EXPECT_FALSE(ring->isShow());
    EXPECT_FALSE(ring->isRingOpen());
    EXPECT_EQ(ring->m_symbolExpanding, 0);

    // The next bonus starts closed at 0, its spin held until its own offer.
    init(kId);
    // The first bonus left the ring at 108 degrees and open, so these checks prove that opening
    // resets the view instead of carrying the last spin over.
    EXPECT_FLOAT_EQ(ring->angle(), 0.0f);
    EXPECT_FLOAT_EQ(ring->m_reel->transform().rotation(), 0.0f);
    EXPECT_FALSE(ring->isRingOpen());
    EXPECT_FALSE(ring->m_btnSpin->isEnable());
    bonusOffer(kId, "actions=\"end\" symbol_expanding=\"4\"");
    press();
    runToRest();
    EXPECT_FLOAT_EQ(ring->angle(), 0.0f) << "symbol 4 is sector 0";
    // Long enough for the end turn to go out first; the offer after it then counts as the server's
    // answer and closes the bonus.
    run(5.1);
    offer("bet");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(endSymbol(1), 4);
}

TEST_F(ExpandingRing, ASymbolTheMachineHasNoPictureForStopsOnSectorZeroAndKeepsThePicture)
{
    init(kId);
    // Taken after init, so it is the picture this opening starts with, and it must survive the
    // ring's opening.
    const auto before = ring->m_imageSymbol->sprite();
    bonusOffer(kId, "actions=\"end\" symbol_expanding=\"42\"");
    press();
    runToRest();
    // Sector 0 is the fallback for the angle only. The ring still opens and the number 42 itself
    // travels on to the end record.
    EXPECT_FLOAT_EQ(ring->angle(), 0.0f);
    run(1.6);
    EXPECT_TRUE(ring->isRingOpen());
    EXPECT_EQ(ring->m_imageSymbol->sprite(), before);
    run(3.5);
    offer("bet");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(endSymbol(), 42) << "the server's symbol is reported as it came";
}

TEST_F(ExpandingRing, RetiredMidSpinNothingMoreIsSent)
{
    init(kId);
    bonusOffer(kId, "actions=\"end\" symbol_expanding=\"6\"");
    press();
    run(3.0);
    ring->retire(false);
    // Ten seconds of frames and then an offer give both a leftover timer and a leftover offer
    // handler the chance to act; neither may send a turn or an end.
    run(10.0);
    offer("bet");
    EXPECT_TRUE(turns.empty()) << ::testing::PrintToString(turnTexts());
    EXPECT_TRUE(ends.empty());
}

// Unlike the ring, the door has no spin to press: the offer itself starts the animation.
struct ExpandingDoor : BonusMachineFixture {
    std::shared_ptr<BVVSlotBonusExpandingAnim> door;
    void SetUp() override
    {
        door = openWith<BVVSlotBonusExpandingAnim>(
            [](const Platform::BVNodePtr& n) { return BVVSlotBonusExpandingAnim::build(n); });
        ASSERT_TRUE(door && door->isCreate());
    }
};

TEST_F(ExpandingDoor, TheDoorOpensOnTheSymbolWithADrawnOneWhenTheOfferHasNone)
{
    // A symbol named by the server has from equal to to. A missing symbol or 0 makes the door draw
    // its own, so only the range 3 to 7 can be checked.
    struct Case {
        std::string turn;
        int32_t from, to; // the symbol revealed and reported
        bool pictured;
    };
    const Case cases[] = {
        {"actions=\"end\" symbol_expanding=\"6\"", 6, 6, true},
        {"actions=\"end\"", 3, 7, true},
        {"actions=\"end\" symbol_expanding=\"0\"", 3, 7, true},
        {"actions=\"end\" symbol_expanding=\"77\"", 77, 77, false}, // beyond the pictures: kept, logged
    };
    // One door serves all the cases, so each pass also checks that the one before left nothing
    // behind; the recorded turns and ends are cleared because the checks count from zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        ends.clear();
        turns.clear();
        init(kId);
        ASSERT_TRUE(door->isShow());
        EXPECT_EQ(door->m_imageSymbol->sprite(), door->m_symbols[0]);
        // The count of played sounds runs on over the cases, hence a difference and not a fixed
        // number.
        const int32_t introBefore = playedCount("free_spin_in");
        bonusOffer(kId, c.turn);
        EXPECT_EQ(door->m_animator->currentState(), "door");
        ASSERT_GE(door->m_symbolExpanding, c.from);
        ASSERT_LE(door->m_symbolExpanding, c.to);
        run(0.5);
        EXPECT_EQ(playedCount("free_spin_in"), introBefore + 1);
        run(1.0);
        // Kept now, as the record is compared with it only after the door has closed. For 77 it
        // never serves as an index, since the conditional evaluates just the branch it takes.
        const int32_t s = door->m_symbolExpanding;
        EXPECT_EQ(door->m_imageSymbol->sprite(), c.pictured ? door->m_symbols[static_cast<size_t>(s)] : door->m_symbols[0]);
        run(0.5); // the symbol grows; the end turn 5 s later
        EXPECT_EQ(door->m_animator->currentState(), "symbol_resize");
        // Counted from the offer this is 6.6 s with no turn sent; the end turn must fall before
        // 7.1 s.
        run(4.6);
        EXPECT_TRUE(turns.empty());
        run(0.5);
        ASSERT_EQ(turnTexts(), (std::vector<std::string>{"end"}));
        EXPECT_TRUE(ends.empty());
        offer("bet");
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0]->id(), kId);
        EXPECT_EQ(ends[0]->win(), 0);
        EXPECT_EQ(slotUnbox<int32_t>(ends[0]->data(), -1), s);
        EXPECT_FALSE(door->isShow());
    }
}

TEST_F(ExpandingDoor, OffersAndResultsOfAnotherIdChangeNothing)
{
    init(kId);
    bonusOffer(9, "actions=\"select\" step_bonus=\"1\" symbol_expanding=\"5\"");
    bonusResult(9, "action=\"select\" pos=\"1\"");
    EXPECT_NE(door->m_animator->currentState(), "door");
    // Longer than the 7.1 s in which a door that had started would have sent its end turn.
    run(10.0);
    EXPECT_TRUE(turns.empty());
}

TEST_F(BonusMachineFixture, TheFreezeModelSendsTheEndTurnThenFreezesOnlyAfterTheNextOfferThenEnds)
{
    open();
    offer("bet");
    // Drops whatever opening the machine sent, so that the checks below see the model's turns
    // alone.
    turns.clear();
    auto model = std::make_shared<BVMSlotBonusExpandingFreezing>(nullptr);
    model->create();
    bonusOffer(9, "actions=\"end\" symbol_expanding=\"5\"");
    EXPECT_TRUE(turns.empty()) << "another id is ignored";

    rec->heard.clear();
    // The place is built by hand and sent as the raw event, so the model meets the turn and the
    // bonus record together in one offer.
    auto place = BVData::bvDataFromString(
        "<place id=\"1\"><turn actions=\"12\"/><bonus id=\"12\"><turn actions=\"end\" symbol_expanding=\"6\"/></bonus></place>");
    server->eventSend(Game::BVGameCentralizedSlot::eventTurnOffer, place);
    // The end turn goes at the offer; this offer's own end is not the server's answer to it.
    ASSERT_EQ(turnTexts(), (std::vector<std::string>{"end"}));
    EXPECT_EQ(model->m_symbolExpanding, 6);
    EXPECT_EQ(rec->count(BVES::eFreeze), 0);
    offer("bet");
    ASSERT_EQ(rec->count(BVES::eFreeze), 1);
    // The freeze event carries the symbol as its data; the count above ensures that exactly one
    // event is looked at here.
    for (const auto& h : rec->heard) {
        if (h.name == BVES::eFreeze) {
            EXPECT_EQ(slotUnbox<int32_t>(h.data, -1), 6);
        }
    }
    offer("bet");
    EXPECT_EQ(rec->count(BVES::eFreeze), 1) << "once";
    EXPECT_TRUE(ends.empty()) << "the end waits for the freeze presentation";
    // The last step belongs to the presentation: the model reports its end only on this event,
    // however many offers have passed.
    server->eventSend(BVES::eFreezeEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->id(), kId);
    EXPECT_EQ(ends[0]->win(), 0);
    EXPECT_EQ(slotUnbox<int32_t>(ends[0]->data(), -1), 6);
    // After clear the model must no longer react, so a second freeze end adds no record.
    model->clear();
    server->eventSend(BVES::eFreezeEnd);
    EXPECT_EQ(ends.size(), 1u) << "cleared: nothing more";
}

} // namespace
} // namespace BV::Test::SlotServerBonus
