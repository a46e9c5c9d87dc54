/*
 * Turns the layout data into two lookup maps, by id and by code, and a list of ids that keeps the
 * layout's order. init() fills them together and the lookups only read them, so a position changed
 * in one map does not change in the other. The number and colour questions are answered from each
 * position's list of covered cells.
 */
#include "games/roulette/BVMRouletteDescription.h"

#include "core/BVCommon.h"

#include <algorithm>

namespace BV::Game::Roulette {

using BV::Common::BVCommon;
using BV::Common::BVDataPtr;

namespace {

// Splits at commas, so "1,2,3" gives three numbers. The last item has no comma after it and ends
// the loop; an empty text still yields one item, so the result is never empty.
std::vector<int32_t> cellsOf(const std::string& text)
{
    std::vector<int32_t> out;
    size_t from = 0;
    while (true) {
        auto at = text.find(',', from);
        auto item = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        out.push_back(BVCommon::stringToInt(std::string_view(item)));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    return out;
}

} // namespace

bool BVMRouletteDescription::init(const BVDataPtr& data)
{
    m_data = data;
    m_positions.clear();
    m_positionsWhereKeyIsCode.clear();
    m_coins.clear();
    m_order.clear();
    // The old layout is already dropped here, so a failed init() leaves no earlier positions or
    // coins behind.
    auto positions = data ? data->node("positions") : nullptr;
    auto coins = data ? data->node("coins") : nullptr;
    if (!positions || !coins) {
        logErr("roulette layout without positions or coins");
        return false;
    }
    for (int32_t i = 0; i < positions->nodeCount(); ++i) {
        auto n = positions->node(i);
        BVMRoulettePosition p;
        p.m_data = n;
        p.m_code = n->attrStr("code").value_or("");
        p.m_id = n->attrInt("id");
        p.m_cells = cellsOf(n->attrStr("cells").value_or(""));
        p.m_pay = n->attrInt("pay");
        p.m_min = n->attrInt("min");
        p.m_max = n->attrInt("max");
        // Codes may be missing on several positions, so only non-empty ones are checked for
        // repeats; ids are compared for each position.
        if (m_positions.count(p.m_id) || (!p.m_code.empty() && m_positionsWhereKeyIsCode.count(p.m_code))) {
            logErr("roulette layout names position " + std::to_string(p.m_id) + " \"" + p.m_code + "\" twice");
            m_positions.clear();
            m_positionsWhereKeyIsCode.clear();
            m_order.clear();
            return false;
        }
        m_order.push_back(p.m_id);
        if (!p.m_code.empty())
            m_positionsWhereKeyIsCode[p.m_code] = p;
        // The code map has taken its copy by now; moving p any earlier would store an emptied
        // position there.
        m_positions[p.m_id] = std::move(p);
    }
    for (int32_t i = 0; i < coins->nodeCount(); ++i) {
        auto n = coins->node(i);
        m_coins.push_back({n->attrInt("id"), n->attrStr("code").value_or(""), n->attrInt("price"), n->attrInt("count")});
    }
    // Both nodes can be present and still have no children, which fails here without a log line.
    return isValid();
}

const BVMRoulettePosition* BVMRouletteDescription::position(int32_t id) const
{
    auto it = m_positions.find(id);
    if (it == m_positions.end()) {
        logErr("roulette layout has no position " + std::to_string(id));
        return nullptr;
    }
    return &it->second;
}

const BVMRoulettePosition* BVMRouletteDescription::positionByCode(const std::string& code) const
{
    auto it = m_positionsWhereKeyIsCode.find(code);
    if (it == m_positionsWhereKeyIsCode.end()) {
        logErr("roulette layout has no position \"" + code + "\"");
        return nullptr;
    }
    return &it->second;
}

int32_t BVMRouletteDescription::positionIdForNumber(int32_t number) const
{
    // The first one-cell position in layout order wins; splits and larger bets that contain the
    // number are passed over.
    for (int32_t id : m_order) {
        const auto& cells = m_positions.at(id).m_cells;
        if (cells.size() == 1 && cells.front() == number)
            return id;
    }
    return 1;
}

bool BVMRouletteDescription::covers(const std::string& code, int32_t n) const
{
    // A layout without the code answers false for each number, and positionByCode() logs it at
    // each call.
    auto* p = positionByCode(code);
    return p && std::find(p->m_cells.begin(), p->m_cells.end(), n) != p->m_cells.end();
}

const BVMRouletteCoin* BVMRouletteDescription::coin(int32_t id) const
{
    if (id < 1 || id > coinCount())
        return nullptr;
    return &m_coins[static_cast<size_t>(id - 1)];
}

} // namespace BV::Game::Roulette
