// Room filter sets by game, the listing test of each kind, saved choices per user and game.
#include "lobby/rooms/BVPMFilters.h"
#include "lobby/rooms/BVPMRoom.h"
#include "model/tables/BVMRoom.h"
#include "tests/lobby/rooms/BVRoomsFixture.h"

#include <vector>

namespace BV::Test {
namespace {

using Lobby::BVPMRoom;
using Models::BVMRoom;
using Models::BVMTablePtr;

// Opens rooms by game handle on one shared presentation model and checks which filters it offers,
// which tables they let through and which choices come back from disk. In the sets opened here
// m_filters[0] is the game's own filter, [1] asks for a free seat and [2] is the stake range.
// Index 0 of a filter means that it restricts nothing.
class RoomFiltersTest : public RoomsTest {
protected:
    BVPMRoom proom{Lobby::oneColumn};
    // setRoom swaps in the filter set of the handle and loads the choices saved for this user and
    // game, so m_filters must be read again after each call.
    std::shared_ptr<BVMRoom> open(const std::string& handle, int32_t user = 123)
    {
        auto room = std::make_shared<BVMRoom>(1, handle);
        proom.setRoom(room, user);
        return room;
    }
    // The names of the game filter after each of n presses.
    std::vector<std::string> stepNames(int n)
    {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            // The name is read after the press, so the list starts with the second choice, and the
            // starting name shows up only when the filter wraps round.
            proom.changeFilter(proom.m_filters[0]);
            out.push_back(proom.m_filters[0]->getName());
        }
        return out;
    }
    bool lists(const BVMTablePtr& t) const { return proom.isSatisfyFilteringCriteriaWithTable(*t); }
};

TEST_F(RoomFiltersTest, SeatFilterStepsThroughTheRoomsSeatCounts)
{
    // A text set this way reads as its own key in angle brackets, which lets the expectations name
    // the key that was used.
    localizeAll({"filters.FilterPlacesAll"});
    texts["filters.FilterPlaces"] = "places ";
    open("durak2_podkidnoy");
    ASSERT_EQ(proom.m_filters.size(), 3u);
    EXPECT_EQ(proom.m_filters[0]->getName(), "<filters.FilterPlacesAll>");
    // Five seat counts and the "all" choice make six states, so the sixth press is back at the
    // start.
    EXPECT_EQ(stepNames(6), (std::vector<std::string>{"places 2", "places 3", "places 4", "places 5", "places 6",
                                                      "<filters.FilterPlacesAll>"}));

    open("pool_8x"); // a handle without seat counts
    // With no counts to offer, "all" is the only choice, and a press wraps straight back to index
    // 0.
    proom.changeFilter(proom.m_filters[0]);
    EXPECT_EQ(proom.m_filters[0]->m_currentStateOfTheContent, 0);
}

TEST_F(RoomFiltersTest, GameFilterByHandle)
{
    struct Case {
        const char* handle;
        // The number behind each index, beginning with the 0 of "all tables".
        std::vector<int32_t> choices;
    };
    // For the timed games the numbers are seconds of game time, as the name "03:00" for 180 shows
    // in the names test below. For the others they select a variant.
    for (const auto& c : std::initializer_list<Case>{{"nardid", {0, 1, 2}},
                                                    {"nardik", {0, 1, 2}},
                                                    {"preference", {0, 1, 2, 3}},
                                                    {"thousand", {0, 1, 2}},
                                                    {"shashki", {0, 180, 600, 1800}},
                                                    {"shahmati", {0, 180, 600, 1800}},
                                                    {"poddavki", {0, 60}},
                                                    {"pool_8", {0, 20, 60, 180}},
                                                    {"snooker", {0, 20, 60, 180}},
                                                    {"ugolki", {0, 1, 2, 3}}}) {
        open(c.handle);
        std::vector<int32_t> got;
        for (int32_t i = 0; i < proom.m_filters[0]->count(); ++i)
            got.push_back(proom.m_filters[0]->number(i));
        EXPECT_EQ(got, c.choices) << c.handle;
    }
}

// Each range includes its lower bound and excludes its upper one: a bet of 19999 belongs to the
// first, 20000 to the second and 500000 to the third. The third has no upper limit, tried with a
// bet near the top of int32_t.
TEST_F(RoomFiltersTest, StakeRangesInHundredths)
{
    open("durak2_podkidnoy");
    auto& range = proom.m_filters[2];
    struct Case {
        int32_t index;
        int32_t bet;
        bool listed;
    };
    for (auto [index, bet, listed] : std::initializer_list<Case>{{1, 0, true},
                                                                 {1, 19999, true},
                                                                 {1, 20000, false},
                                                                 {2, 20000, true},
                                                                 {2, 499999, true},
                                                                 {2, 500000, false},
                                                                 {3, 499999, false},
                                                                 {3, 500000, true},
                                                                 {3, 2000000000, true},
                                                                 {0, 7, true}}) {
        // The index is set directly, so that each row starts from a known choice instead of from a
        // number of presses.
        range->m_currentStateOfTheContent = index;
        EXPECT_EQ(lists(makeTable({.bet = bet})), listed) << index << " " << bet;
    }
    range->m_currentStateOfTheContent = 2;
    // Bets are held in hundredths, but the name shows whole units: 20000 to 500000 reads
    // "200-5000".
    EXPECT_EQ(range->getName(), "200-5000");
}

TEST_F(RoomFiltersTest, AllThreeFiltersMustPass)
{
    open("durak2_podkidnoy");
    proom.m_filters[0]->m_currentStateOfTheContent = 3; // 4 seats
    proom.m_filters[1]->m_currentStateOfTheContent = 1; // a free seat
    proom.m_filters[2]->m_currentStateOfTheContent = 1; // 0-200
    EXPECT_TRUE(proom.isFilter());
    // Tables 2, 3 and 4 each break exactly one filter: 3 seats instead of 4, no free seat, and a
    // bet of 30000 above the first range. Table 5 shows that an entirely empty table with a zero
    // bet passes.
    std::vector<BVMTablePtr> tables{makeTable({.id = 1, .places = 4, .free = 1, .bet = 100}),
                                    makeTable({.id = 2, .places = 3, .free = 1, .bet = 100}),
                                    makeTable({.id = 3, .places = 4, .free = 0, .bet = 100}),
                                    makeTable({.id = 4, .places = 4, .free = 2, .bet = 30000}),
                                    makeTable({.id = 5, .places = 4, .free = 4, .bet = 0})};
    auto got = proom.filter(tables);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->id(), 1);
    EXPECT_EQ(got[1]->id(), 5);
    // Dropping a filter returns it to "all", after which the room counts as unfiltered and every
    // table is listed again.
    for (auto& f : proom.m_filters)
        proom.dropFilter(f);
    EXPECT_FALSE(proom.isFilter());
    EXPECT_EQ(proom.filter(tables).size(), tables.size());
}

TEST_F(RoomFiltersTest, CustomValueFilters)
{
    // Fills the three fields that the game filters read: the list of custom values, the separate
    // expand value and the game time. A table uses just the one that its game looks at.
    auto table = [](std::vector<std::string> customs, std::string expand = "", int32_t gameTime = 0) {
        auto t = makeTable({});
        t->m_customs2 = std::move(customs);
        t->m_expandCustom = std::move(expand);
        t->m_gameTime = gameTime;
        return t;
    };
    struct Case {
        const char* handle;
        int32_t index;
        BVMTablePtr t;
        bool listed;
    };
    // The games read their values differently. "nardid" looks for "M" or "-" in the expand value,
    // and "nardik" compares the third custom value, so {"1", "0", "2"} fits choice 2 only.
    // "thousand" wants a "1" at the position of the choice, while "preference" and "ugolki"
    // compare the first value with the choice's number. The timed games need an exact match of the
    // game time.
    for (const auto& c : std::initializer_list<Case>{
             {"nardid", 1, table({}, "M"), true},
             {"nardid", 1, table({}, "-"), false},
             {"nardid", 2, table({}, "-"), true},
             {"nardik", 2, table({"1", "0", "2"}), true},
             {"nardik", 1, table({"1", "0", "2"}), false},
             {"nardik", 1, table({"1"}), false}, // too short a list fails
             {"preference", 3, table({"3"}), true},
             {"preference", 1, table({"3"}), false},
             {"thousand", 1, table({"1", "0"}), true},
             {"thousand", 2, table({"1", "0"}), false},
             {"thousand", 2, table({"0", "1"}), true},
             {"thousand", 2, table({"0"}), false},
             {"ugolki", 2, table({"2"}), true},
             {"shashki", 2, table({}, "", 600), true},
             {"shashki", 2, table({}, "", 180), false},
             {"poddavki", 1, table({}, "", 60), true},
         }) {
        // Opening comes before the index is set, because it replaces the filters.
        open(c.handle);
        proom.m_filters[0]->m_currentStateOfTheContent = c.index;
        EXPECT_EQ(lists(c.t), c.listed) << c.handle << " " << c.index;
    }
}

TEST_F(RoomFiltersTest, FilterNames)
{
    localizeAll({"filters.FilterNardidMarsAll", "filters.FilterNardidWithMars", "filters.FilterNardidWithoutMars",
                 "filters.FilterUgolkiLayoutType12", "filters.FilterUgolkiLayoutType10",
                 "filters.FilterSuitableSuitable", "filters.FilterShashkiTimesAll"});
    open("ugolki");
    // The choices are not in numeric order: the second press gives layout 12 and the third layout
    // 10. The first has an empty name with the texts loaded here.
    EXPECT_EQ(stepNames(3), (std::vector<std::string>{"", "<filters.FilterUgolkiLayoutType12>",
                                                      "<filters.FilterUgolkiLayoutType10>"}));
    open("nardid");
    EXPECT_EQ(stepNames(3), (std::vector<std::string>{"<filters.FilterNardidWithMars>",
                                                      "<filters.FilterNardidWithoutMars>",
                                                      "<filters.FilterNardidMarsAll>"}));
    open("shashki");
    // Seconds are shown as minutes and seconds. The fourth press also returns this filter to
    // "all", so that only the free-seat filter decides in the checks that follow.
    EXPECT_EQ(stepNames(4), (std::vector<std::string>{"03:00", "10:00", "30:00", "<filters.FilterShashkiTimesAll>"}));
    proom.changeFilter(proom.m_filters[1]);
    EXPECT_EQ(proom.m_filters[1]->getName(), "<filters.FilterSuitableSuitable>");
    EXPECT_FALSE(lists(makeTable({.free = 0})));
    EXPECT_TRUE(lists(makeTable({.free = 1})));
}

// The same model object is used for every room, so a choice that comes back after other rooms were
// opened must have been read from its file.
TEST_F(RoomFiltersTest, ChoicesSavedPerUserAndGame)
{
    open("durak2_podkidnoy", 123);
    // The name is built from the user, the game handle and the filter's index, which keeps the
    // choices of users and games apart.
    EXPECT_EQ(proom.filterFileName(0), "userData/user123/durak2_podkidnoyfilter0");
    proom.changeFilter(proom.m_filters[0]);
    proom.changeFilter(proom.m_filters[0]);
    proom.changeFilter(proom.m_filters[2]);
    // Writes one file for each filter with its index as text. An untouched filter is written too,
    // as "0".
    proom.saveFilter();
    EXPECT_EQ(tmp.read("data/userData/user123/durak2_podkidnoyfilter0"), "2");
    EXPECT_EQ(tmp.read("data/userData/user123/durak2_podkidnoyfilter1"), "0");

    open("durak2_podkidnoy", 456);
    EXPECT_FALSE(proom.isFilter());
    open("preference", 123);
    EXPECT_FALSE(proom.isFilter());
    open("durak2_podkidnoy", 123);
    EXPECT_EQ(proom.m_filters[0]->m_currentStateOfTheContent, 2);
    EXPECT_EQ(proom.m_filters[1]->m_currentStateOfTheContent, 0);
    EXPECT_EQ(proom.m_filters[2]->m_currentStateOfTheContent, 1);
}

// A saved index counts only if it names an existing choice. The stake filter has four, so "3" is
// the last good value. "6", a negative number, text, an empty file and a number too large for
// int32_t all read as 0.
TEST_F(RoomFiltersTest, BadSavedChoicesReadAsNone)
{
    struct Case {
        const char* text;
        int32_t index;
    };
    for (auto [text, index] : std::initializer_list<Case>{
             {"", 0}, {"abc", 0}, {"3", 3}, {"6", 0}, {"-1", 0}, {"99999999999", 0}, {"1", 1}}) {
        // The file must be there before the room is opened, since opening is what reads it.
        tmp.write("data/userData/user7/durak2_podkidnoyfilter2", text);
        open("durak2_podkidnoy", 7);
        EXPECT_EQ(proom.m_filters[2]->m_currentStateOfTheContent, index) << text;
    }
    // A handle that is no plain file name reads and writes nothing.
    open("../x", 7);
    EXPECT_EQ(proom.filterFileName(0), "");
    proom.saveFilter();
    EXPECT_FALSE(tmp.exists("data/userData/user7/../xfilter0"));
}

// Changing the Mars choice rebuilds the bet list and carries the selected bet along. With Mars the
// bets are doubled, so 100 and 300 become 200 and 600; the "all" choice holds both sets merged.
TEST_F(RoomFiltersTest, MarsCouplingMovesTheBetList)
{
    open("nardid");
    auto bets = std::make_shared<Lobby::BVPMFilterNardidBets>(std::vector<int32_t>{100, 300});
    // Adding it to m_filters is what lets changeFilter reach it. The test keeps its own pointer to
    // read the list afterwards.
    proom.m_filters.push_back(bets);
    auto value = [&] { return bets->currentNumber(); };
    bets->m_currentStateOfTheContent = 2; // 300, all tables
    proom.changeFilter(proom.m_filters[0]); // to "with Mars": 300 doubled
    EXPECT_EQ(value(), 600);
    EXPECT_EQ(bets->count(), 3);
    proom.changeFilter(proom.m_filters[0]); // with and without run in parallel
    // The position is kept between these two lists, so 600 at index 2 turns into 300 at index 2.
    EXPECT_EQ(bets->m_currentStateOfTheContent, 2);
    EXPECT_EQ(value(), 300);
    proom.changeFilter(proom.m_filters[0]); // back to all: 0, 100, 200, 300, 600
    EXPECT_EQ(bets->count(), 5);
    // In the merged list index 2 would be 200, so here the selection follows the value 300 to its
    // new index instead of keeping the position.
    EXPECT_EQ(value(), 300);
}

} // namespace
} // namespace BV::Test
