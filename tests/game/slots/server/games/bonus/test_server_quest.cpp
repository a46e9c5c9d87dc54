// The free-spin quest on a server machine: a fresh bonus's counter and picks, the contents drawn
// after a decline, the empty content, the end's two halves in either order, a resume on
// "collect" and history entries that name no box.
#include "tests/game/slots/server/games/bonus/BVSlotServerBonusFixture.h"

#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVVSlotBonusQuest.h"
#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVControls.h"

#include <set>

namespace BV::Test::SlotServerBonus {
namespace {

using Game::Slots::slotUnbox;
using Slot::Bonus::BVVSlotBonusFreespinQuest;

constexpr int32_t kId = 14;

// Drives the quest through the bonus machine of the base fixture: the helpers press its buttons
// and read back its boxes, while the turns it sends and the end records it emits gather in turns
// and ends.
struct Quest : BonusMachineFixture {
    std::shared_ptr<BVVSlotBonusFreespinQuest> q;
    void SetUp() override
    {
        q = openWith<BVVSlotBonusFreespinQuest>(
            [](const Platform::BVNodePtr& n) { return BVVSlotBonusFreespinQuest::build(n); });
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use q
        // without checking it again.
        ASSERT_TRUE(q && q->isCreate());
    }
    // Boxes are numbered from 1 as in the server's history, so box 1 is index 0. Nothing checks
    // the range here: box 0 would wrap to a huge index.
    void pick(int32_t box) { q->m_boxes[static_cast<size_t>(box - 1)]->m_btn->onClick(); }
    void decline() { q->m_continue_btns[0]->m_btn->onClick(); }
    void collect() { q->m_continue_btns[1]->m_btn->onClick(); }
    bool boxShown(int32_t box) const { return q->m_boxes[static_cast<size_t>(box - 1)]->node()->activeSelf(); }
    const BVVSlotBonusFreespinQuest::Say& say(int32_t box) const { return q->m_boxesSay[static_cast<size_t>(box - 1)]; }
    // Normalized time near 0 means the content's animation has just started; 1 or more means it
    // has played to its end.
    float contentTime(int32_t box) const
    {
        auto a = q->m_boxesContent[static_cast<size_t>(box - 1)]->node()->component<Platform::BVAnimator>();
        return a->normalizedTime();
    }
    // The content the last turn asked for.
    int32_t askedFor() const
    {
        // Gives -1 when no turn has gone out. It reads the latest turn whatever its action, so
        // call it straight after a pick.
        return turns.empty() ? -1 : turns.back()->attrInt("pos");
    }
    // The end record carries the shown content in its data, apart from win; -1 stands for no
    // record and is also the fallback given to slotUnbox.
    int32_t endContent() const { return ends.empty() ? -1 : slotUnbox<int32_t>(ends.back()->data(), -1); }
};

TEST_F(Quest, AFreshBonusCountsAttemptOneOfThreeAndItsFirstBoxesAskForThemselves)
{
    for (int32_t box : {1, 2, 3}) {
        SCOPED_TRACE(box);
        init(kId);
        bonusOffer(kId, "actions=\"select\"");
        EXPECT_EQ(q->m_roundText->text(), "Attempt 1 of 3");
        EXPECT_EQ(q->m_selectText->text(), "Open a box");
        pick(box);
        EXPECT_EQ(askedFor(), box);
        EXPECT_EQ(q->m_selectText->text(), "");
        pick(box == 1 ? 2 : 1);
        // Turns are not cleared between rounds, so after the round for box n exactly n have gone
        // out: one per round, with the second press adding none.
        EXPECT_EQ(turns.size(), static_cast<size_t>(box)) << "the boxes are shut until the next offer";
    }
}

TEST_F(Quest, BoxFourAndLaterPicksDrawFromTheContentsStillFree)
{
    struct Case {
        std::string history;
        int32_t box;
        // Compared for equality, so a content outside the set fails the test, and so does a listed
        // one that no seed ever gives.
        std::set<int32_t> drawn; // every content the draw may give
    };
    const Case cases[] = {
        {"", 4, {1, 2, 3}},          // 4 of 1..4 free: the last is drawn only alone
        {"2:5", 1, {1, 3}},          // after content 2 was declined: index 0 or 1 of 1, 3, 4
        {"2:5,1:10", 2, {3}},        // 3 and 4 free: index 0
        {"2:5,1:10,3:7", 3, {4}},    // the only one left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        std::set<int32_t> seen;
        // Fixed seeds make the outcome repeatable, and forty of them give each of at most three
        // contents ample chance to turn up.
        for (int32_t seed = 1; seed <= 40; ++seed) {
            // Installed before the bonus starts, so that the draw made by the pick depends on this
            // seed and not on the rounds before.
            Platform::BVRandom::install(std::make_shared<Platform::BVRandom>(seed));
            init(kId);
            bonusOffer(kId, "actions=\"select\" history=\"" + c.history + "\"");
            pick(c.box);
            seen.insert(askedFor());
        }
        EXPECT_EQ(seen, c.drawn);
    }
}

TEST_F(Quest, APickOnOfferThenDeclineThenALastPickWithNoFreeSpinsEndsOnTheEmptyContent)
{
    init(kId);
    EXPECT_EQ(loopClip(), "bonus_loop");
    bonusOffer(kId, "actions=\"select\"");
    pick(2);
    bonusResult(kId, "action=\"select\" pos=\"2\" freespin=\"10\"");
    bonusOffer(kId, "actions=\"collect,decline\" history=\"2:10\"");
    EXPECT_FALSE(boxShown(2));
    EXPECT_EQ(q->contentState(2), "anim2");
    EXPECT_EQ(playedCount("bonus_win"), 1);
    EXPECT_EQ(q->m_roundText->text(), "Attempt 1 of 3");
    // Steps just past the 1 s after which the free spins are named. The decision dialog must still
    // be closed here; the next 2 s bring the total to 3.05 s, past its 3 s.
    run(1.05);
    EXPECT_EQ(say(2).caption->text(), "will give");
    EXPECT_EQ(say(2).number->text(), "10");
    EXPECT_TRUE(say(2).node->activeSelf());
    EXPECT_TRUE(q->m_boxesSayOutline[1]->activeSelf());
    EXPECT_FALSE(q->m_continue->activeSelf());
    run(2.0);
    ASSERT_TRUE(q->m_continue->activeSelf());
    EXPECT_TRUE(q->m_continue_btns[1]->isEnable());
    EXPECT_EQ(Slot::Bonus::bonusButtonLabel(q->m_continue_btns[1])->text(), "10");
    decline();
    EXPECT_EQ(turnTexts().back(), "decline");
    EXPECT_EQ(say(2).caption->text(), "gives");
    EXPECT_FALSE(q->m_boxesSayOutline[1]->activeSelf());
    EXPECT_FALSE(q->m_continue_btns[1]->isEnable());

    bonusOffer(kId, "actions=\"select\" history=\"2:10\"");
    EXPECT_EQ(q->m_roundText->text(), "Attempt 2 of 3");
    EXPECT_FALSE(q->m_continue->activeSelf());
    pick(1);
    // With content 2 declined, 1, 3 and 4 are free and the draw gives 1 or 3. The value is read
    // back and put into the later histories, so the test holds for either.
    const int32_t second = askedFor();
    // No result comes before this offer: the history's newest entry alone tells the quest what the
    // pick gave.
    bonusOffer(kId, "actions=\"collect,decline\" history=\"2:10," + std::to_string(second) + ":6\"");
    run(3.0);
    decline();
    bonusOffer(kId, "actions=\"select\" history=\"2:10," + std::to_string(second) + ":6\"");
    EXPECT_EQ(q->m_roundText->text(), "Attempt 3 of 3");
    pick(3);
    // The last attempt's pick comes with the end: no free spins, the empty content.
    bonusResult(kId, "action=\"select\" game=\"end\" pos=\"" + std::to_string(askedFor()) + "\" freespin=\"0\"");
    EXPECT_EQ(q->m_contentCurrent, 5);
    EXPECT_EQ(q->contentState(3), "anim5");
    EXPECT_EQ(playedCount("bonus_lose"), 1);
    EXPECT_NE(loopClip(), "bonus_loop") << "the loop stops with the empty content";
    run(3.0);
    EXPECT_TRUE(ends.empty()) << "the machine has not offered a spin yet";
    // An offer of the bonus's own id is not a spin offer, so it must not release the end.
    offer("14");
    EXPECT_TRUE(ends.empty());
    // The end delay ran out during the 3 s above, so this offer sends the record at once, with no
    // frame in between.
    offer("bet");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->id(), kId);
    // The win stays 0 and the outcome travels as the content, here 5 for the empty one.
    EXPECT_EQ(ends[0]->win(), 0);
    EXPECT_EQ(endContent(), 5);
    EXPECT_FALSE(q->isShow());
}

// The delay lies between 2.4 and 2.6 s after the end result. Both "bet" and "round" count as a
// spin offer, also inside a list such as "15,round", and whichever half comes last sends the
// record.
TEST_F(Quest, TheEndWaitsForTheDelayAndTheMachinesSpinOfferInEitherOrder)
{
    struct Case {
        bool offerFirst;
        std::string actions;
    };
    for (const Case& c : {Case{true, "bet"}, Case{false, "bet"}, Case{true, "round"}, Case{false, "15,round"}}) {
        SCOPED_TRACE(std::string(c.offerFirst ? "offer first, " : "delay first, ") + c.actions);
        ends.clear();
        turns.clear(); // a "round" offer starts the machine's free spin
        init(kId);
        bonusOffer(kId, "actions=\"collect,decline\" history=\"3:12\"");
        // Pressed too early on purpose: until the dialog opens, collect must send nothing.
        collect();
        EXPECT_TRUE(turns.empty()) << "the dialog opens 3 s after the pick shows";
        run(3.0);
        collect();
        ASSERT_FALSE(turns.empty());
        EXPECT_EQ(turnTexts().back(), "collect");
        turns.clear();
        bonusResult(kId, "action=\"collect\" game=\"end\"");
        if (c.offerFirst) {
            offer(c.actions);
            EXPECT_TRUE(ends.empty());
            run(2.4);
            EXPECT_TRUE(ends.empty());
            run(0.2);
        } else {
            run(2.6);
            EXPECT_TRUE(ends.empty());
            // The delay is already over, so the record has to follow from the offer itself; no
            // time is run before the check.
            offer(c.actions);
        }
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(endContent(), 3);
    }
}

TEST_F(Quest, AResumeOnCollectReplaysTheEarlierPicksAndShowsTheLastFromItsStart)
{
    init(kId);
    // Two entries, the last still undecided, so the attempt shown is 2. On a resume content n is
    // put on box n: 3:9 is content 3 on box 3 with 9 free spins.
    bonusOffer(kId, "actions=\"collect,decline\" history=\"3:9,1:4\"");
    // The last pick, content 1 on box 1, plays from its start and names its spins after 1 s.
    EXPECT_EQ(q->contentState(1), "anim1");
    EXPECT_LT(contentTime(1), 0.1f);
    EXPECT_EQ(q->m_roundText->text(), "Attempt 2 of 3");
    // The earlier one jumps to its end with the free spins as received.
    EXPECT_FALSE(boxShown(3));
    EXPECT_EQ(q->contentState(3), "anim3");
    EXPECT_GE(contentTime(3), 1.0f);
    EXPECT_EQ(say(3).caption->text(), "gives");
    EXPECT_EQ(say(3).number->text(), "9");
    EXPECT_FALSE(q->m_boxesSayOutline[2]->activeSelf());
    run(1.05);
    EXPECT_EQ(say(1).number->text(), "4");
    EXPECT_TRUE(q->m_boxesSayOutline[0]->activeSelf());
    // A "select" resume replays every entry; entries that name no box are skipped.
    init(kId);
    bonusOffer(kId, "actions=\"select\" history=\"4:7,9:3,x:1\"");
    EXPECT_FALSE(boxShown(4));
    EXPECT_EQ(say(4).number->text(), "7");
    // Box 3 was hidden by the first resume, so this also shows that a new init brings the boxes
    // back.
    EXPECT_TRUE(boxShown(1) && boxShown(2) && boxShown(3));
    // One valid entry is already decided, so the next attempt is 1 + 1 = 2; counting the two
    // skipped entries would have given 4.
    EXPECT_EQ(q->m_roundText->text(), "Attempt 2 of 3");
    EXPECT_EQ(logged("names no box").size(), 2u);
}

TEST_F(Quest, RetiredBeforeItsEndItSendsNoEndRecordAndHearsNoMoreOffers)
{
    init(kId);
    bonusOffer(kId, "actions=\"collect,decline\" history=\"1:8\"");
    bonusResult(kId, "action=\"collect\" game=\"end\"");
    run(1.0);
    // Retired 1 s after the end result, inside the delay. The 3 s and the spin offer that follow
    // would complete both halves of the end, so a record here would mean that a timer or listener
    // outlived the retirement.
    q->retire(false);
    run(3.0);
    offer("bet");
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(turns.empty());
}

} // namespace
} // namespace BV::Test::SlotServerBonus
