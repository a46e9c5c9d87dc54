/*
 * Recovers plain digits by subtracting a repeating key from the input, position by position,
 * modulo 10. The key joins a settings constant, m_logId and m_userId, so both ids must be set
 * before decrypting. The two text forms parse their input into integers and hand them to
 * decryptFromArray.
 */
#include "game/match3/engine/BVMCachedColors.h"

#include "core/BVCommon.h"
#include "core/BVText.h"
#include "game/match3/engine/BVMMatch3Settings.h"

#include <cstdlib>

namespace BV::Game::Match3 {

using Common::BVCommon;
using Common::BVText;

namespace {
int32_t digitOf(char c)
{
    // A key character that is not a digit counts as 0 and shifts nothing.
    return c >= '0' && c <= '9' ? c - '0' : 0;
}
} // namespace

BVMCachedColors::BVMCachedColors() : m_constant(BVMMatch3Settings::current().cryptConstant) {}

std::string BVMCachedColors::getCryptKey(size_t count) const
{
    std::string key = m_constant + m_logId + std::to_string(m_userId) + m_constant;
    key += key;
    // Doubling keeps the pattern periodic, so a position has the same key character for any count.
    // The user id always yields text, so the key is never empty and the loop ends.
    while (key.size() < count)
        key += key;
    return key;
}

std::vector<int32_t> BVMCachedColors::decryptFromArray(const std::vector<int32_t>& digits) const
{
    std::vector<int32_t> out;
    if (digits.empty())
        return out;
    const std::string key = getCryptKey(digits.size());
    out.reserve(digits.size());
    for (size_t i = 0; i < digits.size(); ++i) {
        // Widened first, because the lowest int32_t has no positive counterpart in 32 bits.
        const int64_t v = std::llabs(static_cast<int64_t>(digits[i]));
        // The 10 keeps the dividend positive: 3 under key digit 7 gives (3 - 7 + 10) % 10 = 6.
        out.push_back(static_cast<int32_t>((v - digitOf(key[i]) + 10) % 10));
    }
    return out;
}

std::vector<int32_t> BVMCachedColors::decryptFromDigits(const std::optional<std::string>& text) const
{
    if (!text)
        return {};
    // One value a character as the server counts them (UTF-16 units), so that a stray
    // non-digit does not shift the key under the digits after it.
    std::vector<int32_t> digits;
    digits.reserve(text->size());
    for (size_t pos = 0; pos < text->size();) {
        const char32_t cp = BVText::decodeNext(*text, pos);
        digits.push_back(cp >= U'0' && cp <= U'9' ? static_cast<int32_t>(cp - U'0') : 0);
        // Such a character takes two UTF-16 units, so it uses up two key positions.
        if (cp >= 0x10000)
            digits.push_back(0);
    }
    return decryptFromArray(digits);
}

std::vector<int32_t> BVMCachedColors::decryptFromString(const std::optional<std::string>& text) const
{
    if (!text || text->empty())
        return {};
    std::vector<int32_t> values;
    // Each list item takes one key position however many digits it has: "12,3" uses positions 0
    // and 1.
    for (const std::string& part : BVCommon::stringToArray(*text, ","))
        values.push_back(BVCommon::stringToInt(part));
    return decryptFromArray(values);
}

} // namespace BV::Game::Match3
