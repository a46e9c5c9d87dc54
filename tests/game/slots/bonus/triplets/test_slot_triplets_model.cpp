/*
 * Checks the rules of the triplets board: three selected cells of one colour pay a win and are
 * emptied, a scrambled text fills the board, and a generator colours it when no text is given. The
 * fixture's taps select a cell and send an event; the model answers by scoring and sending the
 * triplet, which the listener records. Board texts are scrambled here with the same key the model
 * reads them by, so the ids held in BVMCachedColors must be set before a text is built and stay
 * unchanged until the model has read it.
 */
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/bonus/triplets/BVMCachedColors.h"
#include "game/slots/bonus/triplets/BVMTripletsModel.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace BV::Game::Slots;
using namespace BV::Game::Slots::Triplets;
using BV::Common::BVData;
using BV::Common::BVEventPtr;
using BV::Common::BVObject;

namespace {

// Keeps plain copies of what each triplet event carried. The model empties the three cells once
// the event has been sent, so holding on to the cells and reading them later would show no
// colours.
struct TripletListener : BVObject {
    TripletListener() : BVObject("TripletListener") {}
    void onTriplet(const BVEventPtr& e)
    {
        auto cells = e->dataAs<BVTripletsCells>();
        ASSERT_TRUE(cells);
        std::vector<std::pair<int32_t, int32_t>> at;
        std::vector<int32_t> colors;
        for (const auto& cell : cells->m_value) {
            at.emplace_back(cell->x(), cell->y());
            colors.push_back(cell->color());
        }
        places.push_back(at);
        seenColors.push_back(colors);
    }
    std::vector<std::vector<std::pair<int32_t, int32_t>>> places;
    std::vector<std::vector<int32_t>> seenColors;
};

// The member order matters: the runtime is built before the listener and the model, and destroyed
// after them. The bet of 100 set in the constructor scales the win list the score checks rely on.
struct SlotTriplets : ::testing::Test {
    BV::Test::BVTestRuntime rt;
    std::shared_ptr<TripletListener> listener = std::make_shared<TripletListener>();
    std::shared_ptr<BVMTripletsModel> model = BVMTripletsModel::model(record(), std::nullopt);

    SlotTriplets()
    {
        listener->create();
        listener->eventSign(BVES::eModelTriplet, &TripletListener::onTriplet);
        model->betSet(100);
    }
    static BV::Common::BVDataPtr record() { return BVData::bvDataFromString(BVMTripletsModel::BUILT_IN_RECORD); }
    void paint(int32_t x, int32_t y, int32_t color) { model->board()->setCell(x, y, color); }
    // Selects a cell as a tap does and tells the model, as the cell view's event does.
    void tap(int32_t x, int32_t y)
    {
        // The selection has to be in place before the event goes out, because the count looks at
        // the cells selected at that moment.
        model->getCell(x, y)->setSelect(true);
        listener->eventSend(BVES::eTripletsCalcCount);
    }
};

// The position's key digit as the descrambler reads it, and a scrambled value for a colour.
int32_t scramble(int32_t color, int32_t colors, char key, int32_t turn)
{
    // Key characters other than digits, such as the minus of a negative user id, shift nothing.
    const int32_t d = key >= '0' && key <= '9' ? key - '0' : 0;
    // Colours run from 0 to `colors`, hence the modulus of colors + 1. Whole multiples of it and
    // the changing sign must vanish on reading. With colour 5 of 10, key '7' and turn 1: (5 + 7) %
    // 11 is 1, plus 11 is 12, sent as -12; read back, (12 + 11 - 7) % 11 is 5 again.
    const int32_t n = (color + d) % (colors + 1) + turn * (colors + 1);
    return turn % 2 ? -n : n;
}

// Writes rows parted by ';' and numbers by ','. The key index `i` runs on across rows without
// restarting, so the total is counted first to get a key that covers the last number.
std::string scrambledBoard(const std::vector<std::vector<int32_t>>& rows, int32_t colors)
{
    size_t total = 0;
    for (const auto& row : rows)
        total += row.size();
    const auto key = BVMCachedColors::getCryptKey(static_cast<int32_t>(total));
    std::string text;
    size_t i = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += ';';
        for (size_t c = 0; c < rows[r].size(); ++c, ++i)
            text += (c > 0 ? "," : "") + std::to_string(scramble(rows[r][c], colors, key[i], static_cast<int32_t>(i % 4)));
    }
    return text;
}

} // namespace

TEST_F(SlotTriplets, BuiltInRecordReadsEveryField)
{
    EXPECT_EQ(model->width(), 8);
    EXPECT_EQ(model->height(), 18);
    EXPECT_EQ(model->colors(), 10);
    EXPECT_EQ(model->time(), 20);
    EXPECT_EQ(model->speed(), 52);
    EXPECT_EQ(model->y(), -1700);
    EXPECT_EQ(model->ves(), (std::vector<int32_t>{0, 0, 0, 2, 3, 16, 17, 18, 19, 21}));
    EXPECT_EQ(BVMTripletsBoard::WIDTH(), 8);
    EXPECT_EQ(BVMTripletsBoard::HEIGHT(), 18);
    // At a total bet of 100.
    EXPECT_EQ(model->wins(), (std::vector<double>{1000, 600, 400, 200, 150, 100, 50, 50, 50, 50}));
}

TEST_F(SlotTriplets, ShortListsAndMissingFieldsReadAsZero)
{
    auto data = BVData::bvDataFromString(R"(<game colors="4" width="3" wins="2,x" ves="7"/>)");
    auto m = BVMTripletsModel::model(data, std::nullopt);
    m->betSet(10);
    // Each multiplier is taken times the bet, so 2 at a bet of 10 gives 20. The unreadable "x"
    // counts 0 but keeps its place, and the list is filled with zeros up to the four colours.
    EXPECT_EQ(m->wins(), (std::vector<double>{20, 0, 0, 0}));
    EXPECT_EQ(m->ves(), (std::vector<int32_t>{7, 0, 0, 0}));
    EXPECT_EQ(m->height(), 0);
    EXPECT_EQ(m->time(), 0);
    EXPECT_TRUE(m->getCell(0, 0)->isNotCell()) << "a board of no rows";
}

TEST_F(SlotTriplets, ThreeSelectedCellsOfOneColourFormATriplet)
{
    paint(7, 0, 2);
    paint(1, 3, 2);
    paint(4, 3, 2);
    paint(2, 2, 5);

    tap(4, 3);
    tap(7, 0);
    EXPECT_EQ(model->score(), 0) << "two cells are not a triplet";
    EXPECT_TRUE(listener->places.empty());
    tap(1, 3);

    // Colour c is paid from position c - 1 of the win list, so colour 2 earns the second entry,
    // 600 at this bet.
    EXPECT_EQ(model->score(), 600);
    ASSERT_EQ(listener->places.size(), 1u);
    // In scan order, whatever the order of the taps, and still coloured during the event.
    EXPECT_EQ(listener->places[0], (std::vector<std::pair<int32_t, int32_t>>{{7, 0}, {1, 3}, {4, 3}}));
    EXPECT_EQ(listener->seenColors[0], (std::vector<int32_t>{2, 2, 2}));
    for (auto [x, y] : listener->places[0]) {
        EXPECT_TRUE(model->getCell(x, y)->isEmpty());
        EXPECT_FALSE(model->getCell(x, y)->isSelect());
    }
    EXPECT_EQ(model->getCell(2, 2)->color(), 5) << "other cells keep their colour";
    EXPECT_EQ(model->stepsToString(), "7:0,1:3,4:3");

    paint(2, 1, 1);
    paint(2, 2, 1);
    paint(3, 2, 1);
    tap(2, 1);
    tap(2, 2);
    tap(3, 2);
    // The score adds up: colour 1 brings 1000 on top of the 600. In the move text ',' parts the
    // cells of one triplet and ';' parts the triplets.
    EXPECT_EQ(model->score(), 1600);
    EXPECT_EQ(model->stepsToString(), "7:0,1:3,4:3;2:1,2:2,3:2");
}

TEST_F(SlotTriplets, AnEmptyRecordWritesNoMovesAndClearStopsListening)
{
    EXPECT_EQ(model->stepsToString(), "");
    paint(0, 0, 3);
    paint(1, 0, 3);
    paint(2, 0, 3);
    // Clearing the model ends its answer to tap events but leaves the painted colours and the
    // selection alone, which is why the direct call to calcCountSelect below still finds the three
    // cells.
    model->clear();
    tap(0, 0);
    tap(1, 0);
    tap(2, 0);
    EXPECT_TRUE(listener->places.empty());
    EXPECT_EQ(model->score(), 0);
    model->calcCountSelect();
    EXPECT_EQ(model->stepsToString(), "0:0,1:0,2:0") << "the rule itself still applies when called";
}

TEST_F(SlotTriplets, OutsideTheBoardIsANotCellThatKeepsNothing)
{
    auto& board = *model->board();
    for (auto [x, y] : std::initializer_list<std::pair<int32_t, int32_t>>{{-1, 0}, {8, 0}, {0, -1}, {0, 18}}) {
        EXPECT_TRUE(board.get(x, y)->isNotCell()) << x << "," << y;
        // A place outside counts as occupied and not as empty, so code looking for a free cell
        // does not pick it.
        EXPECT_TRUE(board.occupied(x, y));
        EXPECT_FALSE(board.empty(x, y));
        board.get(x, y)->setCell(4, x, y);
        board.setCell(x, y, 4);
        EXPECT_EQ(board.get(x, y)->color(), BVMTripletsCell::NOT_CELL) << "a fresh cell on every call";
    }
    EXPECT_EQ(BVMTripletsCell::NOT_CELL, 1 << 30);
    // The linear index runs from 1 to 144 on this board of 8 by 18, so 0 and 145 are the nearest
    // places outside. Index 2 is therefore x 1, y 0.
    EXPECT_TRUE(board.get(0)->isNotCell());
    EXPECT_TRUE(board.get(8 * 18 + 1)->isNotCell());
    board.setCell(1, 0, 6);
    EXPECT_EQ(board.get(2)->color(), 6) << "the 1-based linear index";
    EXPECT_EQ(board.get(1, 0)->x(), 1);

    board.setCell(7, 17, 9);
    board.swap(1, 0, 7, 17);
    EXPECT_EQ(board.get(1, 0)->color(), 9);
    EXPECT_EQ(board.get(7, 17)->color(), 6);
    board.swap(1, 0, -1, 0);
    EXPECT_EQ(board.get(1, 0)->color(), 9) << "a swap with a position outside changes nothing";

    // The clone owns its cells: clearing the source afterwards leaves the copy's colours as they
    // were.
    auto copy = board.clone();
    board.clear();
    EXPECT_EQ(copy->get(1, 0)->color(), 9);
    EXPECT_TRUE(board.empty(1, 0));
}

TEST_F(SlotTriplets, RowAndColumnValuesMayBePairs)
{
    struct Case {
        int32_t value, color;
    };
    // A pair gives its leading digit as the colour: 305 gives 3, 10 gives 1 and 4012 gives 4. The
    // values 7, 0 and 1005 come through whole.
    for (auto [value, color] : std::initializer_list<Case>{{305, 3}, {7, 7}, {1005, 1005}, {10, 1}, {4012, 4}, {0, 0}})
        EXPECT_EQ(BVMTripletsBoard::pairColor(value), color) << value;

    auto& board = *model->board();
    board.setRow(2, {305, 7, 1005});
    EXPECT_EQ(board.get(0, 2)->color(), 3);
    EXPECT_EQ(board.get(1, 2)->color(), 7);
    EXPECT_EQ(board.get(2, 2)->color(), 1005);
    // Twenty values for a column of 18 cells: the last two are dropped, and 602 is read as a pair
    // of colour 6.
    board.setColumn(5, std::vector<int32_t>(20, 602));
    EXPECT_EQ(board.get(5, 17)->color(), 6);
    EXPECT_EQ(board.get(5, 17)->y(), 17);
}

TEST_F(SlotTriplets, DescramblingGivesAColourIndexForEveryNumber)
{
    BVMCachedColors::m_logId() = "4711";
    BVMCachedColors::m_userId() = -25;
    const std::string constant = std::to_string(BVMCachedColors::m_cryptConst());
    const std::string base = constant + "4711" + "-25" + constant;
    const auto key = BVMCachedColors::getCryptKey(static_cast<int32_t>(base.size() * 3));
    EXPECT_EQ(std::string(key.begin(), key.end()), base + base + base + base) << "doubled until long enough";
    // The base text is doubled at least once, even when a single character would do.
    EXPECT_EQ(BVMCachedColors::getCryptKey(1).size(), base.size() * 2);

    // Few colours, signs both ways and the least 32-bit number: always 0..colors.
    const std::vector<int32_t> numbers{0, -1, 1, INT_MIN, INT_MAX, -999, 12, -12, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t colors : {1, 3, 7, 10}) {
        const auto out = BVMCachedColors::decryptFromArray(numbers, colors);
        ASSERT_EQ(out.size(), numbers.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_GE(out[i], 0) << colors << " at " << i;
            EXPECT_LE(out[i], colors) << colors << " at " << i;
        }
    }
    // Key digit '7' (of "4711" after the constant) against a 0 with 3 colours: (0 + 4 − 7) mod 4 is 1.
    std::vector<int32_t> zeros(constant.size() + 2, 0);
    EXPECT_EQ(BVMCachedColors::decryptFromArray(zeros, 3).back(), 1);
    // A '-' of the key counts 0.
    std::vector<int32_t> toMinus(constant.size() + 5, 2);
    // The minus of "-25" stands right after the four digits of the log id, hence the offset of 4.
    // With no shift the 2 stays 2.
    EXPECT_EQ(BVMCachedColors::decryptFromArray(toMinus, 10)[constant.size() + 4], 2);

    EXPECT_EQ(BVMCachedColors::decryptFromString("", 10), std::vector<int32_t>{});
    // A number that cannot be read still yields one entry, so the numbers after it keep their key
    // positions.
    EXPECT_EQ(BVMCachedColors::decryptFromString("x", 10).size(), 1u);
}

TEST_F(SlotTriplets, TheCryptConstantIsASetting)
{
    BVMCachedColors::m_logId() = "9";
    BVMCachedColors::m_userId() = 1;
    EXPECT_EQ(BVMCachedColors::m_cryptConst(), BVMCachedColors::kDefaultCryptConst);
    BVMCachedColors::m_cryptConst() = 55;
    const auto key = BVMCachedColors::getCryptKey(0);
    EXPECT_EQ(std::string(key.begin(), key.end()), "559155559155");
}

TEST_F(SlotTriplets, AScrambledBoardTextFillsTheBoard)
{
    BVMCachedColors::m_logId() = "80321";
    BVMCachedColors::m_userId() = 42;
    std::vector<std::vector<int32_t>> rows;
    for (int32_t r = 0; r < 18; ++r) {
        rows.emplace_back();
        // Going through 0 to 10 covers each colour, and neighbouring rows start differently (0,
        // then 8), so mixed-up rows and columns would show.
        for (int32_t c = 0; c < 8; ++c)
            rows.back().push_back((r * 8 + c) % 11);
    }
    // The count of 10 must match the colours of the record, as both sides take it into their
    // modulus.
    auto m = BVMTripletsModel::model(record(), scrambledBoard(rows, 10));
    for (int32_t r = 0; r < 18; ++r)
        for (int32_t c = 0; c < 8; ++c) {
            ASSERT_EQ(m->getCell(c, r)->color(), rows[r][c]) << c << "," << r;
            EXPECT_EQ(m->getCell(c, r)->x(), c);
            EXPECT_EQ(m->getCell(c, r)->y(), r);
        }
    EXPECT_EQ(m->score(), 0);
}

TEST_F(SlotTriplets, ShortOrOversizedBoardTextsStayInsideTheBoard)
{
    BVMCachedColors::m_logId() = "1";
    BVMCachedColors::m_userId() = 2;
    // Two rows of three: the rest stays empty.
    auto shortBoard = BVMTripletsModel::model(record(), scrambledBoard({{1, 2, 3}, {4, 5, 6}}, 10));
    EXPECT_EQ(shortBoard->getCell(2, 1)->color(), 6);
    EXPECT_TRUE(shortBoard->getCell(3, 1)->isEmpty());
    EXPECT_TRUE(shortBoard->getCell(0, 2)->isEmpty());

    // Rows longer and more of them than the board: the board keeps its own size.
    std::vector<std::vector<int32_t>> big(25, std::vector<int32_t>(12, 4));
    auto bigBoard = BVMTripletsModel::model(record(), scrambledBoard(big, 10));
    // This cell is number 17 * 12 + 7 = 211 of the text. It reads correctly only if the four
    // surplus numbers of each row are counted in the key position before they are dropped.
    EXPECT_EQ(bigBoard->getCell(7, 17)->color(), 4);
    EXPECT_EQ(bigBoard->board()->m_cells.size(), 8u * 18u);

    // An empty text is a board of no cells.
    auto none = BVMTripletsModel::model(record(), std::string());
    // An empty text is not the same as none: std::nullopt makes initBoard generate colours, while
    // this leaves the cell empty.
    EXPECT_TRUE(none->getCell(0, 0)->isEmpty());
}

TEST_F(SlotTriplets, ColoursAbove99AreKept)
{
    BVMTripletsModel::Grid grid(18, std::vector<int32_t>(8, 1));
    // The grid is indexed by row and then column, so this is the cell at x 2, y 3. Its value is
    // stored whole, not split as setRow does with pairs.
    grid[3][2] = 150;
    model->initBoard(grid);
    EXPECT_EQ(model->getCell(2, 3)->color(), 150);
    EXPECT_EQ(model->getCell(1, 3)->color(), 1);
}

TEST_F(SlotTriplets, TheGeneratorAvoidsItsNeighboursAndEndsOnAPoorSupply)
{
    struct Case {
        const char* name;
        std::vector<int32_t> supply;
        bool distinct;
    };
    // Three different colours are enough, since the left and upper neighbours rule out two at
    // most. With one colour or none the search for a different one cannot succeed and must still
    // come to an end.
    for (const auto& [name, supply, distinct] : std::initializer_list<Case>{
             {"three colours", {1, 2, 3}, true},
             {"a repeating supply", {4, 4, 5, 6, 6}, true},
             {"one colour", {2}, false},
             {"no supply", {}, false}}) {
        model->m_cachedArray = supply;
        // The reading position goes back to the start with each new supply, so a position from a
        // longer list is not used on a shorter one.
        model->m_currentIndex = 0;
        model->initBoard(std::nullopt);
        for (int32_t y = 0; y < 18; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                const int32_t color = model->getCell(x, y)->color();
                if (supply.empty()) {
                    EXPECT_EQ(color, 0) << name;
                }
                if (distinct && x > 0) {
                    EXPECT_NE(color, model->getCell(x - 1, y)->color()) << name << " at " << x << "," << y;
                }
                // The upper neighbour is compared from the second column on; the first column is
                // left unchecked.
                if (distinct && x > 0 && y > 0) {
                    EXPECT_NE(color, model->getCell(x, y - 1)->color()) << name << " at " << x << "," << y;
                }
            }
    }
}
