#pragma once
// BVMCachedColors: reads the Triplets board the script sends scrambled by position. The key of
// position i is character i of a text built from a shared constant, the machine's log id and
// the user id; the constant is a setting the script server is configured with as well. The
// log id and user id are set before each board is read and kept per client.

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Slots::Triplets {

class BVMCachedColors {
public:
    static constexpr int32_t kDefaultCryptConst = 739142651;

    // ---- Per-client key values
    static std::string& m_logId();
    static int32_t& m_userId();
    // The constant shared with the script server (kDefaultCryptConst until set).
    static int32_t& m_cryptConst();

    static std::vector<int32_t> decryptFromString(const std::string& text, int32_t colors);
    static std::vector<int32_t> decryptFromArray(const std::vector<int32_t>& numbers, int32_t colors);
    static std::vector<char> getCryptKey(int32_t count);
};

} // namespace BV::Game::Slots::Triplets
