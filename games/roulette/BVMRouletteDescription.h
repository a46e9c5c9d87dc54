#pragma once
// BVMRouletteDescription: the betting layout of a roulette table read from its shipped
// resource: the bet positions (id, code, covered numbers, limits in chip units) in layout
// order and the chip denominations. Lookups of a missing id or code answer none (logged).

#include "core/BVData.h"
#include "core/BVObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Roulette {

struct BVMRoulettePosition {
    BV::Common::BVDataPtr m_data;
    std::string m_code;
    int32_t m_id = 0;
    std::vector<int32_t> m_cells;
    int32_t m_pay = 0;
    int32_t m_min = 0;
    int32_t m_max = 0;
};

struct BVMRouletteCoin {
    int32_t m_id = 0;
    std::string m_code;
    int32_t m_price = 0;
    int32_t m_count = 0;
};

class BVMRouletteDescription : public BV::Common::BVObject {
public:
    BVMRouletteDescription() : BVObject("BVMRouletteDescription") {}

    // Reads the layout; false (logged, nothing kept) without positions or coins, or with an
    // id or code given twice.
    bool init(const BV::Common::BVDataPtr& data);
    bool isValid() const { return !m_positions.empty() && !m_coins.empty(); }

    const BVMRoulettePosition* position(int32_t id) const;
    const BVMRoulettePosition* positionByCode(const std::string& code) const;
    // Position ids in layout order.
    const std::vector<int32_t>& positionIds() const { return m_order; }
    // The straight-up position of the number; 1 when the layout has none.
    int32_t positionIdForNumber(int32_t number) const;
    bool isNumberRed(int32_t n) const { return covers("red", n); }
    bool isNumberBlack(int32_t n) const { return covers("black", n); }
    bool isNumberEven(int32_t n) const { return covers("even", n); }
    bool isNumberOdd(int32_t n) const { return covers("odd", n); }
    // The coin at list position id - 1, whatever its own id says; none outside the list.
    const BVMRouletteCoin* coin(int32_t id) const;
    int32_t coinCount() const { return static_cast<int32_t>(m_coins.size()); }
    const std::vector<BVMRouletteCoin>& coinList() const { return m_coins; }

    BV::Common::BVDataPtr m_data;
    std::map<int32_t, BVMRoulettePosition> m_positions;
    std::map<std::string, BVMRoulettePosition> m_positionsWhereKeyIsCode;
    std::vector<BVMRouletteCoin> m_coins;

private:
    bool covers(const std::string& code, int32_t n) const;
    std::vector<int32_t> m_order;
};

using BVMRouletteDescriptionPtr = std::shared_ptr<BVMRouletteDescription>;

} // namespace BV::Game::Roulette
