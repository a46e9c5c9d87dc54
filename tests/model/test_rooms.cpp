// Rooms and their table options, lobby categories, competitions and the saved table terms.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMCompetition.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "platform/files/BVDataFolder.h"
#include "tests/model/BVModelFixture.h"

namespace BV::Test {
namespace {

using Common::BVData;
using Models::BVMCategory;
using Models::BVMCompetition;
using Models::BVMRoom;
using Models::BVMTable;

// The bets expected for a handle without a list of its own. The first and last values, 2500 and
// 50000000, are the ones the handle table below expects for pool_8 and durak2_podkidnoy.
std::vector<int32_t> defaultPrices()
{
    return {2500, 10000, 20000, 50000, 100000, 500000, 2500000, 10000000, 25000000, 50000000};
}

TEST_F(ModelTest, RoomFromDottedPath)
{
    // The dotted form is turned into the slashed one on construction, and path(".") turns it back,
    // so "durak2_teams.3" survives the round trip.
    BVMRoom room("durak2_teams.3");
    EXPECT_EQ(room.m_path, "/durak2_teams/3");
    EXPECT_EQ(room.m_handle, "durak2_teams");
    EXPECT_EQ(room.id(), 3);
    EXPECT_EQ(*room.m_places, std::vector<int32_t>{4});
    EXPECT_EQ(*room.m_bets, defaultPrices());
    EXPECT_EQ(room.path("."), "durak2_teams.3");
    EXPECT_EQ(room.m_name, "Unknown");

    // A handle without a room number is not a room path: the path stays empty and the list of
    // places is null. Built from id 0 and a handle, the room leaves the number out of path(".").
    BVMRoom bare("pool_8");
    EXPECT_TRUE(bare.m_path.empty());
    EXPECT_FALSE(bare.m_places);
    EXPECT_EQ(BVMRoom(0, "pool_8").path("."), "pool_8");
}

TEST_F(ModelTest, RoomTableOptionsByHandle)
{
    struct Case {
        const char* handle;
        std::vector<int32_t> places;
        int32_t firstBet;
        int32_t lastBet;
    };
    // The empty list for pool_8 is not the null of a bare handle: m_places is dereferenced below,
    // so it has to exist even with nothing in it. Only the ends of each bet list are compared.
    for (const auto& c : std::vector<Case>{{"pokers_texas", {4, 6, 10}, 5000, 100000000},
                                           {"preference", {3}, 1000, 25000000},
                                           {"thousand", {3}, 4000, 100000000},
                                           {"pool_8", {}, 2500, 50000000},
                                           {"snooker", {2}, 5000, 100000000},
                                           {"durak2_podkidnoy", {2, 3, 4, 5, 6}, 2500, 50000000}}) {
        BVMRoom room(1, c.handle);
        EXPECT_EQ(*room.m_places, c.places) << c.handle;
        EXPECT_EQ(room.m_bets->front(), c.firstBet) << c.handle;
        EXPECT_EQ(room.m_bets->back(), c.lastBet) << c.handle;
    }
}

TEST_F(ModelTest, RoomNamesAndOrder)
{
    // This has to be installed before the rooms are built, because each room has its name as soon
    // as it is constructed.
    rt.runtime().setLocalize([](const std::string& key, const std::optional<std::string>& fallback) {
        if (key == "games._nardid_2")
            return std::string("Room two");
        if (key == "games.nardid")
            return std::string("Backgammon");
        if (key == "games.bura")
            return std::string("Bura");
        return fallback.value_or("");
    });
    // The text for the single room is preferred, here "games._nardid_2"; room 3 has none and falls
    // back to the name of its game.
    EXPECT_EQ(BVMRoom("/nardid/2").m_name, "Room two");
    EXPECT_EQ(BVMRoom("/nardid/3").m_name, "Backgammon");
    BVMRoom a("/bura/1"), b("/nardid/1");
    EXPECT_EQ(a.CompareTo(&a), 0);
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    // The order follows the localised names and not the handles: by handle "bura" would come
    // before "nardid" and the result would be the opposite. A null room sorts before any other.
    EXPECT_GT(a.CompareTo(&b), 0); // "Bura" after "Backgammon"
    EXPECT_LT(b.CompareTo(&a), 0);
}

TEST_F(ModelTest, CategoryTree)
{
    auto root = std::make_shared<BVMCategory>("root");
    auto a = std::make_shared<BVMCategory>("a");
    a->m_path = "a";
    a->m_userCount = 5;
    auto b = std::make_shared<BVMCategory>("b");
    b->m_path = "b";
    b->m_userCount = 7;
    auto deep = std::make_shared<BVMCategory>("c");
    deep->m_path = "c";
    deep->m_userCount = 100;
    EXPECT_TRUE(root->subcategoryAdd(a));
    EXPECT_FALSE(root->subcategoryAdd(a));
    EXPECT_TRUE(root->subcategoryAdd(b));
    EXPECT_TRUE(a->subcategoryAdd(deep));
    // Two separate objects share the path "/bura/1", one in the root and one two levels down, so
    // the searches below can show which of them they return.
    auto own = std::make_shared<BVMRoom>("/bura/1");
    own->m_userCount = 3;
    auto deepRoom = std::make_shared<BVMRoom>("/bura/1");
    auto other = std::make_shared<BVMRoom>("/joker/1");
    EXPECT_TRUE(root->roomAddFixed(own));
    // Adding the same room or subcategory twice is refused and must not add a second entry to
    // m_order, which is compared as a whole below.
    EXPECT_FALSE(root->roomAddFixed(own));
    EXPECT_TRUE(deep->roomAdd(deepRoom));
    EXPECT_TRUE(b->roomAdd(other));
    EXPECT_TRUE(root->quickAdd(other, "a")); // the key of a subcategory too: listed twice
    EXPECT_EQ(root->m_order, (std::vector<std::string>{"a", "b", "/bura/1", "a"}));
    EXPECT_EQ(root->m_fixedRooms.size(), 1u);

    // Each part of the dotted path goes one level down: "a", then its child "c". "b" lies beside
    // "a" and not under it, so "a.b" finds nothing.
    EXPECT_EQ(root->subcategoryFind("a.c"), deep);
    EXPECT_EQ(root->subcategoryFind("a.b"), nullptr);
    // The deep search returns the room from the subcategory even though the root has one with the
    // same path, while roomFind looks at the root's own and returns that.
    EXPECT_EQ(root->roomDeepFind("/bura/1"), deepRoom);
    EXPECT_EQ(root->roomFind("/bura/1"), own);
    // The count is 3 from the root's own room plus 5 and 7 from its direct subcategories. The 100
    // users of "c" are not added, so a category's number has to cover what lies below it.
    EXPECT_EQ(root->allUsers(), 15);
    // Own rooms come first, then those of the subcategories in order, to any depth shown here.
    // Rooms with equal paths are both kept, and the room that is also a quick entry appears once.
    EXPECT_EQ(root->allRooms(), (std::vector<Models::BVMRoomPtr>{own, deepRoom, other}));
    EXPECT_EQ(root->allQuicks().size(), 1u);
}

// ---- Competitions

class Competitions : public ModelTest {
protected:
    BVMCompetition comp{"durak2_podkidnoy", 10};
    // Game 98 is the one this competition accepts for its handle; a node with another number is
    // turned away, as the test with game 5 shows.
    static Common::BVDataPtr el(const std::string& attrs)
    {
        return BVData::bvDataFromString("<competition game=\"98\" " + attrs + "/>");
    }
};

TEST_F(Competitions, ProgressTexts)
{
    struct Case {
        const char* progress;
        const char* text;
        int32_t percent;
    };
    // Progress "3:4" gives the text "3/4" and 3 * 100 / 4 = 75 percent. A total of 0 gives 0
    // percent instead of a division by zero, and a single number serves as both text and percent.
    for (const auto& c : std::vector<Case>{{"3:4", "3/4", 75}, {"3:0", "3/0", 0}, {"42", "42", 42}}) {
        comp.update(el(std::string("name=\"win\" chart=\"\" list=\"\" duration=\"100:600\" progress=\"") + c.progress +
                       "\" user_progress=\"2:5:40\" user_place=\"4\" user_place_chart=\"2\" prize=\"12345\""));
        EXPECT_EQ(comp.m_win.m_progress, c.text);
        EXPECT_EQ(comp.m_win.m_procent, c.percent);
    }
    // Prizes arrive in hundredths and lose the remainder: 12345 becomes 123. The duration is the
    // second number minus the first, 600 - 100 = 500.
    EXPECT_EQ(comp.m_win.m_prize, 123);
    EXPECT_EQ(comp.m_win.m_duration, 500);
    EXPECT_EQ(comp.m_win.m_selfProgress, "2/5");
    EXPECT_EQ(comp.m_win.m_selfProcent, 40);
    EXPECT_EQ(comp.m_win.m_selfPlace, 4);
    comp.update(el(R"(name="win" chart="" list="" user_progress="5:5:100" user_place="4" user_place_chart="2")"));
    // Both places are sent again, but with the player's own progress at 5 of 5 the chart place 2
    // is taken instead of 4. A plain "place" attribute, as in the next node, comes before the
    // chart place.
    EXPECT_EQ(comp.m_win.m_selfPlace, 2);
    comp.update(el(R"(name="win" chart="" list="" user_progress="5:5:100" place="9" user_place_chart="2")"));
    EXPECT_EQ(comp.m_win.m_selfPlace, 9);
    EXPECT_EQ(comp.m_win.m_updateTime, now());
}

TEST_F(Competitions, Rows)
{
    // In a row the second part is the user id, the third the rate and the fourth the progress; a
    // fifth adds the total to the text and a sixth gives the percent. Without the sixth the
    // percent is the fourth part itself, so "2:5" gives 2 and not 40. A row that is too short is
    // skipped and the others stay.
    comp.update(el(R"(name="rate" chart="1:77:3.5:2;1:77:3.5:2:5;1:77:3.5:2:5:40;1:77" list="" user_progress="0:1:0")"));
    ASSERT_EQ(comp.m_rate.m_topChart.size(), 3u);
    EXPECT_EQ(comp.m_rate.m_topChart[0]->m_progress, "2");
    EXPECT_EQ(comp.m_rate.m_topChart[1]->m_progress, "2/5");
    EXPECT_EQ(comp.m_rate.m_topChart[1]->m_procent, 2);
    EXPECT_EQ(comp.m_rate.m_topChart[2]->m_procent, 40);
    EXPECT_EQ(comp.m_rate.m_topChart[2]->m_user, Models::BVMUser::bvUser(77));
    EXPECT_DOUBLE_EQ(comp.m_rate.m_topChart[0]->m_rate, 3.5);
    EXPECT_TRUE(logged("competition row \"1:77\" of 2 parts skipped"));
}

TEST_F(Competitions, OtherGameAndUnknownSide)
{
    // A node for another game returns an empty name and changes nothing. An unknown side still
    // returns its name, but neither side takes the id 3.
    EXPECT_EQ(comp.update(BVData::bvDataFromString(R"(<competition game="5" name="win" id="3"/>)")), "");
    EXPECT_EQ(comp.m_win.m_id, 0);
    EXPECT_EQ(comp.update(el(R"(name="other" id="3")")), "other");
    EXPECT_EQ(comp.m_win.m_id, 0);
    EXPECT_EQ(comp.m_rate.m_id, 0);
}

TEST_F(Competitions, RunEndInfoAndResult)
{
    comp.update(el(R"(name="win" id="1" chart="1:5:1:1" list="" prize="500" progress="1:2" user_progress="1:2:50")"));
    comp.run(el(R"(name="rate" id="2" chart="" list="" progress="1:4" prize="900")"));
    EXPECT_EQ(comp.m_rate.m_procent, 25);
    // Starting a side takes its progress, 1 of 4 as 25 percent, but not the prize of 900, and the
    // other side keeps its values.
    EXPECT_EQ(comp.m_rate.m_prize, 0);
    EXPECT_EQ(comp.m_win.m_procent, 50);

    EXPECT_EQ(comp.end(el(R"(name="win" id="1")")), "win");
    // Ending clears the prize and resets the text of the player's progress, while the percent and
    // the chart remain from the last update.
    EXPECT_EQ(comp.m_win.m_prize, 0);
    EXPECT_EQ(comp.m_win.m_selfProgress, "0:5:0");
    EXPECT_EQ(comp.m_win.m_selfProcent, 50);
    EXPECT_EQ(comp.m_win.m_topChart.size(), 1u);

    // In this answer "progress" describes the player, where in an update it describes the
    // competition; the competition's percent comes from "complete" instead.
    comp.info(el(R"(name="win" id="4" chart="" list="" complete="1:10" progress="3:6:70" value="2.5" status="open")"));
    EXPECT_EQ(comp.m_win.m_procent, 10);
    EXPECT_EQ(comp.m_win.m_selfProgress, "3/6");
    EXPECT_DOUBLE_EQ(comp.m_win.m_selfValue, 2.5);
    EXPECT_EQ(comp.m_win.m_status, "open");

    const int64_t stamp = comp.m_win.m_updateTime;
    advance(1000);
    comp.result(el(R"(name="win" id="4" chart="1:5:1:1;2:6:1:1" prize="1000" user_value="3" user_place="2")"));
    // A result fills the separate fields for the last round and leaves the update time alone, so
    // it does not make the running data look newer. The prize is divided by 100 here too.
    EXPECT_EQ(comp.m_win.m_updateTime, stamp);
    EXPECT_EQ(comp.m_win.m_lastPrize, 10);
    EXPECT_EQ(comp.m_win.m_topChartLast.size(), 2u);
    EXPECT_EQ(comp.m_win.m_selfLastPlace, 2);
}

TEST_F(Competitions, MalformedPartsKeepTheirValues)
{
    comp.update(el(R"(name="win" chart="1:5:1:1" list="" duration="0:900" user_progress="1:2:50")"));
    // A duration or player's progress with too few parts keeps the earlier value: 900 - 0 = 900
    // and 50 percent. A missing chart is logged and the old rows stay.
    comp.update(el(R"(name="win" duration="7" user_progress="1")"));
    EXPECT_EQ(comp.m_win.m_duration, 900);
    EXPECT_EQ(comp.m_win.m_selfProcent, 50);
    EXPECT_EQ(comp.m_win.m_topChart.size(), 1u);
    EXPECT_TRUE(logged("competition without \"chart\""));
}

// ---- Saved table terms

struct VersionHost : RecordingHost {
    // The version is part of the name of the terms file, so a test changes it to reach another
    // file.
    std::string version = "1.2.3";
    std::string appVersion() const override { return version; }
};

class Terms : public ModelTest {
protected:
    std::shared_ptr<VersionHost> versioned = std::make_shared<VersionHost>();
    // From here on the model cache asks this host, so changes made through the base fixture's host
    // no longer reach the tables.
    Terms() { Models::BVModelCache::current()->hostSet(versioned); }
    std::string file() const { return "app.1.2.3.handle.durak2_podkidnoy.room.3"; }
};

TEST_F(Terms, SaveAndReadBack)
{
    BVMTable t("durak2_podkidnoy", 3, 15);
    t.updateTableModelByXmlData(BVData::bvDataFromString(R"(<table places="4" custom=""/>)"));
    t.m_chipCount = 1;
    t.m_chipPrice = 2500;
    t.m_bet = 2500;
    ASSERT_TRUE(t.saveTableToFile());
    auto bytes = platform->dataFolder()->read(file());
    ASSERT_TRUE(bytes);
    // The exact bytes are compared: only places, chip count, chip price and bet are written, in
    // this order.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()),
              R"(<data><table places="4" chcn="1" chpr="2500" bet="2500"/></data>)");

    BVMTable quick("durak2_podkidnoy", 3, 0);
    quick.readTableFromFile();
    // This table started with no places; reading the terms creates four of them and counts them
    // all as free.
    EXPECT_EQ(quick.placeCount(), 4);
    EXPECT_EQ(quick.m_placeFree, 4);
    EXPECT_EQ(quick.m_bet, 2500);

    // A table with its places keeps them and still reads free 4.
    t.playerAdd(5, 1);
    t.readTableFromFile();
    // Seats are counted from 1 when a player is added but from 0 in place(), so the player at seat
    // 1 is found at index 0.
    EXPECT_EQ(t.place(0)->m_user->id(), 5);
    EXPECT_EQ(t.m_placeFree, 4);
    EXPECT_EQ(t.m_placeOccupied, 0);

    // Another version finds no file.
    versioned->version = "1.2.4";
    BVMTable fresh("durak2_podkidnoy", 3, 0);
    fresh.readTableFromFile();
    EXPECT_EQ(fresh.placeCount(), 0);
    EXPECT_EQ(fresh.m_bet, 0);
}

TEST_F(Terms, BadFilesLeaveTheTable)
{
    struct Case {
        const char* text;
        int32_t bet;
        int32_t places;
    };
    // Each table starts with 2 places and a bet of 700, so a file that is refused leaves both.
    // Terms are taken together or not at all: with places of -4 even the valid bet of 10 is
    // dropped. Places of 0 are the exception that is accepted, taking the bet and keeping the
    // table's own places. The value 2147483648 is one above the largest int32_t.
    for (const auto& c : std::vector<Case>{{"", 700, 2},
                                           {"<data><table", 700, 2},
                                           {"<data/>", 700, 2},
                                           {R"(<data><table places="0" chcn="2" chpr="5" bet="10"/></data>)", 10, 2},
                                           {R"(<data><table places="999" bet="10"/></data>)", 700, 2},
                                           // Terms out of their range: none is taken.
                                           {R"(<data><table places="4" chcn="2" chpr="5" bet="-10"/></data>)", 700, 2},
                                           {R"(<data><table places="4" chcn="2" chpr="5" bet="ten"/></data>)", 700, 2},
                                           {R"(<data><table places="4" chcn="2" chpr="5" bet="2147483648"/></data>)", 700, 2},
                                           {R"(<data><table places="-4" chcn="2" chpr="5" bet="10"/></data>)", 700, 2},
                                           {R"(<data><table places="4" chcn="2" chpr="1e3" bet="10"/></data>)", 700, 2}}) {
        ASSERT_TRUE(platform->dataFolder()->write(file(), std::string(c.text)));
        BVMTable t("durak2_podkidnoy", 3, 0);
        t.updateTableModelByXmlData(BVData::bvDataFromString(R"(<table places="2" custom=""/>)"));
        t.m_bet = 700;
        t.readTableFromFile();
        EXPECT_EQ(t.m_bet, c.bet) << c.text;
        EXPECT_EQ(t.placeCount(), c.places) << c.text;
    }
    EXPECT_TRUE(logged("without terms"));
    EXPECT_TRUE(logged("bet \"-10\" refused"));
    EXPECT_TRUE(logged("chpr \"1e3\" refused"));
}

TEST_F(Terms, FileNamesComeOnlyFromKnownHandles)
{
    // A handle becomes part of a file name, so one that is not a known game gives no name at all,
    // and saving then reports failure. Both the constructor and setHandle are given the text,
    // which covers both ways in.
    for (const char* handle : {"../x", "durak2/../../etc", "unknown_game", ""}) {
        BVMTable t(handle, 3, 0);
        t.setHandle(handle);
        EXPECT_EQ(t.termsFileName(), "") << handle;
        EXPECT_FALSE(t.saveTableToFile()) << handle;
    }
    // The version is checked as well, even with a known handle. A negative room number is allowed
    // and written with its sign.
    versioned->version = "../1";
    EXPECT_EQ(BVMTable("pool_8", 1, 0).termsFileName(), "");
    versioned->version = "2.0";
    EXPECT_EQ(BVMTable("pool_8", -4, 0).termsFileName(), "app.2.0.handle.pool_8.room.-4");
}

} // namespace
} // namespace BV::Test
