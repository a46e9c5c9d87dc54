// The roads a person expects, pressed through the scene probe in a complete client against the
// local game service: the bar's person icon to the own profile, a top's row to that user's
// profile, the logon button pressed before the consent, the exit question closed by a second
// back key; and the balance the bars show after logon and after a bonus is collected.

#include "tests/roads/BVRoadsClient.h"

#include "bank/BVSBank.h"
#include "bank/BVVBankCell.h"
#include "news/BVVNews.h"
#include "model/users/BVMBuy.h"
#include "model/users/BVMUser.h"
#include "social/profiles/BVProfileOwnHosts.h"
#include "social/views/BVVUser.h"
#include "ui/navigation/BVVLayout.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVInput.h"
#include "social/tops/BVSTop.h"
#include "social/tops/BVVTopUserCell.h"
#include "social/tops/BVVTopUsers.h"
#include "ui/modals/BVVModal.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalManager.h"

#include "tests/support/BVPackPeer.h"

#include <gtest/gtest.h>

#include <string>

using BV::Test::BVRoadsClient;
using BV::Platform::BVNodePtr;

namespace {

bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// The first active node named `name` anywhere in the client's scene.
BVNodePtr inScene(BVRoadsClient& c, const std::string& name)
{
    return c.client.with([&] { return BVRoadsClient::named(c.client.scene().root(), name); });
}

// The bars' cash label of the top screen's layout.
std::string cashShown(BVRoadsClient& c)
{
    auto* s = c.top();
    return c.client.with([&] {
        auto layout = s && s->layout() ? s->layout()->node() : nullptr;
        auto n = BVRoadsClient::named(layout, "cashText");
        return n ? BVRoadsClient::textOf(n) : std::string("<no cash label>");
    });
}

TEST(Roads, BarPersonIconOpensTheOwnProfileAndTheTopsKeepTheirOwnButton)
{
    BVRoadsClient c;
    ASSERT_TRUE(c.signIn()) << c.topName();
    ASSERT_TRUE(c.until([&] { return startsWith(c.topName(), "BVSLobby") && c.settled(); }));
    auto navbar = inScene(c, "BVVNavBarLobby");
    ASSERT_TRUE(navbar);
    auto person = c.client.with([&] { return BVRoadsClient::named(navbar, "profileButton"); });
    ASSERT_TRUE(person) << "the navigation bar has no person button";
    EXPECT_EQ(c.client.with([&] { return person->find("Icon")->component<BV::Platform::BVImageGraphic>()->spriteName(); }),
              "icon_user");
    ASSERT_TRUE(c.press(person));
    ASSERT_TRUE(c.until([&] { return dynamic_cast<BV::Social::Profiles::BVSProfile*>(c.top()) && c.settled(); }))
        << "the person icon led to " << c.topName();
    // On the profile the bars' profile button is off (the profile is already shown).
    auto own = c.client.with([&] { return BVRoadsClient::named(c.top()->layout()->node(), "profileButton"); });
    ASSERT_TRUE(own);
    EXPECT_FALSE(c.client.with([&] { return own->component<BV::Platform::BVButton>()->interactable(); }));

    // The tops have their own icon beside it.
    c.client.with([&] { BVRoadsClient::nav()->sceneBack(true); });
    ASSERT_TRUE(c.until([&] { return startsWith(c.topName(), "BVSLobby") && c.settled(); }));
    auto tops = c.client.with([&] { return BVRoadsClient::named(inScene(c, "BVVNavBarLobby"), "ratingButton"); });
    ASSERT_TRUE(tops);
    EXPECT_EQ(c.client.with([&] { return tops->find("Icon")->component<BV::Platform::BVImageGraphic>()->spriteName(); }),
              "icon_tops");
    ASSERT_TRUE(c.press(tops));
    ASSERT_TRUE(c.until([&] { return dynamic_cast<BV::Social::BVSTop*>(c.top()) && c.settled(); })) << c.topName();
}

TEST(Roads, TopsRowOpensThatUsersProfile)
{
    BVRoadsClient c;
    ASSERT_TRUE(c.signIn()) << c.topName();
    c.client.with([&] { BVRoadsClient::nav()->gotoScene("BVSTop"); });
    BV::Social::BVSTop* tops = nullptr;
    std::shared_ptr<BV::Social::BVVTopUserCell> row;
    ASSERT_TRUE(c.until([&] {
        tops = dynamic_cast<BV::Social::BVSTop*>(c.top());
        if (!tops || !tops->m_topView || !c.settled())
            return false;
        for (const auto& h : tops->m_topView->m_userViews)
            if (auto cell = h ? std::dynamic_pointer_cast<BV::Social::BVVTopUserCell>(h->getCell()) : nullptr)
                if (cell->node() && cell->node()->activeInHierarchy() && cell->UserView && cell->UserView->user() &&
                    BVRoadsClient::named(cell->node(), "touchButton")) {
                    row = cell;
                    return true;
                }
        return false;
    })) << c.topName();
    const int32_t id = c.client.with([&] { return row->UserView->user()->id(); });
    // A person presses the row's name, not only its small picture.
    auto nick = c.client.with([&] { return row->node()->find("UserBadge/Label - Nick"); });
    ASSERT_TRUE(nick);
    auto touch = c.client.with([&] { return row->node()->find("UserBadge/touchButton"); });
    ASSERT_TRUE(touch);
    const bool onName = c.client.with([&] {
        auto r = nick->worldRect(), t = touch->worldRect();
        const float x = r.x + r.width / 2.0f, y = r.y + r.height / 2.0f;
        return x >= t.x && x <= t.x + t.width && y >= t.y && y <= t.y + t.height;
    });
    EXPECT_TRUE(onName) << "nothing takes a press on the row's name";
    ASSERT_TRUE(c.press(touch));
    ASSERT_TRUE(c.until([&] { return startsWith(c.topName(), "BVSUserInfo") && c.settled(); })) << c.topName();
    auto shown = c.client.with([&] { return std::dynamic_pointer_cast<BV::Models::BVMUser>(c.top()->context()); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->id(), id);
}

TEST(Roads, LogonPressedBeforeTheConsentSaysWhy)
{
    BVRoadsClient c;
    ASSERT_TRUE(c.started);
    // To the logon screen only: the entry screen's logon button.
    ASSERT_TRUE(c.until([&] {
        if (startsWith(c.topName(), "BVSLogon"))
            return c.settled();
        if (startsWith(c.topName(), "BVSEnter") && c.settled())
            for (const char* b : {"GooglePlayButton", "QuickButton"})
                if (auto n = c.onScreen(b)) {
                    c.press(n);
                    break;
                }
        return false;
    })) << c.topName();
    auto button = c.onScreen("logonButton");
    ASSERT_TRUE(button);
    EXPECT_FALSE(c.onScreen("consentHint")) << "the hint shows before any press";
    ASSERT_TRUE(c.press(button));
    c.client.frames(2);
    EXPECT_TRUE(startsWith(c.topName(), "BVSLogon")) << "the refused press went on to " << c.topName();
    auto hint = c.onScreen("consentHint");
    ASSERT_TRUE(hint) << "a refused press says nothing";
    EXPECT_NE(BVRoadsClient::textOf(hint), "");
    auto violations = c.check(c.top()->node());
    EXPECT_TRUE(violations.empty()) << BV::Test::BVGeometryCheck::describe(violations);
    // Consenting takes the hint away again.
    auto slider = c.client.with([&] { return c.onScreen("AgreeToggle")->find("Slider"); });
    ASSERT_TRUE(c.press(slider));
    c.client.frames(2);
    EXPECT_FALSE(c.onScreen("consentHint"));
}

TEST(Roads, SecondBackKeyClosesTheExitQuestion)
{
    BVRoadsClient c;
    ASSERT_TRUE(c.signIn()) << c.topName();
    ASSERT_TRUE(c.until([&] { return startsWith(c.topName(), "BVSLobby") && c.settled(); }));
    auto exitOpen = [] {
        auto m = BV::Views::BVVModalManager::manager();
        return m && m->isModal<BV::Views::BVVModalExit>();
    };
    auto key = [&] { c.client.with([&] { c.client.scene().input().keyDown(BV::Platform::BVKey::Escape); }); };
    // What the lobby shows by itself first (the news) is closed by the key too.
    auto anyModal = [] {
        auto m = BV::Views::BVVModalManager::manager();
        return m && m->isModal<BV::Views::BVVModal>();
    };
    auto quietAt = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    ASSERT_TRUE(c.until([&] {
        if (anyModal()) {
            key();
            quietAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        }
        return !anyModal() && std::chrono::steady_clock::now() > quietAt;
    }));
    // Two presses within the double-press time ask whether to leave.
    key();
    c.client.frame(100);
    key();
    c.client.frame(100);
    ASSERT_TRUE(c.until(exitOpen));
    c.client.runFor(1000);
    // The back key's single press, as the application hands it on.
    c.client.with([] { BV::Modules::BVApplication::app()->onEscape(true, false); });
    ASSERT_TRUE(c.until([&] { return !exitOpen(); })) << "a second Escape left \"Exit game?\" open" << c.client.with([] {
        auto m = BV::Views::BVVModalManager::manager();
        std::string out = m && m->isModalWaitShow() ? " (a wait shows)" : "";
        for (int32_t i = 0; m && i < m->modalCount(); ++i)
            out += " " + m->modalGet(i)->className();
        return out;
    });
    EXPECT_TRUE(c.client.with([] { return BV::Modules::BVApplication::app()->session() != nullptr; }));
}

TEST(Roads, BalanceShowsAfterLogonAndFollowsACollectedBonus)
{
    BVRoadsClient c;
    ASSERT_TRUE(c.signIn()) << c.topName();
    ASSERT_TRUE(c.until([&] { return startsWith(c.topName(), "BVSLobby") && c.settled(); }));
    // 123,456 hundredths are 1,234.56: the bars' short form of the whole units.
    ASSERT_TRUE(c.until([&] { return cashShown(c) == "1K2"; })) << cashShown(c);
    c.client.with([&] { BVRoadsClient::nav()->gotoScene("BVSBank"); });
    BV::Modules::Bank::BVSBank* bank = nullptr;
    std::shared_ptr<BV::Modules::Bank::BVVBankCell> welcome;
    ASSERT_TRUE(c.until([&] {
        bank = dynamic_cast<BV::Modules::Bank::BVSBank*>(c.top());
        if (!bank || !bank->ItemsPlace || !c.settled())
            return false;
        for (const auto& n : bank->ItemsPlace->children())
            if (auto cell = n->component<BV::Modules::Bank::BVVBankCell>())
                if (cell->model() && cell->model()->m_productId == "free_registration")
                    welcome = cell;
        return welcome != nullptr;
    })) << c.topName();
    EXPECT_EQ(cashShown(c), "1K2");
    auto press = c.client.with([&] { return BVRoadsClient::named(welcome->node(), "button"); });
    ASSERT_TRUE(c.press(press ? press : welcome->node()));
    // The service credits 1,000.00 and pushes the new balance: 2,234.56.
    ASSERT_TRUE(c.until([&] { return cashShown(c) == "2K2"; })) << cashShown(c);
}

// The lobby's news come in the shipped texts' language: the service's English feed.
TEST(Roads, TheLobbysNewsAreInEnglish)
{
    BVRoadsClient c;
    ASSERT_TRUE(c.signIn()) << c.topName();
    std::string names;
    const bool shown = c.until([&] {
        auto* s = c.top();
        if (!s || !startsWith(c.topName(), "BVSLobby"))
            return false;
        names.clear();
        for (const auto& cell : s->node()->componentsInChildren<BV::Modules::News::BVVNewsCell>(false))
            if (cell->m_name)
                names += cell->m_name->text() + "|";
        return names.find("Weekend tournament") != std::string::npos;
    });
    EXPECT_TRUE(shown) << names;
    for (unsigned char ch : names)
        EXPECT_LT(ch, 0x80) << names;
}

// A category of the lobby counts the players online in its rooms, as the service reports them.
TEST(Roads, ACategoryCountsThePlayersOnlineInItsRooms)
{
    BVRoadsClient c;
    ASSERT_TRUE(c.signIn()) << c.topName();
    ASSERT_TRUE(c.until([&] { return startsWith(c.topName(), "BVSLobby") && c.settled(); }));
    ASSERT_TRUE(c.until([&] { return c.onScreen("cards") != nullptr; }));
    ASSERT_TRUE(c.press(c.onScreen("cards")));
    std::string shown;
    const bool counted = c.until([&] {
        if (!startsWith(c.topName(), "BVSCategory"))
            return false;
        auto* s = c.top();
        shown = s ? BVRoadsClient::textOf(BVRoadsClient::named(s->node(), "m_playersCount")) : std::string();
        return startsWith(shown, "Players online: ") && shown != "Players online: 0";
    });
    EXPECT_TRUE(counted) << c.topName() << ": " << shown;
}

} // namespace

namespace {

// Every avatar and gift picture a person meets on the tops and the present catalogue comes from
// the local service's picture host: none is answered 404, and the rows show the pictures.
TEST(Roads, PicturesOfAvatarsAndGiftsAreServed)
{
    BVRoadsClient c;
    ASSERT_TRUE(c.signIn()) << c.topName();
    c.client.with([&] { BVRoadsClient::nav()->gotoScene("BVSTop"); });
    ASSERT_TRUE(c.until([&] { return startsWith(c.topName(), "BVSTop") && c.settled(); }));
    c.client.with([&] { BVRoadsClient::nav()->gotoScene("BVSUserPresent", BV::Models::BVMUser::bvMe()); });
    ASSERT_TRUE(c.until([&] { return startsWith(c.topName(), "BVSUserPresent") && c.settled(); }));
    // The catalogue's pictures: each asked for is answered before the cells settle.
    auto settledAt = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    c.until([&] { return std::chrono::steady_clock::now() > settledAt; });
    int32_t asked = 0, served = 0;
    for (const auto& line : c.client.logs()) {
        const bool picture = line.find("/apple/") != std::string::npos || line.find("/avatar_") != std::string::npos ||
                             line.find("/userpic/") != std::string::npos;
        asked += picture ? 1 : 0;
        EXPECT_FALSE(picture && line.find("Status 404") != std::string::npos) << line;
        served += picture && line.find("finished with ok. Status 200") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(asked, 0) << "no picture was asked for";
    EXPECT_GT(served, 0) << "no picture was served";
}

} // namespace
