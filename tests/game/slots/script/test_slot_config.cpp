// The configuration reader: records, derived flags, the evaluation order, the window cells,
// the line drawing, and the resources it refuses.
#include "tests/game/slots/script/BVSlotModelFixture.h"

namespace BV::Test::SlotModel {
namespace {

// 5x3 machine: positions 1-20 are lines (1 = middle row, 2 = top, 3 = bottom, the rest the
// middle row again), 21 lists all 15 cells. Symbols 1-9; 1 is a wild for 3; 9 a jackpot.
std::string machine(const std::string& combinations, const std::string& games = "", const std::string& extra = "",
                    const std::string& drums = "")
{
    // Builds the resource text section by section. Combinations, games and the extra part are
    // pasted in as given, so a test can put malformed text there; a drums argument replaces the
    // whole default section.
    std::string x = "<m><positions>";
    for (int i = 1; i <= 20; ++i) {
        const char* c = i == 2 ? "1,2,3,4,5" : i == 3 ? "11,12,13,14,15" : "6,7,8,9,10";
        // Only position 20 carries the total-bet mark, so a combination placed there can be told
        // from the others.
        x += "<p id=\"" + std::to_string(i) + "\" coords=\"" + c + "\"" + (i == 20 ? " totalbet=\"yes\"" : "") + "/>";
    }
    x += "<p id=\"21\" coords=\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\"/></positions>";
    x += "<groups><g id=\"1\" positions=\"1\"/><g id=\"2\" positions=\"1,2,3,4,5,6,7,8,9,10\"/>"
         "<g id=\"3\" positions=\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\"/></groups>";
    // Reel 1 has three symbols on its strip, which the wrap test relies on. Five reels with a
    // window of 3 give the 15 cells.
    x += drums.empty() ? "<drums><d id=\"1\" window=\"3\" symbols=\"1,2,3\"/><d id=\"2\" window=\"3\" symbols=\"1,2\"/>"
                         "<d id=\"3\" window=\"3\" symbols=\"1\"/><d id=\"4\" window=\"3\" symbols=\"1\"/>"
                         "<d id=\"5\" window=\"3\" symbols=\"1\"/></drums>"
                       : drums;
    x += "<symbols>";
    // Symbols other than 1 and 9 are written with nothing but an id; the duplicate-symbol case
    // searches for that exact text.
    for (int i = 1; i <= 9; ++i)
        x += "<s id=\"" + std::to_string(i) + "\"" + (i == 1 ? " replace=\"3\"" : "") + (i == 9 ? " jackpot=\"1\"" : "") + "/>";
    x += "</symbols><coins><c id=\"1\" price=\"1\"/><c id=\"2\" price=\"2\"/><c id=\"3\" price=\"5\"/><c id=\"4\" price=\"10\"/></coins>";
    x += "<combinations>" + combinations + "</combinations><games>" + games + "</games>" + extra + "</m>";
    return x;
}

using SlotConfig = SlotModelFixture;

TEST_F(SlotConfig, PositionsGivesScatterExceptAndAllWays)
{
    // Combination 1 has no type and uses the position that lists every cell, while the other two
    // are typed "left" on lines; only the first may come out as a scatter.
    auto m = fromText(machine("<k id=\"1\" pay=\"5:0\" symbols=\"2:3\" positions=\"21\"/>"
                              "<k id=\"2\" pay=\"5:0\" symbols=\"3:3\" positions=\"except:3,4\" type=\"left\"/>"
                              "<k id=\"3\" pay=\"7:0\" symbols=\"4:3\" positions=\"20\" type=\"left\"/>"));
    ASSERT_TRUE(m->isInit());
    ASSERT_TRUE(m->positionScatter());
    EXPECT_EQ(m->positionScatter()->id, 21);
    EXPECT_FALSE(m->isLinesAll());
    EXPECT_TRUE(m->comb(1)->isScatter);
    EXPECT_TRUE(m->symbolObject(2)->isScatter);
    EXPECT_FALSE(m->comb(2)->isScatter);
    // "except:3,4" expands to the lines without those two. Position 21 is missing as well,
    // although it was not named, because it is the scatter position.
    std::vector<int32_t> want{1, 2};
    for (int i = 5; i <= 20; ++i)
        want.push_back(i);
    EXPECT_EQ(m->comb(2)->positions, want);
    // The flag is taken over from the position the combination stands on.
    EXPECT_TRUE(m->comb(3)->isTotalBet);
    // The inverse index counts from the end of the cell list, so 0 is the last cell, 15.
    EXPECT_EQ(m->position(21)->coordInverse(0), 15);
    EXPECT_EQ(m->position(99), nullptr);

    // 243 positions and more make an all-ways machine; 242 do not.
    auto orchard = shipped("slots_orchard");
    EXPECT_TRUE(orchard->isLinesAll());
    // The scatter position comes right after the 243 ways.
    EXPECT_EQ(orchard->positionScatter()->id, 244);
    EXPECT_TRUE(shipped("slots_meadow")->lines().isCreated);
    EXPECT_EQ(shipped("slots_meadow")->lines().count(), 20);
}

TEST_F(SlotConfig, CellNumbersRunRowByRowFromTheTop)
{
    auto m = fromText(machine(""));
    EXPECT_EQ(m->windowCount(), 15);
    struct Case {
        // x counts columns from the left and y counts rows from the bottom, so the top row is y =
        // 3. A cell is (3 - y) * 5 + x: for x = 5 and y = 2 that is 5 + 5 = 10.
        int cell, x, y;
    } cases[] = {{1, 1, 3}, {5, 5, 3}, {6, 1, 2}, {10, 5, 2}, {11, 1, 1}, {15, 5, 1}};
    for (auto c : cases) {
        auto p = m->windowToPair(c.cell);
        ASSERT_TRUE(p) << c.cell;
        EXPECT_EQ(p->x, c.x) << c.cell;
        EXPECT_EQ(p->y, c.y) << c.cell;
        EXPECT_EQ(m->pairToPos(c.x, c.y), c.cell);
    }
    // Column 6 is outside the window and gives 0, not the 16 that plain arithmetic would; in the
    // other direction cell 16 gives no pair.
    EXPECT_EQ(m->pairToPos(6, 1), 0);
    EXPECT_FALSE(m->windowToPair(16));
}

TEST_F(SlotConfig, PayListsSortOrderAndReelWrap)
{
    // The combinations are written in the order 4, 2, 3, 1, so the sorted order checked below
    // cannot come from the text by chance.
    auto m = fromText(machine("<k id=\"4\" pay=\"10:0\" symbols=\"5:3\" positions=\"1\" type=\"left\"/>"
                              "<k id=\"2\" pay=\"30:0\" symbols=\"5:4\" positions=\"1\" type=\"left\"/>"
                              "<k id=\"3\" pay=\"10:0\" symbols=\"1:2;7:1\" positions=\"1\" type=\"left\"/>"
                              "<k id=\"1\" pay=\"10:2:9\" symbols=\"6:7\" positions=\"1\" type=\"left\"/>"));
    auto s5 = m->symbolObject(5);
    EXPECT_EQ(s5->pay(3), 10);
    EXPECT_EQ(s5->pay(4), 30);
    // Combination 3 mixes symbols 1 and 7, and a mixed combination enters neither symbol's pay
    // list; both keep their five zeros.
    EXPECT_EQ(m->symbolObject(1)->pays, std::vector<int32_t>(5, 0));
    EXPECT_EQ(m->symbolObject(7)->pays, std::vector<int32_t>(5, 0));
    EXPECT_EQ(m->symbolObject(6)->payCount(), 7); // grown for seven copies
    // The second field of "10:2:9" is the number of free games.
    EXPECT_EQ(m->comb(1)->freeGames, 2);
    std::vector<int32_t> order;
    for (int i = 0; i < m->combCount(); ++i)
        order.push_back(m->combSort(i)->id);
    // Combination 2 pays 30 and comes first; the other three pay 10 each and follow by id.
    EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 3, 4}));

    auto reel = m->reel(1);
    struct Case {
        int index, want;
    } cases[] = {{0, 1}, {2, 3}, {3, 1}, {5, 3}, {-1, 3}, {-3, 1}, {6, 0}, {-4, 0}};
    for (auto c : cases)
        EXPECT_EQ(reel->symbol(c.index), c.want) << c.index;
    EXPECT_TRUE(m->symbolObject(1)->isWild());
    EXPECT_TRUE(m->symbolObject(1)->isReplace(3));
    // A wild stands in only for the symbols named in its replace list.
    EXPECT_FALSE(m->symbolObject(1)->isReplace(4));
    EXPECT_TRUE(m->symbolObject(9)->isJackpot);
}

TEST_F(SlotConfig, GamesAttachBonusAndGambleAndReadInfo)
{
    // Three games try three kinds of list: the "except" form, a plain id, and a list with an id
    // that does not exist.
    auto m = fromText(machine("<k id=\"7\" pay=\"0:0\" symbols=\"4:3\" positions=\"1\" type=\"left\"/>"
                              "<k id=\"8\" pay=\"0:0\" symbols=\"5:3\" positions=\"1\" type=\"left\"/>"
                              "<k id=\"9\" pay=\"0:0\" symbols=\"6:3\" positions=\"1\" type=\"left\"/>",
                              "<b id=\"23\" info=\"7,7,4\" combinations=\"except:7\"/>"
                              "<b id=\"2\" info=\"5\" combinations=\"8\"/>"
                              "<b id=\"25\" info=\"7,7,4\" accum=\"1\" combinations=\"9,77\"/>"));
    // The "except" form known from positions does not work for games: entry 23 is left out, while
    // the other two still load.
    EXPECT_EQ(m->bonusParams().size(), 2u);
    EXPECT_FALSE(m->bonusParamFromId(23));
    EXPECT_FALSE(m->comb(7)->bonusParam);
    EXPECT_FALSE(m->comb(7)->isBonus);
    ASSERT_TRUE(m->comb(8)->bonusParam);
    EXPECT_EQ(m->comb(8)->bonusParam->id, 2);
    // Game 2 is a gamble: it is attached to its combination but does not make it a bonus, so
    // symbol 5 is no bonus symbol either.
    EXPECT_FALSE(m->comb(8)->isBonus);
    // The unknown id 77 in the same list is passed over and 9 is still attached, whereas an
    // unknown position or symbol stops the set-up.
    EXPECT_TRUE(m->comb(9)->isBonus);
    EXPECT_EQ(m->comb(9)->bonusId, 25);
    EXPECT_TRUE(m->symbolObject(6)->isBonus);
    EXPECT_FALSE(m->symbolObject(5)->isBonus);
    EXPECT_EQ(m->symbolBonusCount(), 1);
    // Bonus symbols are numbered from 1, and a number past the last gives 0.
    EXPECT_EQ(m->symbolBonus(1), 6);
    EXPECT_EQ(m->symbolBonus(2), 0);

    struct Case {
        const char* info;
        int w, h, c, steps;
    } cases[] = {{"7,7,4", 7, 7, 4, 0}, {"5", 1, 1, 1, 0}, {"3,2,6,9", 3, 2, 6, 9}, {"", 1, 1, 1, 0}};
    for (auto c : cases) {
        Game::Slots::BVMSlotBonusParam p;
        p.info = c.info;
        EXPECT_EQ(p.width(), c.w) << c.info;
        EXPECT_EQ(p.height(), c.h) << c.info;
        EXPECT_EQ(p.colors(), c.c) << c.info;
        EXPECT_EQ(p.steps(), c.steps) << c.info;
    }
    EXPECT_TRUE(m->bonusParamFromId(25)->isAccum);
    EXPECT_TRUE(m->bonusParamFromId(2)->isGamble());
}

TEST_F(SlotConfig, LineDrawingColoursCapsAndPoints)
{
    auto lines = "<lines><view><v type=\"lineWinActiv\" color=\"0x00FF00\" glow=\"0xFF0000\" thickness=\"3\" alpha=\"50\"/>"
                 "<v type=\"other\" color=\"0x0000FF\"/></view><cap left=\"4\" right=\"6\"/><coordinates>"
                 "<l id=\"1\" color=\"0x00FF00\" cap=\"left\" t_1=\"0.5,0.25\" t_3=\"1.5,2\"/>"
                 "<l id=\"2\" cap=\"both\"/></coordinates></lines>";
    auto m = fromText(machine("", "", lines));
    const auto& l = m->lines();
    ASSERT_TRUE(l.isCreated);
    EXPECT_EQ(l.count(), 2);
    EXPECT_EQ(l.capLeft, 4);
    EXPECT_EQ(l.capRight, 6);
    ASSERT_TRUE(l.viewWinActiv.color);
    EXPECT_FLOAT_EQ(l.viewWinActiv.color->g, 1.0f);
    EXPECT_FLOAT_EQ(l.viewWinActiv.color->r, 0.0f);
    // The view's alpha of 50 does not go into the colour, which stays opaque.
    EXPECT_FLOAT_EQ(l.viewWinActiv.color->a, 1.0f);
    EXPECT_EQ(l.viewWinActiv.thickness, 3);
    // The line view was not in the resource, so its colour stays unset rather than black.
    EXPECT_FALSE(l.viewLine.color);
    auto one = l.line(1);
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->isColor);
    EXPECT_FALSE(one->isBothCaps());
    // The count follows the highest point number, t_3, so the gap at t_2 still takes a place.
    ASSERT_EQ(one->pointCount(), 3);
    EXPECT_FLOAT_EQ(one->point(0)[0], 0.5f);
    EXPECT_FLOAT_EQ(one->point(0)[1], 0.25f);
    // The resource gives two numbers for a point; the third is a fixed small depth.
    EXPECT_FLOAT_EQ(one->point(0)[2], -0.01f);
    EXPECT_FLOAT_EQ(one->point(1)[0], 0.0f); // t_2 absent
    EXPECT_FLOAT_EQ(one->point(2)[0], 1.5f);
    EXPECT_FALSE(l.line(2)->isColor);
    EXPECT_TRUE(l.line(2)->isBothCaps());
    EXPECT_FALSE(l.line(3));

    // Without the coordinates node the whole drawing section is ignored: the cap of 1 and the
    // view's colour are present in the text but are not taken.
    auto noCoords = fromText(machine("", "", "<lines><view><v type=\"line\" color=\"0x00FF00\"/></view><cap left=\"1\"/></lines>"));
    EXPECT_FALSE(noCoords->lines().isCreated);
    EXPECT_EQ(noCoords->lines().capLeft, 0);
    EXPECT_FALSE(noCoords->lines().viewLine.color);
}

TEST_F(SlotConfig, RefusedResourcesStopTheSetUpWithALoggedError)
{
    // A valid combination for the cases whose fault lies elsewhere, so that it cannot be what gets
    // the resource refused.
    const std::string ok = "<k id=\"1\" pay=\"5:0\" symbols=\"3:3\" positions=\"1\" type=\"left\"/>";
    struct Case {
        const char* name;
        std::string xml;
    } cases[] = {
        {"number in a list", machine("<k id=\"1\" pay=\"5:0\" symbols=\"3:3\" positions=\"1,x\" type=\"left\"/>")},
        {"empty except", machine("<k id=\"1\" pay=\"5:0\" symbols=\"3:3\" positions=\"except:\" type=\"left\"/>")},
        {"pay without free games", machine("<k id=\"1\" pay=\"5\" symbols=\"3:3\" positions=\"1\" type=\"left\"/>")},
        {"duplicate combination", machine(ok + ok)},
        {"unknown position", machine("<k id=\"1\" pay=\"5:0\" symbols=\"3:3\" positions=\"30\" type=\"left\"/>")},
        {"unknown symbol", machine("<k id=\"1\" pay=\"5:0\" symbols=\"12:3\" positions=\"1\" type=\"left\"/>")},
        {"malformed symbols", machine("<k id=\"1\" pay=\"5:0\" symbols=\"3\" positions=\"1\" type=\"left\"/>")},
        {"duplicate reel", machine(ok, "", "",
                                   "<drums><d id=\"1\" window=\"3\" symbols=\"1\"/><d id=\"1\" window=\"3\" symbols=\"1\"/></drums>")},
        {"unequal reels", machine(ok, "", "",
                                  "<drums><d id=\"1\" window=\"3\" symbols=\"1\"/><d id=\"2\" window=\"4\" symbols=\"1\"/>"
                                  "<d id=\"3\" window=\"3\" symbols=\"1\"/><d id=\"4\" window=\"3\" symbols=\"1\"/>"
                                  "<d id=\"5\" window=\"2\" symbols=\"1\"/></drums>")},
        {"reel strip", machine(ok, "", "",
                               "<drums><d id=\"1\" window=\"3\" symbols=\"1,,2\"/></drums>")},
        {"game list", machine(ok, "<b id=\"23\" combinations=\"1;2\"/>")},
    };
    for (const auto& c : cases) {
        // All cases write to one log, so the count is taken before each reading and has to grow; a
        // message from an earlier case would otherwise satisfy the check.
        size_t before = logged("refused").size();
        auto m = fromText(c.xml, false);
        EXPECT_FALSE(m->isInit()) << c.name;
        EXPECT_GT(logged("refused").size(), before) << c.name;
    }
    // Duplicate symbols: the same reader, one element repeated.
    auto dup = machine(ok);
    // The replaced text is 11 characters long. Symbol 2 is used because it has no further
    // attributes; if the search missed, replace would throw for a position past the end.
    dup.replace(dup.find("<s id=\"2\"/>"), 11, "<s id=\"1\"/>");
    EXPECT_FALSE(fromText(dup, false)->isInit());
}

TEST_F(SlotConfig, EmptyNodesMakeASmallerMachine)
{
    // The root's name does not matter. Absent sections are accepted, unlike malformed ones, and
    // leave a model that is set up with nothing in it.
    auto m = fromText("<anything/>");
    EXPECT_TRUE(m->isInit());
    EXPECT_EQ(m->windowCount(), 0);
    EXPECT_EQ(m->combCount(), 0);
    EXPECT_FALSE(m->positionScatter());
    EXPECT_FALSE(m->lines().isCreated);
    // With no window to fill, an empty spin gives no result.
    EXPECT_FALSE(m->spinResult({}));
}

} // namespace
} // namespace BV::Test::SlotModel
