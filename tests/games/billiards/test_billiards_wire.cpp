// The records billiards sends: decimals with exactly twelve digits whatever the device's
// language, the strength times five, and the timeline joined from its pieces.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "games/billiards/BVBilliardsReplay.h"
#include "games/billiards/BVBilliardsWire.h"

#include <gtest/gtest.h>

#include <limits>

namespace BV::Test::Billiards {
namespace {

using BV::Common::BVData;
using namespace BV::Game::Billiards;

// Checks the functions that write and read billiards record text, with no table or peer. Each test
// sets up a runtime and its scope, then compares results with exact expected values, so a change
// in digits, attribute order or rounding fails here.
TEST(BilliardsWire, TwelveDecimals)
{
    // The runtime is declared before the scope that refers to it, so it is destroyed after it.
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    struct Case {
        double value;
        const char* text;
    };
    // Negative zero loses its sign, and NaN and infinity are written as zero. An angle past a full
    // turn is not wrapped: 720 + 45.125 stays 765.125.
    const Case cases[] = {
        {0, "0.000000000000"},
        {12.5, "12.500000000000"},
        {359.999999999999, "359.999999999999"},
        {-0.0, "0.000000000000"},
        {-1.25, "-1.250000000000"},
        {720 + 45.125, "765.125000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "0.000000000000"},
        {std::numeric_limits<double>::infinity(), "0.000000000000"},
        {1e20, "100000000000000000000.000000000000"}, // no grouping
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimal12(c.value), c.text) << c.value;
}

TEST(BilliardsWire, RecordsSent)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    struct Case {
        const char* name;
        BV::Game::BVDataPtr record;
        const char* text;
    };
    // Velocity is strength times five with strength held at 100: 40 gives 200, while 100 and 140
    // both give 500.
    const Case cases[] = {
        {"shot", shotRecord(16, 40, 123.456), "<turn id=\"16\" velocity=\"200\" angle=\"123.456000000000\"/>"},
        {"strongest", shotRecord(22, 100, 0), "<turn id=\"22\" velocity=\"500\" angle=\"0.000000000000\"/>"},
        {"beyond the range", shotRecord(22, 140, 0), "<turn id=\"22\" velocity=\"500\" angle=\"0.000000000000\"/>"},
        {"placement", placementRecord(40.5, 58.25), "<turn x=\"40.500000000000\" y=\"58.250000000000\"/>"},
        {"free ball", freeBallAnswer(), "<turn free_ball=\"0\"/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.record->toString(), c.text) << c.name;
}

TEST(BilliardsWire, TimelineJoinedFromItsPieces)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
    // The cut falls inside an entry: data0 ends after "15," and data1 goes on with "9.889", so the
    // pieces must be joined with nothing between them.
    auto collision = BVData::bvDataFromString(
        "<collision data0=\"0.000=16,31.236,58.914;0.033=15,\" data1=\"9.889,60.911,16,15.173,55.231\"/>");
    const std::string joined = joinCollision(collision);
    EXPECT_EQ(joined, "0.000=16,31.236,58.914;0.033=15,9.889,60.911,16,15.173,55.231");
    EXPECT_EQ(joinCollision(nullptr), "");
    BVBilliardsReplay r{16, 233.68f, 116.84f, 7.5946f, false};
    r.parsingCollision(joined);
    // One time for each entry between semicolons: 0.000 and 0.033.
    EXPECT_EQ(r.m_hitTimes.size(), 2u);

    struct Read {
        const char* text;
        double value;
        int32_t integer;
    };
    // Integers are cut toward zero, so -3.9 gives -3 and not -4. Empty text and text that is no
    // number both read as 0.
    const Read reads[] = {{"12.5", 12.5, 12}, {"-3.9", -3.9, -3}, {"", 0, 0}, {"x", 0, 0}, {"7", 7, 7}};
    for (const auto& r2 : reads) {
        EXPECT_DOUBLE_EQ(toFloat(r2.text), r2.value) << r2.text;
        EXPECT_EQ(toInt(r2.text), r2.integer) << r2.text;
    }
}

} // namespace
} // namespace BV::Test::Billiards
