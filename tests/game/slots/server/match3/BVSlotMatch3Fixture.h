/*
 * Builds match-3 boards as grids of integer cell codes, indexed row first, and runs an engine over
 * them while recording its events. A board comes from text or from a generated pattern with chosen
 * cells overwritten; lay() loads it into the engine and attaches the recorder and a predictable
 * random source. A test then swaps cells, plays the server's part through answer(), and reads the
 * outcome from the engine, the recorded events or the log.
 */
#pragma once
// The server-family match-3 game on the kit client's bus: boards written as text, a background
// without runs, the engine under the machines' profile and a listener of the match-3 events.

#include "tests/game/casino/BVKitFixture.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "game/slots/server/match3/BVMMatch3Model.h"
#include "game/match3/engine/BVMMatch3Profile.h"
#include "tests/game/slots/script/BVSlotRecorder.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::SlotMatch3 {

using Engine = Game::Match3::BVMMatch3Model;
using Game::Match3::BVMMatch3Board;
using Game::Match3::BVMMatch3Cell;
using Game::Match3::BVMMatch3Combination;
using Game::Match3::BVMMatch3Event;
using Game::Match3::BVMMatch3Profile;

// "1,2,301;4,704,2" as rows of cell codes.
inline Engine::Grid gridOf(const std::string& text)
{
    Engine::Grid grid;
    for (const std::string& row : Common::BVCommon::stringToArray(text, ";")) {
        grid.emplace_back();
        for (const std::string& cell : Common::BVCommon::stringToArray(row, ","))
            grid.back().push_back(Common::BVCommon::stringToInt(cell));
    }
    return grid;
}

struct Place {
    int32_t x, y, code;
};
// A w × h grid of colours 4, 5 and 6 with no two equal neighbours, with the cells placed on it.
inline Engine::Grid background(int32_t w, int32_t h, std::initializer_list<Place> cells = {})
{
    Engine::Grid grid(static_cast<size_t>(h), std::vector<int32_t>(static_cast<size_t>(w)));
    // A step right adds 1 and a step down adds 2 before the remainder by 3, so neighbours always
    // differ. Cell (1,2) gets 4 + 5 % 3 = 6.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = 4 + (x + 2 * y) % 3;
    // Placed cells are not checked: each must lie inside the grid, a later one overwrites an
    // earlier one at the same position, and together they may form runs.
    for (const Place& p : cells)
        grid[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)] = p.code;
    return grid;
}

// Inverse of gridOf(), for putting a generated board into an offer's text.
inline std::string textOf(const Engine::Grid& grid)
{
    std::string out;
    for (size_t y = 0; y < grid.size(); ++y) {
        out += y ? ";" : "";
        for (size_t x = 0; x < grid[y].size(); ++x)
            out += (x ? "," : "") + std::to_string(grid[y][x]);
    }
    return out;
}

struct EngineRecorder {
    std::vector<BVMMatch3Event> events;
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : events)
            out.push_back(e.name);
        return out;
    }
    // Searches from the newest event back and gives null if none has that name. The pointer goes
    // into the vector, so do not keep it past the next recorded event or a clear().
    const BVMMatch3Event* last(const std::string& name) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
};

// The engine alone under the machines' profile.
class SlotMatch3EngineTest : public ::testing::Test {
protected:
    Engine& lay(const Engine::Grid& grid, std::vector<int32_t> list = {1, 2, 3}, int32_t steps = 5,
                int32_t score = 0)
    {
        // The width is taken from the first row alone; an empty grid gives 0 by 0.
        const int32_t h = static_cast<int32_t>(grid.size());
        const int32_t w = h ? static_cast<int32_t>(grid[0].size()) : 0;
        m_engine.initBaseParam(w, h, 4, steps);
        m_engine.initParam(10.0f, steps, score, grid, list, std::nullopt);
        // The sink stays attached, so a second lay() in one test already has a listener while it
        // initialises. Such a test clears the events afterwards.
        m_engine.sinkSet([this](const BVMMatch3Event& e) { m_rec.events.push_back(e); });
        // Repeatable draws from low up to but not including high: the first draw between 0 and 4
        // gives 7 % 4 = 3, the next 0. The bounds must differ, or the remainder divides by zero.
        m_engine.randomSet([this](int32_t low, int32_t high) { return low + static_cast<int32_t>(m_seed++ % (high - low)); });
        return m_engine;
    }
    // The server's answer, then the rest of the turn.
    void answer(int32_t index, int32_t score, int32_t step)
    {
        // Position, score and step go in first, because swapContinue() refills and settles the
        // turn from them.
        m_engine.currentIndexSet(index);
        m_engine.scoreServerSet(score);
        m_engine.stepSet(step);
        m_engine.swapContinue(true);
    }
    static bool logged(const std::string& part)
    {
        return Common::BVCommon::logHistory().find(part) != std::string::npos;
    }
    static int32_t countLogged(const std::string& part)
    {
        const std::string h = Common::BVCommon::logHistory();
        int32_t n = 0;
        for (size_t at = h.find(part); at != std::string::npos; at = h.find(part, at + 1))
            ++n;
        return n;
    }

    // The order of these members matters: the runtime is made current before the engine is built,
    // and both outlive it.
    Common::BVRuntime m_runtime;
    Common::BVRuntime::Scope m_scope{m_runtime};
    Engine m_engine{BVMMatch3Profile::server()};
    EngineRecorder m_rec;
    uint32_t m_seed = 7;
};

} // namespace BV::Test::SlotMatch3
