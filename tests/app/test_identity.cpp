/*
 * Checks how a device identity is derived, stored and read back. Each start takes four device
 * texts and a platform id and yields a unique word, a code and a hash built from MD5 pieces. The
 * unique word and the code are kept under data/device, so a later start in the same test sees what
 * an earlier one left. The remaining tests pin the hashing, the grouping and the text storage used
 * along the way.
 */
#include "app/BVDeviceIdentity.h"

#include "platform/device/BVPlatform.h"

#include "tests/support/BVTestPlatform.h"

#include "core/BVCommon.h"

#include <gtest/gtest.h>

#include <regex>

using namespace BV::Modules;
using BV::Common::BVCommon;
using BV::Platform::BVPlatform;

namespace {

const std::string kDevice = "[Handheld].[Generic Android Phone].[android].[Android].[English].[420 DPP]";
const std::string kOs = "[Android].[Android OS 13 / API-33]";
const std::string kCpu = "[ARM64].[8 CORES].[2400 GHZ].[7680 MB]";
const std::string kGpu = "[GPU].[OpenGLES3].[0].[Generic].[0].[OpenGL ES 3.2].[true].[50].[16384].[16384].[8].[2048 MB]";
const std::string kId40 = "0123456789abcdef0123456789abcdef01234567";

struct IdentityFixture : ::testing::Test, BV::Test::BVTestPlatform {

    // Every call establishes a new object, so a second call within a test plays a restart over the
    // files the first one wrote.
    BVDeviceIdentity start(const std::string& platformId)
    {
        BVDeviceIdentity id;
        id.establish(kDevice, kOs, kCpu, kGpu, platformId);
        return id;
    }
    // The first 8 of the hash's 32 digits. The rest is 12 from the unique word plus 12 from the
    // code, or 24 from the unique word alone.
    std::string head() { return BVDeviceIdentity::md5hash(kDevice + "." + kOs + "." + kCpu + "." + kGpu, 8); }
};

} // namespace

TEST(IdentityHelpers, Md5HashTakesUtf16UnitsOneByteEach)
{
    EXPECT_EQ(BVDeviceIdentity::md5hash("", 0), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(BVDeviceIdentity::md5hash("abc", 0), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(BVDeviceIdentity::md5hash("abc", 8), "90015098");
    // A length that is zero, negative, or 32 and above gives the whole 32-digit digest.
    EXPECT_EQ(BVDeviceIdentity::md5hash("abc", 40), BVDeviceIdentity::md5hash("abc", 0));
    EXPECT_EQ(BVDeviceIdentity::md5hash("abc", 32), BVDeviceIdentity::md5hash("abc", 0));
    EXPECT_EQ(BVDeviceIdentity::md5hash("abc", -3), BVDeviceIdentity::md5hash("abc", 0));
    // The Cyrillic letter is U+0436, too big for one byte, so it hashes as a question mark. The
    // emoji below is a surrogate pair and becomes two.
    EXPECT_EQ(BVDeviceIdentity::md5hash("aжb", 0), BVDeviceIdentity::md5hash("a?b", 0));
    EXPECT_EQ(BVDeviceIdentity::md5hash("\xF0\x9F\x98\x80", 0), BVDeviceIdentity::md5hash("??", 0))
        << "a character beyond 16 bits is two units";
}

TEST(IdentityHelpers, HashIsFormattedAsUpperCaseGroups)
{
    EXPECT_EQ(BVDeviceIdentity::formatHash("0123456789abcdef0123456789abcdef"), "01234567-89AB-CDEF-0123-456789ABCDEF");
}

TEST_F(IdentityFixture, FirstRunWithALongPlatformIdKeepsItAsTheCode)
{
    auto id = start(kId40);
    // Groups of 8, 4, 4, 4, 12 and 4 make 36 characters, and five hyphens bring it to 41. Each
    // group starts with a letter; Z, 0 and 9 do not occur.
    EXPECT_TRUE(std::regex_match(id.unique(), std::regex("[A-Y][A-Y1-8]{7}(-[A-Y][A-Y1-8]{3}){3}-[A-Y][A-Y1-8]{11}-[A-Y][A-Y1-8]{3}")))
        << id.unique();
    EXPECT_EQ(id.unique().size(), 41u);
    EXPECT_EQ(id.code(), kId40);
    EXPECT_EQ(id.hash(), BVDeviceIdentity::formatHash(head() + BVDeviceIdentity::md5hash(id.unique(), 12) +
                                                      BVDeviceIdentity::md5hash(kId40, 12)));
    EXPECT_EQ(tmp.read("data/device/unique"), id.unique());
    EXPECT_EQ(tmp.read("data/device/code"), kId40);
    EXPECT_TRUE(logged("unique generated"));
    EXPECT_TRUE(logged("code generated 40b"));
    EXPECT_TRUE(logged("hash with code ganerated 32b"));
    EXPECT_FALSE(logged(kId40)) << "the device code never reaches the log";

    // The stored code wins over a different platform id, which keeps the hash stable too.
    auto again = start("another-platform-id-0000");
    EXPECT_EQ(again.unique(), id.unique());
    EXPECT_EQ(again.code(), id.code());
    EXPECT_EQ(again.hash(), id.hash());
    EXPECT_TRUE(logged("code loaded 40b"));
}

TEST_F(IdentityFixture, ShortPlatformIdGivesWayToTheHash)
{
    auto id = start("0123456789");
    // 32 digits and four hyphens.
    EXPECT_EQ(id.code().size(), 36u);
    EXPECT_EQ(id.code(), id.hash());
    EXPECT_EQ(id.hash(), BVDeviceIdentity::formatHash(head() + BVDeviceIdentity::md5hash(id.unique(), 24)));
    EXPECT_EQ(tmp.read("data/device/code"), id.hash()) << "the short identifier written first is replaced";
    EXPECT_TRUE(logged("hash with random ganerated 32b"));
    EXPECT_TRUE(logged("assigned code as hash, 36b"));

    // The next start reads the hash back as a kept code and trusts it.
    auto next = start("0123456789");
    // The code stays, but the hash changes: the 36-character code now supplies its own 12 digits,
    // where the first start took 24 from the unique word.
    EXPECT_EQ(next.code(), id.code());
    EXPECT_EQ(next.hash(), BVDeviceIdentity::formatHash(head() + BVDeviceIdentity::md5hash(id.unique(), 12) +
                                                        BVDeviceIdentity::md5hash(id.code(), 12)));
}

TEST_F(IdentityFixture, KeptWordsShorterThanSixteenOrDamagedAreMadeAnew)
{
    struct Case {
        std::string stored;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"ABCDEFGHIJKLMNOP", true},          // exactly 16
        {"ABCDEFGHIJKLMNO", false},          // 15
        {"", false},                         // empty file
        {"ABCDEFGH\nIJKLMNOPQ", false},      // a line break inside
        {"ABCDEFGHIJKLMNOP\xff\xfe", false}, // binary bytes
        {std::string(5000, 'A'), false},     // far too long
    };
    for (const auto& c : cases) {
        tmp.write("data/device/unique", c.stored);
        auto id = start(kId40);
        // Only an accepted word survives the start unchanged; the message is cut to 20 characters
        // because one case holds 5000.
        EXPECT_EQ(id.unique() == c.stored, c.kept) << c.stored.substr(0, 20);
        EXPECT_EQ(tmp.read("data/device/unique"), id.unique());
    }

    // At 23 characters this is long enough, so the control bytes are what rule it out.
    tmp.write("data/device/code", "garbage\x01garbage\x01garbage");
    auto id = start(kId40);
    EXPECT_EQ(id.code(), kId40);
    EXPECT_TRUE(logged("code unreadable, made anew"));
}

TEST_F(IdentityFixture, StringHelpersReadAndWriteWholeTexts)
{
    EXPECT_EQ(BVDeviceIdentity::readString("app.global.config"), std::nullopt);
    EXPECT_TRUE(BVDeviceIdentity::writeString("user.link.quick.X", "-2"));
    EXPECT_EQ(BVDeviceIdentity::readString("user.link.quick.X"), "-2");
    // Writing no value leaves an empty text, which reads back as "" and not as the nullopt of a
    // name never written.
    EXPECT_TRUE(BVDeviceIdentity::writeString("user.link.quick.X", std::nullopt));
    EXPECT_EQ(BVDeviceIdentity::readString("user.link.quick.X"), "");
}
