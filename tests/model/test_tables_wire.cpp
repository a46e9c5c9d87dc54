// The table wire forms: the full table node, user and place updates, the assembled nodes,
// the compact "desc" and "desc2" descriptions and the room list.
#include "core/BVData.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMRoom.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"
#include "tests/model/BVModelFixture.h"

namespace BV::Test {
namespace {

using Common::BVData;
using Common::BVDataPtr;
using Models::BVMTable;
using Models::BVMUser;

// A parse failure is reported with its text, but the helper returns regardless, so a mistyped
// literal reaches the code under test as an empty node.
BVDataPtr xml(const std::string& text)
{
    auto node = BVData::bvDataFromString(text);
    EXPECT_TRUE(node) << text;
    return node;
}

std::vector<int32_t> ids(const std::vector<Models::BVMUserPtr>& list)
{
    std::vector<int32_t> out;
    for (const auto& u : list)
        out.push_back(u->id());
    return out;
}

// Gives one entry per place in seat order, 0 for an empty place, so a user holding two places
// shows up twice. The wire numbers places from 1 while m_places counts from 0: place 2 on the wire
// is the second entry here.
std::vector<int32_t> seated(const BVMTable& t)
{
    std::vector<int32_t> out;
    for (const auto& p : t.m_places)
        out.push_back(p->m_user ? p->m_user->id() : 0);
    return out;
}

// GoogleTest builds a new fixture object for every test, so the table starts without places or
// users each time. Its arguments are the game handle, the room id and the table id, in the order
// they take in a table path such as "/durak2_podkidnoy/3/15".
class TableWire : public ModelTest {
protected:
    std::shared_ptr<BVMTable> t = std::make_shared<BVMTable>("durak2_podkidnoy", 3, 15);
};

TEST_F(TableWire, FullNodeFillsTheTable)
{
    // The node mixes both ways of naming places: user 5 uses the places attribute with a repeated
    // number, user 6 uses place children, and user 7 asks for a place that a table of four does
    // not have.
    t->updateTableModelByXmlData(xml(
        R"(<table places="4" players="2" bet="2500" chpr="2500" chcn="1" fee="7" private="1" observe="yes" ttm="30" rtm="600" custom2="36,1" info="deck=3:teamplay=1">)"
        R"(<users><u id="5" places="2,2"/><u id="6"><place id="3"/><place id="4"/></u><u id="7" places="9"/></users>)"
        R"(<watchers><w id="8"/></watchers><game state="1"><exit><e id="9"/></exit></game><data x="1"/></table>)"));
    EXPECT_EQ(t->placeCount(), 4);
    // The repeated "2,2" seats user 5 once, at index 1; the children 3 and 4 put user 6 at indexes
    // 2 and 3. Nobody asked for place 1, so the first entry stays 0.
    EXPECT_EQ(seated(*t), (std::vector<int32_t>{0, 5, 6, 6}));
    // User 7 had no valid place besides the refused 9, so being listed under users is not enough
    // to become a player.
    EXPECT_EQ(ids(t->m_players), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(ids(t->m_watchers), (std::vector<int32_t>{8}));
    EXPECT_EQ(ids(t->m_exiters), (std::vector<int32_t>{9}));
    EXPECT_TRUE(logged("table node: place 9 of user 7 not at this table"));
    EXPECT_EQ(t->m_placeFree, 1); // 4 - 2 players - 1 exiter
    // Occupied is the remainder of the places, 4 - 1 = 3. It follows the free count, which already
    // takes off the exiter, and is not a count of filled seats.
    EXPECT_EQ(t->m_placeOccupied, 3);
    EXPECT_EQ(t->m_bet, 2500);
    EXPECT_EQ(t->m_fee, 7);
    EXPECT_TRUE(t->m_private);
    EXPECT_TRUE(t->m_observe);
    EXPECT_EQ(t->m_turnTime, 30);
    EXPECT_EQ(t->m_gameTime, 600);
    // The custom2 text is kept whole here and is also split at its comma into the raw list checked
    // next.
    EXPECT_EQ(t->m_expandCustom, "36,1");
    EXPECT_EQ(t->m_customs2, (std::vector<std::string>{"36", "1"}));
    EXPECT_EQ(t->m_expandCustoms2.size(), 1u);
    EXPECT_EQ(t->convention()->dataStr("deck"), "3");
    // The assertion ends the test on a null node, because the next line dereferences it.
    ASSERT_TRUE(t->m_gameNode);
    EXPECT_EQ(t->m_gameNode->attrStr("state"), "1");
    ASSERT_TRUE(t->m_data);
}

TEST_F(TableWire, FullNodeEdges)
{
    // "places" 0 makes one place for a table without places, none for a table with four.
    t->updateTableModelByXmlData(xml(R"(<table places="0" custom=""/>)"));
    EXPECT_EQ(t->placeCount(), 1);
    EXPECT_FALSE(t->m_observe);
    // A second table is needed because t now has its one place; the case below must start from a
    // table that already has four.
    auto four = std::make_shared<BVMTable>("durak2_podkidnoy", 3, 16);
    four->updateTableModelByXmlData(xml(R"(<table places="4" custom=""/>)"));
    // A places value of 0 does not shrink the table, even with a player count next to it.
    four->updateTableModelByXmlData(xml(R"(<table places="0" players="3" custom=""/>)"));
    EXPECT_EQ(four->placeCount(), 4);

    // Without a game child the exiters stay, the game node goes.
    four->updateTableModelByXmlData(xml(R"(<table custom=""><game><exit><e id="3"/></exit></game></table>)"));
    four->updateTableModelByXmlData(xml(R"(<table players="2" custom=""/>)"));
    EXPECT_EQ(ids(four->m_exiters), (std::vector<int32_t>{3}));
    EXPECT_EQ(four->m_gameNode, nullptr);
    // The kept exiter still takes part in the count, and the players attribute is used although no
    // user is seated: 4 places - 2 players - 1 exiter = 1.
    EXPECT_EQ(four->m_placeFree, 1);

    auto two = std::make_shared<BVMTable>("durak2_podkidnoy", 3, 17);
    two->updateTableModelByXmlData(xml(R"(<table places="2" players="3" custom=""/>)"));
    // More players than places would give 2 - 3 = -1; the free count stops at 0, which leaves
    // occupied at the full 2 places.
    EXPECT_EQ(two->m_placeFree, 0);
    EXPECT_EQ(two->m_placeOccupied, 2);

    // A count beyond any game is refused rather than allocated.
    auto huge = std::make_shared<BVMTable>("durak2_podkidnoy", 3, 18);
    huge->updateTableModelByXmlData(xml(R"(<table places="2000000000" custom=""/>)"));
    // Refusal leaves a new table with no places at all, unlike a places value of 0, which gives it
    // one.
    EXPECT_EQ(huge->placeCount(), 0);
    EXPECT_TRUE(logged("places refused"));
}

// A node that carries neither custom nor custom2 must not wipe settings received earlier; it
// leaves them alone and writes a log line.
TEST_F(TableWire, FullNodeWithoutCustomKeepsTheTexts)
{
    t->updateTableModelByXmlData(xml(R"(<table places="2" custom2="36,1"/>)"));
    t->updateTableModelByXmlData(xml(R"(<table places="2"><users><u id="4"/></users></table>)"));
    EXPECT_EQ(t->m_expandCustom, "36,1");
    EXPECT_EQ(t->m_customs2.size(), 2u);
    // User 4 has neither a places attribute nor place children, so it is logged and not added to
    // the players.
    EXPECT_TRUE(t->m_players.empty());
    EXPECT_TRUE(logged("without custom settings"));
    EXPECT_TRUE(logged("user 4 without places"));
    // The older form keeps the raw list.
    t->updateTableModelByXmlData(xml(R"(<table places="2" custom="24"/>)"));
    EXPECT_EQ(t->m_expandCustom, "24");
    EXPECT_EQ(t->m_customs2.size(), 2u);
}

// The steps share one table and run in order: each expected clock value is what the earlier
// updates left behind, so moving or removing a step changes the numbers after it.
TEST_F(TableWire, UserUpdates)
{
    // Places 1 and 3 are indexes 0 and 2 in the checks below.
    t->updateTableModelByXmlData(xml(R"(<table places="3" custom=""><users><u id="5" places="1,3"/></users></table>)"));
    auto update = xml(R"(<u id="5" rating_total="1200" rating_game="12.5" places="x"><timer turntime="20" roundtime="300"/></u>)");
    t->updateUserDataByXmlDataWithTimeUpdate(update, true);
    // The rating belongs to the user as a whole, while the game rating goes into the user's
    // statistics for this table's game id.
    EXPECT_EQ(BVMUser::bvUser(5)->rating(), 1200);
    EXPECT_DOUBLE_EQ(BVMUser::bvUser(5)->stat(t->gameId())->m_rate, 12.5);
    // The update rewrites the node it was handed: the seats known to the table, "1,3", replace the
    // text "x" that came with it.
    EXPECT_EQ(update->attrStr("places"), "1,3");
    // The wire gives seconds and the place keeps milliseconds, so 20 becomes 20000. A timer
    // directly under the user node applies to both of the user's places.
    EXPECT_EQ(t->place(0)->currentTurnTimeMs(), 20000);
    EXPECT_EQ(t->place(2)->currentGameTimeMs(), 300000);
    // The place holds the very node that was passed in, so a later change to that node is seen
    // through the place as well.
    EXPECT_EQ(t->place(2)->m_userData, update);

    // Time false: the attribute is rewritten, no clock moves.
    auto quiet = xml(R"(<u id="5" places=""><timer turntime="1" roundtime="1"/></u>)");
    t->updateUserDataByXmlDataWithTimeUpdate(quiet, false);
    EXPECT_EQ(quiet->attrStr("places"), "1,3");
    // Had the quiet update's timer been applied, this would read 1000.
    EXPECT_EQ(t->place(0)->currentTurnTimeMs(), 20000);

    // Per-place timers.
    auto perPlace = xml(R"(<u id="5"><place id="3"><timer turntime="7" roundtime="8"/></place><place id="9"/></u>)");
    t->updateUserDataByXmlDataWithTimeUpdate(perPlace, true);
    // Place 3 is index 2 and takes its own 7 seconds; place 1 is not named and keeps its 20
    // seconds. Place 9 lies outside the three places and is just logged.
    EXPECT_EQ(t->place(2)->currentTurnTimeMs(), 7000);
    EXPECT_EQ(t->place(0)->currentTurnTimeMs(), 20000);
    EXPECT_TRUE(logged("place 9 not at this table"));

    // A timed update without its timer keeps the clocks.
    t->updateUserDataByXmlDataWithTimeUpdate(xml(R"(<u id="5"/>)"), true);
    EXPECT_EQ(t->place(2)->currentTurnTimeMs(), 7000);
    EXPECT_TRUE(logged("without timer"));

    // Someone who is no player: no rating, no timer, an empty places text.
    auto stranger = xml(R"(<u id="6" rating_total="99" places="2"><timer turntime="5" roundtime="5"/></u>)");
    t->updateUsersDataByXmlDataWithTimeUpdate(xml("<users/>"), true);
    t->updateUserDataByXmlDataWithTimeUpdate(stranger, true);
    // The offered 99 is not taken over, because user 6 has no seat at this table; 0 is the rating
    // of a user nobody has rated.
    EXPECT_EQ(BVMUser::bvUser(6)->rating(), 0);
    // The places text is rebuilt from the table here too, so the claimed "2" gives way to an empty
    // list.
    EXPECT_EQ(stranger->attrStr("places"), "");
}

// A player's user node sets the ratings it carries and keeps those it leaves out: the turn
// offers and the game's end name their users by id and timer only.
TEST_F(TableWire, UserNodesWithoutRatingsKeepThem)
{
    // One user node to apply, with the rating and game rating expected after it.
    struct Case {
        const char* node;
        int32_t rating;
        double rate;
    };
    t->updateTableModelByXmlData(xml(R"(<table places="2" custom=""><users><u id="5" places="1"/></users></table>)"));
    auto user = BVMUser::bvUser(5);
    user->setRating(250);
    user->stat(t->gameId())->m_rate = 31.5;
    // The rows build on each other because all of them update the same user: the 40.0 set by the
    // third row is still expected in the fourth. That fourth row also separates a rating given as
    // 0, which is stored, from one left out, which is kept.
    for (const auto& c : std::initializer_list<Case>{
             {R"(<u id="5"><timer turntime="5" roundtime="9"/></u>)", 250, 31.5},
             {R"(<u id="5"><result result="win" rate_after="1512"/></u>)", 250, 31.5},
             {R"(<u id="5" rating_game="40"/>)", 250, 40.0},
             {R"(<u id="5" rating_total="0"/>)", 0, 40.0},
             {R"(<u id="5" rating_total="1200" rating_game="12.5"/>)", 1200, 12.5},
         }) {
        t->updateUserDataByXmlDataWithTimeUpdate(xml(c.node), true);
        EXPECT_EQ(user->rating(), c.rating) << c.node;
        EXPECT_DOUBLE_EQ(user->stat(t->gameId())->m_rate, c.rate) << c.node;
    }
    // The rows ended at 1200, so the rating goes back to 250 before the list form is tried. The
    // level expected afterwards is the one for 250, which shows that a list node without ratings
    // keeps them too.
    user->setRating(250);
    t->updateUsersDataByXmlDataWithTimeUpdate(xml(R"(<users><u id="5"><timer turntime="1" roundtime="1"/></u></users>)"), false);
    EXPECT_EQ(user->level(), 2);
}

TEST_F(TableWire, PlaceUpdatesAndAssembledNodes)
{
    t->updateTableModelByXmlData(xml(R"(<table places="3" custom=""><users><u id="5" places="1,2"/></users></table>)"));
    // Sitting at a table is not enough to appear in the assembled node: no user node has arrived
    // yet, so there is nothing to put in.
    EXPECT_EQ(t->toXml()->nodeCount(), 0);
    auto user = xml(R"(<u id="5"><timer turntime="1" roundtime="2"/></u>)");
    t->updateUserDataByXmlDataWithTimeUpdate(user, true);
    auto users = t->toXml();
    // User 5 holds places 1 and 2, yet the node is listed once, not once per place.
    ASSERT_EQ(users->nodeCount(), 1);
    // The assembled list holds the received node itself, compared here by pointer.
    EXPECT_EQ(users->node(0), user);
    EXPECT_EQ(t->toXmlFull()->nodeCount(), 1);

    // The place's timer takes effect although the time argument is false, so that flag does not
    // hold back the clocks here as it does for user nodes. Place 7 does not exist at a table of
    // three and adds nothing.
    t->updatePlacesDataByXmlDataWithTimeUpdate(
        xml(R"(<places><p id="2" user_id="5"><timer turntime="4" roundtime="6"/></p><p id="7"/></places>)"), false);
    EXPECT_EQ(t->place(1)->currentTurnTimeMs(), 4000);
    // Only place 2 has received a place node, so the list has one entry for three places.
    EXPECT_EQ(t->toPlacesXML()->nodeCount(), 1);
    // A null node is accepted and changes nothing: the full form below still has its one place.
    t->updatePlacesDataByXmlDataWithTimeUpdate(nullptr, true);
    t->m_gameNode = BVData::bvData("game");
    auto full = t->toPlacesXmlFull();
    // One place node plus the game node, with the game placed last; the assertion protects the
    // access to index 1.
    ASSERT_EQ(full->nodeCount(), 2);
    EXPECT_EQ(full->node(1), t->m_gameNode);
}

// ---- Compact descriptions

TEST_F(TableWire, DescFillsListsCountsAndRatings)
{
    // Fields are separated by semicolons and counted from 0: waiters, places, player count,
    // players, exiters and watchers fill 0 to 5, then come the bet in 6 and the chip price in 7.
    // The game time is field 12, ratings are 13, game ratings 15 and the custom text 16.
    const std::string desc = "1,2;2;2;5,6;7;8;2500;100;1;0;1;30;600;1500,1600,1700;x;10.5,11,12;36";
    t->updateTableModelByStringData(desc, "9:1;2:15");
    EXPECT_EQ(ids(t->m_waiters), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(ids(t->m_players), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(ids(t->m_exiters), (std::vector<int32_t>{7}));
    EXPECT_EQ(ids(t->m_watchers), (std::vector<int32_t>{8}));
    EXPECT_EQ(t->placeCount(), 2);
    // Two players fill both places, and the exiter does not push the count below 0.
    EXPECT_EQ(t->m_placeFree, 0);
    EXPECT_EQ(t->m_bet, 2500);
    EXPECT_EQ(t->m_chipPrice, 100);
    EXPECT_FALSE(t->m_private);
    EXPECT_TRUE(t->m_observe);
    EXPECT_EQ(t->m_gameTime, 600);
    // The status arrives as an argument of its own and is stored whole; its semicolon does not
    // split it.
    EXPECT_EQ(t->m_status, "9:1;2:15");
    // Ratings are matched by position: user 6 is the second player and gets the second value,
    // 1600, just as user 5 gets the first game rating, 10.5.
    EXPECT_EQ(BVMUser::bvUser(6)->rating(), 1600);
    EXPECT_TRUE(BVMUser::bvUser(6)->online());
    EXPECT_DOUBLE_EQ(BVMUser::bvUser(5)->stat(t->gameId())->m_rate, 10.5);
    EXPECT_EQ(t->m_expandCustom, "36");
}

TEST_F(TableWire, DescCustomField)
{
    // This head holds exactly 16 fields, 0 to 15, so whatever a case appends after one more
    // semicolon becomes field 16.
    const std::string head = ";2;0;;;;0;0;0;0;0;0;0;;;";
    struct Case {
        std::string desc;
        std::string want;
    };
    // The order matters: the second case expects the "24" that the first one stored in the same
    // table.
    for (const auto& [desc, want] : std::vector<Case>{
             {head + ";24", "24"},    // a custom text
             {head + ";", "24"},      // an empty field 16 keeps the text
             {head, ""},              // only 16 fields: built from an empty text
         }) {
        t->updateTableModelByStringData(desc, std::nullopt);
        EXPECT_EQ(t->m_expandCustom, want) << desc;
    }
    EXPECT_TRUE(t->m_customs2.empty());
}

// The player count is a field of its own: one out of range leaves the free places within the
// table's seats.
TEST_F(TableWire, DescPlayerCountOutOfRangeKeepsTheFreePlacesInTheTable)
{
    // The player count as written on the wire, and the free places expected at a table of three.
    struct Case {
        const char* players;
        int32_t free;
    };
    // Free places are held between 0 and 3. A plain 3 - (-2147483648) would not fit in 32 bits,
    // yet the result must be 3; 2147483647 players give 0, and the ordinary 1 gives 3 - 1 = 2.
    for (const auto& [players, free] : std::vector<Case>{
             {"-2147483648", 3}, {"-1", 3}, {"2147483647", 0}, {"1", 2}}) {
        t->updateTableModelByStringData(std::string(";3;") + players + ";;;;0;0;0;0;0;0;0;;;;", std::nullopt);
        EXPECT_EQ(t->m_placeFree, free) << players;
        EXPECT_EQ(t->m_placeOccupied, t->placeCount() - free) << players;
    }
}

TEST_F(TableWire, ShortDescriptionsAreRefused)
{
    // A complete description goes first, so that the checks at the end have known values to find
    // untouched.
    t->updateTableModelByStringData(";2;0;;;;100;0;0;0;0;0;0;;;;36", "s");
    // The last text has 15 fields, one short of the 16 that the plain form accepts, which puts it
    // right at the limit.
    for (const std::string desc : {"", "1;2;3", ";2;0;;;;0;0;0;0;0;0;0;;"}) {
        t->updateTableModelByStringData(desc, "other");
        t->updateTableModelByStringData2(desc, "other", "");
    }
    // A refused description must leave nothing half applied: the last text carries bet 0 and every
    // call passes the status "other", and neither may show.
    EXPECT_EQ(t->m_bet, 100);
    EXPECT_EQ(t->m_status, "s");
    EXPECT_TRUE(logged("fields refused"));
}

TEST_F(TableWire, Desc2SeatsAndStatuses)
{
    t->updateTableModelByStringData(";3;0;;;;0;0;0;0;0;0;0;;;;", std::nullopt);
    // In this form a player entry is "places=id", and colons separate the entries. "0,2=5" seats
    // user 5 at place 2 because place 0 does not exist; "=6" and "7" name players without a seat;
    // "1=8=9" has one equals sign too many, so its first part, 1, is taken as an unseated player.
    t->updateTableModelByStringData2(";3;4;0,2=5:=6:7:1=8=9;;;0;0;0;0;0;0;0;10,20,30,40,50;;1,2;x,y",
                                     std::nullopt, "5:a,3;6,9,1;;8;7,10");
    EXPECT_EQ(seated(*t), (std::vector<int32_t>{0, 5, 0}));
    EXPECT_EQ(ids(t->m_players), (std::vector<int32_t>{5, 6, 7, 1}));
    // Status entries are "id,status" pairs between semicolons. "5:a,3" still reads as user 5 with
    // status 3, the third value in "6,9,1" is ignored, and neither the empty entry nor the lone
    // "8" stops "7,10" from being read.
    EXPECT_EQ(BVMUser::bvUser(5)->status(), 3);
    EXPECT_EQ(BVMUser::bvUser(6)->status(), 9);
    EXPECT_EQ(BVMUser::bvUser(7)->status(), 10);
    // The malformed entry still takes its turn in the list, so user 1, the fourth player, gets the
    // fourth rating; the fifth has no player to go to.
    EXPECT_EQ(BVMUser::bvUser(1)->rating(), 40);
    EXPECT_DOUBLE_EQ(BVMUser::bvUser(6)->stat(t->gameId())->m_rate, 2);
    EXPECT_EQ(t->m_customs2, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(t->m_expandCustom, "x,y");

    // No status list, an empty field 16: texts rebuilt from nothing, the raw list kept.
    t->updateTableModelByStringData2(";3;1;1=5;;;0;0;0;0;0;0;0;1;;;", std::nullopt, "");
    // The new list replaces the old seating: user 5 moves from place 2 to place 1 and the old seat
    // is emptied.
    EXPECT_EQ(seated(*t), (std::vector<int32_t>{5, 0, 0}));
    EXPECT_EQ(t->m_expandCustom, "");
    EXPECT_EQ(t->m_customs2.size(), 2u);
    // An empty status list says nothing about anyone, so the earlier 3 remains.
    EXPECT_EQ(BVMUser::bvUser(5)->status(), 3);
}

TEST_F(TableWire, Desc2StatusListNamingAUserTwiceKeepsTheFirst)
{
    // The user has no place in "=5" and can still be given a status.
    t->updateTableModelByStringData2(";2;1;=5;;;0;0;0;0;0;0;0;1;;;", std::nullopt, "5,3;5,9");
    EXPECT_EQ(BVMUser::bvUser(5)->status(), 3);
    EXPECT_TRUE(logged("named twice"));
}

// ---- Room list

TEST_F(TableWire, RoomListBuildsAndUpdatesTables)
{
    Models::BVMRoom room(3, "durak2_podkidnoy");
    // A table element may use either description form, and its status is a separate attribute
    // beside it.
    room.updateTableModelsByData(xml(
        R"(<tables><t id="15" desc=";2;1;;;;2500;0;0;0;0;0;0;;;;36" status="1"/><t id="16" desc2=";2;0;;;;0;0;0;0;0;0;0;;;;"/></tables>)"));
    ASSERT_EQ(room.m_tables.size(), 2u);
    auto first = room.table(15);
    EXPECT_EQ(first->path(), "/durak2_podkidnoy/3/15");
    EXPECT_EQ(first->m_bet, 2500);
    EXPECT_EQ(first->m_status, "1");

    // The flag starts as true so that the call has to clear it; otherwise the check below would
    // pass without any work done.
    bool changed = true;
    // The same description without a status attribute does not count as a change, and the existing
    // table object is returned.
    auto same = room.updateTableModelByData(xml(R"(<t id="15" desc=";2;1;;;;2500;0;0;0;0;0;0;;;;36"/>)"), changed);
    EXPECT_EQ(same, first);
    EXPECT_FALSE(changed);
    // The player count in field 2 goes from 1 to 2, which is enough to report a change.
    room.updateTableModelByData(xml(R"(<t id="15" desc=";2;2;;;;2500;0;0;0;0;0;0;;;;36"/>)"), changed);
    EXPECT_TRUE(changed);

    // A whole list replaces the room's tables, while a single element updates one in place. Table
    // 15 comes back as a new object and table 16, which is not named, is gone.
    room.updateTableModelsByData(xml(R"(<tables><t id="15" desc=";2;1;;;;0;0;0;0;0;0;0;;;;"/></tables>)"));
    EXPECT_NE(room.table(15), first);
    EXPECT_EQ(room.table(16), nullptr);
}

// Ids and bets out of their range are refused, never clamped or read as 0: two tables
// beyond 2^31 would otherwise merge into one row.
TEST_F(TableWire, RoomListRefusesIdsAndBetsOutOfRange)
{
    Models::BVMRoom room(3, "durak2_podkidnoy");
    // Table 15 has to exist beforehand: the last row tries to give it a bad bet, and one of the
    // ids would turn into 15 if its upper bits were lost.
    room.updateTableModelsByData(xml(R"(<tables><t id="15" desc=";2;1;;;;2500;0;0;0;0;0;0;;;;36"/></tables>)"));
    // This description is acceptable by itself, so in the rows that use it the id alone is the
    // cause of the refusal.
    const std::string good = ";2;1;;;;2500;0;0;0;0;0;0;;;;";
    struct Case {
        std::string element;
        const char* log;
    };
    // 2147483648 is 2^31, one more than a signed 32-bit id can hold. 4294967311 is 2^32 + 15,
    // which cut to 32 bits would become 15 and overwrite the existing table.
    for (const auto& c : std::initializer_list<Case>{
             {R"(<t id="-1" desc=")" + good + R"("/>)", R"(table id "-1" refused)"},
             {R"(<t id="2147483648" desc=")" + good + R"("/>)", R"(table id "2147483648" refused)"},
             {R"(<t id="2147483649" desc=")" + good + R"("/>)", R"(table id "2147483649" refused)"},
             {R"(<t id="4294967311" desc=")" + good + R"("/>)", R"(table id "4294967311" refused)"},
             {R"(<t id="x15" desc=")" + good + R"("/>)", R"(table id "x15" refused)"},
             {R"(<t desc=")" + good + R"("/>)", R"(table id "" refused)"},
             {R"(<t id="17" desc=";2;1;;;;-2500;0;0;0;0;0;0;;;;"/>)", R"(table 17 with bet "-2500" refused)"},
             {R"(<t id="17" desc=";2;1;;;;lots;0;0;0;0;0;0;;;;"/>)", R"(table 17 with bet "lots" refused)"},
             {R"(<t id="17" desc2=";2;1;;;;2147483648;0;0;0;0;0;0;;;;"/>)", R"(table 17 with bet "2147483648" refused)"},
             {R"(<t id="15" desc=";2;1;;;;-1;0;0;0;0;0;0;;;;"/>)", R"(table 15 with bet "-1" refused)"}}) {
        // Starting from true proves that a refusal clears the flag instead of leaving it as it
        // was.
        bool changed = true;
        EXPECT_EQ(room.updateTableModelByData(xml(c.element), changed), nullptr) << c.element;
        EXPECT_FALSE(changed) << c.element;
        EXPECT_TRUE(logged(c.log)) << c.log;
    }
    ASSERT_EQ(room.m_tables.size(), 1u);
    EXPECT_EQ(room.table(15)->m_bet, 2500);
    // Clamping would have turned the ids beyond 2^31 - 1 into this one, so no table may be found
    // under it.
    EXPECT_EQ(room.table(2147483647), nullptr);
    // The largest id is a table of its own.
    bool changed = false;
    // 2147483647 is 2^31 - 1, the upper end of the accepted range.
    ASSERT_TRUE(room.updateTableModelByData(xml(R"(<t id="2147483647" desc=")" + good + R"("/>)"), changed));
    EXPECT_EQ(room.m_tables.size(), 2u);
}

} // namespace
} // namespace BV::Test
