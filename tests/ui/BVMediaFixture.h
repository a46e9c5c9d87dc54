#pragma once
// A view-test client with a data folder: the scene, bus and manual clock of BVUiFixture and
// the test platform over a temporary "data" folder, installed for the fixture's runtime.

#include "tests/support/BVTempDir.h"
#include "tests/ui/BVUiFixture.h"

#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"

#include "core/BVCommon.h"

#include <memory>
#include <string>

namespace BV::Test {

struct BVMediaFixture : BVUiFixture {
    BVTempDir tmp;
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(tmp / "data", tmp.makeDir("res"));
    Platform::BVPlatform::Install install{platform};

    Platform::BVDataFolder& data() { return *platform->dataFolder(); }
    static bool logged(const std::string& text) { return Common::BVCommon::logHistory().find(text) != std::string::npos; }
};

} // namespace BV::Test
