#pragma once
// BVTestPlatform: a client runtime made current for the fixture's life, a temporary folder
// and the test platform over its "data" folder, installed for that runtime. Mixed into a
// fixture beside ::testing::Test by the tests of code that reads and writes the data folder.

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/device/BVPlatform.h"
#include "tests/support/BVTempDir.h"

#include <memory>
#include <string>

namespace BV::Test {

struct BVTestPlatform {
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    BVTempDir tmp;
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(tmp / "data");
    Platform::BVPlatform::Install install{platform};

    // The client's log archive holds text.
    static bool logged(const std::string& text) { return Common::BVCommon::logHistory().find(text) != std::string::npos; }
};

} // namespace BV::Test
