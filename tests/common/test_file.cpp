/*
 * Checks the file classes that keep raw bytes, text, data trees and pictures under the data
 * folder. The tests save and load through these classes, and look at the same files from outside
 * through the temporary folder, whose "data" subfolder is the data folder. Paths given to the
 * classes are relative to it, and those leading out of it are refused. A load that fails is
 * expected to drop whatever content the object held before. The last test runs without a platform,
 * where no data folder exists.
 */
#include "common/file/BVFile.h"
#include "common/file/BVFileData.h"
#include "common/file/BVFileImage.h"
#include "common/file/BVFileString.h"

#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"

#include "tests/support/BVTestPlatform.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

using namespace BV::Common;
using namespace BV::Common::File;
using BV::Platform::BVPlatform;
using BV::Platform::BVTexture;

namespace {

struct FileFixture : ::testing::Test, BV::Test::BVTestPlatform {
    // Read from the platform in the base class, which is built before this member; the tests use
    // it to form the full paths they expect.
    std::string root = platform->dataFolder()->rootText();

    std::shared_ptr<BVTexture> picture()
    {
        // The sides differ and one corner has its own colour, so a picture that comes back turned,
        // mirrored or with swapped sides does not compare equal.
        auto t = std::make_shared<BVTexture>(4, 3, 0xFF336699);
        t->setPixel(0, 0, 0xFFFF0000);
        return t;
    }
};

} // namespace

TEST_F(FileFixture, TextRoundTripsAsUtf8UnderTheDataFolder)
{
    BVFileString out;
    out.contentStringSet("Привет, мир");
    EXPECT_TRUE(out.save("userData/user12/option"));
    EXPECT_EQ(out.path(), root + "/userData/user12/option");
    EXPECT_EQ(tmp.read("data/userData/user12/option"), "Привет, мир") << "no byte-order mark written";

    BVFileString in;
    EXPECT_TRUE(in.load("userData/user12/option"));
    EXPECT_EQ(in.contentString(), "Привет, мир");

    // The literal is split because a hex escape takes in every hex digit that follows: "\xBF1"
    // would be read as one escape, not as a byte and the digit 1.
    tmp.write("data/marked", "\xEF\xBB\xBF" "1");
    EXPECT_TRUE(in.load("marked"));
    EXPECT_EQ(in.contentString(), "1") << "a byte-order mark is skipped";

    BVFileString empty;
    EXPECT_TRUE(empty.save("toplevel"));
    EXPECT_EQ(tmp.read("data/toplevel"), "") << "no text writes an empty file at the top";
}

TEST_F(FileFixture, LoadOfAMissingFileOrFolderAnswersFalseWithNoContent)
{
    BVFileString s;
    // Old text is put in first, so the empty result after the failed load shows that it was
    // cleared and not merely never set.
    s.contentStringSet("stale");
    EXPECT_FALSE(s.load("nofolder/file"));
    EXPECT_EQ(s.contentString(), std::nullopt);
    EXPECT_EQ(s.path(), root + "/nofolder/file");
    EXPECT_FALSE(tmp.exists("data/nofolder")) << "loading creates nothing";

    BVFile bytes;
    bytes.contentSet(std::vector<uint8_t>{1, 2});
    ASSERT_TRUE(bytes.save("bin/x"));
    EXPECT_TRUE(bytes.load("bin/x"));
    EXPECT_EQ(bytes.content(), (std::vector<uint8_t>{1, 2}));
    // Here the folder exists and just the file is missing, and the object still holds the bytes of
    // "bin/x" from the load before.
    EXPECT_FALSE(bytes.load("bin/y"));
    EXPECT_EQ(bytes.content(), std::nullopt) << "a failed load leaves no content";
}

TEST_F(FileFixture, ExistenceAndFolderDeletion)
{
    BVFileString f;
    f.contentStringSet("a");
    // Saving creates the folders on the way, two levels deep for "avatars/2/3.png".
    f.save("avatars/1.png");
    f.save("avatars/2/3.png");
    f.save("keep");
    EXPECT_TRUE(BVFile::isExist("avatars/1.png"));
    EXPECT_FALSE(BVFile::isExist("avatars/9.png"));
    EXPECT_FALSE(BVFile::isExist("none/1.png"));

    // The part up to the last slash names the folder, and it goes with its subfolders: the second
    // call finds nothing left to delete.
    EXPECT_TRUE(BVFile::deleteDir("avatars/"));
    EXPECT_FALSE(BVFile::isExist("avatars/1.png"));
    EXPECT_FALSE(BVFile::deleteDir("avatars/")) << "no such folder";
    EXPECT_TRUE(BVFile::deleteDir("keep")) << "no folder part: the data folder itself stays";
    EXPECT_TRUE(BVFile::isExist("keep"));
}

TEST_F(FileFixture, PathsLeavingTheDataFolderAreRefused)
{
    // This file lies beside the data folder, just where "../outside" leads, so the failed load
    // means a refusal and not a missing file.
    tmp.write("outside", "o");
    BVFileString f;
    f.contentStringSet("x");
    EXPECT_FALSE(f.save("../outside"));
    EXPECT_FALSE(f.load("../outside"));
    EXPECT_FALSE(f.save("/tmp/abs"));
    EXPECT_EQ(tmp.read("outside"), "o");
    EXPECT_TRUE(logged("path refused"));
}

TEST_F(FileFixture, SafeNamesAreOnlyPlainCharacters)
{
    struct Case {
        const char* name;
        bool ok;
    };
    // Accepted are Latin letters, digits, dot, underscore and hyphen. The names "." and ".."
    // consist of allowed characters and are refused all the same, since they mean folders.
    for (auto [name, ok] : std::initializer_list<Case>{{"durak2_podkidnoy", true}, {"photo-12.jpg", true},
                                                       {"A.b_c-9", true}, {"", false}, {".", false}, {"..", false},
                                                       {"a/b", false}, {"a b", false}, {"имя", false},
                                                       {"a\\b", false}, {"x%2e", false}})
        EXPECT_EQ(BVFile::isSafeName(name), ok) << name;
}

TEST_F(FileFixture, DataTreeRoundTripsAndBrokenTextReadsAsAbsent)
{
    auto tree = BVData::bvData("convention");
    tree->attrAddStr("game", "durak");
    tree->attrAddInt("deck", 36);
    BVFileData out;
    out.contentDataSet(tree);
    ASSERT_TRUE(out.save("app.1.game.durak.convention"));

    BVFileData in;
    ASSERT_TRUE(in.load("app.1.game.durak.convention"));
    ASSERT_TRUE(in.contentData());
    EXPECT_EQ(in.contentData()->toString(), tree->toString());
    EXPECT_EQ(in.contentData()->attrInt("deck"), 36);

    // The object still holds the good tree, so the null afterwards shows that text which does not
    // parse also clears the content.
    tmp.write("data/broken", "<convention game=\"durak\"><unclosed>");
    EXPECT_FALSE(in.load("broken"));
    EXPECT_EQ(in.contentData(), nullptr);
    EXPECT_TRUE(logged("not a valid data tree"));
}

TEST_F(FileFixture, PictureIsStoredByItsExtension)
{
    BVFileImage png;
    png.contentImageSet(picture());
    ASSERT_TRUE(png.save("userData/avatar.png"));
    EXPECT_TRUE(png.isPNG());
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the offset of 1.
    EXPECT_EQ(tmp.read("data/userData/avatar.png")->substr(1, 3), "PNG");
    ASSERT_TRUE(png.content());
    EXPECT_EQ(png.content()->size(), tmp.read("data/userData/avatar.png")->size()) << "the encoding is the content";

    BVFileImage back;
    ASSERT_TRUE(back.load("userData/avatar.png"));
    ASSERT_TRUE(back.contentImage());
    EXPECT_EQ(*back.contentImage(), *picture());

    BVFileImage jpg;
    jpg.contentImageSet(picture());
    ASSERT_TRUE(jpg.save("photos/1.jpg"));
    EXPECT_TRUE(jpg.isJPG());
    // A JPEG file starts with 0xFF. The cast is needed because char may be signed, and the byte
    // would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>((*tmp.read("data/photos/1.jpg"))[0]), 0xFFu);
    // JPEG loses detail, so the width is compared and not the pixels.
    ASSERT_TRUE(back.load("photos/1.jpg"));
    EXPECT_EQ(back.contentImage()->width, 4);

    // Capitals are no known format: the raw content is written as it is.
    BVFileImage caps;
    caps.contentImageSet(picture());
    // Both a picture and raw bytes are set, so the file shows which of the two was written.
    caps.contentSet(std::vector<uint8_t>{'r', 'a', 'w'});
    ASSERT_TRUE(caps.save("x.PNG"));
    EXPECT_EQ(caps.format(), "PNG");
    EXPECT_FALSE(caps.isPNG());
    EXPECT_EQ(tmp.read("data/x.PNG"), "raw");

    caps.remove("x.PNG");
    EXPECT_FALSE(BVFile::isExist("x.PNG"));
}

TEST_F(FileFixture, PictureThatDoesNotDecodeReadsAsAbsent)
{
    tmp.write("data/userData/avatar.png", "not a picture");
    BVFileImage img;
    EXPECT_FALSE(img.load("userData/avatar.png"));
    EXPECT_EQ(img.contentImage(), nullptr);
    EXPECT_TRUE(logged("picture does not decode"));

    BVFileImage none;
    EXPECT_FALSE(none.save("empty.png")) << "no picture to encode";
    EXPECT_FALSE(BVFile::isExist("empty.png"));
}

TEST(FileWithoutPlatform, EveryOperationFailsAndIsLogged)
{
    // A fresh runtime with no platform installed; the scope makes it the current one for the calls
    // below.
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    BVFileString f;
    f.contentStringSet("x");
    EXPECT_FALSE(f.save("a"));
    EXPECT_FALSE(f.load("a"));
    EXPECT_FALSE(BVFile::isExist("a"));
    EXPECT_NE(BVCommon::logHistory().find("no data folder"), std::string::npos);
}
