#pragma once
// BVMTripletsModel: one Triplets game: the configuration record, the board, the wins per
// colour, the score and the triplets made. It applies the triplet rule each time a cell view
// reports a selection ("/event/slot/triplets/calc/count") and tells the views of each triplet
// ("/event/slot/model/triplet", the cells still coloured). Make it with model(); clear() ends
// its listening. Main thread only.

#include "core/BVData.h"
#include "core/BVObject.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/bonus/triplets/BVMTripletsBoard.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Slots::Triplets {

// The data of "/event/slot/model/triplet": the triplet's cells in scan order.
using BVTripletsCells = BVSlotValue<std::vector<BVMTripletsCellPtr>>;

class BVMTripletsModel : public Common::BVObject {
public:
    // The game's configuration as the bonus window holds it.
    static constexpr const char* BUILT_IN_RECORD =
        "<game colors=\"10\" width=\"8\" height=\"18\" time=\"20\" ves=\"0.9,0.9,0.9,2.3, 3, 16,17,18,19,21\" "
        "wins=\"10,6,4,2,1.5,1,0.5,0.5,0.5,0.5\" y=\"-1700\" speed=\"52\"/>";

    // A grid of colours by [row][column].
    using Grid = std::vector<std::vector<int32_t>>;

    BVMTripletsModel(const Common::BVDataPtr& data, const std::optional<std::string>& board);
    // A created model that listens for selections.
    static std::shared_ptr<BVMTripletsModel> model(const Common::BVDataPtr& data,
                                                   const std::optional<std::string>& board);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    int32_t colors() const { return m_colors; }
    double score() const { return m_score; }
    int32_t time() const { return m_time; }
    int32_t speed() const { return m_speed; }
    int32_t y() const { return m_y; }
    const std::vector<int32_t>& ves() const { return m_ves; }
    const std::vector<double>& wins() const { return m_wins; }
    BVMTripletsCellPtr getCell(int32_t x, int32_t y) const { return m_board->get(x, y); }
    const BVMTripletsBoardPtr& board() const { return m_board; }

    void initBoard(const std::optional<Grid>& grid);
    // The machine's total bet in whole units.
    void betSet(int64_t bet);
    int32_t getColor();
    void clearBoard();
    void calcCountSelect();
    void onTripletsCalcCount(const Common::BVEventPtr& e);
    std::string stepsToString() const;
    void clear();

    Common::BVDataPtr m_data;
    int32_t m_width = 0, m_height = 0, m_colors = 0, m_time = 0, m_speed = 0, m_y = 0;
    std::vector<double> m_winsScore;
    std::vector<double> m_wins;
    std::vector<int32_t> m_ves;
    BVMTripletsBoardPtr m_board;
    double m_score = 0;
    std::vector<std::vector<BVMTripletsCellPtr>> m_steps;
    std::vector<int32_t> m_cachedArray;
    int32_t m_currentIndex = 0;

protected:
    bool onCreate() override;

private:
    // The board text's rows descrambled into a height × width grid (missing cells 0).
    Grid gridFromText(const std::string& board) const;
    // A draw from the supply that differs from the given neighbours, when the supply has one.
    int32_t drawBesides(int32_t left, std::optional<int32_t> up);
};

} // namespace BV::Game::Slots::Triplets
