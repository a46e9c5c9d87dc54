/*
 * Reads a game's settings from a data record, fills the board from a text or from a colour supply,
 * and scores the player's selections. A selection event reaches calcCountSelect(), which gathers
 * selected cells colour by colour, adds the win, announces the triplet and then empties its cells.
 * The cells are shared with the views, so marks set there are what is counted here. The wins are
 * zero until betSet() has run, so it has to come before play for the score to grow. onCreate()
 * starts the listening and clear() ends it.
 */
#include "game/slots/bonus/triplets/BVMTripletsModel.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/bonus/triplets/BVMCachedColors.h"

#include <algorithm>

namespace BV::Game::Slots::Triplets {

using Common::BVCommon;

namespace {

// The first `count` items of a ','-separated list, missing ones as empty text.
std::vector<std::string> firstItems(const std::optional<std::string>& text, int32_t count)
{
    auto items = BVCommon::stringToArray(text.value_or(""), ",");
    // Resizing cuts surplus items and pads missing ones, so each list has one entry per colour,
    // with colour n at index n - 1.
    items.resize(static_cast<size_t>(std::max(count, 0)));
    return items;
}

} // namespace

BVMTripletsModel::BVMTripletsModel(const Common::BVDataPtr& data, const std::optional<std::string>& board)
    : BVObject("BVMTripletsModel"), m_data(data ? data : Common::BVData::bvData("game"))
{
    m_width = m_data->attrInt("width");
    m_height = m_data->attrInt("height");
    m_colors = std::max(m_data->attrInt("colors"), 0);
    m_time = m_data->attrInt("time");
    m_speed = m_data->attrInt("speed");
    m_y = m_data->attrInt("y");
    for (const auto& item : firstItems(m_data->attrStr("wins"), m_colors))
        m_winsScore.push_back(BVCommon::stringToDouble(item));
    for (const auto& item : firstItems(m_data->attrStr("ves"), m_colors))
        m_ves.push_back(BVCommon::stringToInt(item));
    // Zero for each colour until betSet() supplies a bet, so a triplet made earlier adds nothing
    // to the score.
    m_wins.assign(m_winsScore.size(), 0.0);

    // The board has to exist before initBoard(), which clears it and writes into it.
    m_board = std::make_shared<BVMTripletsBoard>(m_width, m_height);
    if (board)
        initBoard(gridFromText(*board));
    else
        initBoard(std::nullopt);
}

std::shared_ptr<BVMTripletsModel> BVMTripletsModel::model(const Common::BVDataPtr& data,
                                                          const std::optional<std::string>& board)
{
    auto made = std::make_shared<BVMTripletsModel>(data, board);
    made->create();
    return made;
}

bool BVMTripletsModel::onCreate()
{
    eventSign(BVES::eTripletsCalcCount, &BVMTripletsModel::onTripletsCalcCount);
    BVES::Log("CTTripletsModel constructor end");
    return true;
}

BVMTripletsModel::Grid BVMTripletsModel::gridFromText(const std::string& board) const
{
    // For "1,2;3,4" the rows keep the shape (two by two), while the joined list "1,2,3,4" is what
    // gets decoded.
    const auto rowTexts = BVCommon::stringToArray(board, ";");
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : rowTexts)
        rows.push_back(BVCommon::stringToArray(row, ","));
    // Scrambled by position over the whole board, so the rows are read as one list.
    std::string joined;
    for (size_t r = 0; r < rowTexts.size(); ++r)
        joined += (r > 0 ? "," : "") + rowTexts[r];
    const auto colors = BVMCachedColors::decryptFromString(joined, m_colors);

    // Sized by the record and not by the text, so a short text leaves zeros, which are empty
    // cells.
    Grid grid(static_cast<size_t>(std::max(m_height, 0)), std::vector<int32_t>(static_cast<size_t>(std::max(m_width, 0)), 0));
    // Rows or cells beyond the board's size are not read.
    for (size_t r = 0; r < grid.size() && r < rows.size(); ++r) {
        const size_t inRow = rows[r].size();
        for (size_t c = 0; c < grid[r].size() && c < inRow; ++c) {
            // Counts by the text's own row length, not the board's width, because surplus cells
            // still take up places in the joined list. With 10 items a row on a board 8 wide, row
            // 2 column 3 is item 23. This relies on rows of equal length.
            const size_t at = r * inRow + c;
            if (at < colors.size())
                grid[r][c] = colors[at];
        }
    }
    return grid;
}

void BVMTripletsModel::initBoard(const std::optional<Grid>& grid)
{
    // The board object is reused, so whoever holds it or its cells sees the new colours.
    m_board->clear();
    m_score = 0;
    m_steps.clear();
    if (grid) {
        for (size_t r = 0; r < grid->size(); ++r)
            for (size_t c = 0; c < (*grid)[r].size(); ++c) {
                const int32_t color = (*grid)[r][c];
                if (color > 99)
                    BVES::LogWarning("cell > 100");
                m_board->setCell(static_cast<int32_t>(c), static_cast<int32_t>(r), color);
            }
        BVES::Log("initBoard end  " + std::to_string(m_width) + " _ " + std::to_string(m_height));
        return;
    }
    if (m_cachedArray.empty())
        BVES::LogWarning("initBoard: no board and no colour supply, the board stays empty");
    // Row by row and left to right, so the left and upper neighbours are already written when a
    // draw is compared with them. Column 0 takes the next colour as it comes.
    for (int32_t r = 0; r < m_height; ++r)
        for (int32_t c = 0; c < m_width; ++c) {
            int32_t color = 0;
            if (c == 0)
                color = getColor();
            else
                color = drawBesides(m_board->get(c - 1, r)->color(),
                                    r == 0 ? std::nullopt : std::optional<int32_t>(m_board->get(c, r - 1)->color()));
            m_board->setCell(c, r, color);
        }
}

int32_t BVMTripletsModel::drawBesides(int32_t left, std::optional<int32_t> up)
{
    // Colours passed over are used up until the supply wraps round. With supply 1, 1, 2 and left
    // 1, the draws are 1, 1, 2 and the result is 2. If the tries run out, the last draw is
    // returned even when it matches a neighbour.
    int32_t color = getColor();
    // One pass over the supply at most: a supply of a single colour (or none) has no other
    // colour to give, and drawing on would never end.
    for (size_t tries = 0; tries < m_cachedArray.size() && (color == left || (up && color == *up)); ++tries)
        color = getColor();
    return color;
}

int32_t BVMTripletsModel::getColor()
{
    if (m_cachedArray.empty())
        return BVMTripletsCell::EMPTY_CELL;
    // The supply and the index are public and can change separately, so an index past a shorter
    // supply starts again at 0.
    if (m_currentIndex < 0 || static_cast<size_t>(m_currentIndex) >= m_cachedArray.size())
        m_currentIndex = 0;
    const int32_t color = m_cachedArray[static_cast<size_t>(m_currentIndex)];
    // Wraps at the end: a supply of three is read at 0, 1, 2, 0 and so on.
    m_currentIndex = static_cast<size_t>(m_currentIndex) + 1 >= m_cachedArray.size() ? 0 : m_currentIndex + 1;
    return color;
}

void BVMTripletsModel::betSet(int64_t bet)
{
    // Rebuilt from the factors each time, so repeated calls do not multiply up: factor 1.5 with
    // bet 200 gives 300. Score already earned is not changed.
    m_wins.clear();
    for (double factor : m_winsScore)
        m_wins.push_back(factor * static_cast<double>(bet));
}

void BVMTripletsModel::clearBoard()
{
    if (m_board)
        m_board->clear();
}

void BVMTripletsModel::calcCountSelect()
{
    // Starting at 1 leaves out empty cells, and NOT_CELL lies far above the colour indexes.
    for (int32_t color = 1; color <= m_colors; ++color) {
        std::vector<BVMTripletsCellPtr> cells;
        for (int32_t y = 0; y < m_height; ++y)
            for (int32_t x = 0; x < m_width; ++x) {
                const auto& cell = m_board->get(x, y);
                if (cell->isSelect() && cell->color() == color)
                    cells.push_back(cell);
            }
        // With fewer than three the marks stay set, so a later tap can complete the triplet. Three
        // or more cells of one colour count as one step and earn one win.
        if (cells.size() < 3)
            continue;
        // Colour 1 reads the first win, hence the - 1.
        const auto index = static_cast<size_t>(cells.front()->color() - 1);
        if (index < m_wins.size())
            m_score += m_wins[index];
        // Sent while the cells still have their colour: the views read it through these same
        // objects to choose the fading tint, and after the loop below it would be 0.
        eventSend(BVES::eModelTriplet, std::make_shared<BVTripletsCells>(cells));
        // The step holds the board's own cells, not copies. Their colours are reset just below, so
        // it is their coordinates that remain useful, as in stepsToString().
        m_steps.push_back(cells);
        for (const auto& cell : cells) {
            cell->setSelect(false);
            cell->resetColor();
        }
    }
}

void BVMTripletsModel::onTripletsCalcCount(const Common::BVEventPtr&) { calcCountSelect(); }

std::string BVMTripletsModel::stepsToString() const
{
    // Cells are written as column:row, joined by ',' within a step and by ';' between steps, for
    // example "0:0,1:0,2:1;3:4,5:4,6:7". With no steps the text is empty.
    std::string text;
    for (size_t s = 0; s < m_steps.size(); ++s) {
        if (s > 0)
            text += ';';
        for (size_t i = 0; i < m_steps[s].size(); ++i) {
            if (i > 0)
                text += ',';
            text += std::to_string(m_steps[s][i]->x()) + ':' + std::to_string(m_steps[s][i]->y());
        }
    }
    return text;
}

void BVMTripletsModel::clear() { eventUnsign(BVES::eTripletsCalcCount, &BVMTripletsModel::onTripletsCalcCount); }

} // namespace BV::Game::Slots::Triplets
