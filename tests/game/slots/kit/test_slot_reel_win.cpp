// The plain reels of a script machine during the win display, on the manual clock: the lines-all
// tint at each line count of a machine paying all ways and after every reel has stopped, a row
// hidden under its cell's animation, the big win and the bonus start, and the shadow and
// expanding displays' pictures and timing.
#include "tests/game/slots/kit/BVSlotReelFixture.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVVSlotReel.h"
#include "game/slots/script/BVWSlot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVSlotReelMotion;
using Game::Slots::slotBox;
using Kind = BVSlotReelMotion::Picture::Kind;

// Rows from the top; no reel holds a symbol twice in a row. Reel 3 top-first: 6, 7, 5.
const std::vector<std::string> kPlain = {"3", "4", "6", "7", "8", "4", "5", "7", "8", "3", "6", "3", "5", "6", "7"};
// Reel 3 holds lemon (7) on every row.
const std::vector<std::string> kLemons = {"3", "4", "7", "6", "8", "4", "5", "7", "8", "3", "6", "3", "7", "6", "5"};

// The all-ways machine with a line group for every count the tint table turns on.
std::string orchardWithGroups(const std::vector<int32_t>& counts)
{
    std::string text = slotModelText("slots_orchard");
    std::string groups;
    int32_t id = 2;
    for (int32_t c : counts) {
        groups += "<g id=\"" + std::to_string(id++) + "\" positions=\"";
        for (int32_t p = 1; p <= c; ++p)
            groups += (p > 1 ? "," : "") + std::to_string(p);
        groups += "\"/>";
    }
    const auto at = text.find("</groups>");
    if (at != std::string::npos)
        text.insert(at, groups);
    return text;
}

size_t expandingSounds(const Platform::BVRecordingAudioSource& source)
{
    const auto& calls = source.calls();
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), "oneshot expanding 1"));
}

struct SlotReelWin : SlotReelMachine {
    void open(const std::string& handle, const std::string& text)
    {
        openMachine(handle, text, false);
        if (HasFatalFailure())
            return;
        for (auto& r : w->m_reels)
            ASSERT_TRUE(r && r->motion() && r->motion()->count() == 3 && !r->motion()->isCorners());
    }
    const BVSlotReelMotion::Image& image(int32_t reel, size_t i) const
    {
        return w->m_reels[static_cast<size_t>(reel - 1)]->motion()->images()[i];
    }
    // The tint of rows 0, 1 and 2 of a reel.
    std::vector<bool> tints(int32_t reel) const
    {
        return {image(reel, 0).tint, image(reel, 1).tint, image(reel, 2).tint};
    }
    Platform::BVSpritePtr drawnSprite(int32_t reel, size_t i) const
    {
        auto p = w->m_reels[static_cast<size_t>(reel - 1)]->m_slots[i]->find("Picture");
        auto g = p ? p->component<Platform::BVImageGraphic>() : nullptr;
        return g ? g->sprite() : nullptr;
    }
    void linesTo(int32_t lines)
    {
        w->m_modelSlot->linesSet(lines);
        ASSERT_EQ(w->m_modelSlot->linesCurrent(), lines);
        w->eventSend(BVES::eLinesChange);
    }
};

const std::vector<bool> kNormal = {false, false, false};
const std::vector<bool> kNoCentral = {true, false, true};

// Each line count is reached from 3 lines, which leaves reels 2 to 5 tinted outside their
// middle row; above 243 ways that tint stays as it was.
TEST_F(SlotReelWin, TheLinesAllTintCountsReelsInFullByTheWaysOfThreeRows)
{
    open("slots_orchard", orchardWithGroups({3, 9, 10, 81, 82, 244}));
    ASSERT_TRUE(w->m_modelSlot->isLinesAll());
    struct Case {
        int32_t lines;
        int32_t full; // reels shown normal; the others lose their tint outside the middle row
    };
    for (const Case c : {Case{3, 1}, Case{9, 2}, Case{10, 3}, Case{81, 4}, Case{82, 5}, Case{244, 1}}) {
        linesTo(3);
        linesTo(c.lines);
        for (int32_t k = 1; k <= 5; ++k)
            EXPECT_EQ(tints(k), k <= c.full ? kNormal : kNoCentral) << c.lines << " lines, reel " << k;
    }
}

TEST_F(SlotReelWin, AMachineWithFewerWaysIsNeverTintedByItsLines)
{
    open("slots_paradise", slotModelText("slots_meadow"));
    ASSERT_FALSE(w->m_modelSlot->isLinesAll());
    w->eventSend(BVES::eLinesChange);
    spinTo(kPlain);
    for (int32_t k = 1; k <= 5; ++k)
        EXPECT_EQ(tints(k), kNormal) << "reel " << k;
}

// A spin start clears the tint; the rows' refresh after every reel has stopped, 0.04 s × id
// later, puts the lines-all tint back.
TEST_F(SlotReelWin, TheLinesAllTintReturnsAfterEveryReelHasStopped)
{
    open("slots_orchard", orchardWithGroups({3}));
    linesTo(3);
    ASSERT_EQ(tints(5), kNoCentral);
    spinTo(kPlain, 0);
    EXPECT_EQ(tints(5), kNormal) << "the refresh of reel 5 comes 0.2 s after the stop";
    tick(11);
    EXPECT_EQ(tints(1), kNormal);
    for (int32_t k = 2; k <= 5; ++k)
        EXPECT_EQ(tints(k), kNoCentral) << "reel " << k;
    EXPECT_EQ(image(5, 0).base, (BVSlotReelMotion::Picture{Kind::Small, 8})) << "the rows took their small pictures";
}

// The active phase tints the rows, a win animation hides the row of its cell (window cell 7
// is reel 2's middle row) until it stops, its picture still drawn under the cell's glow, the big win shows every row, and a bonus start
// gives back the plain rows.
TEST_F(SlotReelWin, TheWinDisplayTintsAndHidesRowsAroundTheCellAnimations)
{
    open("slots_paradise", slotModelText("slots_meadow"));
    spinTo(kPlain);
    w->eventSend(BVES::eAnimActive);
    for (int32_t k = 1; k <= 5; ++k)
        EXPECT_EQ(tints(k), (std::vector<bool>{true, true, true})) << "reel " << k;

    auto row = [&](int32_t reel, size_t i) { return w->m_reels[static_cast<size_t>(reel - 1)]->m_slots[i]; };
    w->eventSend(BVES::eAnimStart, slotBox<int32_t>(7));
    tick(1);
    EXPECT_FALSE(image(2, 1).active);
    EXPECT_TRUE(row(2, 1)->activeSelf()) << "the glow has no picture of its own: the symbol stays drawn beneath it";
    EXPECT_TRUE(image(2, 0).active && image(2, 2).active && image(1, 1).active && image(3, 1).active);
    w->eventSend(BVES::eAnimStart, slotBox<int32_t>(99)); // no such cell
    w->eventSend(BVES::eAnimStop, slotBox<int32_t>(7));
    tick(1);
    EXPECT_TRUE(image(2, 1).active);
    EXPECT_TRUE(row(2, 1)->activeSelf());

    w->eventSend(BVES::eAnimStart, slotBox<int32_t>(7));
    w->eventSend(BVES::eAnimBigwin, w->m_modelSlot->result());
    EXPECT_TRUE(image(2, 1).active) << "the big win shows every row";

    w->eventSend(BVES::eAnimStart, slotBox<int32_t>(7));
    w->eventSend(BVES::eAnimPassive);
    EXPECT_TRUE(image(2, 1).active) << "the passive phase shows the rows";
    EXPECT_EQ(tints(2), (std::vector<bool>{true, true, true})) << "and keeps their tint";

    w->eventSend(BVES::eBonusStart, slotBox<int32_t>(0));
    for (int32_t k = 1; k <= 5; ++k)
        EXPECT_EQ(tints(k), kNormal) << "reel " << k;
}

// Beside the expanding symbol the rows show their shadows and are drawn with them; the
// expanding display turns the reel's other rows 0.4 s and then 0.3 s apart, each with the
// machine's sound.
TEST_F(SlotReelWin, TheShadowAndExpandingDisplaysOfAnExpandingSymbol)
{
    open("slots_paradise", slotModelText("slots_meadow"));
    spinTo(kPlain);
    auto r = w->m_modelSlot->result();
    r->symbolExpanding = 7;
    w->eventSend(BVES::eShowShadow, slotBox<int32_t>(7));
    tick(1);
    EXPECT_EQ(image(3, 0).base, (BVSlotReelMotion::Picture{Kind::Shadow, 6}));
    EXPECT_EQ(image(3, 1).base, (BVSlotReelMotion::Picture{Kind::Expanding, 7}));
    EXPECT_FALSE(image(3, 0).tint);
    ASSERT_TRUE(drawnSprite(3, 0) && drawnSprite(3, 1));
    EXPECT_EQ(drawnSprite(3, 0)->name, "shadow_6");
    EXPECT_EQ(drawnSprite(3, 1)->name, "expanding_7");

    const auto expanding = BVSlotReelMotion::Picture{Kind::Expanding, 7};
    std::vector<double> turned(3, -1.0);
    w->eventSend(BVES::eShowExpanding, slotBox<int32_t>(3));
    for (int32_t f = 1; f <= 60; ++f) {
        tick(1);
        for (size_t i : {size_t{0}, size_t{2}})
            if (turned[i] < 0 && image(3, i).base == expanding)
                turned[i] = f * 0.02;
    }
    EXPECT_NEAR(turned[0], 0.4, 0.021);
    EXPECT_NEAR(turned[2], 0.7, 0.021);
    EXPECT_EQ(expandingSounds(*main), 2u);
    EXPECT_EQ(drawnSprite(3, 2)->name, "expanding_7");
    EXPECT_EQ(image(2, 0).base.kind, Kind::Shadow) << "another reel's rows are not turned";
}

TEST_F(SlotReelWin, AnExpandingDisplayOverRowsThatHoldTheSymbolPlaysNoSound)
{
    open("slots_paradise", slotModelText("slots_meadow"));
    spinTo(kLemons);
    w->m_modelSlot->result()->symbolExpanding = 7;
    w->eventSend(BVES::eShowExpanding, slotBox<int32_t>(3));
    tick(50);
    EXPECT_EQ(expandingSounds(*main), 0u);
}

// A spin that starts while the display waits leaves its rows alone, even when its result
// (with the same expanding symbol) comes in before the wait would have ended.
TEST_F(SlotReelWin, ASpinStartCancelsAWaitingExpandingDisplay)
{
    open("slots_paradise", slotModelText("slots_meadow"));
    spinTo(kPlain);
    w->m_modelSlot->result()->symbolExpanding = 7;
    w->eventSend(BVES::eShowExpanding, slotBox<int32_t>(3));
    tick(5);
    w->spin();
    tick(1);
    auto next = w->m_modelSlot->spinResult(kPlain);
    ASSERT_TRUE(next);
    next->symbolExpanding = 7;
    w->m_modelSlot->eventSend(BVES::eSpinResult, next);
    tick(50);
    EXPECT_EQ(expandingSounds(*main), 0u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE(image(3, i).base.kind, Kind::Expanding) << "row " << i;
}

} // namespace
} // namespace BV::Test::SlotKit
