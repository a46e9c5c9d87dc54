#pragma once
// BVMCachedColors: unscrambles the colour ring and the variants that the script server sends
// scrambled digit by digit, with a key made of the deployment's constant, the log id and the
// user id. One per client (the controller's), not shared between clients.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

class BVMCachedColors {
public:
    // With the current client's key constant.
    BVMCachedColors();
    explicit BVMCachedColors(std::string cryptConstant) : m_constant(std::move(cryptConstant)) {}

    int64_t m_userId = 0;
    std::string m_logId;

    // "cached_colors": one digit a character (a non-digit reads as 0).
    std::vector<int32_t> decryptFromDigits(const std::optional<std::string>& text) const;
    // "variants": integers separated by ",".
    std::vector<int32_t> decryptFromString(const std::optional<std::string>& text) const;
    std::vector<int32_t> decryptFromArray(const std::vector<int32_t>& digits) const;
    std::string getCryptKey(size_t count) const;

private:
    std::string m_constant;
};

} // namespace BV::Game::Match3
