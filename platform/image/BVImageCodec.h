#pragma once
// BVImageCodec: PNG and JPEG decoding and encoding of textures (libpng and libjpeg stay in
// the .cpp). Decoding takes outside bytes: any failure (not PNG or JPEG, corrupt or truncated
// data, a picture beyond kMaxSide pixels a side) gives none, and *why says what was wrong.

#include "platform/image/BVTexture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BV::Platform {

class BVImageCodec {
public:
    static constexpr int32_t kMaxSide = 8192;
    static constexpr int32_t kDefaultJpgQuality = 75;

    // PNG or JPEG, told apart by their signatures.
    static std::optional<BVTexture> decode(const std::vector<uint8_t>& bytes, std::string* why = nullptr);
    static std::optional<std::vector<uint8_t>> encodePng(const BVTexture& texture);
    static std::optional<std::vector<uint8_t>> encodeJpg(const BVTexture& texture,
                                                         int32_t quality = kDefaultJpgQuality);
};

} // namespace BV::Platform
