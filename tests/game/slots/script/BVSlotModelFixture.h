#pragma once
// A machine model on the kit client (bus, data folder, seeded random), fed a configuration
// text or one of the shipped machines, with a listener that writes down the slot events.

#include "tests/game/casino/BVKitFixture.h"

#include "core/BVEvent.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "platform/files/BVResourceDir.h"
#include "tests/game/slots/script/BVSlotRecorder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::SlotModel {

using Game::Slots::BVMSlotModel;
using Game::Slots::BVMSlotModelPtr;

struct SlotModelClient : BVKitClient {
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
    int64_t balanceValue = 500000;

    SlotModelClient()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
        rec->create();
    }
    BVMSlotModelPtr model(const std::string& handle = "slots_meadow")
    {
        auto m = std::make_shared<BVMSlotModel>(handle);
        m->m_balance = [this] { return balanceValue; };
        m->create();
        return m;
    }
    BVMSlotModelPtr shipped(const std::string& handle)
    {
        auto m = model(handle);
        EXPECT_TRUE(m->init(Common::BVData::bvDataFromResource("xml/slots/" + handle + "_model"))) << handle;
        return m;
    }
    BVMSlotModelPtr fromText(const std::string& xml, bool expectOk = true)
    {
        auto m = model();
        auto root = Common::BVData::bvDataFromString(xml);
        EXPECT_TRUE(root) << xml;
        EXPECT_EQ(m->init(root), expectOk) << xml;
        return m;
    }
};

struct SlotModelFixture : ::testing::Test, SlotModelClient {};

// A 5x3 window text, row by row from the top.
inline std::vector<std::string> window(std::initializer_list<int> top, std::initializer_list<int> mid,
                                       std::initializer_list<int> bottom)
{
    std::vector<std::string> out;
    for (auto row : {top, mid, bottom})
        for (int v : row)
            out.push_back(std::to_string(v));
    return out;
}

} // namespace BV::Test::SlotModel
