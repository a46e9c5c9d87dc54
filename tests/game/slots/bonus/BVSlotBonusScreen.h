#pragma once
// A bonus screen over the script machine on the device profile the test's parameter names: the
// machine prepared and opened (`handle`) before the test, closed after it.
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"
#include "tests/support/BVOnDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace BV::Test::SlotBonus {

struct BonusOnDevice : BVOnDevice<SlotBonusClient>, ::testing::TestWithParam<const char*> {
    explicit BonusOnDevice(const std::string& handle = "slots_paradise") : BVOnDevice(GetParam(), true)
    {
        prepare();
        open(handle);
    }
    ~BonusOnDevice() override { close(); }
};

} // namespace BV::Test::SlotBonus
