/*
 * Sends small textures through the image codec and back. PNG has to return identical pixels, JPG
 * the same size and nearly the same colours, and damaged or oversized input has to give no
 * texture. Row 0 is the bottom row, so both round trips also catch a flipped picture.
 */
#include "platform/image/BVImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <zlib.h>

using namespace BV::Platform;

namespace {

// Unequal sides and six different pixels expose swapped rows or axes; alpha covers full, half and
// zero.
BVTexture sample()
{
    BVTexture t(3, 2);
    t.setPixel(0, 0, 0xFFFF0000); // bottom-left red
    t.setPixel(1, 0, 0x8000FF00);
    t.setPixel(2, 0, 0xFF0000FF);
    t.setPixel(0, 1, 0x00000000);
    t.setPixel(1, 1, 0xFFFFFFFF);
    t.setPixel(2, 1, 0xFF123456);
    return t;
}

// The casts to int come before the subtraction, which would wrap around if unsigned.
int channelDiff(uint32_t a, uint32_t b, int shift)
{
    return std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
}

} // namespace

TEST(ImageCodec, PngKeepsEveryPixelAndTheRowOrder)
{
    auto t = sample();
    auto png = BVImageCodec::encodePng(t);
    ASSERT_TRUE(png);
    auto back = BVImageCodec::decode(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t);
}

TEST(ImageCodec, JpgDecodesToTheSameSizeAndRoughColours)
{
    BVTexture t(16, 16, 0xFF2060A0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            t.setPixel(x, y, 0xFFF0F0F0); // a light bottom half
    auto jpg = BVImageCodec::encodeJpg(t, 95);
    ASSERT_TRUE(jpg);
    auto back = BVImageCodec::decode(*jpg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 16);
    EXPECT_EQ(back->height, 16);
    for (int shift : {16, 8, 0}) {
        EXPECT_LE(channelDiff(back->pixel(4, 12), 0xFF2060A0, shift), 12);
        EXPECT_LE(channelDiff(back->pixel(4, 3), 0xFFF0F0F0, shift), 12) << "the bottom half stays at the bottom";
    }
    // JPG stores no alpha, so decoding fills in opaque.
    EXPECT_EQ(back->pixel(3, 3) >> 24, 0xFFu);
}

TEST(ImageCodec, BadBytesDecodeToNothing)
{
    auto png = *BVImageCodec::encodePng(sample());
    auto jpg = *BVImageCodec::encodeJpg(BVTexture(8, 8, 0xFF808080));
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        std::vector<uint8_t>(png.begin(), png.begin() + 30),
        std::vector<uint8_t>(jpg.begin(), jpg.begin() + 4),
    };
    // A header that claims a picture far beyond the size limit.
    auto huge = png;
    // PNG keeps the width as four big-endian bytes at offset 16.
    huge[16] = 0x00; huge[17] = 0x01; huge[18] = 0x00; huge[19] = 0x00; // width 65536
    // With a matching checksum over 4 + 13 bytes, the header can only be refused for its size.
    uLong crc = crc32(0, huge.data() + 12, 17);                            // IHDR type and data
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    bad.push_back(huge);
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(BVImageCodec::decode(bad[i])) << i;
    EXPECT_FALSE(BVImageCodec::encodePng(BVTexture()));
    EXPECT_FALSE(BVImageCodec::encodeJpg(BVTexture(0, 5)));
}
