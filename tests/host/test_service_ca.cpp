// The local service's CA file: there beside the data folder while the service runs (the run
// command and the window tests trust it there), gone once the service ends.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

#if defined(BV_SERVICE_BIN)

TEST(LocalService, ItsCaFileIsThereWhileItRunsAndGoneOnceItEnds)
{
    BV::Test::BVTempDir data;
    const std::filesystem::path ca = data.path().string() + ".ca.pem";
    auto service = BV::Test::Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string()}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    EXPECT_TRUE(std::filesystem::exists(ca));
    service.stop();
    EXPECT_FALSE(std::filesystem::exists(ca)) << ca;
}

#endif
