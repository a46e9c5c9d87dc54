// The picture decoders and BVImage's loading over arbitrary bytes: nothing may crash, a picture
// that decodes stays within the size limit, and it survives a PNG round trip and four turns.
#include "core/BVRuntime.h"
#include "platform/image/BVImageCodec.h"
#include "common/http/BVImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace BV::Common;
using BV::Common::Http::BVImage;
using BV::Platform::BVImageCodec;
using BV::Platform::BVTexture;

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;

    const std::vector<uint8_t> bytes(data, data + size);
    std::string why;
    auto decoded = BVImageCodec::decode(bytes, &why);

    auto image = std::make_shared<BVImage>();
    image->create();
    auto before = image->image();
    bool loaded = image->fromByte(bytes);
    check(loaded == decoded.has_value());
    if (!decoded) {
        check(!why.empty());
        check(image->image() == before);
        image->destroy();
        return 0;
    }
    const BVTexture& t = *decoded;
    check(t.width >= 1 && t.height >= 1 && t.width <= BVImageCodec::kMaxSide && t.height <= BVImageCodec::kMaxSide);
    check(t.pixels.size() == static_cast<size_t>(t.width) * static_cast<size_t>(t.height));
    check(*image->image() == t);

    // Larger pictures are decoded above; the round trips are kept to small ones for speed.
    if (static_cast<int64_t>(t.width) * t.height <= 256 * 256) {
        auto png = BVImageCodec::encodePng(t);
        check(png.has_value());
        auto again = BVImageCodec::decode(*png);
        check(again.has_value() && *again == t);
        for (int i = 0; i < 4; ++i)
            image->rotate();
        check(*image->image() == t);
    }
    image->destroy();
    return 0;
}
