// The colour-select level bonus inside the accumulator machine, its steps answered by the test:
// the built-in record, arranging colours with selects and deselects, the arrangement sent, the
// result presentation, the end through the machine's clip relay (accumulator, level, level
// result and its stored count, the chain into the level jackpot), the hint and the foreground
// offsets.
#include "tests/game/slots/script/accum/BVSlotAccumFixture.h"

#include "common/file/BVFile.h"
#include "common/file/BVFileString.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/bonus/BVVSlotBonusColorSelect.h"
#include "platform/scene/BVEffects.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVMSlotLevelResult;
using Game::Slots::BVMSlotUtil;
using Game::Slots::BVVSlotBonusColorSelect;
using Game::Slots::BVVSlotElixirAnimEvents;
using Ints = std::vector<int32_t>;

// Runs the level bonus inside the accumulator machine, with two objects under test: the bonus view
// g, and the relay that turns animation clip events into machine steps. Tests call
// clipEvent("bonusExit") themselves to close the bonus. Places and button indexes start at 0,
// colours at 1, and 0 in a list of cells means an unsolved place.
struct ColorSelect : ::testing::Test, SlotAccum::AccumClient {
    std::shared_ptr<BVVSlotBonusColorSelect> g;
    std::shared_ptr<BVVSlotElixirAnimEvents> relay;
    void SetUp() override
    {
        prepare();
        // These events are subscribed before the machine opens, so one sent during the opening is
        // recorded too. Checks that an event did not happen rely on it being listed here or in the
        // base.
        for (const char* ev : {BVES::eBonusAccumShow, BVES::eLevelSet, BVES::eLevelResult, BVES::eBonusStart})
            listener->hear(ev);
        openElixir();
        g = n->componentInChildren<BVVSlotBonusColorSelect>(true);
        ASSERT_TRUE(g);
        relay = n->componentInChildren<BVVSlotElixirAnimEvents>(true);
        ASSERT_TRUE(relay);
    }
    void TearDown() override { close(); }
    // Answers the newest request instead of a fixed index, so a test can start the bonus several
    // times without clearing the posted list.
    void started(const std::string& info)
    {
        announce(26);
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back().attr("bonus_act"), "start");
        answer(posted.size() - 1, "<data>" + info + "</data>");
    }
    bool live(int32_t i) const { return g->m_downButtons[static_cast<size_t>(i)]->interactable(); }
    // Returns the newest recorded payload of type T, walking backwards and passing over payloads
    // of other types, or null if there is none. The condition tests i before decrementing it, so
    // index 0 is visited and an empty list ends at once without wrapping.
    template <class T>
    std::shared_ptr<T> last() const
    {
        for (size_t i = listener->data.size(); i-- > 0;)
            if (auto r = std::dynamic_pointer_cast<T>(listener->data[i]))
                return r;
        return nullptr;
    }
};

TEST_F(ColorSelect, TheBuiltInRecordShowsItsColoursShelfAndHistory)
{
    // The record has six places with colour 2 solved at place 1. That leaves five open colours,
    // hence five visible buttons and "0/5", and place 0 is the next to fill.
    EXPECT_EQ(g->m_listCells, (Ints{0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(g->m_listColors, (Ints{1, 3, 4, 5, 6}));
    EXPECT_EQ(g->m_shelfIndex, 0);
    EXPECT_EQ(g->m_listDone, Ints{2});
    EXPECT_EQ(g->m_listDoneIndexes, Ints{1});
    ASSERT_EQ(g->m_historyListInt.size(), 2u);
    EXPECT_EQ(g->m_historyListInt[0], (Ints{6, 2, 1, 3, 4, 5})) << "newest first";
    EXPECT_EQ(g->m_txtAttempts->text(), "0/5");
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(g->m_downButtons[static_cast<size_t>(i)]->node()->activeSelf(), i < 5) << i;
    EXPECT_FALSE(g->m_shelfButtons[6]->node()->activeSelf());
    // The history marks the value at a solved place that is its colour, and no other.
    auto row = g->m_historyContent[0];
    // Reads the sprite of the k-th value in the newest row, 6,2,1,3,4,5. Sprites are indexed by
    // colour minus one: the 2 at place 1 matches the solved place and uses the "yes" set at 1,
    // while the 6 at place 0 uses the "no" set at 5.
    auto look = [&](int32_t k) {
        return BVVSlotBonusColorSelect::lookOf(row->child(k)->component<Platform::BVImageGraphic>());
    };
    EXPECT_EQ(look(1), g->m_sprytesHistoryYes[1]);
    EXPECT_EQ(look(0), g->m_sprytesHistoryNo[5]);
    EXPECT_EQ(look(2), g->m_sprytesHistoryNo[0]);
    EXPECT_FALSE(g->m_historyContent[2]->activeSelf()) << "rows beyond the history";
    EXPECT_EQ(BVVSlotBonusColorSelect::lookOf(g->m_shelfLabels[1]), g->m_spryteLabelDone);
}

TEST_F(ColorSelect, ArrangingFillsTheNextOpenPlaceAndSendsTheFullArrangement)
{
    started("<info colors=\"5\" done=\"1\" cells=\"0,0,3,0,0\" history=\"1,2,3,4,5\"/>");
    EXPECT_TRUE(g->isShow());
    // selectColor takes an index into this list of open colours, not a colour: index 2 is colour
    // 4, because the solved 3 is left out. deselectColor takes a place on the shelf.
    ASSERT_EQ(g->m_listColors, (Ints{1, 2, 4, 5}));
    const size_t sent0 = posted.size();
    g->selectColor(0); // colour 1 to place 0
    g->selectColor(1); // colour 2 to place 1; place 2 is solved, so 3 is next
    EXPECT_EQ(g->m_shelfIndex, 3);
    EXPECT_FALSE(live(0));
    EXPECT_EQ(g->m_txtAttempts->text(), "2/4");
    g->deselectColor(0);
    EXPECT_EQ(g->m_shelfIndex, 0) << "an earlier place becomes the next one";
    EXPECT_EQ(g->m_listShelf, (Ints{0, 2, 3, 0, 0}));
    EXPECT_TRUE(live(0));
    EXPECT_EQ(g->m_txtAttempts->text(), "1/4");
    g->deselectColor(2); // a solved place
    g->deselectColor(4); // an empty one
    EXPECT_EQ(g->m_listShelf, (Ints{0, 2, 3, 0, 0}));
    g->selectColor(1); // already on the shelf
    EXPECT_EQ(g->m_listShelf, (Ints{0, 2, 3, 0, 0}));
    // Colour 5 fills place 0, and the search for the next gap passes place 1, which is filled, and
    // place 2, which is solved, to stop at 3. Colour 1 then goes to place 3 and colour 4 to place
    // 4, giving 5,2,3,1,4.
    g->selectColor(3); // colour 5 to place 0, then the search goes on from there
    EXPECT_EQ(g->m_shelfIndex, 3);
    g->selectColor(0);
    EXPECT_EQ(posted.size(), sent0);
    g->selectColor(2); // the last open colour sends at once
    ASSERT_EQ(posted.size(), sent0 + 1);
    EXPECT_EQ(posted.back().attr("bonus_act"), "result");
    EXPECT_EQ(posted.back().attr("cells"), "5,2,3,1,4");
    for (const auto& b : g->m_shelfButtons)
        EXPECT_FALSE(b->interactable());
    g->deselectColor(0);
    g->selectColor(0);
    EXPECT_EQ(posted.size(), sent0 + 1) << "nothing changes while the result is out";
}

TEST_F(ColorSelect, TheResultPaysTheRightColoursAndTheEndReportsTheLevel)
{
    using Common::File::BVFile;
    // The count file outlives a test run, so it is removed first; the 2 read back further down
    // must then have been written by this bonus ending.
    BVFile().remove(BVMSlotLevelResult::kBonusCountFile);
    started("<info colors=\"3\" done=\"1\" cells=\"0,1,0\" history=\"2,1,3\"/>");
    g->selectColor(0); // colour 2 to place 0
    g->selectColor(1); // colour 3 to place 2
    const size_t finishes0 = finishes();
    // The amounts are hundredths: 1500 and 2500 add up to the win of 40, and win_level becomes a
    // reward of 9000. The two history rows give the bonus count of 2. The level record lists two
    // bonuses, and the one with id 26 must be picked, which is why id 25 has a different number of
    // colours.
    answer(posted.size() - 1,
           "<data><info colors=\"3\" done=\"3\" cells=\"2,1,3\" history=\"2,1,3;2,1,3\" add=\"2,3\" "
           "add_win=\"1500,2500\" win=\"4000\" win_level=\"900000\" state=\"bonus\"/>"
           "<lvl num=\"4\"><g id=\"25\" colors=\"1\"/><g id=\"26\" colors=\"4\" done=\"0\" current=\"0\" "
           "percent=\"0\"/></lvl></data>");
    EXPECT_EQ(finishes(), finishes0 + 1);
    EXPECT_EQ(e->m_modelSlot->bonusWin(), 40);
    seconds(2.0);
    EXPECT_EQ(g->m_win, 40);
    EXPECT_EQ(g->m_txtWin->text(), BVMSlotUtil::points(int64_t(40), true));
    // Names the animator state of the shelf place j. Places 0 and 2 were filled by the player and
    // turned out right, so both play "yes"; place 1 was solved beforehand.
    auto anim = [&](int32_t j) {
        return g->m_shelfContent[static_cast<size_t>(j)]->node()->component<Platform::BVAnimator>()->currentState();
    };
    EXPECT_EQ(anim(0), "yes");
    EXPECT_EQ(anim(2), "yes");
    seconds(1.5);
    EXPECT_EQ(e->m_level->m_colors, 0) << "the machine's level view waits for the end";
    // The clip event is what closes the bonus. Until it arrives the new level's record is held
    // back, so the level view changes from 0 to 4 colours here and not when the reply came in.
    ASSERT_TRUE(relay->clipEvent("bonusExit"));
    EXPECT_EQ(e->m_level->m_colors, 4) << "the new level's record";
    EXPECT_EQ(e->m_level->m_level, 4);
    auto end = lastEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->id(), 26);
    EXPECT_EQ(end->win(), 40);
    auto record = last<Common::BVData>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->attrInt("id"), 26);
    EXPECT_EQ(record->attrInt("colors"), 4);
    auto result = last<BVMSlotLevelResult>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->reward(), 9000);
    EXPECT_EQ(result->nextLevel(), 4);
    EXPECT_EQ(result->bonusCount(), 2);
    Common::File::BVFileString kept;
    ASSERT_TRUE(kept.load(BVMSlotLevelResult::kBonusCountFile));
    EXPECT_EQ(kept.contentString().value_or(""), "2");
    EXPECT_FALSE(g->isShow());
    EXPECT_FALSE(g->m_bgBonus->activeSelf());
    EXPECT_EQ(count(BVES::eBonusStart), 0u);
    // A later result record with a count of 0 reads the kept one.
    EXPECT_EQ(BVMSlotLevelResult(1, 2, 0).bonusCount(), 2);
}

TEST_F(ColorSelect, AWrongArrangementPaysNothingAndACompleteLevelChainsTheJackpot)
{
    started("<info colors=\"2\" done=\"0\" cells=\"0,0\" history=\"\"/>");
    g->selectColor(0);
    g->selectColor(1);
    // A reply whose level element has no record for this bonus. The level view keeps 0, and
    // because done is below colors, closing sends no level result either.
    answer(posted.size() - 1, "<data><info colors=\"2\" done=\"0\" cells=\"0,0\" add=\"\" add_win=\"\" win=\"0\" "
                              "state=\"spin\"/><lvl num=\"7\"/></data>");
    seconds(3.0);
    EXPECT_EQ(g->m_win, 0);
    EXPECT_EQ(g->m_txtWin->text(), "0");
    EXPECT_EQ(e->m_level->m_color, 0);
    const size_t shows = count(BVES::eBonusAccumShow);
    relay->clipEvent("bonusExit");
    EXPECT_EQ(count(BVES::eBonusAccumShow), shows) << "no record of the bonus taken yet";
    EXPECT_EQ(count(BVES::eLevelResult), 0u) << "the level is not complete";

    // A complete level while the model's next bonus is the jackpot: it starts, the background stays.
    e->m_modelSlot->bonusIdSet(27);
    started("<info colors=\"1\" done=\"0\" cells=\"0\"/>");
    EXPECT_EQ(g->m_indexAnimDownButton, -1) << "no hint with one open colour";
    g->selectColor(0);
    answer(posted.size() - 1, "<data><info colors=\"1\" done=\"1\" cells=\"1\" add=\"1\" add_win=\"100\" "
                              "win=\"100\" win_level=\"500\" state=\"bonus\"/><lvl num=\"8\"/></data>");
    seconds(3.0);
    relay->clipEvent("bonusExit");
    ASSERT_EQ(count(BVES::eBonusStart), 1u);
    // The start event carries the bonus id boxed as a BVSlotValue, so the payload is looked up by
    // that type. With the jackpot following on, the background stays active; in the previous test,
    // where nothing follows, it goes off.
    EXPECT_EQ(Game::Slots::slotUnbox<int32_t>(last<Game::Slots::BVSlotValue<int32_t>>()), 27);
    EXPECT_TRUE(g->m_bgBonus->activeSelf());
    EXPECT_EQ(last<BVMSlotLevelResult>()->bonusCount(), 0) << "an absent history counts no rows";
}

TEST_F(ColorSelect, TheHintNeverLandsTwiceInARowOnTheSameButton)
{
    int32_t next = 0;
    // Replaces the random draw with one that gives 0 each time, the worst case for repeats: the
    // hint can move on only by avoiding the button it is already on.
    g->m_draw = [&](int32_t) { return next; };
    started("<info colors=\"4\" done=\"0\" cells=\"0,0,0,0\"/>");
    std::vector<int32_t> seen;
    // Sampling every 0.6 seconds and comparing neighbours requires the hint to have moved in each
    // interval, not merely at some point.
    for (int i = 0; i < 6; ++i) {
        seconds(0.6);
        seen.push_back(g->m_indexAnimDownButton);
    }
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_NE(seen[i], seen[i - 1]);
    auto lit = [&](int32_t i) {
        return g->m_downButtons[static_cast<size_t>(i)]->node()->component<Platform::BVOutline>()->isEnabled();
    };
    // Counts the outlines that are on, so a hint that moved without switching off its previous
    // button would fail here.
    int32_t on = 0;
    for (int32_t i = 0; i < 4; ++i)
        on += lit(i);
    EXPECT_EQ(on, 1);
    // The first preview stops it.
    g->onPointerEnter(2);
    EXPECT_EQ(g->m_indexAnimDownButton, -1);
    // Hovering button 2 previews its colour, 3, at the next open place, which is 0; filled sprites
    // are indexed by colour minus one. Leaving the button puts the empty look back.
    EXPECT_EQ(BVVSlotBonusColorSelect::lookOf(g->m_shelfContent[0]), g->m_sprytesFilled[2]);
    g->onPointerExit(2);
    EXPECT_EQ(BVVSlotBonusColorSelect::lookOf(g->m_shelfContent[0]), g->m_spryteOpacity);
}

TEST_F(ColorSelect, WithTheMascotTheForegroundMovesLeftForSevenToNinePlaces)
{
    g->m_bonusWitch = node("Witch")->addComponent<Game::Slots::BVVSlotBonusWitch>();
    struct Case {
        const char* cells;
        float left;
    };
    // The number of colours stays at 9, so the shift has to follow the number of cells. All cases
    // run on one view in rising order, which also shows that the offset is set and not added up:
    // eight places give -180, not -80 plus -180.
    for (const auto& c : {Case{"0,0,0,0,0,0", 0.0f}, Case{"0,0,0,0,0,0,0", -80.0f}, Case{"0,0,0,0,0,0,0,0", -180.0f},
                          Case{"0,0,0,0,0,0,0,0,0", -280.0f}}) {
        // The record is handed straight to the view, so no request or reply is involved.
        g->setData(Common::BVData::bvDataFromString(std::string("<info colors=\"9\" cells=\"") + c.cells + "\"/>"));
        EXPECT_FLOAT_EQ(g->m_foregroundRect->transform().offsetMin().x, c.left) << c.cells;
    }
}

} // namespace
} // namespace BV::Test::SlotBonus
