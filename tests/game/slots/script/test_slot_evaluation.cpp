// Win evaluation of a reel window: line scans from either side, wilds, scatters, bonus games,
// free games, stacked symbols, the fallback window and the bottom-first store.
#include "tests/game/slots/script/BVSlotModelFixture.h"

#include "game/slots/kit/BVES.h"

namespace BV::Test::SlotModel {
namespace {

using Game::Slots::BVMSlotSpinResultPtr;

// 5x3, line 1 = the middle row (6-10), line 2 the top row, 3 the scatter (all cells). One
// group of lines 1 and 2. Coin price 2. Symbol 1 is a wild for 3; 9 a jackpot.
std::string machine(const std::string& combinations, const std::string& games = "")
{
    std::string x = "<m><positions><p id=\"1\" coords=\"6,7,8,9,10\"/><p id=\"2\" coords=\"1,2,3,4,5\"/>"
                    "<p id=\"3\" coords=\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\"/></positions>"
                    "<groups><g id=\"1\" positions=\"1,2\"/></groups><drums>";
    // The stacked-symbol test finds this tag and overwrites the window digit by its offset, so a
    // change to the attribute order or spacing here must be matched there.
    for (int r = 1; r <= 5; ++r)
        x += "<d id=\"" + std::to_string(r) + "\" window=\"3\" symbols=\"1,2,3\"/>";
    x += "</drums><symbols>";
    // Ids run past the wild and the jackpot so that the windows below have plain, bonus and
    // scatter symbols to draw on. What 4, 7 or 8 means is decided by each test's own combinations,
    // not here.
    for (int i = 1; i <= 12; ++i)
        x += "<s id=\"" + std::to_string(i) + "\"" + (i == 1 ? " replace=\"3\"" : "") + (i == 9 ? " jackpot=\"1\"" : "") + "/>";
    x += "</symbols><coins><c id=\"1\" price=\"2\"/></coins><combinations>" + combinations + "</combinations><games>" +
         games + "</games></m>";
    return x;
}

const char* kAB = "<k id=\"1\" pay=\"50:0\" symbols=\"3:3\" positions=\"1\" type=\"left\"/>"
                  "<k id=\"2\" pay=\"100:0\" symbols=\"3:4\" positions=\"1\" type=\"left\"/>";

using SlotEvaluation = SlotModelFixture;

// One expected win. The defaulted comparison covers the cells as well, so both the set of cells
// and their scan order must match.
struct Won {
    int id, position;
    std::vector<int32_t> cells;
    bool operator==(const Won&) const = default;
};

// A null result gives an empty list, the same as a spin without wins. Callers therefore assert the
// result first, or a case that expects no win would pass on a rejected window.
std::vector<Won> wins(const BVMSlotSpinResultPtr& r)
{
    std::vector<Won> out;
    for (int i = 0; r && i < r->combinationCount(); ++i)
        out.push_back({r->combination(i)->id, r->combination(i)->position, r->combination(i)->cells});
    return out;
}

// One line gives at most one win here, tried from the highest pay down. Four 3s fit both kAB
// combinations, but only the one paying 100 is reported.
TEST_F(SlotEvaluation, LineWinsTakeTheFirstWinningCombinationInPayOrder)
{
    struct Case {
        const char* name;
        std::string combinations;
        std::vector<std::string> window;
        std::vector<Won> want;
        int win;
    } cases[] = {
        {"only the longer combination wins", kAB, window({4, 4, 4, 4, 4}, {3, 3, 3, 3, 1}, {4, 4, 4, 4, 4}),
         {{2, 1, {6, 7, 8, 9}}}, 200},
        {"equal pays: the lower id",
         "<k id=\"5\" pay=\"10:0\" symbols=\"3:3\" positions=\"1\" type=\"left\"/>"
         "<k id=\"4\" pay=\"10:0\" symbols=\"3:2\" positions=\"1\" type=\"left\"/>",
         window({4, 4, 4, 4, 4}, {3, 3, 3, 5, 5}, {4, 4, 4, 4, 4}), {{4, 1, {6, 7}}}, 20},
        {"the right scan when the left one fails",
         "<k id=\"1\" pay=\"10:0\" symbols=\"3:3\" positions=\"1\" type=\"left_right\"/>",
         window({4, 4, 4, 4, 4}, {1, 2, 3, 3, 3}, {4, 4, 4, 4, 4}), {{1, 1, {10, 9, 8}}}, 20},
        {"a wild counts only for replace combinations",
         "<k id=\"1\" pay=\"10:0\" symbols=\"3:3\" positions=\"1\" type=\"left\"/>"
         "<k id=\"2\" pay=\"5:0\" symbols=\"3:3\" positions=\"2\" type=\"left_replace\"/>",
         window({3, 1, 3, 4, 4}, {3, 1, 3, 4, 4}, {4, 4, 4, 4, 4}), {{2, 2, {1, 2, 3}}}, 10},
        {"no win", kAB, window({4, 4, 4, 4, 4}, {3, 3, 4, 3, 3}, {4, 4, 4, 4, 4}), {}, 0},
        {"a symbol-less combination wins at once",
         "<k id=\"3\" pay=\"1:0\" symbols=\"\" positions=\"1\" type=\"left\"/>",
         window({4, 4, 4, 4, 4}, {5, 5, 5, 5, 5}, {4, 4, 4, 4, 4}), {{3, 1, {}}}, 2},
    };
    // A model is built for each case, since the combinations belong to the machine's text and not
    // to the spin.
    for (const auto& c : cases) {
        auto m = fromText(machine(c.combinations));
        auto r = m->spinResult(c.window);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(wins(r), c.want) << c.name;
        EXPECT_EQ(r->win(), c.win) << c.name;
    }
}

TEST_F(SlotEvaluation, ScatterWinsCountExactlyAndStandBetweenLineAndBonusWins)
{
    // The scatter combinations carry no type and use position 3, so their symbols count wherever
    // they land. Combination 4 pays nothing itself; it is a bonus win because game 23 names it.
    auto m = fromText(machine("<k id=\"1\" pay=\"2:0\" symbols=\"7:3\" positions=\"3\"/>"
                              "<k id=\"2\" pay=\"5:0\" symbols=\"7:4\" positions=\"3\"/>"
                              "<k id=\"3\" pay=\"10:0\" symbols=\"3:3\" positions=\"1\" type=\"left\"/>"
                              "<k id=\"4\" pay=\"0:0\" symbols=\"4:3\" positions=\"2\" type=\"left\"/>",
                              "<b id=\"23\" info=\"1,1,1\" combinations=\"4\"/>"));
    // The count must be exact. Scatters on cells 4, 10, 11 and 14 take the combination for four
    // and not also the one for three, and a fifth on cell 1 leaves no win at all. The first case
    // also fixes the order of the list: line win, scatter win, bonus win.
    struct Case {
        const char* name;
        std::vector<std::string> window;
        std::vector<Won> want;
    } cases[] = {
        {"four scatters: only the four", window({4, 4, 4, 7, 5}, {3, 3, 3, 5, 7}, {7, 5, 5, 7, 5}),
         {{3, 1, {6, 7, 8}}, {2, 3, {4, 10, 11, 14}}, {4, 2, {1, 2, 3}}}},
        {"five scatters: neither", window({7, 5, 5, 7, 5}, {5, 5, 5, 5, 7}, {7, 5, 5, 7, 5}), {}},
        {"three scatters", window({7, 5, 5, 5, 5}, {5, 5, 5, 5, 7}, {7, 5, 5, 5, 5}), {{1, 3, {1, 10, 11}}}},
    };
    for (const auto& c : cases) {
        auto r = m->spinResult(c.window);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(wins(r), c.want) << c.name;
    }
}

TEST_F(SlotEvaluation, OneBonusGamePerSpinAndFreeGamesAddToTheModel)
{
    // Both lines can start game 23, so the window below triggers it twice in one spin while the
    // scatter adds ten free games.
    auto m = fromText(machine("<k id=\"1\" pay=\"3:0\" symbols=\"4:3\" positions=\"1\" type=\"left\"/>"
                              "<k id=\"2\" pay=\"2:0\" symbols=\"4:3\" positions=\"2\" type=\"left\"/>"
                              "<k id=\"3\" pay=\"1:10\" symbols=\"7:3\" positions=\"3\"/>",
                              "<b id=\"23\" info=\"1,1,1\" combinations=\"1,2\"/>"));
    // Six free games are left out of a series of 20. The spin takes one and wins ten, so 6 - 1 +
    // 10 = 15 are left and the series grows to 30.
    m->freeroundSet(6, 20, 0, 1);
    auto r = m->spinResult(window({4, 4, 4, 5, 5}, {4, 4, 4, 5, 5}, {7, 7, 7, 5, 5}));
    ASSERT_TRUE(r);
    // Both bonus wins stay in the list, so their cells can still be shown, though only one game is
    // started and only the first one's pay enters the win: 1 times 2 for the scatter and 3 times 2
    // for combination 1. The 4 of combination 2 is left out.
    EXPECT_EQ(wins(r), (std::vector<Won>{{3, 3, {11, 12, 13}}, {1, 1, {6, 7, 8}}, {2, 2, {1, 2, 3}}}));
    EXPECT_EQ(r->bonus().size(), 1u);
    EXPECT_TRUE(r->bonus().count(23));
    EXPECT_EQ(r->win(), 2 + 6); // the scatter and the first bonus win only
    EXPECT_EQ(r->addRound(), 10);
    EXPECT_EQ(m->freeround(), 15); // one taken, ten won
    EXPECT_EQ(m->freeroundAll(), 30);

    // The last free game of a series of eight, spun without a win: the series is over, so its
    // total goes back to 0 together with the games left.
    m->freeroundSet(1, 8, 0, 1);
    m->spinResult(window({5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}));
    EXPECT_EQ(m->freeround(), 0);
    EXPECT_EQ(m->freeroundAll(), 0);
}

TEST_F(SlotEvaluation, ReelsAreStoredBottomFirstAndReadTopFirst)
{
    auto m = fromText(machine(kAB));
    // Every cell holds its own number: each reel's order shows in full.
    auto r = m->spinResult(window({1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}));
    ASSERT_TRUE(r);
    // Reel 2, for example, is stored as 12, 7, 2 and read top-down as 2, 7, 12, while symbol()
    // goes by the cell number and so needs no turning round.
    for (int reel = 1; reel <= 5; ++reel) {
        EXPECT_EQ(r->reel(reel), (std::vector<int32_t>{reel + 10, reel + 5, reel})) << reel;
        EXPECT_EQ(r->reelTopDown(reel), (std::vector<int32_t>{reel, reel + 5, reel + 10})) << reel;
    }
    for (int cell = 1; cell <= 15; ++cell)
        EXPECT_EQ(r->symbol(cell), cell);
    // A reel number beyond the machine's five gives an empty list from both readers.
    EXPECT_TRUE(r->reel(9).empty());
    EXPECT_TRUE(r->reelTopDown(9).empty());
}

TEST_F(SlotEvaluation, StackedSymbolsGiveDoublesAndTriples)
{
    // The shared machine has three rows, too few for a triple with another symbol above it, so the
    // text is patched to four.
    std::string xml = machine("");
    for (int r = 1; r <= 5; ++r) {
        auto at = xml.find("<d id=\"" + std::to_string(r) + "\" window=\"3\"");
        // The digit stands 18 characters into the match: nine for the tag with its one-digit id
        // and nine for the window attribute up to its opening quote.
        xml.replace(at + 18, 1, "4");
    }
    auto m = fromText(xml);
    ASSERT_EQ(m->windowCount(), 20);
    // Reel 1 bottom-first 7,7,7,2 (top row first: 2, 7, 7, 7); reel 2: 5,5,6,6; others differ.
    std::vector<std::string> w = {"2", "6", "1", "2", "3", "7", "6", "2", "3", "4",
                                  "7", "5", "3", "4", "1", "7", "5", "4", "1", "2"};
    auto r = m->spinResult(w);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->reel(1), (std::vector<int32_t>{7, 7, 7, 2}));
    // pairToPos takes the reel and then the row counted from the bottom. Reel 1, row 1 is the
    // first cell of the fourth row: 3 times 5, plus 1.
    int bottom1 = m->pairToPos(1, 1);
    EXPECT_EQ(bottom1, 16);
    // The bottom cell of three equal symbols counts as the start of a double and of a triple
    // alike, so code that asks for doubles first will also match a triple.
    EXPECT_TRUE(r->isPosDouble(bottom1));
    EXPECT_TRUE(r->isPosTriple(bottom1));
    // Reel 2 holds two pairs, 5,5 from row 1 and 6,6 from row 3. Each is found from its lower
    // cell, and neither is a triple.
    EXPECT_TRUE(r->isPosDouble(m->pairToPos(2, 1)));
    EXPECT_TRUE(r->isPosDouble(m->pairToPos(2, 3)));
    EXPECT_FALSE(r->isPosTriple(m->pairToPos(2, 1)));
    EXPECT_EQ(r->posTriple(1), 0);
}

TEST_F(SlotEvaluation, WindowsThatDoNotFitGiveNoResult)
{
    auto m = fromText(machine(kAB));
    auto good = window({4, 4, 4, 4, 4}, {3, 3, 3, 3, 1}, {4, 4, 4, 4, 4});
    auto shortW = good;
    shortW.pop_back();
    auto longW = good;
    longW.push_back("4");
    auto text = good;
    text[3] = "4x";
    auto huge = good;
    huge[0] = "99999999999";
    // With 15 cells expected, 14 and 16 are both refused, and so is an entry with letters after
    // its digits. A refused window leaves result() empty too.
    for (const auto& w : {shortW, longW, text}) {
        EXPECT_FALSE(m->spinResult(w));
        EXPECT_FALSE(m->result());
    }
    // An id beyond the symbols is no index: it simply matches nothing.
    huge[0] = "4000";
    auto r = m->spinResult(huge);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->symbol(1), 4000);
    EXPECT_EQ(r->countBonus(5), 0);
}

TEST_F(SlotEvaluation, FallbackResultFillsTheReelsAndSetsTheScriptState)
{
    auto m = fromText(machine(kAB));
    // The fallback draws on symbols 4 and up, so neither the 3s that kAB needs nor the wild can
    // appear.
    auto r = m->spinResultDefault();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->reel(1), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(r->reel(2), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(r->reel(3), (std::vector<int32_t>{11, 10, 9}));
    // Reels 4 and 5 are held to a range only; the test does not depend on their exact symbols.
    for (int reel = 4; reel <= 5; ++reel)
        for (int id : r->reel(reel)) {
            EXPECT_GE(id, 4);
            EXPECT_LE(id, 10);
        }
    EXPECT_EQ(m->stateScript(), std::optional<std::string>("spin"));
    // With free games left the same call sets the free-spin state, so the script goes on with the
    // series instead of an ordinary spin.
    m->freeroundSet(3, 3, 0, 1);
    m->spinResultDefault();
    EXPECT_EQ(m->stateScript(), std::optional<std::string>("freespin"));
}

TEST_F(SlotEvaluation, StopTimeCountsFollowTheStoppedReels)
{
    // Game 23 names combinations 2 and 3, which makes 8 and 9 bonus symbols. Symbol 7 is the
    // scatter, with three needed for a win.
    auto m = fromText(machine("<k id=\"1\" pay=\"2:0\" symbols=\"7:3\" positions=\"3\"/>"
                              "<k id=\"2\" pay=\"0:0\" symbols=\"8:3\" positions=\"1\" type=\"left\"/>"
                              "<k id=\"3\" pay=\"0:0\" symbols=\"9:3\" positions=\"1\" type=\"left\"/>",
                              "<b id=\"23\" info=\"1,1,1\" combinations=\"2,3\"/>"));
    auto r = m->spinResult(window({7, 5, 9, 5, 5}, {8, 8, 5, 7, 5}, {5, 5, 9, 5, 5}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->countJackpot(3), 2);
    EXPECT_EQ(r->stopSoundJackpot(3), 2);
    EXPECT_EQ(r->stopSoundJackpot(2), 0);
    // Bonus counts add up over the reels stopped so far: one 8 on each of reels 1 and 2 gives 2,
    // and the two 9s on reel 3 bring it to 4.
    EXPECT_EQ(r->countBonus(2), 2);
    EXPECT_EQ(r->countBonus(3), 4); // jackpot symbols are bonus symbols here too
    EXPECT_TRUE(r->isBonus(2, 8));
    EXPECT_FALSE(r->isBonus(2, 9));
    EXPECT_EQ(r->stopSoundBonus(1, 0), 1);
    EXPECT_EQ(r->stopSoundBonus(2, 0), 2);
    EXPECT_EQ(r->stopSoundBonus(3, 0), 0); // no plain bonus symbol on reel 3
    EXPECT_EQ(r->stopSoundScatter(1), 1);  // 1 + 4 reels to come
    // Reel 4 brings the second scatter, and with one reel still to come three can be reached. Reel
    // 2 holds none, so its stop gives 0.
    EXPECT_EQ(r->stopSoundScatter(4), 2);
    EXPECT_EQ(r->stopSoundScatter(2), 0);
}

TEST_F(SlotEvaluation, ShippedMachinesEvaluateTheirOwnWindows)
{
    auto meadow = shipped("slots_meadow");
    ASSERT_EQ(meadow->linesCurrent(), 20);
    auto r = meadow->spinResult(window({5, 6, 7, 8, 4}, {3, 1, 3, 3, 6}, {2, 7, 2, 5, 2}));
    // The result must exist before the wins are indexed: a fatal check ends the test here instead
    // of reading through a null pointer.
    ASSERT_TRUE(r);
    // Line 1 (middle row) 3, wild, 3, 3: four bells; three scatters (cells 11, 13, 15).
    ASSERT_GE(r->combinationCount(), 2);
    EXPECT_EQ(r->combination(0)->position, 1);
    EXPECT_EQ(r->combination(0)->cells, (std::vector<int32_t>{6, 7, 8, 9}));
    // Position 21 follows the 20 lines and is the scatter's. It comes last because scatter wins
    // are listed after line wins.
    EXPECT_EQ(r->combination(r->combinationCount() - 1)->position, 21);
    EXPECT_EQ(r->addRound(), 5);

    auto orchard = shipped("slots_orchard");
    // Every choice of one row per reel is a line: 3 to the power of 5 makes 243.
    ASSERT_EQ(orchard->linesCurrent(), 243);
    auto all = orchard->spinResult(window({3, 3, 3, 4, 5}, {6, 6, 6, 6, 6}, {7, 7, 8, 8, 8}));
    ASSERT_TRUE(all);
    int bells = 0, cherries = 0, fiveCherries = 0;
    // Wins are grouped by their first symbol, not by id, so longer runs count too. Three rows on
    // reel 4 times three on reel 5 give 9 ways for each start, and just one of the cherry ways has
    // a 6 on all five reels.
    for (int i = 0; i < all->combinationCount(); ++i) {
        auto c = orchard->comb(all->combination(i)->id);
        bells += c->symbol(0) == 3;
        cherries += c->symbol(0) == 6;
        fiveCherries += c->symbol(0) == 6 && c->symbolCount() == 5;
    }
    EXPECT_EQ(bells, 9);    // the top row's three bells on every way through the last two reels
    EXPECT_EQ(cherries, 9); // the middle row's first three reels, the same
    EXPECT_EQ(fiveCherries, 1);
}

} // namespace
} // namespace BV::Test::SlotModel
