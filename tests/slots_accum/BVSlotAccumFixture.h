/*
 * Runs the accumulator machine in a test scene with the test in the place of its server.
 * openElixir builds the machine from its template and swaps the model's sender, so that a request
 * is kept in posted with its completion callback until the test answers it. record makes an XML
 * element for such an answer, and seconds turns a time into ticks. AccumFixture only prepares and
 * closes, so a test must call openElixir itself before it uses e.
 */
#pragma once
// The accumulator machine on the manual clock, its script steps answered by the test (the
// script machine's bonus client, opened on the accumulator machine's own screen).
#include "tests/slots_bonus/BVSlotBonusFixture.h"

#include "game/slots/BVVSlotFlasks.h"
#include "game/slots/BVWSlotElixir.h"

namespace BV::Test::SlotAccum {

using Game::Slots::BVES;
using Game::Slots::BVWSlotElixir;

struct AccumClient : SlotBonus::SlotBonusClient {
    std::shared_ptr<BVWSlotElixir> e;

    void openElixir()
    {
        n = BVWSlotElixir::registerTemplate()->build();
        scene.root()->addChild(n);
        e = n->component<BVWSlotElixir>();
        w = e;
        e->m_handle = "slots_m3elixir";
        e->m_balance = [] { return int64_t(1000000); };
        e->initTemplate(nullptr);
        auto m = e->m_modelSlot;
        m->m_nodeHost = "127.0.0.1:9";
        m->m_sessionKey = "K3Y";
        m->m_userId = 77;
        m->logIdSet("5200000001");
        m->actionsFromServerSet("finish");
        // Installed before the script state is set, so that a request made from there on lands in
        // posted.
        m->sendSet([this](const std::string&, const Common::BVDataPtr& body,
                          std::function<void(const Common::BVDataPtr&)> done) {
            posted.push_back({body, std::move(done)});
        });
        m->stateScriptSet("spin");
        tick(2);
    }
    // An accumulator record of `id`.
    static Common::BVDataPtr record(int32_t id, int32_t colors, int32_t done, int32_t current, int32_t percent)
    {
        return Common::BVData::bvDataFromString("<g id=\"" + std::to_string(id) + "\" colors=\"" +
                                                std::to_string(colors) + "\" done=\"" + std::to_string(done) +
                                                "\" current=\"" + std::to_string(current) + "\" percent=\"" +
                                                std::to_string(percent) + "\"/>");
    }
    // One tick stands for 20 ms, and the 0.5 rounds to the nearest tick: 1.5 s gives 75.
    void seconds(double s) { tick(static_cast<int32_t>(s / 0.02 + 0.5)); }
};

struct AccumFixture : ::testing::Test, AccumClient {
    void SetUp() override { prepare(); }
    void TearDown() override { close(); }
};

} // namespace BV::Test::SlotAccum
