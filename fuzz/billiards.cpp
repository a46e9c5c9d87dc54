// The shot replay over arbitrary timeline text on a snooker table: whatever arrives, reading it
// must not crash, and a replay updated from its start on must come to its end with every ball
// placed at finite positions.
#include "games/billiards/BVBilliardsReplay.h"

#include "core/BVRuntime.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace BV::Game::Billiards;

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope{runtime};
    BVBilliardsReplay replay{22, 356.9f, 177.8f, 8.925f, true};
    int ends = 0;
    replay.m_onEnd = [&] { ++ends; };
    replay.placeBalls("1,270.000,88.900;16,73.700,58.400;17,73.700,118.700;18,73.700,88.900;19,178.450,88.900;"
                      "20,267.700,88.900;21,324.000,88.900;22,60.000,80.000");
    replay.parsingCollision(std::string_view(reinterpret_cast<const char*>(data), size));
    // The clock runs on from the replay's start, whatever times the timeline holds.
    const double last = std::fabs(static_cast<double>(replay.m_timeHit)) * 1.01 + 3;
    replay.start(0);
    for (int frame = 0; frame <= 400 && ends == 0; ++frame)
        replay.update(last * frame / 400);
    check(ends == 1);
    for (const auto& b : replay.m_balls)
        check(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.z));
    return 0;
}
