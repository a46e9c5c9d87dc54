// The application with its real session against the scripted game service on loopback: the
// client finds the service through the cached global document in its data folder, signs in,
// and the application takes over what the session hands it (locator facts, the remembered
// account, the launch counter).

#include "tests/app/test_shell_client.h"

#include "app/BVLastAccount.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"
#include "session/BVSession.h"

#include "platform/credentials/BVCredentialStore.h"
#include "platform/net/BVNetService.h"
#include "platform/sdk/BVRecordingPushSdk.h"

#include "tests/support/BVPackPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

using BV::Models::BVMUser;
using BV::Modules::BVSession;
using BV::Test::BVPackPeer;
using BV::Test::ShellClient;

namespace {

// Frames until pred holds; the network works on its own thread meanwhile.
template <class Pred>
bool frameUntil(ShellClient& client, Pred pred, int64_t wallMs = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
    while (!client.with(pred)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        client.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Every file under the data folder, concatenated.
std::string allFiles(const std::filesystem::path& dir)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        all += text.str();
    }
    return all;
}

struct Served {
    BVPackPeer service;
    ShellClient client{"durak"};

    Served()
    {
        std::filesystem::create_directories(client.dataPath());
        std::ofstream(client.dataPath() / "app.global.config") << service.globalDocument();
        client.frame();
        EXPECT_TRUE(frameUntil(client, [&] {
            auto app = client.app();
            return app && app->machine() && app->machine()->stateIsCurrent(BV::Modules::BVApplication::m_stOpen);
        }));
    }
    std::shared_ptr<BVSession> session() { return client.app()->session(); }
    bool signedIn()
    {
        return frameUntil(client, [&] { return session() && session()->isValid(); });
    }
};

} // namespace

TEST(SessionInApplication, GuestSignsInThroughTheCachedGlobalDocument)
{
    Served s;
    auto probe = s.client.probe({BVSession::eventOpen, BVSession::eventLocation});
    ASSERT_TRUE(s.client.with([&] { return s.session()->logonGuest(); }));
    ASSERT_TRUE(s.signedIn());
    EXPECT_TRUE(frameUntil(s.client, [&] { return probe->count(BVSession::eventLocation) == 1; }));
    EXPECT_EQ(probe->count(BVSession::eventOpen), 1);

    auto app = s.client.app();
    EXPECT_EQ(app->session()->id(), BVPackPeer::kUser);
    // The locator's facts reach the application.
    EXPECT_EQ(app->localIP(), "127.0.0.1");
    EXPECT_EQ(app->localCity(), "12");
    // The application counted the user's first launch of this version.
    EXPECT_EQ(app->launchCount(), 1);
    // A guest has no login or password: nothing is remembered.
    EXPECT_FALSE(app->isLast());
}

TEST(SessionInApplication, AccountSignInIsRememberedWithThePasswordOnlyInTheProtectedStore)
{
    Served s;
    ASSERT_TRUE(s.client.with([&] { return s.session()->logonBrisvane("player", "Pa55word!"); }));
    ASSERT_TRUE(s.signedIn());

    auto app = s.client.app();
    ASSERT_TRUE(app->isLast(BVPackPeer::kUser));
    auto* last = app->lastAccount();
    EXPECT_EQ(last->lastLogin(), "player");
    EXPECT_EQ(last->lastNick(), "Player One");
    // The large avatar on the image host the locator named (avatar 3, a phone).
    std::string imageHost = "127.0.0.1:" + std::to_string(s.service.peer().port());
    EXPECT_EQ(last->lastAvatar(), "https://" + imageHost + "/apple/avatar/iphone@2x/a3@2x~iphone.png?");
    EXPECT_EQ(s.client.platform().credentials()->get(BV::Modules::BVLastAccount::pathPassword), "Pa55word!");
    // The data model's own user took the answer and wrote its own account items.
    auto nick = s.client.with([&] { return BVMUser::bvMe()->nick().value_or(""); });
    EXPECT_EQ(nick, "Player One");
    std::ifstream login(s.client.dataPath() / BVMUser::pathLogin);
    std::string kept((std::istreambuf_iterator<char>(login)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "player");
    EXPECT_TRUE(std::filesystem::exists(s.client.dataPath() / BVMUser::pathLast));

    // Neither the password nor the session's secrets are in a file or the log.
    std::string files = allFiles(s.client.dataPath());
    std::string log;
    for (const auto& line : s.client.logs())
        log += line + "\n";
    for (const std::string& secret : {std::string("Pa55word!"), BVPackPeer::key(), std::string(BVPackPeer::kSid),
                                      std::string(BVPackPeer::kHsh)}) {
        EXPECT_EQ(files.find(secret), std::string::npos) << secret;
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

TEST(SessionInApplication, TheDevicesLastAccountIsRememberedWithItsLargeAvatar)
{
    Served s;
    s.service.respond("/session/user/last", [](const BVPackPeer::Command& cmd) {
        return "<msg_rtc id=\"" + std::to_string(cmd.id) + "\" path=\"" + cmd.path +
               "\"><user id=\"88\" login=\"former\" password=\"F0rmerPass\" nick=\"Former\" avatar=\"0\"/></msg_rtc>";
    });
    auto probe = s.client.probe({BVSession::eventLast});
    ASSERT_TRUE(s.client.with([&] { return s.session()->lastQuick(s.client.app()->code()); }));
    ASSERT_TRUE(frameUntil(s.client, [&] { return probe->count(BVSession::eventLast) == 1; }));

    auto app = s.client.app();
    ASSERT_TRUE(app->isLast(88));
    auto* last = app->lastAccount();
    // Nobody is signed in: the remembered account writes the account's items itself.
    std::ifstream login(s.client.dataPath() / BV::Modules::BVLastAccount::pathLogin);
    std::string kept((std::istreambuf_iterator<char>(login)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "former");
    EXPECT_EQ(s.client.platform().credentials()->get(BV::Modules::BVLastAccount::pathPassword), "F0rmerPass");
    // An uploaded photo: the address by id on the locator's image host, with a fresh word.
    std::string base = "https://127.0.0.1:" + std::to_string(s.service.peer().port()) + "/avatar_big/88/000088.jpg?";
    ASSERT_TRUE(last->lastAvatar());
    EXPECT_EQ(last->lastAvatar()->substr(0, base.size()), base);
    EXPECT_EQ(last->lastAvatar()->size(), base.size() + 8);
    EXPECT_EQ(last->lastDate(), "");
}

// Counts the answers of a proxy command the model sent.
struct Answers : BV::Common::BVObject {
    Answers() : BVObject("Answers") {}
    void onAnswer(const BV::Common::BVEventPtr& e) { errors.push_back(e ? e->m_error : -1); }
    std::vector<int64_t> errors;
};

TEST(SessionInApplication, TheDataModelReachesTheSessionThroughTheApplication)
{
    Served s;
    ASSERT_TRUE(s.client.with([&] { return s.session()->logonGuest(); }));
    ASSERT_TRUE(s.signedIn());
    auto host = s.client.with([] { return BV::Models::BVModelCache::current()->host(); });
    ASSERT_TRUE(host);
    EXPECT_EQ(host->userId(), BVPackPeer::kUser);
    std::string imageHost = "127.0.0.1:" + std::to_string(s.service.peer().port());
    EXPECT_EQ(host->imageHost(), imageHost);
    EXPECT_EQ(host->newsHost(), imageHost);
    EXPECT_EQ(host->isPhone(), s.client.app()->isPhone());
    EXPECT_EQ(host->appVersion(), s.client.app()->version()) << "the saved table terms are named by it";

    // A proxy command goes out on the socket and its answer comes back once.
    auto answers = std::make_shared<Answers>();
    auto data = BV::Common::BVData::bvData("data");
    ASSERT_TRUE(s.client.with([&] {
        return host->sendProxy("/session/user/info/short", data, answers, BV::Common::BVAction::of(&Answers::onAnswer));
    }));
    ASSERT_TRUE(frameUntil(s.client, [&] { return !answers->errors.empty(); }));
    EXPECT_EQ(answers->errors, std::vector<int64_t>{0});
    auto sent = s.service.commands("/session/user/info/short");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, "cmd_ctp");

    // A plain GET: the body on success, an error text on failure, each reported once.
    std::vector<std::pair<std::string, std::string>> got;
    auto record = [&](const std::string& error, const std::string& body) { got.emplace_back(error, body); };
    ASSERT_TRUE(s.client.with([&] { return host->httpGet(s.service.globalUrl(), record); }));
    ASSERT_TRUE(frameUntil(s.client, [&] { return got.size() == 1; }));
    EXPECT_EQ(got[0].first, "");
    EXPECT_EQ(got[0].second, s.service.globalDocument());
    // Plain http to a host off the machine is refused before anything is sent.
    ASSERT_TRUE(s.client.with([&] { return host->httpGet("http://198.51.100.7/news.xml", record); }));
    ASSERT_TRUE(frameUntil(s.client, [&] { return got.size() == 2; }));
    EXPECT_NE(got[1].first, "");
    EXPECT_EQ(got[1].second, "");
    EXPECT_FALSE(s.client.with([&] { return host->httpGet("", record); }));
}

TEST(SessionInApplication, DestroyingTheApplicationEndsTheClientsNetworkService)
{
    Served s;
    ASSERT_TRUE(s.client.with([&] { return s.session()->logonGuest(); }));
    ASSERT_TRUE(s.signedIn());
    std::weak_ptr<BV::Platform::BVNetService> service =
        s.client.with([&] { return BV::Platform::BVNetService::of(s.client.runtime()); });
    ASSERT_FALSE(service.expired());
    s.client.with([&] {
        s.client.root().stop();
        return 0;
    });
    // Nothing holds it any more: its io thread is joined.
    EXPECT_TRUE(service.expired());
}

TEST(SessionInApplication, ThePushTokenOfThePlatformReachesTheSession)
{
    Served s;
    auto push = std::dynamic_pointer_cast<BV::Platform::BVRecordingPushSdk>(s.client.platform().push());
    ASSERT_NE(push, nullptr);
    auto host = s.client.with([&] { return s.session()->host(); });
    // The session asked for its push registration when it was made; no token yet.
    EXPECT_EQ(host->pushToken(), std::nullopt);
    ASSERT_TRUE(push->completeStart(true));
    // The service is ready once the main thread took the answer; then the token comes.
    ASSERT_TRUE(frameUntil(s.client, [&] { return push->calls().size() >= 3; }));
    push->deliverToken("device-token-1");
    EXPECT_TRUE(frameUntil(s.client, [&] { return host->pushToken() == std::optional<std::string>("device-token-1"); }));
}

namespace {

// The remembered account's and the device identity's files, by name.
std::map<std::string, std::string> keptFiles(const std::filesystem::path& data)
{
    std::map<std::string, std::string> kept;
    for (const char* dir : {"userData", "device"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(data / dir, ec)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            kept[std::string(dir) + "/" + entry.path().filename().string()] = text.str();
        }
    }
    return kept;
}

} // namespace

TEST(SessionInApplication, LossesAndSleepLeaveTheRememberedAccountAndDeviceIdentityIntact)
{
    Served s;
    ASSERT_TRUE(s.client.with([&] { return s.session()->logonBrisvane("player", "Pa55word!"); }));
    ASSERT_TRUE(s.signedIn());
    auto before = keptFiles(s.client.dataPath());
    ASSERT_TRUE(before.count("userData/login"));
    ASSERT_TRUE(before.count("device/unique"));

    auto restored = s.client.probe({BVSession::eventRestore, BVSession::eventWake});
    // Dropped connections: the session reconnects and restores each time.
    for (int32_t round = 1; round <= 3; ++round) {
        ASSERT_TRUE(s.service.peer().wsDrop(s.service.peer().wsCount() - 1));
        ASSERT_TRUE(frameUntil(s.client, [&] { return restored->count(BVSession::eventRestore) == round; }, 20000))
            << "round " << round;
        ASSERT_TRUE(frameUntil(s.client, [&] { return s.session()->isValid(); }));
    }
    // The device goes to the background and comes back.
    s.client.with([&] {
        s.client.platform().lifecycle().addListener(s.client.rootPtr());
        s.client.platform().lifecycle().pause();
        return 0;
    });
    s.client.frames(10);
    s.client.with([&] {
        s.client.platform().lifecycle().resume();
        return 0;
    });
    ASSERT_TRUE(frameUntil(s.client, [&] { return restored->count(BVSession::eventWake) == 1; }, 20000));
    ASSERT_TRUE(frameUntil(s.client, [&] { return s.session()->isValid(); }));

    EXPECT_EQ(keptFiles(s.client.dataPath()), before);
    EXPECT_TRUE(s.client.app()->isLast(BVPackPeer::kUser));
    EXPECT_EQ(s.client.platform().credentials()->get(BV::Modules::BVLastAccount::pathPassword), "Pa55word!");
}
