#pragma once
// The accumulator machine on the manual clock, its script steps answered by the test (the
// script machine's bonus client, opened on the accumulator machine's own screen).
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"

#include "game/slots/script/BVVSlotFlasks.h"
#include "game/slots/script/BVWSlotElixir.h"

namespace BV::Test::SlotAccum {

using Game::Slots::BVES;
using Game::Slots::BVWSlotElixir;

struct AccumClient : SlotBonus::SlotBonusClient {
    std::shared_ptr<BVWSlotElixir> e;

    void openElixir()
    {
        open("slots_m3elixir", {}, BVWSlotElixir::registerTemplate());
        e = n->component<BVWSlotElixir>();
    }
    // An accumulator record of `id`.
    static Common::BVDataPtr record(int32_t id, int32_t colors, int32_t done, int32_t current, int32_t percent)
    {
        return Common::BVData::bvDataFromString("<g id=\"" + std::to_string(id) + "\" colors=\"" +
                                                std::to_string(colors) + "\" done=\"" + std::to_string(done) +
                                                "\" current=\"" + std::to_string(current) + "\" percent=\"" +
                                                std::to_string(percent) + "\"/>");
    }
    void seconds(double s) { tick(static_cast<int32_t>(s / 0.02 + 0.5)); }
};

struct AccumFixture : ::testing::Test, AccumClient {
    void SetUp() override { prepare(); }
    void TearDown() override { close(); }
};

} // namespace BV::Test::SlotAccum
