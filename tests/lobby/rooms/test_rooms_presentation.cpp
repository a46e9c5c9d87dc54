// Table order, the one- and three-column presentations with their stable positions, selection.
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVPMTablesQuick.h"
#include "lobby/rooms/BVPMTablesQuick3.h"
#include "model/tables/BVMRoom.h"
#include "tests/lobby/rooms/BVRoomsFixture.h"

#include <vector>

namespace BV::Test {
namespace {

using Lobby::BVPMRoom;
using Lobby::BVPMTablesQuick;
using Lobby::BVPMTablesQuick3;
using Models::BVMTablePtr;

// Ids by position; 0 marks an empty slot.
std::vector<int32_t> ids(const BVPMTablesQuick& p)
{
    std::vector<int32_t> out;
    for (const auto& [pos, t] : p.m_presentedTables) {
        // The map's positions must run from 0 without a break, otherwise the index in the returned
        // list would not be the position on screen.
        EXPECT_EQ(pos, static_cast<int32_t>(out.size()));
        out.push_back(t ? t->id() : 0);
    }
    return out;
}

// The keys are compared in the order status, free seats, occupied seats, bet, and a later key
// counts only when the earlier ones are equal.
TEST_F(RoomsTest, TableOrderByFourKeys)
{
    struct Case {
        const char* what;
        TableSpec first;
        TableSpec second;
    };
    // Occupied seats are places minus free: 6 - 2 = 4 goes before 4 - 2 = 2. In the row with ten
    // free of ten, both tables rank as full, and four occupied seats beat none.
    for (const auto& c : std::initializer_list<Case>{
             {"higher status level first", {.status = "3:5:x"}, {.status = "1"}},
             {"gold above VIP", {.status = "9"}, {.status = "3:1"}},
             {"one seat free before three free", {.free = 1}, {.free = 3}},
             {"any free seat before a full table", {.free = 3}, {.free = 0}},
             {"ten free of ten sorts like a full table, then by occupied",
              {.places = 4, .free = 0},
              {.places = 10, .free = 10}},
             {"more occupied seats first", {.places = 6, .free = 2}, {.places = 4, .free = 2}},
             {"higher bet first", {.bet = 50000}, {.bet = 10000}},
             {"status beats free seats", {.status = "5", .free = 4}, {.status = "1", .free = 1}},
         }) {
        auto a = makeTable(c.first), b = makeTable(c.second);
        EXPECT_TRUE(BVPMTablesQuick::isBefore(*a, *b)) << c.what;
        // The reverse must be false as well, since sorting needs a strict order.
        EXPECT_FALSE(BVPMTablesQuick::isBefore(*b, *a)) << c.what;
    }
}

TEST_F(RoomsTest, OneColumnFillSortsAndKeepsEveryTable)
{
    BVPMRoom room(Lobby::oneColumn);
    std::vector<BVMTablePtr> tables;
    // The bet rises with the id and is the only difference, so the sorted list runs from 70 down
    // to 1. All 70 stay, unlike in the three-column fill, which stops at 50 rows.
    for (int32_t i = 1; i <= 70; ++i)
        tables.push_back(makeTable({.id = i, .bet = i * 1000}));
    room.fill(tables);
    auto got = ids(*room.m_presentationTables);
    ASSERT_EQ(got.size(), 70u);
    EXPECT_EQ(got.front(), 70);
    EXPECT_EQ(got.back(), 1);
}

TEST_F(RoomsTest, OneColumnPositionsStayStable)
{
    BVPMRoom room(Lobby::oneColumn);
    std::vector<BVMTablePtr> tables{makeTable({.id = 1, .bet = 3}), makeTable({.id = 2, .bet = 2}),
                                    makeTable({.id = 3, .bet = 1})};
    room.fill(tables);
    // Tables are matched by id, so a fresh object with the same id is enough. The answer is the
    // position that became free, and the slot stays in the list as an empty one, so table 3 does
    // not move up.
    EXPECT_EQ(room.removeFromPresentationModel(makeTable({.id = 2})), 1);
    EXPECT_EQ(ids(*room.m_presentationTables), (std::vector<int32_t>{1, 0, 3}));
    // Counts tables, not slots: three positions, one of them empty.
    EXPECT_EQ(room.m_presentationTables->count(), 2);

    // A newcomer takes the gap, however it would sort; the next one goes at the end.
    EXPECT_EQ(room.addToPresentationModel(makeTable({.id = 9, .bet = 1000000})), 1);
    EXPECT_EQ(room.addToPresentationModel(makeTable({.id = 10})), 3);
    EXPECT_EQ(ids(*room.m_presentationTables), (std::vector<int32_t>{1, 9, 3, 10}));

    // Updates keep the place; the cell shows the shared table.
    auto moved = room.findTableInPresentationModelWithId(3);
    moved->m_bet = 99999999;
    // Even a far higher bet does not move the table: an update reports its position and does not
    // sort again.
    EXPECT_EQ(room.updateInPresentationModel(moved), 2);
}

// Refused calls return -1 or false, log the reason and leave the list unchanged.
TEST_F(RoomsTest, ListOperationsRefuseWhatDoesNotFit)
{
    BVPMTablesQuick list(nullptr);
    auto t = makeTable({.id = 5});
    EXPECT_EQ(list.addToPresentationModel(t), 0);
    EXPECT_EQ(list.addToPresentationModel(makeTable({.id = 5})), -1);
    EXPECT_TRUE(logged("BVPMTablesQuick - Attempt to add an existing table!"));
    EXPECT_EQ(list.removeFromPresentationModel(makeTable({.id = 6})), -1);
    EXPECT_TRUE(logged("BVPMTablesQuick - Attempt to delete an non-existing table!"));
    EXPECT_EQ(list.updateInPresentationModel(makeTable({.id = 6})), -1);
    EXPECT_TRUE(logged("BVPMTablesQuick - Attempt to update an non-existing table!"));
    EXPECT_FALSE(list.insertTableToPosition(makeTable({.id = 7}), 0));
    EXPECT_TRUE(logged("BVPMTablesQuick - Try to insert to occupied position!"));
    // Inserting past the end is allowed and leaves positions 1 to 3 without a table. The count
    // rises by one only.
    EXPECT_TRUE(list.insertTableToPosition(makeTable({.id = 7}), 4));
    EXPECT_EQ(list.indexOfTableInPresentationModelWithId(7), 4);
    EXPECT_EQ(list.count(), 2);
    // Appending goes past the last position, never onto the table inserted there.
    EXPECT_EQ(list.addToPresentationModel(makeTable({.id = 8})), 5);
    EXPECT_EQ(list.removeFromPresentationModel(t), 0);
    EXPECT_EQ(list.count(), 2);
}

// Both limits of the middle column belong to it: 50000 and 200000 are in, 49999 is left and 200001
// is right.
TEST_F(RoomsTest, ColumnsSplitByBet)
{
    struct Case {
        int32_t bet;
        int32_t column;
    };
    for (auto [bet, column] : std::initializer_list<Case>{
             {0, 0}, {49999, 0}, {50000, 1}, {200000, 1}, {200001, 2}, {100000000, 2}})
        EXPECT_EQ(BVPMTablesQuick3::columnForBet(bet), column) << bet;
}

// A position is row * 3 + column. Each column is sorted on its own: in the middle one table 3 with
// one free seat goes before table 2 with three, so table 2 lands in row 1 at 1 * 3 + 1 = 4.
// Columns that run out are padded with empty slots.
TEST_F(RoomsTest, ThreeColumnFillRowsByColumn)
{
    BVPMRoom room(Lobby::threeColumns);
    std::vector<BVMTablePtr> tables{makeTable({.id = 1, .bet = 10000}), makeTable({.id = 2, .free = 3, .bet = 60000}),
                                    makeTable({.id = 3, .free = 1, .bet = 70000}),
                                    makeTable({.id = 4, .bet = 300000})};
    room.fill(tables);
    EXPECT_EQ(ids(*room.m_presentationTables), (std::vector<int32_t>{1, 3, 4, 0, 2, 0}));
}

TEST_F(RoomsTest, ThreeColumnFillKeepsFiftyRowsAndAddsBeyond)
{
    BVPMTablesQuick3 grid(nullptr);
    std::vector<BVMTablePtr> tables;
    // All bets are below 50000, so the whole set competes for the left column.
    for (int32_t i = 1; i <= 70; ++i)
        tables.push_back(makeTable({.id = i, .bet = 100 + i}));
    grid.fill(tables);
    auto got = ids(grid);
    // 50 rows of three slots, although the other two columns are empty. Position 147 is the left
    // slot of the last row, 49 * 3.
    ASSERT_EQ(got.size(), 150u);
    EXPECT_EQ(got[0], 70);
    EXPECT_EQ(got[147], 21); // the 50th best of the left column
    EXPECT_EQ(grid.count(), 50);
    EXPECT_FALSE(grid.findTableInPresentationModelWithId(20));
    // Additions are not bound to the fill's limit.
    EXPECT_EQ(grid.addToPresentationModel(makeTable({.id = 200, .bet = 100})), 150);
}

// An addition takes the lowest empty slot of its own column, and if there is none it goes into a
// new row. A slot of another column is never used, even if it comes earlier.
TEST_F(RoomsTest, ThreeColumnAdditionsFindTheirColumn)
{
    BVPMTablesQuick3 grid(nullptr);
    std::vector<BVMTablePtr> tables{makeTable({.id = 1, .bet = 20000}), makeTable({.id = 2, .bet = 10000})};
    grid.fill(tables);
    EXPECT_EQ(ids(grid), (std::vector<int32_t>{1, 0, 0, 2, 0, 0}));
    // Gaps of the table's own column come first.
    EXPECT_EQ(grid.addToPresentationModel(makeTable({.id = 3, .bet = 100000})), 1);
    EXPECT_EQ(grid.addToPresentationModel(makeTable({.id = 4, .bet = 150000})), 4);
    // No gap left in the middle column: empty left and right slots are appended up to it.
    EXPECT_EQ(grid.addToPresentationModel(makeTable({.id = 5, .bet = 60000})), 7);
    EXPECT_EQ(ids(grid), (std::vector<int32_t>{1, 3, 0, 2, 4, 0, 0, 5}));
    // A right-column table takes the first right gap; then appends after the last one.
    EXPECT_EQ(grid.addToPresentationModel(makeTable({.id = 6, .bet = 300000})), 2);
    EXPECT_EQ(grid.addToPresentationModel(makeTable({.id = 7, .bet = 300000})), 5);
    EXPECT_EQ(grid.addToPresentationModel(makeTable({.id = 8, .bet = 300000})), 8);
    // The last row ended at position 8, so the next right slot is 11, and positions 9 and 10 are
    // added empty to keep the columns aligned.
    EXPECT_EQ(grid.addToPresentationModel(makeTable({.id = 9, .bet = 300000})), 11);
    EXPECT_EQ(ids(grid), (std::vector<int32_t>{1, 3, 6, 2, 4, 7, 0, 5, 8, 0, 0, 9}));
    // A removed slot is reused by the next table of that column.
    EXPECT_EQ(grid.removeFromPresentationModel(makeTable({.id = 4})), 4);
    // The middle column has two gaps now, the freed 4 and the padding at 10, and the lower one is
    // taken.
    EXPECT_EQ(grid.addToPresentationModel(makeTable({.id = 10, .bet = 50000})), 4);
}

// The selection is remembered apart from the list. A null table is refused, and a match goes by
// id, so another object with the same id counts as selected.
TEST_F(RoomsTest, SelectionFollowsThePresentedTable)
{
    BVPMRoom room(Lobby::oneColumn);
    std::vector<BVMTablePtr> tables{makeTable({.id = 4}), makeTable({.id = 8})};
    room.fill(tables);
    EXPECT_FALSE(room.isAnySelect());
    EXPECT_FALSE(room.rememberSelection(nullptr));
    EXPECT_TRUE(room.rememberSelection(tables[1]));
    EXPECT_TRUE(room.isSelect(makeTable({.id = tables[1]->id()})));
    EXPECT_FALSE(room.isSelect(nullptr));
    EXPECT_EQ(room.tableSelect(), tables[1]);
    room.removeFromPresentationModel(tables[1]);
    // Removing the table does not clear the selection: isAnySelect stays true while tableSelect
    // finds nothing. Code that uses tableSelect must therefore check for null, and only
    // dropSelection ends the selection.
    EXPECT_TRUE(room.isAnySelect());
    EXPECT_FALSE(room.tableSelect());
    room.dropSelection();
    EXPECT_FALSE(room.isAnySelect());
}

// With a type that is neither of the two known ones, every call must still be harmless: positions
// come back as -1, lookups as false, and filter returns an empty list even for a table that no
// filter excludes.
TEST_F(RoomsTest, UnknownPresentationTypeAnswersNothing)
{
    BVPMRoom room(7);
    auto t = makeTable({});
    std::vector<BVMTablePtr> tables{t};
    room.fill(tables);
    EXPECT_EQ(room.addToPresentationModel(t), -1);
    EXPECT_EQ(room.removeFromPresentationModel(t), -1);
    EXPECT_EQ(room.indexOfTableInPresentationModelWithId(t->id()), -1);
    EXPECT_FALSE(room.containsTableInPresentationModel(t));
    EXPECT_TRUE(room.filter(tables).empty());
}

} // namespace
} // namespace BV::Test
