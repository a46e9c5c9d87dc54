// The server-family configuration resource, the line group and coin choices and their stored
// values.
#include "tests/game/slots/server/BVSlotServerFixture.h"

#include "common/file/BVFileString.h"

namespace BV::Test::SlotServer {
namespace {

// Gives the file's text, or an empty optional when the file is missing, fails to load or holds no
// content. Comparing the result with a literal such as "1" therefore also fails if nothing was
// ever written.
std::optional<std::string> storedText(const std::string& path)
{
    if (!Common::File::BVFile::isExist(path))
        return std::nullopt;
    Common::File::BVFileString f;
    if (!f.load(path) || !f.contentString())
        return std::nullopt;
    return *f.contentString();
}

// Writes the file behind the model's back, so a test can plant a stored value or a marker that
// shows whether the model writes later. ASSERT_TRUE leaves only this helper on a failed save; the
// calling test is marked failed but runs on.
void store(const std::string& path, const std::string& text)
{
    Common::File::BVFileString f;
    f.contentStringSet(text);
    ASSERT_TRUE(f.save(path));
}

struct ServerConfig : SlotServerFixture {};

TEST_F(ServerConfig, ShippedMachineCellsAndTitle)
{
    auto m = shipped();
    ASSERT_TRUE(m->isInit());
    EXPECT_EQ(m->name(), "King of the Ocean");
    EXPECT_EQ(m->reelCount(), 5);
    EXPECT_EQ(m->windowCount(), 15);
    struct Cell {
        int cell, x, y;
    };
    // Cells count from 1 along the top row, while y counts from 1 at the bottom: cell = (3 - y) *
    // 5 + x on this 5 by 3 window. Cell 8 is thus x 3, y 2, and cell 11 starts the bottom row at y
    // 1. The loop checks both directions of the mapping.
    for (auto c : {Cell{1, 1, 3}, Cell{5, 5, 3}, Cell{11, 1, 1}, Cell{8, 3, 2}, Cell{15, 5, 1}}) {
        auto p = m->windowToPair(c.cell);
        ASSERT_TRUE(p) << c.cell;
        EXPECT_EQ(p->x, c.x) << c.cell;
        EXPECT_EQ(p->y, c.y) << c.cell;
        EXPECT_EQ(m->pairToPos(c.x, c.y), c.cell);
    }
    EXPECT_EQ(m->pairToPos(3, 2), 8);
    // Outside the window the two directions answer differently: a pair off the reels gives 0,
    // which is no cell since cells start at 1, and a cell past 15 gives an empty result.
    EXPECT_EQ(m->pairToPos(6, 1), 0);
    EXPECT_FALSE(m->windowToPair(16));
    EXPECT_FALSE(m->isLinesAll());
    EXPECT_EQ(model("slots_nowhere")->name(), "Slot Game");
}

TEST_F(ServerConfig, CombinationsGamesAndSymbols)
{
    auto m = shipped();
    // "except:11" on 11 positions: every line 1..10.
    EXPECT_EQ(m->comb(1)->positions, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(m->comb(3)->symbols, (std::vector<int32_t>{4, 4, 4, 4, 4}));
    // pay takes the number of matching symbols, so the five 4s of combination 3 pay 400 and three
    // of them pay 25.
    EXPECT_EQ(m->symbolObject(4)->pay(5), 400);
    EXPECT_EQ(m->symbolObject(4)->pay(3), 25);
    EXPECT_EQ(m->comb(3)->booster, 3);
    // The scatter pays on the whole window.
    EXPECT_TRUE(m->comb(19)->isScatter);
    EXPECT_TRUE(m->symbolObject(2)->isScatter);
    EXPECT_EQ(m->symbolScatterCount(), 1);
    // The match-3 bonus marks its combination and symbol; the "except" gamble adds nothing.
    EXPECT_TRUE(m->comb(22)->isBonus);
    EXPECT_EQ(m->comb(22)->bonusId, 19);
    EXPECT_TRUE(m->symbolObject(3)->isBonus);
    EXPECT_EQ(m->symbolBonusCount(), 1);
    // Bonus symbols are numbered from 1. With a single one, index 2 is past the end and gives 0
    // instead of failing.
    EXPECT_EQ(m->symbolBonus(1), 3);
    EXPECT_EQ(m->symbolBonus(2), 0);
    ASSERT_EQ(m->bonusParams().size(), 1u);
    auto p = m->bonusParamFromId(19);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width(), 7);
    EXPECT_EQ(p->height(), 7);
    EXPECT_EQ(p->colors(), 5);
    EXPECT_EQ(p->steps(), 10);
    EXPECT_FALSE(m->bonusParamFromId(2));
    EXPECT_TRUE(m->symbolObject(1)->isWild());
}

TEST_F(ServerConfig, InfoTextsAndGambleGames)
{
    // Two fields are too few: even the width, present as 7, is not taken, and all four values fall
    // back to 1, 1, 1 and 0.
    Game::Slots::BVMSlotBonusParam p;
    p.info = "7,7";
    EXPECT_EQ(p.width(), 1);
    EXPECT_EQ(p.height(), 1);
    EXPECT_EQ(p.colors(), 1);
    EXPECT_EQ(p.steps(), 0);
    // A gamble id stays attached but makes no bonus; a bonus id marks the symbols.
    auto m = fromText(machineText("<g id=\"1\" positions=\"1\"/>", "<c id=\"1\" price=\"1\"/>",
                                  "<k id=\"2\" pay=\"0:0\" symbols=\"5:3\" positions=\"1\"/>"
                                  "<k id=\"3\" pay=\"0:0\" symbols=\"6:3\" positions=\"1\"/>",
                                  "<g id=\"20\" info=\"\" combinations=\"2\"/><g id=\"9\" info=\"\" combinations=\"3\"/>"));
    // An attached bonusParam alone does not mean a bonus: combination 2 has one from game 20, yet
    // neither it nor its symbol 5 is marked. Code that needs to know must ask isBonus.
    EXPECT_FALSE(m->comb(2)->isBonus);
    EXPECT_TRUE(m->comb(2)->bonusParam);
    EXPECT_FALSE(m->symbolObject(5)->isBonus);
    EXPECT_TRUE(m->comb(3)->isBonus);
    EXPECT_TRUE(m->symbolObject(6)->isBonus);
    // "except:2,5" on ten positions.
    std::string ten;
    for (int i = 1; i <= 10; ++i)
        ten += "<p id=\"" + std::to_string(i) + "\" coords=\"1\"/>";
    auto text = machineText("<g id=\"1\" positions=\"1\"/>", "<c id=\"1\" price=\"1\"/>",
                            "<k id=\"2\" pay=\"1:0\" symbols=\"5:3\" positions=\"except:2,5\"/>");
    // The 11 is the length of the opening tag, so the replacement swaps only what lies between the
    // tags and keeps both of them.
    auto from = text.find("<positions>") + 11;
    text.replace(from, text.find("</positions>") - from, ten);
    auto m2 = fromText(text);
    // The list ends at 9: besides the named 2 and 5, the last position, 10, is absent from the
    // expansion too.
    EXPECT_EQ(m2->comb(2)->positions, (std::vector<int32_t>{1, 3, 4, 6, 7, 8, 9}));
}

TEST_F(ServerConfig, PositionsLinesAndTallSymbols)
{
    auto m = shipped();
    const auto& lines = m->lines();
    EXPECT_TRUE(lines.isCreated);
    EXPECT_EQ(lines.count(), 10);
    EXPECT_EQ(lines.capLeft, -15);
    EXPECT_EQ(lines.capLine, 0);
    EXPECT_FALSE(lines.line(1)->isColor);
    EXPECT_TRUE(lines.line(2)->isColor);
    // A colour channel is a byte scaled to 0..1, here hexadecimal 40 over 255. Lines are numbered
    // from 1 but their points from 0, so point(3) below is the fourth of seven.
    EXPECT_FLOAT_EQ(lines.line(2)->color.r, 0x40 / 255.0f);
    EXPECT_EQ(lines.line(6)->pointCount(), 7);
    EXPECT_FLOAT_EQ(lines.line(6)->point(3)[1], 1.5f);
    EXPECT_FLOAT_EQ(lines.line(6)->point(0)[2], -0.01f);
    // Both positions hold the same three cells of the first reel; only the order differs. Listed
    // from the bottom cell 11 up to 1 it counts as a multi symbol, from the top down it does not.
    Game::Slots::BVMSlotPosition tall{1, {11, 6, 1}}, flat{2, {1, 6, 11}};
    EXPECT_TRUE(Slot::Slots::forMultiSymbol(tall));
    EXPECT_FALSE(Slot::Slots::forMultiSymbol(flat));
    // Without coordinates the line list stays empty.
    auto plain = fromText(machineText("<g id=\"1\" positions=\"1\"/>", "<c id=\"1\" price=\"1\"/>"));
    EXPECT_FALSE(plain->lines().isCreated);
    EXPECT_EQ(plain->lines().count(), 0);
}

TEST_F(ServerConfig, MalformedResourcesAreRefused)
{
    const std::string g = "<g id=\"1\" positions=\"1\"/>", c = "<c id=\"1\" price=\"1\"/>";
    struct Case {
        const char* why;
        std::string text;
    };
    // This text is accepted as it stands, so each case below fails for the one thing it changes.
    // The cases that add a lines element cut the first 7 characters, the opening model tag, and
    // write that tag again in front of it.
    auto base = machineText(g, c);
    auto without = [&](const std::string& element) {
        auto t = base;
        auto from = t.find("<" + element + ">");
        // The 3 covers the bracket, slash and closing bracket around the name, so the end tag is
        // erased along with the element. Working on a copy keeps base whole for the other cases.
        auto to = t.find("</" + element + ">") + element.size() + 3;
        return t.erase(from, to - from);
    };
    std::vector<Case> cases{
        {"no games", without("games")},
        {"no coins", without("coins")},
        {"non-numeric price", machineText(g, "<c id=\"1\" price=\"two\"/>")},
        {"unknown symbol", machineText(g, c, "<k id=\"2\" pay=\"1:0\" symbols=\"42:3\" positions=\"1\"/>")},
        {"unknown position", machineText(g, c, "<k id=\"2\" pay=\"1:0\" symbols=\"4:3\" positions=\"77\"/>")},
        {"pay without second field", machineText(g, c, "<k id=\"2\" pay=\"1\" symbols=\"4:3\" positions=\"1\"/>")},
        {"game names unknown combination", machineText(g, c, "", "<g id=\"9\" info=\"\" combinations=\"8\"/>")},
        {"lines without cap", "<model><lines><coordinates/></lines>" + base.substr(7)},
        {"line point gap", "<model><lines><cap/><coordinates><l id=\"1\" t_1=\"0,0\" t_3=\"1,1\"/></coordinates></lines>" +
                               base.substr(7)},
        {"reel gap", [&] {
             auto t = base;
             auto at = t.find("<d id=\"5\"");
             return t.replace(at, 9, "<d id=\"7\"");
         }()},
    };
    for (const auto& k : cases) {
        auto m = model();
        auto root = BVData::bvDataFromString(k.text);
        // The text must parse, so that the refusal comes from init and not from the XML reader.
        // Each case gets a fresh model, which must also stay uninitialised after the failed init.
        ASSERT_TRUE(root) << k.why;
        EXPECT_FALSE(m->init(root)) << k.why;
        EXPECT_FALSE(m->isInit()) << k.why;
    }
    EXPECT_FALSE(model()->init(nullptr));
}

TEST_F(ServerConfig, GroupChoiceClampsAndStores)
{
    auto m = shipped();
    // No stored group: the machine opens on its last group.
    EXPECT_EQ(m->groupCurrent(), 5);
    EXPECT_EQ(m->linesCurrent(), 10);
    // An out-of-range choice is clamped before it is stored: 0 is written as 1 and 99 as 5.
    m->groupCurrentSet(0);
    EXPECT_EQ(m->groupCurrent(), 1);
    EXPECT_EQ(storedText("paradise/group_current"), "1");
    m->groupCurrentSet(99);
    EXPECT_EQ(m->groupCurrent(), 5);
    EXPECT_EQ(storedText("paradise/group_current"), "5");
    store("paradise/group_current", "3");
    m->groupCurrentSet(5); // the current group again: nothing written
    EXPECT_EQ(storedText("paradise/group_current"), "3");
    // The step starts from the model's own group 5, not from the 3 planted in the file, and so
    // gives 4. That 4 is stored, which is what the second machine reads below.
    m->groupCurrentMinus();
    EXPECT_EQ(m->groupCurrent(), 4);
    EXPECT_TRUE(m->isLine(7));
    EXPECT_FALSE(m->isLine(8));
    // The stored group is shared by every machine; text that is no number gives group 1.
    EXPECT_EQ(shipped("slots_sphinx")->groupCurrent(), 4);
    store("paradise/group_current", "many");
    EXPECT_EQ(shipped()->groupCurrent(), 1);
    // A number out of range is clamped on reading too, so 40 opens on group 5, whereas unreadable
    // text falls to group 1.
    store("paradise/group_current", "40");
    EXPECT_EQ(shipped()->groupCurrent(), 5);
}

TEST_F(ServerConfig, CoinChoiceAndBets)
{
    auto m = shipped();
    m->coinCurrentSet(1);
    // The marker shows the difference from the group choice: choosing the coin already current
    // still writes, so "x" is replaced by "1".
    store("paradise/coin_current", "x");
    m->coinCurrentMinus(); // stays on coin 1 and still writes
    EXPECT_EQ(m->coinCurrent(), 1);
    EXPECT_EQ(storedText("paradise/coin_current"), "1");
    // Nine steps from coin 1 run past the five coins; the choice stops at the last one and does
    // not wrap round.
    for (int i = 0; i < 9; ++i)
        m->coinCurrentPlus();
    EXPECT_EQ(m->coinCurrent(), 5);
    EXPECT_EQ(storedText("paradise/coin_current"), "5");
    m->groupCurrentSet(3);
    EXPECT_EQ(m->betLineCurrent(), 20);
    EXPECT_EQ(m->betCurrent(), 100); // 5 lines x 20

    // A fixed group bet: 25 x price 2 = 50, whatever the lines; 9 lines x 2 without it.
    auto f = fromText(machineText("<g id=\"1\" positions=\"1,2\" bet=\"25\"/><g id=\"2\" positions=\"1,2,3,4,5,6,7,8,9\"/>",
                                  "<c id=\"1\" price=\"2\"/>"));
    f->groupCurrentSet(1);
    EXPECT_EQ(f->betCurrent(), 50);
    f->groupCurrentSet(2);
    EXPECT_EQ(f->betCurrent(), 18);
}

TEST_F(ServerConfig, StartCoinFollowsTheBalance)
{
    // The balance is in hundredths of a unit. 1000000 is 10000 units, a hundredth of that is 100,
    // and ten lines at price 10 cost just that, hence coin 4. 9999 leaves less than the cheapest
    // bet of 10, so coin 1 is the floor, and a huge balance stops at coin 5.
    struct Case {
        int64_t balance;
        int coin;
    };
    // Ten lines, prices 1, 2, 5, 10, 20: a hundredth of the balance in whole units.
    for (auto k : {Case{1000000, 4}, Case{9999, 1}, Case{0, 1}, Case{500000, 3}, Case{1000000000, 5}}) {
        // The balance and group must be set before the model is made, because the start coin
        // depends on both: group 5 gives the ten lines that the expected coins are worked out for.
        balanceValue = k.balance;
        store("paradise/group_current", "5");
        auto m = shipped();
        EXPECT_EQ(m->coinCurrent(), k.coin) << k.balance;
    }
}

} // namespace
} // namespace BV::Test::SlotServer
