#pragma once
// Digests and secure random bytes of the platform (OpenSSL stays in the .cpp).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Platform {

class BVDigest {
public:
    // 32 lower-case hex digits of the MD5 digest of the bytes.
    static std::string md5Hex(std::string_view bytes);
    // 64 lower-case hex digits of the SHA-256 digest of the bytes.
    static std::string sha256Hex(std::string_view bytes);
    // Bytes from the operating system's secure generator; false when it failed.
    static bool randomBytes(uint8_t* out, size_t count);
    // A uniform integer in [min, max] from the secure generator (min when max <= min).
    static int32_t randomInt(int32_t min, int32_t max);
};

} // namespace BV::Platform
