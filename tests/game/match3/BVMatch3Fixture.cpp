/*
 * Builds match-3 boards for the tests and reads back what the model did with them. A grid from
 * gridOf or background goes into lay, which sets up the fixture's single model and connects the
 * recorder, whose events the tests then query.
 */
#include "tests/game/match3/BVMatch3Fixture.h"

#include "core/BVCommon.h"

namespace BV::Test::Match3 {

BVMMatch3Model::Grid gridOf(const std::string& text)
{
    BVMMatch3Model::Grid grid;
    for (const std::string& row : Common::BVCommon::stringToArray(text, ";")) {
        grid.emplace_back();
        for (const std::string& cell : Common::BVCommon::stringToArray(row, ","))
            grid.back().push_back(Common::BVCommon::stringToInt(cell));
    }
    return grid;
}

BVMMatch3Model::Grid background(int32_t w, int32_t h, std::initializer_list<Place> cells)
{
    static constexpr int32_t colours[3] = {5, 6, 8};
    BVMMatch3Model::Grid grid(static_cast<size_t>(h), std::vector<int32_t>(static_cast<size_t>(w)));
    // One step right moves the colour index by 1 and one step down by 2, never a multiple of 3, so
    // neighbours always differ: row 0 starts 5, 6, 8 and row 1 starts 8, 5, 6.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = colours[(x + 2 * y) % 3];
    // Later cells overwrite earlier ones, and each must lie inside the grid because the indexing
    // is unchecked.
    for (const Place& p : cells)
        grid[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)] = p.code;
    return grid;
}

std::vector<std::string> Recorder::names() const
{
    std::vector<std::string> out;
    for (const BVMMatch3Event& e : events)
        out.push_back(e.name);
    return out;
}

// Searches from the newest event back and gives null if there is none. The pointer leads into the
// events vector, so it is good only until another event is recorded or the list is cleared.
const BVMMatch3Event* Recorder::last(const std::string& name) const
{
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

// Each call sets up the same model again, so a reference from an earlier call then shows the new
// board. The width comes from the first row, so rows must be equally long.
BVMMatch3Model& Match3Test::lay(const BVMMatch3Model::Grid& grid, std::vector<int32_t> ring, int32_t steps,
                                std::optional<std::vector<int32_t>> variants)
{
    const int32_t h = static_cast<int32_t>(grid.size());
    const int32_t w = h ? static_cast<int32_t>(grid[0].size()) : 0;
    m_model.initBaseParam(w, h, 4, steps);
    m_model.initParam(1.0f, steps, 0, grid, ring, variants);
    m_model.sinkSet(m_rec.sink());
    // On a second call the model may still hold the recorder's sink during setup, so those events
    // are dropped as well.
    m_rec.events.clear();
    return m_model;
}

bool Match3Test::logged(const std::string& part) const
{
    return Common::BVCommon::logHistory().find(part) != std::string::npos;
}

} // namespace BV::Test::Match3
