/*
 * Wraps OpenSSL's digests as lower-case hex text and its random generator as byte and integer
 * draws. Both digests share one helper, and randomInt() builds on randomBytes().
 */
#include "platform/credentials/BVDigest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <limits>
#include <random>

namespace BV::Platform {

namespace {

std::string hex(const unsigned char* data, unsigned int size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0xaf becomes "af".
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0f];
    }
    return out;
}

std::string digestHex(const EVP_MD* md, std::string_view bytes)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A failed digest gives an empty string, which callers can tell from a real one.
    if (EVP_Digest(bytes.data(), bytes.size(), out, &size, md, nullptr) != 1)
        return {};
    return hex(out, size);
}

} // namespace

std::string BVDigest::md5Hex(std::string_view bytes)
{
    return digestHex(EVP_md5(), bytes);
}

std::string BVDigest::sha256Hex(std::string_view bytes)
{
    return digestHex(EVP_sha256(), bytes);
}

bool BVDigest::randomBytes(uint8_t* out, size_t count)
{
    while (count > 0) {
        // RAND_bytes takes its length as an int, so large requests go in pieces of at most 1048576
        // bytes. After a false return the buffer may be partly filled.
        int chunk = static_cast<int>(std::min<size_t>(count, 1 << 20));
        if (RAND_bytes(out, chunk) != 1)
            return false;
        out += chunk;
        count -= static_cast<size_t>(chunk);
    }
    return true;
}

int32_t BVDigest::randomInt(int32_t min, int32_t max)
{
    if (max <= min)
        return min;
    // Widened to 64 bits because the full int32_t range has 4294967296 values.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Rejection sampling keeps the draw uniform.
    uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    for (;;) {
        uint64_t v = 0;
        if (!randomBytes(reinterpret_cast<uint8_t*>(&v), sizeof v)) {
            static thread_local std::mt19937_64 fallback{std::random_device{}()};
            v = fallback();
        }
        // For a span of 6 the limit drops the top 4 values, leaving a multiple of 6.
        if (v < limit)
            return static_cast<int32_t>(min + static_cast<int64_t>(v % span));
    }
}

} // namespace BV::Platform
