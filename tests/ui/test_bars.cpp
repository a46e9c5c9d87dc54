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

// Writes down each event it hears as the name, a space and the key of the payload, so a test can
// compare a whole sequence at once. Without a BVMObject payload the entry ends in the space.
struct WordListener : Common::BVObject {
    WordListener() : BVObject("WordListener") {}
    Words words;
    void onEvent(const Common::BVEventPtr& e)
    {
        auto v = e->dataAs<Common::BVMObject>();
        words.push_back(e->m_name + " " + (v ? v->key() : std::string()));
    }
};

// Ties the host's callbacks to plain fields, so a test changes what the bars see by assigning a
// field. The callbacks capture the fixture itself and may be called only while it lives.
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
        // Flag and count come from the same field, so they cannot disagree: 3 messages when it is
        // set, 0 when it is not.
        host->messagesCount = [this] { return messages ? 3 : 0; };
        host->signedIn = [] { return true; };
        host->balance = [this] { return balance; };
        // The listener signs up before any bar exists, so no word that a bar sends on these three
        // names is missed.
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
        // The word sent when the awards button is pressed, seen as "awards2" in the test of the
        // presses.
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
        // A button that does not exist reads as 0, the same as a hidden one. "0100" means that
        // gifts alone is shown.
        for (auto& b : {bar.awardsButton, bar.GiftsButton, bar.contactsButton, bar.contactsButtonSimple})
            s += b && on(b) ? "1" : "0";
        return s;
    }
};

} // namespace

TEST_F(ShellBars, OneBadgeByPriorityAwardsGiftsThenMessages)
{
    auto bar = lobbyBar<BVVNavBarLobby>("Bar");
    // All three kinds are waiting, yet one button is shown. The message count is written to its
    // label even while the awards badge has the place.
    awards = gifts = messages = true;
    bar->showNotification();
    EXPECT_EQ(badge(*bar), "1000");
    EXPECT_EQ(bar->mailText->text(), "3");
    // Hiding a badge by hand passes the place to the next kind straight away, 1000 to 0100 to
    // 0010, with no call to showNotification() in between.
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
    // Messages are waiting too, yet the contacts badge stays hidden: awards win the priority, and
    // their missing button leads to the plain one and not to the next badge.
    awards = messages = true;
    bar->showNotification();
    EXPECT_EQ(badge(*bar), "0001");
}

TEST_F(ShellBars, TurningANotificationOffWaitsForTheNextRefresh)
{
    auto bar = lobbyBar<BVVNavBarLobby>("Bar");
    awards = true;
    bar->showNotification();
    // The bar remembers that awards are turned off but redraws nothing yet. The host still reports
    // awards afterwards, so the "0001" after sceneOpen() comes from the bar's own memory.
    bar->turnOffAwardNotification();
    EXPECT_EQ(badge(*bar), "1000");
    bar->sceneOpen();
    EXPECT_EQ(badge(*bar), "0001");
}

TEST_F(ShellBars, EveryBarRefreshesOnOneSharedScheduleOnlyWhileTheContactsAreOpen)
{
    auto a = lobbyBar<BVVNavBarLobby>("A");
    auto b = lobbyBar<BVVNavBarGame>("B");
    // The schedule sits on the bus under a single event name, and the bars refresh when it fires.
    ASSERT_TRUE(bus->schedule(BVVNavBarLobby::eventNavbarUpdate));
    awards = true;
    open = false;
    // 30 steps of 10 ms make 300 ms, enough to pass the first firing. With the contacts closed
    // that firing leaves the bars as they are.
    probe.step(30, 10); // first firing 275 ms after the schedule was made
    EXPECT_EQ(badge(*a), "1111"); // not refreshed: every button as the template made it
    open = true;
    // 560 ms is longer than one period of 550, so at least one firing falls within it wherever the
    // period began.
    probe.step(56, 10);
    EXPECT_EQ(badge(*a), "1000");
    EXPECT_EQ(badge(*b), "1000");
    b->node()->setActive(false);
    gifts = true;
    a->hideAwardButton();
    // Direct calls still work on a bar whose node is off. They leave B showing gifts, a state that
    // a refresh would have to change once awards and gifts are cleared, so an unchanged "0100"
    // proves that the refresh passed it by.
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
    // Six presses give seven words, so one of them sends two events. The comparison covers the
    // order as well as the words.
    EXPECT_EQ(listener->words, (Words{"/event/navigator/navbar back", "/event/navigator/navigation awards2",
                                      "/event/navigator/navigation info", "/event/game/info info",
                                      "/event/game/info info", "/event/navigator/navbar albumDownload",
                                      "/event/navigator/navigation rotate"}));
    // The button is attached after the press above, which shows that onDownloadButtonPress() sends
    // its word without one. showOptionButton() then leaves the button in place but not
    // interactable.
    album->downloadButton = button(album->node(), "Download");
    album->showOptionButton();
    EXPECT_FALSE(album->downloadButton->interactable());
    // A negative amount stands for no balance and empties the label instead of printing -1.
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
    // The tool bar takes a plain pointer, and `nav` keeps that bar alive to the end of the test.
    // It is set while the node is off, so the first balance already reaches both bars.
    tool->setMyNavbar(nav.get());
    n->setActive(true);
    probe.step();
    // The session's balance is in hundredths, the bars' short form in whole units.
    auto money = [](int64_t v) { return Common::BVCommon::moneyFormatted(v); };
    // The host's balance is 1200 hundredths, shown as 1200 / 100 = 12.
    EXPECT_EQ(tool->GetCash(), money(12));
    EXPECT_EQ(nav->cashText->text(), money(12));

    // From this event on the tool bar stops following the session's balance: the 900 below would
    // show as 9, but 12 stays.
    bus->eventSend(nullptr, BVVToolBarLobby::eventBalanceGameStart, nullptr, 0);
    balance = 900;
    bus->eventSend(nullptr, BVVToolBarLobby::eventBalanceUpdate, nullptr, 0);
    EXPECT_EQ(tool->GetCash(), money(12)); // the game shows its own balance
    // A game's amount is already in whole units and is not divided: 500 shows as 500, on the
    // navigation bar as well.
    bus->eventSend(nullptr, BVVToolBarLobby::eventBalanceGame, std::make_shared<Common::BVMObject>("Amount", 500), 0);
    EXPECT_EQ(tool->GetCash(), money(500));
    EXPECT_EQ(nav->cashText->text(), money(500));
    // An amount of -1 hands the display back to the session, whose 900 hundredths now show as 9.
    bus->eventSend(nullptr, BVVToolBarLobby::eventBalanceGame, std::make_shared<Common::BVMObject>("Amount", -1), 0);
    EXPECT_EQ(tool->GetCash(), money(9));

    tool->SetRating("level ", "7");
    EXPECT_EQ(tool->ratingText->text(), "level 7");
}

TEST_F(ShellBars, DisabledBankSilencesBankRichAndStatusButOnlyThem)
{
    auto n = node("Tool");
    auto tool = n->addComponent<BVVToolBarLobby>();
    tool->bankButton = button(n, "Bank");
    probe.step();
    // Disabling does two things: the button stops being interactable, and the bank, rich and
    // status presses send nothing. Info and rating still send their words, so the list below holds
    // exactly those two.
    tool->disableBankButton();
    EXPECT_FALSE(tool->bankButton->interactable());
    tool->onBankButtonPress();
    tool->onRichButtonPress();
    tool->onStatusButtonPress();
    tool->onInfoButtonPress();
    tool->onRatingButtonPress();
    EXPECT_EQ(listener->words, (Words{"/event/navigator/navigation info", "/event/navigator/navigation rating"}));
    tool->enableBankButton();
    // Enabling the bank button also gives the status press its word back, although that is a
    // different handler.
    tool->onStatusButtonPress();
    EXPECT_EQ(listener->words.back(), "/event/navigator/navigation status");
}

TEST_F(ShellBars, StatusBadgeAndFrameFollowTheStatusAndTheFramesPrefix)
{
    using Status = BVVBarsHost::Status;
    auto storage = std::make_shared<BVVSpriteStorage>();
    // Adds one named group of sprites to the storage. The groups are all in place before create()
    // runs, and the storage becomes the shared instance after that.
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
    // The badge depends on the status alone, the frame also on the prefix. "gd" has a group of its
    // own, status_gd, and takes gd_vip_gold from it; "g" has none, so the frame comes from
    // statusFrames. With no status both names are empty and the frame is fully transparent.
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
    // The instance is shared by the whole process, so it is cleared to keep these sprites out of
    // later tests.
    BVVSpriteStorage::setInstance(nullptr);
}

TEST_F(ShellBars, TheInfoButtonHidesAndShowsAgain)
{
    auto bar = lobbyBar<BVVNavBarLobby>("Bar");
    // lobbyBar() makes no info button, so one is attached here, after the bar has woken. Hiding
    // acts on the button's node, not on whether it can be pressed.
    bar->infoButton = button(bar->node(), "Info");
    bar->hideInfoButton();
    EXPECT_FALSE(bar->infoButton->node()->activeSelf());
    bar->showInfoButton();
    EXPECT_TRUE(bar->infoButton->node()->activeSelf());
}

namespace {

struct FakeFlag : Platform::BVComponent, IBVVFlag {
    FakeFlag() : BVComponent("FakeFlag") {}
    // -1 means that setFlag() has not been called, which the test without a session relies on.
    int32_t number = -1;
    void setFlag(int32_t n) override { number = n; }
};

struct FakeRating : Platform::BVComponent, IBVVRating {
    FakeRating() : BVComponent("FakeRating") {}
    std::string shown;
    void setRating(int32_t stars, double rate, int32_t level) override
    {
        // Puts the three values into one string, stars, rating, level, with the rating cut to a
        // whole number: 4, 3100.0 and 12 give "4 3100 12".
        shown = std::to_string(stars) + " " + std::to_string(static_cast<int>(rate)) + " " + std::to_string(level);
    }
};

// Keeps the last thing asked of it, so a test can tell waiting ("indicator") from a picture and
// from a null picture ("empty").
struct FakeAvatar : BVVSimpleImage {
    FakeAvatar() : BVVSimpleImage("FakeAvatar") {}
    std::string shown;
    void showIndicator() override { shown = "indicator"; }
    void setImage(const Picture& picture) override { shown = picture ? "picture" : "empty"; }
};

// A tool bar whose avatar, flag and rating views come from templates under their places; the
// avatar's view sits one node below the template's top, as templates often nest it.
struct ToolBarViews : ShellBars {
    std::shared_ptr<BVVToolBarLobby> tool;
    bool signedIn = true;
    std::shared_ptr<const Platform::BVTexture> picture;
    int downloads = 0;
    int32_t gameId = 0;

    ToolBarViews()
    {
        // Replaces the base fixture's callback, which answers true, so that a test can sign the
        // user out.
        host->signedIn = [this] { return signedIn; };
        host->country = [] { return 7; };
        host->level = [] { return 12; };
        host->levelStar = [] { return 4; };
        host->rating = [] { return 3100; };
        // Game 5 alone has stars and a rating; another id gives zeros.
        host->rateStar = [](int32_t game) { return game == 5 ? 2 : 0; };
        host->rate = [](int32_t game) { return game == 5 ? 1500.0 : 0.0; };
        host->currentGameId = [this] { return gameId; };
        host->avatarPicture = [this] { return picture; };
        host->avatarDownload = [this] { ++downloads; };
        host->eventAvatarDownloaded = [] { return std::string("/event/user/avatar/downloaded/1"); };
        host->eventAvatarUploaded = [] { return std::string("/event/user/avatar/uploaded/1"); };
        host->eventMinimal = [] { return std::string("/event/user/minimal/1"); };
        auto n = node("Tool");
        // The node is left off at the end of the constructor, so a test can set the picture or the
        // session before wake() turns it on.
        n->setActive(false);
        tool = n->addComponent<BVVToolBarLobby>();
        tool->cashText = n->addChild("Cash")->addComponent<Platform::BVLabel>();
        tool->AvatarPlace = n->addChild("AvatarPlace");
        tool->FlagPlace = n->addChild("FlagPlace");
        tool->RatingPlace = n->addChild("RatingPlace");
        tool->AvatarPrefab = Platform::BVTemplate::make("Avatar", [] {
            auto a = Platform::BVNode::make("Avatar");
            a->addChild("Picture")->addComponent<FakeAvatar>();
            return a;
        });
        tool->FlagPrefab = Platform::BVTemplate::make("Flag", [] {
            auto f = Platform::BVNode::make("Flag");
            f->addComponent<FakeFlag>();
            return f;
        });
        tool->RatingPrefab = Platform::BVTemplate::make("Rating", [] {
            auto r = Platform::BVNode::make("Rating");
            r->addComponent<FakeRating>();
            return r;
        });
    }
    // These casts hold because the templates above make the fakes. The views exist once the bar
    // has woken, so wake() has to come before the accessors.
    FakeAvatar& avatar() { return static_cast<FakeAvatar&>(*tool->m_avatar); }
    FakeFlag& flag() { return static_cast<FakeFlag&>(*tool->m_flag); }
    FakeRating& rating() { return static_cast<FakeRating&>(*tool->m_rating); }
    void wake()
    {
        tool->node()->setActive(true);
        probe.step();
    }
};

} // namespace

TEST_F(ToolBarViews, WakingMakesTheViewsAndFillsThemForTheSignedInUser)
{
    picture = std::make_shared<Platform::BVTexture>(16, 16);
    wake();
    ASSERT_TRUE(tool->m_avatar && tool->m_flag && tool->m_rating);
    // The avatar component sits on Picture, whose parent is the template's top node, and that
    // node's parent is the place: two steps up.
    EXPECT_EQ(tool->m_avatar->node()->parent()->parent(), tool->AvatarPlace);
    EXPECT_EQ(flag().number, 7);
    EXPECT_EQ(rating().shown, "4 3100 12"); // outside a game: level stars, rating and level
    EXPECT_TRUE(rating().node()->activeSelf());
    EXPECT_EQ(avatar().shown, "picture");
    // The host already had a picture, so the bar shows it and asks for no download.
    EXPECT_EQ(downloads, 0);

    gameId = 5;
    tool->onRefresh();
    EXPECT_EQ(rating().shown, "2 1500 -1"); // in a game room: that game's stars, no level
}

TEST_F(ToolBarViews, TheRatingViewStaysHiddenUntilStarsAreSet)
{
    signedIn = false;
    wake();
    ASSERT_TRUE(tool->m_rating);
    EXPECT_FALSE(rating().node()->activeSelf());
    // Zero stars is still a value: setting it shows the view, and without a session nothing else
    // had.
    tool->SetRatingStar(0);
    EXPECT_TRUE(rating().node()->activeSelf());
}

TEST_F(ToolBarViews, WithoutASessionTheViewsAreOffAndNothingIsHeard)
{
    signedIn = false;
    wake();
    // The views are made without a session too, but disabled and left unfilled: the flag keeps its
    // initial -1.
    EXPECT_FALSE(avatar().isEnabled());
    EXPECT_FALSE(flag().isEnabled());
    EXPECT_FALSE(rating().isEnabled());
    EXPECT_EQ(flag().number, -1);
    // Without a session the bar signs up for neither the balance nor the avatar events, so a late
    // one cannot fill the disabled views.
    for (auto name : {BVVToolBarLobby::eventBalanceUpdate, "/event/user/avatar/downloaded/1"})
        EXPECT_FALSE(tool->eventIsSign(name)) << name;
    EXPECT_EQ(tool->GetCash(), "");

    // Signed in at the next visit: the views work again.
    tool->node()->setActive(false);
    signedIn = true;
    // The session is looked at again when the node goes on. The checks follow with no step, so the
    // views are enabled and filled during the activation itself.
    tool->node()->setActive(true);
    EXPECT_TRUE(avatar().isEnabled());
    EXPECT_EQ(flag().number, 7);
}

TEST_F(ToolBarViews, TheAvatarLoadsThroughItsEvents)
{
    wake();
    EXPECT_EQ(avatar().shown, "indicator"); // no picture yet: ask for it
    EXPECT_EQ(downloads, 1);
    picture = std::make_shared<Platform::BVTexture>(16, 16);
    // The event carries no picture; the bar reads it from the host, which is why `picture` is set
    // before the event is sent.
    bus->eventSend(nullptr, "/event/user/avatar/downloaded/1", nullptr, 0);
    EXPECT_EQ(avatar().shown, "picture");
    // The last argument is 3 here and 0 in the other sends, and that marks the failure. The host
    // still has its picture, yet the avatar is emptied.
    bus->eventSend(nullptr, "/event/user/avatar/uploaded/1", nullptr, 3);
    EXPECT_EQ(avatar().shown, "empty"); // a failed transfer empties it

    // A changed profile reloads the avatar and leaves the minimal-data event.
    tool->eventSign("/event/user/minimal/1", &BVVToolBarLobby::onUpdateInfo);
    // The sign-up just above gives this update something to drop. The reload shows the indicator
    // and asks for a second download even though the host still has a picture.
    bus->eventSend(nullptr, BVVToolBarLobby::eventProfileUpdate, nullptr, 0);
    EXPECT_EQ(avatar().shown, "indicator");
    EXPECT_EQ(downloads, 2);
    EXPECT_FALSE(tool->eventIsSign("/event/user/minimal/1"));
}

TEST_F(ShellBars, TheProfileButtonSwapsSpritesWithTheStatusFrameItCarries)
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
    collection("statusFrames", {"ui_navbar_icon_status_vip_platinum", "avatar_frame_status_pt_hl",
                                "avatar_frame_status_pt_down", "ui_navbar_icon_status_priviledge"});
    collection("status_gd", {"gd_vip", "gd_vip_hl", "gd_vip_down", "gd_priviledge"});
    storage->create();
    BVVSpriteStorage::setInstance(storage);

    auto n = node("Tool");
    auto tool = n->addComponent<BVVToolBarLobby>();
    tool->profileButton = button(n, "Profile");
    // The frame is placed on the button's own node, and this is the condition under which
    // SetStatus() also sets the button's state sprites.
    tool->statusFrame = tool->profileButton->node()->addComponent<Platform::BVImageGraphic>();
    Status status = Status::None;
    host->status = [&] { return status; };
    auto name = [](const Platform::BVSpritePtr& s) { return s ? s->name : std::string("-"); };
    // `states` lists selected, highlighted, pressed and disabled in that order, with "-" for no
    // sprite. Under "gd" the Vip names are the frame's own with _hl and _down added, and disabled
    // stays empty. Both Privilege cases follow one that set sprites, so their four dashes show
    // that the old ones are cleared, not merely left unset.
    struct Case { Status status; const char* prefix; const char* frame; const char* states; };
    for (auto c : std::initializer_list<Case>{
             {Status::Platinum, "", "ui_navbar_icon_status_vip_platinum",
              "ui_navbar_icon_status_vip_platinum avatar_frame_status_pt_hl avatar_frame_status_pt_down -"},
             {Status::Privilege, "", "ui_navbar_icon_status_priviledge", "- - - -"},
             {Status::Vip, "gd", "gd_vip", "gd_vip gd_vip_hl gd_vip_down -"},
             {Status::Privilege, "gd", "gd_priviledge", "- - - -"},
             {Status::None, "gd", "", "- - - -"}}) {
        status = c.status;
        tool->m_statusPrefix = c.prefix;
        tool->SetStatus();
        auto& st = tool->profileButton->spriteState();
        EXPECT_EQ(tool->statusFrame->spriteName(), c.frame) << c.prefix << c.frame;
        EXPECT_EQ(name(st.selected) + " " + name(st.highlighted) + " " + name(st.pressed) + " " + name(st.disabled),
                  c.states)
            << c.prefix << c.frame;
    }

    // A frame on a view of its own leaves the button's sprites alone.
    status = Status::Vip;
    // The prefix is still "gd" from the last case, so the button takes the gd_vip sprites. Once
    // the frame sits on another node, going back to no status leaves them there.
    tool->SetStatus();
    tool->statusFrame = n->addChild("Frame")->addComponent<Platform::BVImageGraphic>();
    status = Status::None;
    tool->SetStatus();
    EXPECT_EQ(name(tool->profileButton->spriteState().selected), "gd_vip");
    BVVSpriteStorage::setInstance(nullptr);
}
