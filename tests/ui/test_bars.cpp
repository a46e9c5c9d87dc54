// Navigation and tool bars: the words their presses send, the badge priorities, the shared
// 550 ms refresh, and the tool bar's money mirrored to its navigation bar.

#include "tests/ui/BVUiFixture.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVMObject.h"
#include "ui/bars/BVVBarsHost.h"
#include "ui/bars/BVVNavBars.h"
#include "ui/bars/BVVToolBars.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVSpriteStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BV;
using namespace BV::Views;
using Words = std::vector<std::string>;

namespace {

struct WordListener : Common::BVObject {
    WordListener() : BVObject("WordListener") {}
    Words words;
    void onEvent(const Common::BVEventPtr& e)
    {
        auto v = e->dataAs<Common::BVMObject>();
        words.push_back(e->m_name + " " + (v ? v->key() : std::string()));
    }
};

struct ShellBars : Test::BVUiFixture {
    std::shared_ptr<BVVBarsHost> host = BVVBarsHost::current();
    std::shared_ptr<WordListener> listener = std::make_shared<WordListener>();
    bool awards = false, gifts = false, messages = false, open = true;
    int64_t balance = 1200;

    ShellBars()
    {
        host->contactOpen = [this] { return open; };
        host->hasAwards = [this] { return awards; };
        host->hasGifts = [this] { return gifts; };
        host->hasMessages = [this] { return messages; };
        host->messagesCount = [this] { return messages ? 3 : 0; };
        host->signedIn = [] { return true; };
        host->balance = [this] { return balance; };
        for (auto name : {BVNavigatorBase::eventNavigation, BVNavigatorBase::eventNavbar, BVVNavBarLobby::eventGameInfo})
            listener->eventSign(name, Common::BVAction::of(&WordListener::onEvent));
    }
    std::shared_ptr<Platform::BVButton> button(const Platform::BVNodePtr& parent, const char* name)
    {
        return parent->addChild(name)->addComponent<Platform::BVButton>();
    }
    template <class Bar>
    std::shared_ptr<Bar> lobbyBar(const char* name, bool withAwards = true)
    {
        auto n = node(name);
        n->setActive(false);
        auto bar = n->addComponent<Bar>();
        if (withAwards)
            bar->awardsButton = button(n, "Awards");
        bar->GiftsButton = button(n, "Gifts");
        bar->contactsButton = button(n, "Contacts");
        bar->contactsButtonSimple = button(n, "ContactsSimple");
        bar->cashText = n->addChild("Cash")->addComponent<Platform::BVLabel>();
        bar->mailText = n->addChild("Mail")->addComponent<Platform::BVLabel>();
        bar->m_screenAward = "awards2";
        n->setActive(true);
        probe.step();
        return bar;
    }
    static bool on(const std::shared_ptr<Platform::BVButton>& b) { return b->node()->activeSelf(); }
    // Which of awards, gifts, contacts, plain contacts is shown.
    static std::string badge(const BVVNavBarLobby& bar)
    {
        std::string s;
        for (auto& b : {bar.awardsButton, bar.GiftsButton, bar.contactsButton, bar.contactsButtonSimple})
            s += b && on(b) ? "1" : "0";
        return s;
    }
};

} // namespace

TEST_F(ShellBars, OneBadgeByPriorityAwardsGiftsThenMessages)
{
    auto bar = lobbyBar<BVVNavBarLobby>("Bar");
    awards = gifts = messages = true;
    bar->showNotification();
    EXPECT_EQ(badge(*bar), "1000");
    EXPECT_EQ(bar->mailText->text(), "3");
    bar->hideAwardButton();
    EXPECT_EQ(badge(*bar), "0100");
    bar->hideGiftButton();
    EXPECT_EQ(badge(*bar), "0010");
    messages = false;
    bar->showNotification();
    EXPECT_EQ(badge(*bar), "0001"); // no badge: the plain messages button
}

TEST_F(ShellBars, AMissingBadgeButtonFallsBackToThePlainMessagesButton)
{
    auto bar = lobbyBar<BVVNavBarLobby>("Bar", false);
    awards = messages = true;
    bar->showNotification();
    EXPECT_EQ(badge(*bar), "0001");
}

TEST_F(ShellBars, TurningANotificationOffWaitsForTheNextRefresh)
{
    auto bar = lobbyBar<BVVNavBarLobby>("Bar");
    awards = true;
    bar->showNotification();
    bar->turnOffAwardNotification();
    EXPECT_EQ(badge(*bar), "1000");
    bar->sceneOpen();
    EXPECT_EQ(badge(*bar), "0001");
}

TEST_F(ShellBars, EveryBarRefreshesOnOneSharedScheduleOnlyWhileTheContactsAreOpen)
{
    auto a = lobbyBar<BVVNavBarLobby>("A");
    auto b = lobbyBar<BVVNavBarGame>("B");
    ASSERT_TRUE(bus->schedule(BVVNavBarLobby::eventNavbarUpdate));
    awards = true;
    open = false;
    probe.step(30, 10); // first firing 275 ms after the schedule was made
    EXPECT_EQ(badge(*a), "1111"); // not refreshed: every button as the template made it
    open = true;
    probe.step(56, 10);
    EXPECT_EQ(badge(*a), "1000");
    EXPECT_EQ(badge(*b), "1000");
    b->node()->setActive(false);
    gifts = true;
    a->hideAwardButton();
    b->showNotification();
    b->hideAwardButton();
    EXPECT_EQ(badge(*b), "0100");
    awards = false;
    gifts = false;
    probe.step(56, 10);
    EXPECT_EQ(badge(*a), "0001");
    EXPECT_EQ(badge(*b), "0100"); // inactive: left as it was
}

TEST_F(ShellBars, PressesSendWordsAndNeverNavigate)
{
    auto lobby = lobbyBar<BVVNavBarLobby>("Lobby");
    auto game = lobbyBar<BVVNavBarGame>("Game");
    auto album = node("Album")->addComponent<BVVNavBarAlbum>();
    lobby->onBackButtonPress();
    lobby->onAwardsButtonPress();
    lobby->onInfoButtonPress();
    game->onInfoButtonPress();
    album->onDownloadButtonPress();
    lobby->onRotateButtonPress();
    EXPECT_EQ(listener->words, (Words{"/event/navigator/navbar back", "/event/navigator/navigation awards2",
                                      "/event/navigator/navigation info", "/event/game/info info",
                                      "/event/game/info info", "/event/navigator/navbar albumDownload",
                                      "/event/navigator/navigation rotate"}));
    album->downloadButton = button(album->node(), "Download");
    album->showOptionButton();
    EXPECT_FALSE(album->downloadButton->interactable());
    lobby->SetCash(-1);
    EXPECT_EQ(lobby->cashText->text(), "");
}

TEST_F(ShellBars, ToolBarMirrorsTheBalanceToItsNavigationBarAndHonoursTheGamesBalance)
{
    auto nav = lobbyBar<BVVNavBarLobby>("Nav");
    auto n = node("Tool");
    n->setActive(false);
    auto tool = n->addComponent<BVVToolBarLobby>();
    tool->cashText = n->addChild("Cash")->addComponent<Platform::BVLabel>();
    tool->ratingText = n->addChild("Rating")->addComponent<Platform::BVLabel>();
    tool->setMyNavbar(nav.get());
    n->setActive(true);
    probe.step();
    auto money = [](int64_t v) { return Common::BVCommon::moneyFormatted(v); };
    EXPECT_EQ(tool->GetCash(), money(1200));
    EXPECT_EQ(nav->cashText->text(), money(1200));

    bus->eventSend(nullptr, BVVToolBarLobby::eventBalanceGameStart, nullptr, 0);
    balance = 900;
    bus->eventSend(nullptr, BVVToolBarLobby::eventBalanceUpdate, nullptr, 0);
    EXPECT_EQ(tool->GetCash(), money(1200)); // the game shows its own balance
    bus->eventSend(nullptr, BVVToolBarLobby::eventBalanceGame, std::make_shared<Common::BVMObject>("Amount", 500), 0);
    EXPECT_EQ(tool->GetCash(), money(500));
    EXPECT_EQ(nav->cashText->text(), money(500));
    bus->eventSend(nullptr, BVVToolBarLobby::eventBalanceGame, std::make_shared<Common::BVMObject>("Amount", -1), 0);
    EXPECT_EQ(tool->GetCash(), money(900));

    tool->SetRating("level ", "7");
    EXPECT_EQ(tool->ratingText->text(), "level 7");
}

TEST_F(ShellBars, DisabledBankSilencesBankRichAndStatusButOnlyThem)
{
    auto n = node("Tool");
    auto tool = n->addComponent<BVVToolBarLobby>();
    tool->bankButton = button(n, "Bank");
    probe.step();
    tool->disableBankButton();
    EXPECT_FALSE(tool->bankButton->interactable());
    tool->onBankButtonPress();
    tool->onRichButtonPress();
    tool->onStatusButtonPress();
    tool->onInfoButtonPress();
    tool->onRatingButtonPress();
    EXPECT_EQ(listener->words, (Words{"/event/navigator/navigation info", "/event/navigator/navigation rating"}));
    tool->enableBankButton();
    tool->onStatusButtonPress();
    EXPECT_EQ(listener->words.back(), "/event/navigator/navigation status");
}

TEST_F(ShellBars, StatusBadgeAndFrameFollowTheStatusAndTheFramesPrefix)
{
    using Status = BVVBarsHost::Status;
    auto storage = std::make_shared<BVVSpriteStorage>();
    auto collection = [&](const std::string& name, std::initializer_list<const char*> sprites) {
        auto c = std::make_shared<BVVSpriteCollection>();
        c->m_name = name;
        for (auto s : sprites) {
            auto sp = std::make_shared<Platform::BVSprite>();
            sp->name = s;
            c->m_sprites.push_back(sp);
        }
        storage->m_collections.push_back(c);
    };
    collection("statusTable", {"table_icon_status_vip", "table_icon_status_vip_gold"});
    collection("statusFrames", {"ui_navbar_icon_status_vip", "ui_navbar_icon_status_vip_gold"});
    collection("status_gd", {"gd_vip", "gd_vip_gold"});
    storage->create();
    BVVSpriteStorage::setInstance(storage);

    auto n = node("Tool");
    auto tool = n->addComponent<BVVToolBarLobby>();
    tool->statusImage = n->addChild("Badge")->addComponent<Platform::BVImageGraphic>();
    tool->statusFrame = n->addChild("Frame")->addComponent<Platform::BVImageGraphic>();
    Status status = Status::None;
    host->status = [&] { return status; };
    struct Case { Status status; const char* prefix; const char* badge; const char* frame; float alpha; };
    for (auto c : std::initializer_list<Case>{{Status::Vip, "", "table_icon_status_vip", "ui_navbar_icon_status_vip", 1},
                                              {Status::Gold, "g", "table_icon_status_vip_gold",
                                               "ui_navbar_icon_status_vip_gold", 1},
                                              {Status::Gold, "gd", "table_icon_status_vip_gold", "gd_vip_gold", 1},
                                              {Status::None, "gd", "", "", 0}}) {
        status = c.status;
        tool->m_statusPrefix = c.prefix;
        tool->SetStatus();
        EXPECT_EQ(tool->statusImage->spriteName(), c.badge) << c.prefix;
        EXPECT_EQ(tool->statusFrame->spriteName(), c.frame) << c.prefix;
        EXPECT_EQ(tool->statusFrame->alpha(), c.alpha) << c.prefix;
    }
    BVVSpriteStorage::setInstance(nullptr);
}
