/*
 * Turns a scrambled list of numbers back into colour numbers, using a key text made from values
 * kept in the current runtime. The accessors return references, so callers set the log id, user id
 * and constant by assignment, and they must do so before decrypting. decryptFromString parses the
 * list and passes it to decryptFromArray, which fetches the key and undoes each position.
 */
#include "game/slots/bonus/triplets/BVMCachedColors.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "game/slots/kit/BVES.h"

#include <cstdlib>
#include <memory>

namespace BV::Game::Slots::Triplets {

namespace {

struct BVCachedColorsKey {
    std::string logId;
    int32_t userId = 0;
    int32_t cryptConst = BVMCachedColors::kDefaultCryptConst;
};

BVCachedColorsKey& key()
{
    // The slot is created with default values on first use and shared by all the accessors after
    // that.
    return *Common::BVRuntime::current().slotOr<BVCachedColorsKey>(
        [] { return std::make_shared<BVCachedColorsKey>(); });
}

} // namespace

std::string& BVMCachedColors::m_logId() { return key().logId; }
int32_t& BVMCachedColors::m_userId() { return key().userId; }
int32_t& BVMCachedColors::m_cryptConst() { return key().cryptConst; }

std::vector<char> BVMCachedColors::getCryptKey(int32_t count)
{
    const auto& k = key();
    const std::string constant = std::to_string(k.cryptConst);
    std::string text = constant + k.logId + std::to_string(k.userId) + constant;
    text += text;
    // Doubling ends once the text covers count, so the key may be longer than asked. The constant
    // alone gives at least one character, so the text always grows.
    while (static_cast<int64_t>(text.size()) < count)
        text += text;
    return {text.begin(), text.end()};
}

std::vector<int32_t> BVMCachedColors::decryptFromString(const std::string& text, int32_t colors)
{
    std::vector<int32_t> numbers;
    for (const auto& item : Common::BVCommon::stringToArray(text, ","))
        numbers.push_back(Common::BVCommon::stringToInt(item));
    return decryptFromArray(numbers, colors);
}

std::vector<int32_t> BVMCachedColors::decryptFromArray(const std::vector<int32_t>& numbers, int32_t colors)
{
    if (colors < 0) {
        BVES::LogWarning("decrypt: colours " + std::to_string(colors) + " read as 0");
        colors = 0;
    }
    const auto keyText = getCryptKey(static_cast<int32_t>(numbers.size()));
    // In 64 bits with a remainder kept non-negative: below 8 colours the dividend can go
    // negative, and the magnitude of the least 32-bit number does not fit in 32 bits.
    const int64_t modulus = int64_t{colors} + 1;
    std::vector<int32_t> result;
    result.reserve(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        const char c = keyText[i];
        // A key character that is not a digit shifts nothing.
        const int64_t d = c >= '0' && c <= '9' ? c - '0' : 0;
        const int64_t n = std::llabs(int64_t{numbers[i]});
        // With 7 colours the modulus is 8, and number 3 under digit 5 gives (3 + 8 - 5) % 8 = 6.
        // With 3 colours, 0 under 9 gives -1, raised to 3 below.
        int64_t r = (n + modulus - d) % modulus;
        if (r < 0)
            r += modulus;
        result.push_back(static_cast<int32_t>(r));
    }
    return result;
}

} // namespace BV::Game::Slots::Triplets
