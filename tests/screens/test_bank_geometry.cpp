// The bank screen and the bank modal full of offer cells, in each device profile: a client of
// the durak edition signs in against the scripted service, whose payment script (on its TLS
// cgi host) lists an offer of every kind with long Cyrillic titles; the screen opened from the
// bar and the modal over it are checked once their cells are in, and every cell must be there.

#include "tests/app/test_shell_client.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerBank.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVSignInSteps.h"

#include "app/BVApplicationLobbyRoad.h"
#include "bank/BVSBank.h"
#include "bank/BVVModalBank.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "bank/BVVBankCell.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/templates/BVVPrefabStorage.h"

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
using BV::Test::BVPackPeerBank;
using BV::Test::ShellClient;

namespace {

std::string encoded(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
        else
            out += std::string("%") + hex[c >> 4] + hex[c & 15];
    return out;
}

// Every offer of the service's list, its titles made long and Cyrillic.
std::string longList()
{
    std::string list = BVPackPeerBank::everyList();
    const std::string title = "title=\"" + encoded("Очень большой сундук золотых монет") + "\"";
    for (size_t at = list.find("title=\""); at != std::string::npos; at = list.find("title=\"", at + title.size())) {
        size_t end = list.find('"', at + 7);
        list.replace(at, end + 1 - at, title);
    }
    return list;
}

struct BankClient {
    BVDeviceProfile profile;
    BVPackPeer service;
    std::unique_ptr<BVPackPeerBank> bank = BVPackPeerBank::serveOn(service, {});
    ShellClient client;
    std::unique_ptr<BV::Modules::BVApplicationLobbyRoad> road;
    bool chose = false;

    explicit BankClient(const BVDeviceProfile& p) : profile(p), client("durak", p)
    {
        bank->list(longList());
        BV::Test::startSignIn(client, service, road);
    }
    static BV::Views::BVNavigatorBase* nav() { return BV::Views::BVNavigatorBase::navigator(); }
    BV::Views::BVVSceneBase* top() { return BV::Test::topScene(client); }
    bool until(const std::function<bool()>& pred, bool walk)
    {
        return BV::Test::stepUntil(client, *road, chose, pred, walk);
    }
    std::vector<BV::Test::BVGeometryViolation> check(const BV::Platform::BVNodePtr& at)
    {
        return BV::Test::checkOnDevice(client, profile, at);
    }
};

class BankGeometry : public ::testing::TestWithParam<std::string> {};

TEST_P(BankGeometry, ScreenAndModalFullOfCellsFitTheDevice)
{
    auto profile = BVDeviceProfile::byName(GetParam());
    ASSERT_TRUE(profile);
    BankClient b(*profile);
    ASSERT_TRUE(b.until([&] { return b.road->arrived(); }, true)) << "not signed in";
    b.client.with([&] { b.top()->bankButtonPress(); });
    BV::Modules::Bank::BVSBank* screen = nullptr;
    // Nine cells: every offer of the list but the one whose id is never shown.
    ASSERT_TRUE(b.until([&] {
        screen = dynamic_cast<BV::Modules::Bank::BVSBank*>(b.top());
        return screen && screen->ItemsPlace && screen->ItemsPlace->children().size() == 9 && b.nav()->noAnimPlaying();
    }, false)) << "the bank screen did not fill";
    b.client.frames(4);
    auto violations = b.check(b.client.with([&] { return screen->node(); }));
    EXPECT_TRUE(violations.empty()) << GetParam() << " BVSBank:\n" << BVGeometryCheck::describe(violations);

    auto modal = b.client.with([&] {
        auto manager = BV::Views::BVVModalManager::manager();
        // Shown as a game shows it, with no start of its own: it starts itself.
        return manager ? manager->modalShow<BV::Modules::Bank::BVVModalBank>(nullptr, true) : nullptr;
    });
    ASSERT_TRUE(modal);
    // The modal shows no activity.
    ASSERT_TRUE(b.until([&] { return modal->ItemsPlace && modal->ItemsPlace->children().size() == 8; }, false));
    b.client.frames(4);
    violations = b.check(b.client.with([&] { return modal->node(); }));
    EXPECT_TRUE(violations.empty()) << GetParam() << " BVVModalBank:\n" << BVGeometryCheck::describe(violations);
}

// The screen as a person uses it: a free bonus pressed places its order and reloads the list
// without a box; a points order shows its result box; an activity whose screen the client does
// not know as a bonus game opens nothing.
TEST(BankScreen, PressesReachTheBankAndReload)
{
    BankClient b(*BVDeviceProfile::byName("phone-portrait"));
    ASSERT_TRUE(b.until([&] { return b.road->arrived(); }, true));
    b.client.with([&] { b.top()->bankButtonPress(); });
    BV::Modules::Bank::BVSBank* screen = nullptr;
    ASSERT_TRUE(b.until([&] {
        screen = dynamic_cast<BV::Modules::Bank::BVSBank*>(b.top());
        return screen && screen->ItemsPlace && screen->ItemsPlace->children().size() == 9 && b.nav()->noAnimPlaying();
    }, false));
    b.client.frames(4);
    auto cellOf = [&](const std::string& product) {
        return b.client.with([&]() -> BV::Platform::BVNodePtr {
            for (auto& c : screen->ItemsPlace->children())
                if (auto cell = c->component<BV::Modules::Bank::BVVBankCell>();
                    cell && cell->model() && cell->model()->m_productId == product)
                    return c;
            return nullptr;
        });
    };
    auto welcome = cellOf("free_registration");
    ASSERT_TRUE(welcome);
    ASSERT_TRUE(b.client.with([&] { return BV::Platform::BVSceneProbe(b.client.scene()).press(welcome); }));
    ASSERT_TRUE(b.bank->waitRequests("create", 1, 5000));
    ASSERT_TRUE(b.until([&] { return b.bank->requests("list").size() == 2; }, false)) << "the list was not reloaded";
    ASSERT_TRUE(b.until([&] { return screen->ItemsPlace->children().size() == 9; }, false));
    auto modals = [&] {
        auto m = BV::Views::BVVModalManager::manager();
        return m && m->isModal(std::string(BV::Views::BVVModalYesNo::ClassName));
    };
    EXPECT_FALSE(b.client.with(modals)) << "a free bonus shows no box";
    EXPECT_EQ(BVPackPeerBank::value(b.bank->requests("create")[0], "product_id"), "free_registration");

    auto points = cellOf("points_small");
    ASSERT_TRUE(points);
    b.client.with([&] { screen->OnCellPressCvs(points->component<BV::Modules::Bank::BVVBankCell>()->model()); });
    ASSERT_TRUE(b.until(modals, false)) << "no result box";
    EXPECT_TRUE(b.client.logged("BVBank onCreateFeature"));

    b.client.with([&] {
        for (auto& c : screen->ItemsPlace->children())
            if (auto cell = c->component<BV::Modules::Bank::BVVBankCell>(); cell && cell->model()->m_type == 12)
                screen->OnCellPressCvs(cell->model());
    });
    EXPECT_TRUE(b.client.logged("activity screen refused: BVSWordGame"));
    EXPECT_EQ(b.top(), screen);
}

INSTANTIATE_TEST_SUITE_P(Profiles, BankGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
