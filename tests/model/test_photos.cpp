/*
 * Checks how picture addresses are built from server file names, the configured image host and the
 * device kind, and how a photo node fills the cached photo. A name or host that fails its check
 * yields an empty address and a log line instead of an error, so callers have to expect an empty
 * text.
 */
#include "model/users/BVMUser.h"
#include "model/users/BVMUserPhoto.h"
#include "model/users/BVModelAddress.h"
#include "tests/model/BVModelFixture.h"

using namespace BV::Models;
using BV::Common::BVData;
using BV::Test::ModelTest;

TEST_F(ModelTest, PhotoAddressesFromServerFileNames)
{
    struct Case {
        std::string file;
        std::string url;
    };
    // The folder is the two characters before the first underscore: "xab_123.jpg" goes to "ab" and
    // "ab_1_2.jpg" to "ab" as well. They are counted as characters, not bytes, so the Cyrillic
    // name gives two letters of two bytes each. A name with fewer than two characters there is
    // refused.
    const Case cases[] = {
        {"xab_123.jpg", "https://img.example.net/userpic/ab/xab_123.jpg"},
        {"ab_1_2.jpg", "https://img.example.net/userpic/ab/ab_1_2.jpg"},
        {"my photo_1.jpg", "https://img.example.net/userpic/to/my%20photo_1.jpg"},
        {"%2e%2e_x.jpg", "https://img.example.net/userpic/2e/%252e%252e_x.jpg"},
        {"фото_1.jpg", "https://img.example.net/userpic/%D1%82%D0%BE/%D1%84%D0%BE%D1%82%D0%BE_1.jpg"},
        {"../ab_1.jpg", ""},
        {"ab/_1.jpg", ""},
        {"ab_1.jpg?x=1", ""},
        {"ab_1.jpg#top", ""},
        {std::string("ab_\n1.jpg"), ""},
        {"a_1.jpg", ""},
        {"noseparator.jpg", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVModelAddress::urlPhoto(c.file), c.url) << c.file;
    EXPECT_TRUE(logged("photo file name refused"));
}

TEST_F(ModelTest, ImageHostFromTheServerIsChecked)
{
    for (auto [hostName, ok] : std::initializer_list<std::pair<const char*, bool>>{
             {"img.example.net", true}, {"img.example.net:8443", true}, {"evil.net/x?", false},
             {"user@evil.net", false}, {"img.example.net:0", false}, {"", false}, {"-x.net", false}}) {
        // The host is read anew for each address, so changing it here takes effect at once; a port
        // is allowed, but not port 0.
        host->image = hostName;
        EXPECT_EQ(BVModelAddress::urlPhoto("ab_1.jpg").empty(), !ok) << hostName;
        EXPECT_EQ(BVModelAddress::urlAward(3).empty(), !ok) << hostName;
    }
    EXPECT_TRUE(logged("image host refused"));
}

TEST_F(ModelTest, PhotoNodeFillsTheCachedPhoto)
{
    auto photo = BVMUserPhoto::photoFromData(
        BVData::bvDataFromString(R"(<photo id="15" title="At%20sea" file="xab_15.jpg" user="4"/>)"));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo, BVMUserPhoto::bvPhoto(15));
    EXPECT_EQ(photo->title(), "At sea");
    EXPECT_EQ(photo->url(), "https://img.example.net/userpic/ab/xab_15.jpg");
    EXPECT_EQ(photo->user(), BVMUser::bvUser(4));
    EXPECT_EQ(photo->eventInfoName(), "/user/info/photo_info/15");
    EXPECT_TRUE(photo->skipQuery());
    advance(20000);
    EXPECT_TRUE(photo->skipQuery());
    // The photo was fresh at 20000 and is stale at 40000, so the limit lies between them.
    advance(20000);
    EXPECT_FALSE(photo->skipQuery());

    // A refused file name still gives a record, but one without an address, so it stays stale and
    // can be queried again. A node without an id gives no record at all.
    auto bad = BVMUserPhoto::photoFromData(BVData::bvDataFromString(R"(<photo id="16" file="../../etc_x" user="4"/>)"));
    EXPECT_EQ(bad->url(), "");
    EXPECT_FALSE(bad->skipQuery());
    EXPECT_EQ(BVMUserPhoto::photoFromData(BVData::bvDataFromString(R"(<photo file="ab_1.jpg"/>)")), nullptr);
    EXPECT_EQ(BVMUserPhoto::bvPhoto(17, std::string("cd_17.png"))->url(), "https://img.example.net/userpic/cd/cd_17.png");
    EXPECT_EQ(BVMUserPhoto::bvPhoto(18, BVMUser::bvUser(4))->user(), BVMUser::bvUser(4));
    EXPECT_TRUE(BVMUser::bvUser(4)->photoList().empty()) << "a lookup does not put it in the album";
}

TEST_F(ModelTest, AwardAndGiftPicturesByDevice)
{
    EXPECT_EQ(BVModelAddress::urlAward(12), "https://img.example.net/apple/award/iphone/award_12_120.png?");
    // The device kind changes both the folder and the picture size: iphone with 120, ipad with
    // 240.
    host->phone = false;
    EXPECT_EQ(BVModelAddress::urlGift(7), "https://img.example.net/apple/gift/ipad/gift_7_240.png?");
}
