/*
 * Turns numbers into the text of info lines: twoDigits pads one field, mmss joins two, and the
 * line functions put the result after a localized text.
 */
#include "game/conventions/BVInfoTexts.h"

#include "core/BVCommon.h"
#include "core/BVObject.h"

namespace BV::Game::InfoTexts {

std::string twoDigits(int32_t value)
{
    value = value < 0 ? 0 : value;
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string mmss(int32_t seconds)
{
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string betLine(const ::BV::Common::BVObject& texts, const std::string& key, int32_t bet)
{
    // Integer division drops the remainder: a bet of 250 is formatted as 2.
    return texts.localizable(key, "qq") + Common::BVCommon::moneyFormatted(bet / 100);
}

std::string timeLine(const ::BV::Common::BVObject& texts, const std::string& key, int32_t gameSeconds, int32_t turnSeconds)
{
    return texts.localizable(key, "qq") + mmss(gameSeconds) + " / " + mmss(turnSeconds);
}

} // namespace BV::Game::InfoTexts
