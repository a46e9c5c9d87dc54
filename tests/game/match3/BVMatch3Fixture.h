#pragma once
// Match-3 test helpers: boards written as text, a background that holds no run, a model laid
// from them with a fixed colour ring, and a recorder of what the model publishes. Each test
// gets a client runtime of its own, so the log lines it looks for are its own.

#include "core/BVRuntime.h"
#include "game/match3/engine/BVMMatch3Model.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace BV::Test::Match3 {

using namespace BV::Game::Match3;

// "1,2,301;4,904,2" as rows of cell codes.
BVMMatch3Model::Grid gridOf(const std::string& text);

// A w × h grid of colours 5, 6 and 8 in a pattern without two equal neighbours, with the given
// cells (x, y, code) placed on it.
struct Place {
    int32_t x, y, code;
};
BVMMatch3Model::Grid background(int32_t w, int32_t h, std::initializer_list<Place> cells = {});

struct Recorder {
    std::vector<BVMMatch3Event> events;
    BVMMatch3Sink sink()
    {
        return [this](const BVMMatch3Event& e) { events.push_back(e); };
    }
    std::vector<std::string> names() const;
    const BVMMatch3Event* last(const std::string& name) const;
};

class Match3Test : public ::testing::Test {
protected:
    // A model of the grid's size with `steps` moves, the ring and the variants given.
    BVMMatch3Model& lay(const BVMMatch3Model::Grid& grid, std::vector<int32_t> ring = {2, 3, 4, 1},
                        int32_t steps = 5, std::optional<std::vector<int32_t>> variants = std::nullopt);
    bool logged(const std::string& part) const;

    Common::BVRuntime m_runtime;
    Common::BVRuntime::Scope m_scope{m_runtime};
    BVMMatch3Model m_model;
    Recorder m_rec;
};

} // namespace BV::Test::Match3
