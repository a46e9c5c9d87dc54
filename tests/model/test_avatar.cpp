// Avatar pictures: the addresses from the avatar number, downloads over TLS from the image
// host with the five-minute picture, and the own user's upload, whose key never reaches the
// log.

#include "common/http/BVImage.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "platform/image/BVImageCodec.h"
#include "platform/net/BVNetService.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVPeerPump.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

namespace BV::Test {

using Models::BVMUser;

namespace {

// The own user's number. Tests that need somebody else use other numbers, such as 7, 9 or 123456.
constexpr int32_t kOwn = 42;
const std::string kKey = "K3yOfTheSession0123456789";

// Fixes the user and the key and leaves the image host and device kind to the test. The saved list
// holds the objects themselves, so a test can check that the user shows the very picture that was
// saved.
struct AvatarHost : Models::IBVModelHost {
    std::string image;
    bool phone = true;
    std::vector<Common::BVObjectPtr> saved;
    int32_t userId() const override { return kOwn; }
    std::string imageHost() const override { return image; }
    bool isPhone() const override { return phone; }
    std::string sessionKey() const override { return kKey; }
    void lastImageSave(const Common::BVObjectPtr& picture) override { saved.push_back(picture); }
};

// Keeps the codes alone, in order of arrival: 0 for success, anything else for a failure. Names
// are not kept, so a test that listens to two events gets both in one list.
struct Events : Common::BVObject {
    Events() : BVObject("AvatarEvents") {}
    void on(const Common::BVEventPtr& e) { codes.push_back(e->m_error); }
    std::vector<int64_t> codes;
};

std::string pngText(int32_t w, int32_t h)
{
    Platform::BVTexture t(w, h);
    auto bytes = Platform::BVImageCodec::encodePng(t).value();
    // Copied by range and not as a C string, because PNG data contains zero bytes that would cut
    // the text short.
    return std::string(bytes.begin(), bytes.end());
}

class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::BVNetService::install(rt.runtime(), service);
        // The address carries the port of this test's own peer, so that the picture addresses
        // built from it lead there.
        host->image = "127.0.0.1:" + std::to_string(peer->port());
        Models::BVModelCache::current()->hostSet(host);
        events->create();
    }
    void TearDown() override
    {
        // Taken down from the outside in: first the listener, then the cached users, and last the
        // network service they download through.
        events->destroy();
        Models::BVModelCache::current()->clear();
        Platform::BVNetService::release(rt.runtime());
        service->shutdown();
    }
    void listen(const std::string& name) { events->eventSign(name, &Events::on); }
    // The number is a total since the start of the test, not a count of new events: after one
    // download the next wait asks for 2.
    bool answered(size_t n) { return pumpUntil(rt, [&] { return events->codes.size() >= n; }); }

    // Declared first and so destroyed last, after the service, the peer and the event listener.
    BVTestRuntime rt;
    std::shared_ptr<Platform::BVNetService> service = BVPeerNet::service();
    std::unique_ptr<BVPeer> peer = BVPeerNet::tlsPeer();
    std::shared_ptr<AvatarHost> host = std::make_shared<AvatarHost>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
};

} // namespace

TEST_F(AvatarTest, AddressesFollowTheNumberTheDeviceAndTheUser)
{
    const std::string base = "https://" + host->image;
    auto other = BVMUser::bvUser(123456);
    other->setAvatar(0);
    // The folder is the last two digits of the user's number and the file name is the number
    // padded to six digits: 123456 gives 56/123456, and 42 gives 42/000042.
    EXPECT_EQ(other->avatarUrlDownloadSmall(), base + "/avatar_small/56/123456.jpg?");
    EXPECT_EQ(other->avatarUrlUpload(), "");
    const std::string big = other->avatarUrlDownloadBig();
    // The big address ends in eight characters that change with each set, so they are cut off
    // before the comparison.
    EXPECT_EQ(big.substr(0, big.size() - 8), base + "/avatar_big/56/123456.jpg?");
    other->setAvatar(0);
    EXPECT_NE(other->avatarUrlDownloadBig(), big); // a new cache-breaking word each set

    host->phone = false;
    other->setAvatar(17);
    // Number 0 led to a picture of the user's own, while 17 leads to a numbered picture with no
    // user in its path, the same one for small and big.
    EXPECT_EQ(other->avatarUrlDownloadBig(), base + "/apple/avatar/ipad@2x/a17@2x~ipad.png?");
    EXPECT_EQ(other->avatarUrlDownloadSmall(), other->avatarUrlDownloadBig());

    auto me = BVMUser::bvUser(kOwn);
    me->setAvatar(0);
    EXPECT_EQ(me->avatarUrlUpload(), base + "/tools/avatarset.php?key=" + kKey);
    EXPECT_EQ(me->avatarUrlDownloadSmall(), base + "/avatar_small/42/000042.jpg?");
}

TEST_F(AvatarTest, DownloadKeepsThePictureForFiveMinutesAndForceTakesTheBigOne)
{
    // The two pictures differ in size so that the width tells which one arrived: 3 for the small,
    // 6 for the big.
    peer->answer("/avatar_small/07/000007.jpg", BVPeer::Answer::of(200, pngText(3, 2)));
    peer->answer("/avatar_big/07/000007.jpg", BVPeer::Answer::of(200, pngText(6, 4)));
    auto u = BVMUser::bvUser(7);
    u->setAvatar(0);
    listen(u->eventAvatarDownloaded());

    u->avatarDownload();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(events->codes, std::vector<int64_t>{0});
    auto picture = std::dynamic_pointer_cast<Common::Http::BVImage>(u->avatarImage());
    ASSERT_TRUE(picture && picture->image());
    EXPECT_EQ(picture->image()->width, 3);

    // Fresh: answered during the call, no second request.
    u->avatarDownload();
    EXPECT_EQ(events->codes.size(), 2u);
    EXPECT_EQ(peer->requests().size(), 1u);

    u->avatarDownload(true);
    ASSERT_TRUE(answered(3));
    // An ASSERT and not an EXPECT, because the next line reads the second request by index.
    ASSERT_EQ(peer->requests().size(), 2u);
    EXPECT_EQ(peer->requests()[1].path, "/avatar_big/07/000007.jpg");
    picture = std::dynamic_pointer_cast<Common::Http::BVImage>(u->avatarImage());
    EXPECT_EQ(picture->image()->width, 6);

    // The same number while the picture is fresh keeps it; another number drops it.
    u->setAvatar(0);
    EXPECT_EQ(u->avatarImage(), picture);
    u->setAvatar(5);
    EXPECT_EQ(u->avatarImage(), nullptr);
    EXPECT_TRUE(host->saved.empty()); // not the own user
}

TEST_F(AvatarTest, FailedDownloadKeepsTheCachedPicture)
{
    peer->answer("/avatar_small/08/000008.jpg", BVPeer::Answer::of(200, pngText(2, 2)));
    auto u = BVMUser::bvUser(8);
    u->setAvatar(0);
    listen(u->eventAvatarDownloaded());
    u->avatarDownload();
    ASSERT_TRUE(answered(1));
    const auto picture = u->avatarImage();
    u->avatarDownload(true); // the big picture is not on the server
    ASSERT_TRUE(answered(2));
    // Any code but 0 will do; the rule tested is that the failure is reported, not which number it
    // has.
    EXPECT_NE(events->codes[1], 0);
    // Compares the objects and not their contents, so a copy loaded again would not pass.
    EXPECT_EQ(u->avatarImage(), picture);
}

TEST_F(AvatarTest, UploadOfTheOwnUserPostsTheKeyButNeverLogsIt)
{
    peer->answer("/tools/avatarset.php", BVPeer::Answer::of(200, "<ok url=\"https://img/42.png\" id=\"42\"/>"));
    auto me = BVMUser::bvUser(kOwn);
    me->setAvatar(0);
    listen(me->eventAvatarUploaded());
    auto source = std::make_shared<Common::Http::BVImage>();
    source->create();
    // The source must hold a decoded picture before the upload.
    ASSERT_TRUE(source->fromByte(Platform::BVImageCodec::encodePng(Platform::BVTexture(4, 4)).value()));

    me->avatarUpload(source);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(events->codes, std::vector<int64_t>{0});
    ASSERT_EQ(peer->requests().size(), 1u);
    // The server has to receive the whole key, so the request's target is checked for it before
    // the log is searched for its absence.
    EXPECT_NE(peer->requests()[0].target.find("key=" + kKey), std::string::npos) << peer->requests()[0].target;
    EXPECT_EQ(host->saved.size(), 1u);
    EXPECT_EQ(me->avatarImage(), host->saved[0]);
    const std::string log = Common::BVCommon::logHistory();
    // The closing quote right after "key=" shows that the key was cut from the logged address.
    // This check also proves that the upload was logged at all; without it the next one would pass
    // on an empty log.
    EXPECT_NE(log.find("avatar upload ok 'https://" + host->image + "/tools/avatarset.php?key='"), std::string::npos);
    EXPECT_EQ(log.find(kKey), std::string::npos);
    // Pairs with the create() above.
    source->destroy();
}

TEST_F(AvatarTest, UploadForAnotherUserOrWithoutPictureSendsNothing)
{
    auto other = BVMUser::bvUser(9);
    other->setAvatar(0);
    listen(other->eventAvatarUploaded());
    other->avatarUpload(std::make_shared<Common::Http::BVImage>());
    EXPECT_TRUE(events->codes.empty());
    EXPECT_EQ(Common::BVCommon::logHistory().find("' user id=9"), std::string::npos);

    auto me = BVMUser::bvUser(kOwn);
    me->setAvatar(0);
    listen(me->eventAvatarUploaded());
    // Nothing is pumped between this call and the check, so the event with code 1 has to come
    // during the call itself. The list holding that one code also shows that the other user's
    // attempt reported nothing.
    me->avatarUpload(nullptr);
    EXPECT_EQ(events->codes, std::vector<int64_t>{1});
    // Covers both attempts, since the peer has been counting from the start of the test.
    EXPECT_TRUE(peer->requests().empty());
}

} // namespace BV::Test
