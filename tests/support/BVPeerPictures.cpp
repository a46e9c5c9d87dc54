#include "tests/support/BVPeerPictures.h"

#include "platform/image/BVImageCodec.h"
#include "platform/image/BVTexture.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace BV::Test {

// Small generated pictures for what the client fetches from the picture host: avatars (by
// number, or a user's own photo), gifts and awards, and album photos. Each is a plain drawing
// whose colour follows its address, so that two users' pictures differ; ".jpg" addresses get a
// JPEG, the others a PNG.
void servePictures(BVPeer& host)
{
    auto picture = [](const BVPeer::Request& r) {
        uint32_t h = 2166136261u;
        for (unsigned char ch : r.path)
            h = (h ^ ch) * 16777619u;
        const bool person = r.path.find("avatar") != std::string::npos || r.path.find("userpic") != std::string::npos;
        constexpr int32_t side = 96;
        auto channel = [&](int shift) { return 60u + ((h >> shift) & 0x7Fu); };
        const uint32_t back = 0xFF000000u | (channel(0) << 16) | (channel(8) << 8) | channel(16);
        const uint32_t fore = 0xFFF0F0F0u;
        Platform::BVTexture t(side, side, back);
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) {
                const float fx = static_cast<float>(x) - side / 2.0f, fy = static_cast<float>(y);
                bool on = false;
                if (person) { // a head over shoulders
                    const float hy = fy - side * 0.62f;
                    on = fx * fx + hy * hy < (side * 0.18f) * (side * 0.18f) ||
                         (fy < side * 0.38f && fx * fx + (fy - side * 0.05f) * (fy - side * 0.05f) < (side * 0.34f) * (side * 0.34f));
                } else { // a parcel with its ribbon
                    const bool box = std::abs(fx) < side * 0.32f && fy > side * 0.18f && fy < side * 0.72f;
                    const bool ribbon = std::abs(fx) < side * 0.05f || std::abs(fy - side * 0.45f) < side * 0.05f;
                    on = box && !ribbon;
                }
                if (on)
                    t.setPixel(x, y, fore);
            }
        const bool jpg = r.path.size() > 4 && r.path.compare(r.path.size() - 4, 4, ".jpg") == 0;
        auto bytes = jpg ? Platform::BVImageCodec::encodeJpg(t) : Platform::BVImageCodec::encodePng(t);
        auto a = BVPeer::Answer::of(200, bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
        a.headers.push_back({"Content-Type", jpg ? "image/jpeg" : "image/png"});
        return a;
    };
    for (const char* prefix : {"/apple/*", "/avatar_big/*", "/avatar_small/*", "/userpic/*"})
        host.handle(prefix, picture);
    // A photo uploaded as the avatar: taken when the body is a PNG or JPEG picture.
    host.handle("/tools/avatarset.php", [](const BVPeer::Request& r) {
        const bool png = r.body.find("\x89PNG") != std::string::npos;
        const bool jpg = r.body.find("\xff\xd8\xff") != std::string::npos;
        if (r.method != "POST" || !(png || jpg) || r.target.find("key=") == std::string::npos)
            return BVPeer::Answer::of(200, "<error code=\"1004\"/>");
        return BVPeer::Answer::of(200, "<ok/>");
    });
}

} // namespace BV::Test
