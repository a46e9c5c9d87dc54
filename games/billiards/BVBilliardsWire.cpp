/*
 * Builds the small "turn" elements a player's move is sent as, and reads numbers and the collision
 * timeline back from text. Coordinates and angles go through decimal12, so their text does not
 * depend on the locale.
 */
#include "games/billiards/BVBilliardsWire.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace BV::Game::Billiards {

using BV::Common::BVCommon;
using BV::Common::BVData;

std::string decimal12(double value)
{
    if (!std::isfinite(value))
        value = 0;
    // The largest double has 309 integer digits; with sign, point and twelve decimals that is 323
    // characters, so 400 suffices.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 12);
    if (ec != std::errc{})
        return "0.000000000000";
    // A tiny negative such as -1e-13 rounds to zero but keeps its sign in the text.
    std::string out(buffer, end);
    // A negative zero goes as zero.
    if (out == "-0.000000000000")
        out.erase(0, 1);
    return out;
}

double toFloat(std::string_view text)
{
    return BVCommon::stringToDouble(text);
}

int32_t toInt(std::string_view text)
{
    return BVCommon::stringToInt(text);
}

BVDataPtr shotRecord(int32_t cueBallId, int32_t strength, double angleDegrees)
{
    auto turn = BVData::bvData("turn");
    turn->attrAdd("id", cueBallId);
    // The clamp bounds velocity to 0 .. 500: strength 65 goes as 325, and 150 as 500.
    turn->attrAdd("velocity", std::clamp(strength, 0, 100) * 5);
    turn->attrAdd("angle", decimal12(angleDegrees));
    return turn;
}

BVDataPtr placementRecord(double x, double y)
{
    auto turn = BVData::bvData("turn");
    turn->attrAdd("x", decimal12(x));
    turn->attrAdd("y", decimal12(y));
    return turn;
}

BVDataPtr freeBallAnswer()
{
    auto turn = BVData::bvData("turn");
    turn->attrAdd("free_ball", "0");
    return turn;
}

std::string joinCollision(const BVDataPtr& collision)
{
    std::string out;
    if (!collision)
        return out;
    for (int32_t i = 0; i < collision->attrCount(); ++i)
        if (auto v = collision->attrValue(i))
            out += *v;
    return out;
}

} // namespace BV::Game::Billiards
