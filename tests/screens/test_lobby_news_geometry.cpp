// The lobby screen with its news in each device profile: a client of the durak edition signs
// in against the scripted service, whose picture host (its TLS peer) serves twelve items with
// long Cyrillic names and texts; the lobby shows the ten newest as cells beside or under its
// grid, and the screen passes the geometry checks with them in.

#include "tests/app/test_shell_client.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerNews.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVSignInSteps.h"

#include "app/BVApplicationLobbyRoad.h"
#include "news/BVVNews.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

using BV::Platform::BVDeviceProfile;
using BV::Test::BVGeometryCheck;
using BV::Test::BVPackPeer;
using BV::Test::ShellClient;

namespace {

std::vector<BV::Test::BVNewsItem> longNews()
{
    std::vector<BV::Test::BVNewsItem> items;
    for (int32_t id = 1; id <= 12; ++id)
        items.push_back({id, "Большой турнир выходного дня номер " + std::to_string(id),
                         "2026-12-" + std::to_string(10 + id) + " 18:00",
                         "Каждую субботу и каждое воскресенье за всеми столами всех комнат начисляется вдвое "
                         "больше очков рейтинга, а победители получают призы и подарки от нашей команды.\n"
                         "Удачной игры!"});
    return items;
}

struct NewsLobbyClient {
    BVDeviceProfile profile;
    BVPackPeer service;
    ShellClient client;
    std::unique_ptr<BV::Modules::BVApplicationLobbyRoad> road;
    bool chose = false;

    explicit NewsLobbyClient(const BVDeviceProfile& p) : profile(p), client("durak", p)
    {
        // The picture host is the TLS peer, as a deployment's is an https host.
        auto& img = service.authPeer();
        std::string locator = service.locatorOk();
        const std::string self = "img=\"127.0.0.1:" + std::to_string(service.peer().port()) + "\"";
        locator.replace(locator.find(self), self.size(), "img=\"127.0.0.1:" + std::to_string(img.port()) + "\"");
        service.locatorBody(locator);
        for (const char* language : {"ru", "en"})
            BV::Test::serveNews(img, "51", language, longNews());
        BV::Test::startSignIn(client, service, road);
    }
    static BV::Views::BVNavigatorBase* nav() { return BV::Views::BVNavigatorBase::navigator(); }
    BV::Views::BVVSceneBase* top() { return BV::Test::topScene(client); }
    bool until(const std::function<bool()>& pred) { return BV::Test::stepUntil(client, *road, chose, pred, true); }
};

class LobbyNewsGeometry : public ::testing::TestWithParam<std::string> {};

TEST_P(LobbyNewsGeometry, TheLobbyWithItsTenNewestItemsFitsTheDevice)
{
    auto profile = BVDeviceProfile::byName(GetParam());
    ASSERT_TRUE(profile);
    NewsLobbyClient c(*profile);
    std::shared_ptr<BV::Modules::News::BVVNews> view;
    ASSERT_TRUE(c.until([&] {
        auto* s = c.top();
        view = s && s->node() && c.nav()->noAnimPlaying()
                   ? s->node()->componentInChildren<BV::Modules::News::BVVNews>(false)
                   : nullptr;
        return c.road->arrived() && view && view->m_newsPlace->children().size() == 10;
    })) << "the lobby did not show ten news cells";
    c.client.frames(4);
    // The title and the cells lie within the view.
    auto violations = c.client.with([&] {
        BVGeometryCheck::Device d{c.client.root().scale(), profile->safeArea};
        return BVGeometryCheck(d).check(c.top()->node());
    });
    EXPECT_TRUE(violations.empty()) << GetParam() << " BVSLobby with news:\n" << BVGeometryCheck::describe(violations);
    EXPECT_EQ(c.client.with([&] { return view->m_title->text(); }),
              c.client.with([&] { return view->localizable("lobby.titleNews", "News"); }));
}

INSTANTIATE_TEST_SUITE_P(Profiles, LobbyNewsGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& ch : n)
                                 if (ch == '-')
                                     ch = '_';
                             return n;
                         });

} // namespace
