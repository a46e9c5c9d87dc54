// The chat and contacts views drawn in a window, to be looked at: the chat view of room "1"
// with its members and lines full of emoticons, the smile panel open, and the contacts view
// with a conversation. The pictures go to BV_SHOTS_DIR when it is set.
#ifdef BV_CHAT_UI_WINDOW

#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameChatRoom.h"
#include "game/views/BVVGameTemplates.h"
#include "game/views/BVVSlidingSubView.h"
#include "model/users/BVMUser.h"
#include "social/chat/views/BVChatGameSeat.h"
#include "ui/style/BVVKit.h"
#include "platform/device/BVPlatform.h"
#include "social/chat/BVContact.h"
#include "social/chat/views/BVSCommunication.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"
#include "tests/social/chat/views/BVChatUiFixture.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

// Each test runs once per device profile name. It starts a client for user 401 on an in-process
// hub, installs a test platform, builds the views, then steps the client with pumpUi until the
// awaited state shows, and only then draws pictures. View calls go through a.social.with, while
// the frame steps are taken outside it.
struct ChatShots : ::testing::TestWithParam<const char*> {
    BVTempDir tmp;
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    // Built from hub, so hub has to stay declared above it: members initialise in declaration
    // order. The same holds for scale, which reads profile.
    BVChatUiClient a{401, hub};
    // The lookup result is dereferenced unchecked, so each name in the suite's value list must be
    // a known profile.
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    // Divides the pixel size into scene units: a tablet 2000 pixels wide would give a scene 1000
    // units wide, while a phone keeps one unit per pixel.
    float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;
};

TEST_P(ChatShots, ChatAndContactsFullOfLines)
{
    // Comes before the client starts, so a skipped run has nothing to stop.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    hub->relay.contact(401, 402, "friend");
    hub->relay.contact(401, 403, "neutral");
    ASSERT_TRUE(a.start(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale));
    auto platform = a.social.with([&] {
        return Platform::BVPlatform::makeForTests(tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    });
    // Held by pointer so that the installation can be ended by hand at the close of the test,
    // before the client stops.
    auto install = a.social.with([&] { return std::make_unique<Platform::BVPlatform::Install>(platform); });
    BVChatRoomLife life(a.social.peer, hub, 401, BVChatRoomLife::Config{});
    a.social.with([&] { BVContact::contact()->reopen(401, true); });
    auto chat = a.build<BVVChat>(BVChatTemplates::chatView);
    a.social.with([&] { chat->chatOpen("1", ""); });
    // Waits for the entry and for all four members, so the lines below are said into a full room.
    ASSERT_TRUE(pumpUi({&a}, [&] { return chat->chat()->isEnter() && chat->m_users.size() == 4; }));
    for (size_t i = 0; i < BVChatRoomLife::lines().size(); ++i)
        life.say();
    a.social.with([&] {
        chat->chat()->send(BVChatMessage::bvMessage("1", BVChatMessage::typeRoomMessage, "",
                                                    "Всем привет! Кто сыграет в подкидного? :-D (y)"));
    });
    // The extra one is the message sent by the test itself: with 8 prepared lines the wait is for
    // exactly 9. A surplus message arriving before the check would keep the equality from holding.
    ASSERT_TRUE(pumpUi({&a}, [&] { return chat->m_messages.size() == BVChatRoomLife::lines().size() + 1; }));
    // The senders' nicks come with their profiles.
    EXPECT_TRUE(pumpUi({&a}, [&] {
        // The user part, its label and the text are tested in that order because any of them may
        // still be missing while frames run. The check is an EXPECT, so the pictures are still
        // drawn when no nick comes.
        auto& u = chat->m_messages.front().second->m_uiUser;
        return u && u->m_nick && !u->m_nick->text().empty();
    })) << "no nick";

    Platform::BVWindow window(*a.scene, profile);
    std::string error;
    if (!window.open("chat", error))
        GTEST_SKIP() << "no window: " << error;
    const char* env = std::getenv("BV_SHOTS_DIR");
    // An unset variable and an empty one are treated alike: both lead to the temporary directory.
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    auto shot = [&](const std::string& name) {
        // Changes made just before the call get six frames to reach the scene before it is drawn.
        for (int i = 0; i < 6; ++i)
            a.frame();
        // The profile name keeps the runs apart: "chat" on a phone becomes
        // chat-phone-portrait.png.
        auto file = dir / (name + "-" + GetParam() + ".png");
        // A failed ASSERT_TRUE returns from the inner lambda only, so the size check below still
        // runs.
        a.social.with([&] { ASSERT_TRUE(window.draw(file, &error)) << error; });
        EXPECT_GT(std::filesystem::file_size(file), 0u);
    };
    shot("chat");
    a.social.with([&] { chat->openPanelSmiles(); });
    shot("chat-smiles");
    // The chat is closed before its node is destroyed, and both happen before the contacts view is
    // built in the same scene.
    a.social.with([&] {
        chat->closePanelSmiles();
        chat->chatClose();
        chat->node()->destroy();
    });
    auto contacts = a.build<BVVContacts>(BVChatTemplates::contactsView);
    auto boris = a.social.with([] { return Models::BVMUser::bvUser(402); });
    a.social.with([&] {
        contacts->contactOpen(boris);
        contacts->contactUpdate(false);
    });
    ASSERT_TRUE(pumpUi({&a}, [&] { return contacts->m_userCurrent == boris; }));
    auto oleg = a.social.with([] { return Models::BVMUser::bvUser(102); });
    a.social.with([&] {
        // The user is chosen before the text is typed, and onTextEditEnd is called directly in
        // place of a real end of editing.
        contacts->userCurrent(oleg);
        contacts->m_input->append("Привет! Сыграем вечером? ;-)");
        contacts->onTextEditEnd();
    });
    // One line is sent above but two are awaited, so the conversation must also receive a line
    // that the test did not type.
    ASSERT_TRUE(pumpUi({&a}, [&] { return contacts->m_messages.size() == 2; }));
    shot("contacts");
    // The communication screen on its chat tab, as its template lays it out.
    a.social.with([&] { contacts->node()->destroy(); });
    // The node joins the scene root first; then the test itself calls the create and open steps,
    // in that order.
    auto screen = a.social.with([&] {
        auto n = Platform::BVTemplateLibrary::current().get(BVSCommunication::sceneName)->build();
        auto s = n->component<BVSCommunication>();
        a.scene->root()->addChild(n);
        s->OnBVSceneCreate();
        s->OnBVSceneOpen();
        return s;
    });
    // chat() can still be null in early frames, hence the test before isEnter.
    ASSERT_TRUE(pumpUi({&a}, [&] { return screen->m_chatView->chat() && screen->m_chatView->chat()->isEnter(); }));
    life.say();
    ASSERT_TRUE(pumpUi({&a}, [&] { return !screen->m_chatView->m_messages.empty(); }));
    shot("communication");
    // Taken down from the outside in: the screen, the contact module, the platform installation,
    // and last the client they ran on.
    a.social.with([&] { screen->OnBVSceneDestroy(); });
    a.social.with([&] { BVContact::contact()->destroy(); });
    install.reset();
    a.stop();
}

// The game view's side panel on its chat tab and on its contacts tab.
TEST_P(ChatShots, GameChatPanel)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    hub->relay.contact(401, 402, "friend");
    ASSERT_TRUE(a.start(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale));
    auto platform = a.social.with([&] {
        return Platform::BVPlatform::makeForTests(tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    });
    auto install = a.social.with([&] { return std::make_unique<Platform::BVPlatform::Install>(platform); });
    BVChatRoomLife life(a.social.peer, hub, 401, BVChatRoomLife::Config{});
    a.withWaits();
    a.social.with([&] { Views::Kit::fill(a.scene->root()->find("ModalPlace")); }); // the panel's screen
    std::shared_ptr<Game::BVVGameChatRoom> room;
    std::shared_ptr<Game::BVVSlidingSubView> subview;
    a.social.with([&] {
        BVContact::contact()->reopen(401, true);
        // The seat and the templates are set up before the room is made and before chatPanel is
        // looked up in the library.
        BVChatGameSeat::install();
        Game::BVVGameTemplates::registerAll();
        room = Game::BVVGameChatRoom::make();
        room->open(1);
        room->enter();
        room->info();
        subview = std::make_shared<Game::BVVSlidingSubView>(
            room, Platform::BVTemplateLibrary::current().get(Game::BVVGameTemplates::chatPanel));
        subview->create();
        subview->showSubview2();
    });
    std::shared_ptr<Game::BVVGameChatModal> panel;
    std::shared_ptr<BVVChat> chat;
    // Each poll looks up the panel and its chat afresh, as neither need exist at first. The last
    // successful poll leaves both set for the rest of the test.
    ASSERT_TRUE(pumpUi({&a}, [&] {
        panel = a.modals->modalGet<Game::BVVGameChatModal>();
        chat = panel ? panel->chatPage->componentInChildren<BVVChat>(true) : nullptr;
        return chat && chat->chat() && chat->chat()->isEnter() && chat->m_users.size() == 4;
    }));
    for (size_t i = 0; i < BVChatRoomLife::lines().size(); ++i)
        life.say();
    // No extra message here, unlike the test above, because this one sends no room line of its
    // own.
    ASSERT_TRUE(pumpUi({&a}, [&] { return chat->m_messages.size() == BVChatRoomLife::lines().size(); }));
    EXPECT_TRUE(pumpUi({&a}, [&] {
        auto& u = chat->m_messages.front().second->m_uiUser;
        return u && u->m_nick && !u->m_nick->text().empty();
    })) << "no nick";

    Platform::BVWindow window(*a.scene, profile);
    std::string error;
    if (!window.open("game chat", error))
        GTEST_SKIP() << "no window: " << error;
    const char* env = std::getenv("BV_SHOTS_DIR");
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    auto shot = [&](const std::string& name) {
        for (int i = 0; i < 6; ++i)
            a.frame();
        auto file = dir / (name + "-" + GetParam() + ".png");
        a.social.with([&] { ASSERT_TRUE(window.draw(file, &error)) << error; });
        EXPECT_GT(std::filesystem::file_size(file), 0u);
    };
    // The "game-" prefix keeps these files from overwriting those of the other test when both
    // write to one BV_SHOTS_DIR.
    shot("game-chat");
    // Looked up before the tab is switched, so the contacts view must already exist while the chat
    // tab is showing.
    auto contacts = a.social.with([&] { return panel->contactsPage->componentInChildren<BVVContacts>(true); });
    a.social.with([&] { panel->switchToContacts(); });
    ASSERT_TRUE(pumpUi({&a}, [&] { return !contacts->m_users.empty(); }));
    auto oleg = a.social.with([] { return Models::BVMUser::bvUser(102); });
    a.social.with([&] {
        contacts->userCurrent(oleg);
        contacts->m_input->append("Привет! Сыграем вечером? ;-)");
        contacts->onTextEditEnd();
    });
    ASSERT_TRUE(pumpUi({&a}, [&] { return contacts->m_messages.size() == 2; }));
    shot("game-contacts");
    a.social.with([&] {
        subview->stop();
        room->close();
        // The maker and the filler are set on the classes, not on this room or panel, so they
        // would outlast the test if not cleared.
        Game::BVVGameChatRoom::setMaker(nullptr);
        Game::BVVGameChatModal::setFiller(nullptr);
        BVContact::contact()->destroy();
    });
    install.reset();
    a.stop();
}

INSTANTIATE_TEST_SUITE_P(Profiles, ChatShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             // Test names may not hold a hyphen, so phone-portrait is listed as
                             // phone_portrait. Only this copy changes: the picture files keep the
                             // hyphen.
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace

#endif
