// The communication screen's chat and contacts tabs and the chat screen full of data, in each
// device profile: a client of the durak edition signs in against the scripted service, whose
// room "1" has members with long Cyrillic nicknames; the bar's message button opens the
// communication screen on the chat tab, its history is filled with 30 long Cyrillic lines full
// of emoticons, then the contacts tab with a conversation, then the smile panel open; each is
// checked once laid out.

#include "tests/app/test_shell_client.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerChat.h"
#include "tests/support/BVPackPeerChatRoom.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVSignInSteps.h"

#include "app/BVApplicationLobbyRoad.h"
#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameChatRoom.h"
#include "game/views/BVVGameTemplates.h"
#include "game/views/BVVSlidingSubView.h"
#include "ui/modals/BVVModalManager.h"
#include "model/users/BVMUser.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVSceneProbe.h"
#include "social/chat/BVContact.h"
#include "social/chat/views/BVSCommunication.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"
#include "ui/screens/BVSBugReport.h"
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

// Callers append the loop index, which keeps the lines distinct from one another.
const std::string kLong = "Очень длинное сообщение о прошедшей партии :-) и о следующей (y) ~pk";

// Owns the scripted service and the client that talks to it. Members are destroyed in reverse
// order, so the road and client go before the room life, the hub and the service they rely on.
struct ChatClient {
    BVDeviceProfile profile;
    BVPackPeer service;
    std::shared_ptr<BV::Test::BVChatHub> hub = std::make_shared<BV::Test::BVChatHub>();
    std::unique_ptr<BV::Test::BVChatRoomLife> life;
    ShellClient client;
    std::unique_ptr<BV::Modules::BVApplicationLobbyRoad> road;
    // Kept as a member because every until() call hands the same flag to stepUntil.
    bool chose = false;

    explicit ChatClient(const BVDeviceProfile& p) : profile(p), client("durak", p)
    {
        const std::string common = "avatar=\"1\" rating=\"1480\"";
        // The tests name these ids again when they write messages, as 101 + i % 3 and as 102 for
        // the friend, so the ids must stay in step.
        service.serveUsers({{101, "nick=\"Александра Константиновна\" " + common},
                            {102, "nick=\"Владимир Петрович Сидоров\" " + common},
                            {103, "nick=\"Екатерина Великая\" " + common}});
        // Users, chat and room are all served before sign-in starts, so their answers are ready
        // whenever the client asks. The chat and the room life share one hub.
        BV::Test::serveChat(service, hub, BVPackPeer::kUser);
        life = std::make_unique<BV::Test::BVChatRoomLife>(service, hub, BVPackPeer::kUser, BV::Test::BVChatRoomLife::Config{});
        BV::Test::startSignIn(client, service, road);
    }
    static BV::Views::BVNavigatorBase* nav() { return BV::Views::BVNavigatorBase::navigator(); }
    BV::Views::BVVSceneBase* top() { return BV::Test::topScene(client); }
    // The tests pass `walk` as true while waiting for sign-in to arrive and false for each later
    // wait.
    bool until(const std::function<bool()>& pred, bool walk)
    {
        return BV::Test::stepUntil(client, *road, chose, pred, walk);
    }
    std::vector<BV::Test::BVGeometryViolation> check(const BV::Platform::BVNodePtr& at)
    {
        return BV::Test::checkOnDevice(client, profile, at);
    }
};

// The parameter is a profile name, which each test looks up with byName() and refuses to go on
// without.
class ChatGeometry : public ::testing::TestWithParam<std::string> {};

// The screen's header is read just under the tabs and over the page's own heading: the same
// words as either say nothing the second time.
void headerSaidOnce(BV::Social::BVSCommunication* screen, const std::string& what)
{
    // A fatal assertion here leaves only this helper; the calling test carries on with its next
    // step.
    ASSERT_TRUE(screen->headerLabel);
    const std::string header = screen->headerLabel->text();
    EXPECT_FALSE(header.empty()) << what;
    // Labels inactive in the hierarchy are skipped, so a hidden tab cannot cause a failure. The
    // comparison is of whole texts: a longer label that merely contains the header's words passes.
    for (const auto& l : screen->node()->componentsInChildren<BV::Platform::BVLabel>(false))
        if (l != screen->headerLabel && l->node()->activeInHierarchy()) {
            EXPECT_NE(l->text(), header) << what << ": the header's words again at " << l->node()->path();
        }
}

// One screen is carried through all its tabs in turn, so each step starts from what the previous
// one left open.
TEST_P(ChatGeometry, CommunicationTabsFullOfLinesFitTheDevice)
{
    auto profile = BVDeviceProfile::byName(GetParam());
    ASSERT_TRUE(profile);
    ChatClient c(*profile);
    ASSERT_TRUE(c.until([&] { return c.road->arrived(); }, true)) << "not signed in";
    c.client.with([&] { c.top()->messageButtonPress(); });
    BV::Social::BVSCommunication* screen = nullptr;
    // The predicate sets `screen` as it polls, and the cast gives null until the communication
    // screen is on top. Waiting for the four users and for animations to end keeps the check from
    // measuring a half-filled or moving layout.
    ASSERT_TRUE(c.until([&] {
        screen = dynamic_cast<BV::Social::BVSCommunication*>(c.top());
        return screen && screen->m_chatView && screen->m_chatView->chat() && screen->m_chatView->chat()->isEnter() &&
               screen->m_chatView->m_users.size() == 4 && c.nav()->noAnimPlaying();
    }, false)) << "the communication screen did not enter room 1";
    EXPECT_EQ(screen->shownTab(), 0);
    c.client.with([&] {
        // Every fourth line is mine (i = 3, 7, up to 27, seven of the thirty); the rest rotate
        // over the members, so i = 4 is from 101 + 1 = 102. Own and foreign lines are thus both on
        // the page being measured.
        for (int i = 0; i < 30; ++i)
            screen->m_chatView->addMessage(BV::Social::BVChatMessage::bvMessage(
                "1", BV::Social::BVChatMessage::typeRoomMessage, "",
                i % 4 == 3 ? BV::Models::BVMUser::bvMe() : BV::Models::BVMUser::bvUser(101 + i % 3), nullptr,
                kLong + " " + std::to_string(i)));
    });
    // Messages are added in one go, so a few frames are run to let them be laid out before
    // anything is measured.
    c.client.frames(6);
    auto violations = c.check(c.client.with([&] { return screen->node(); }));
    EXPECT_TRUE(violations.empty()) << GetParam() << " chat tab:\n" << BVGeometryCheck::describe(violations);
    headerSaidOnce(screen, GetParam() + " chat tab");

    // Opened over the same thirty lines, so the panel is checked together with a full chat, then
    // closed before the tab changes.
    c.client.with([&] { screen->m_chatView->openPanelSmiles(); });
    c.client.frames(4);
    violations = c.check(c.client.with([&] { return screen->node(); }));
    EXPECT_TRUE(violations.empty()) << GetParam() << " smile panel:\n" << BVGeometryCheck::describe(violations);
    c.client.with([&] { screen->m_chatView->closePanelSmiles(); });

    c.client.with([&] { screen->contactTabPress(); });
    // The friend's conversation, full of long lines both ways.
    ASSERT_TRUE(c.until([&] { return !screen->m_contactView->m_users.empty(); }, false)) << "no contacts";
    c.client.with([&] {
        // The conversation is selected before its messages are added. Odd lines are mine and even
        // ones the friend's, six each way, with sender and receiver swapped to match.
        auto v = screen->m_contactView;
        auto friendUser = BV::Models::BVMUser::bvUser(102);
        v->userCurrent(friendUser);
        auto me = BV::Social::BVContact::contact()->m_user;
        for (int i = 0; i < 12; ++i) {
            const bool mine = i % 2 == 1;
            v->addMessage(BV::Social::BVContactMessage::message("102", BV::Social::BVContactMessage::typeUserMessage, "",
                                                                mine ? me : friendUser, mine ? friendUser : me,
                                                                kLong + " " + std::to_string(i), ""));
        }
    });
    c.client.frames(6);
    // Exactly the twelve lines added must be held; otherwise the geometry check below could pass
    // on a page emptier than intended.
    EXPECT_EQ(c.client.with([&] { return screen->m_contactView->m_messages.size(); }), 12u);
    violations = c.check(c.client.with([&] { return screen->node(); }));
    EXPECT_TRUE(violations.empty()) << GetParam() << " contacts tab:\n" << BVGeometryCheck::describe(violations);
    headerSaidOnce(screen, GetParam() + " contacts tab");

    // This tab is checked for its header only; the geometry check is not run on it.
    c.client.with([&] { screen->findTabPress(); });
    c.client.frames(4);
    headerSaidOnce(screen, GetParam() + " find tab");

    c.client.with([&] { screen->reportTabPress(); });
    c.client.frames(4);
    violations = c.check(c.client.with([&] { return screen->node(); }));
    EXPECT_TRUE(violations.empty()) << GetParam() << " report tab:\n" << BVGeometryCheck::describe(violations);
    headerSaidOnce(screen, GetParam() + " report tab");
    // The form's header and the icon of its kind lie side by side, the text never under it.
    c.client.with([&] {
        BV::Platform::BVRect text{}, icon{};
        bool haveText = false, haveIcon = false;
        // Returning true keeps the walk going, so a name met twice leaves the last rectangle.
        // Either icon name will do.
        screen->m_reportView->node()->visit(false, [&](const BV::Platform::BVNode& n) {
            if (n.name() == "m_header")
                text = n.worldRect(), haveText = true;
            if (n.name() == "m_reportIcon" || n.name() == "m_complaintIcon")
                icon = n.worldRect(), haveIcon = true;
            return true;
        });
        // Needed before the comparison: two untouched zero rectangles do not overlap by the test
        // below, so a missing node would otherwise pass unnoticed.
        ASSERT_TRUE(haveText && haveIcon);
        // Rectangles overlap only if they cross on both axes, and touching edges are allowed. Text
        // from 0 to 100 beside an icon starting at 100 passes, because 100 < 100 is false.
        EXPECT_FALSE(text.x < icon.x + icon.width && icon.x < text.x + text.width && text.y < icon.y + icon.height &&
                     icon.y < text.y + text.height)
            << GetParam() << ": the header's text runs under its icon";
    });
}

// The game view's side panel with the table's chat and the contacts, full of lines, as the
// chat button opens it at a table.
TEST_P(ChatGeometry, TheGameChatPanelFullOfLinesFitsTheDevice)
{
    auto profile = BVDeviceProfile::byName(GetParam());
    ASSERT_TRUE(profile);
    ChatClient c(*profile);
    ASSERT_TRUE(c.until([&] { return c.road->arrived(); }, true)) << "not signed in";
    // Held by the test itself, since it builds the room and sliding view by hand instead of
    // entering a real table; both are used again in the closing step.
    std::shared_ptr<BV::Game::BVVGameChatRoom> room;
    std::shared_ptr<BV::Game::BVVSlidingSubView> subview;
    c.client.with([&] {
        // Registers the templates before chatPanel is fetched from the library below.
        BV::Game::BVVGameTemplates::registerAll();
        room = BV::Game::BVVGameChatRoom::make();
        // Inside a lambda a fatal assertion returns from the lambda alone, which is why room and
        // subview are asserted again after it.
        ASSERT_TRUE(room) << "the application gives a table no room";
        // Room 1 is the scripted room whose members the wait below counts.
        room->open(1);
        room->enter();
        room->info();
        subview = std::make_shared<BV::Game::BVVSlidingSubView>(
            room, BV::Platform::BVTemplateLibrary::current().get(BV::Game::BVVGameTemplates::chatPanel));
        subview->create();
        subview->showSubview2();
    });
    ASSERT_TRUE(room && subview);
    std::shared_ptr<BV::Game::BVVGameChatModal> panel;
    std::shared_ptr<BV::Social::BVVChat> chat;
    ASSERT_TRUE(c.until([&] {
        // Looked up afresh on every step, because the manager, the modal or its chat page may not
        // exist yet; each missing link gives null and the wait goes on.
        auto m = BV::Views::BVVModalManager::manager();
        panel = m ? m->modalGet<BV::Game::BVVGameChatModal>() : nullptr;
        chat = panel && panel->chatPage ? panel->chatPage->componentInChildren<BV::Social::BVVChat>(true) : nullptr;
        return chat && chat->chat() && chat->chat()->isEnter() && chat->m_users.size() == 4 && c.nav()->noAnimPlaying();
    }, false)) << "the panel's chat did not enter the room";
    c.client.with([&] {
        // The same mix of senders as on the communication screen, now laid out in the side panel.
        for (int i = 0; i < 30; ++i)
            chat->addMessage(BV::Social::BVChatMessage::bvMessage(
                "1", BV::Social::BVChatMessage::typeRoomMessage, "",
                i % 4 == 3 ? BV::Models::BVMUser::bvMe() : BV::Models::BVMUser::bvUser(101 + i % 3), nullptr,
                kLong + " " + std::to_string(i)));
    });
    c.client.frames(6);
    auto violations = c.check(c.client.with([&] { return panel->node(); }));
    EXPECT_TRUE(violations.empty()) << GetParam() << " game chat:\n" << BVGeometryCheck::describe(violations);

    // Pressed through the scene probe rather than by calling a handler, so the button itself has
    // to be pressable. The path names nodes of the panel's template and must follow any renaming
    // there.
    c.client.with([&] { EXPECT_TRUE(BV::Platform::BVSceneProbe(c.client.scene()).press(panel->node()->find("SafeArea/Panel/Top/Contacts"))); });
    auto contacts = c.client.with([&] { return panel->contactsPage->componentInChildren<BV::Social::BVVContacts>(true); });
    ASSERT_TRUE(contacts);
    // The contacts arrive after the page is shown, so the friend is selected only once the list
    // has entries.
    ASSERT_TRUE(c.until([&] { return !contacts->m_users.empty(); }, false)) << "no contacts";
    c.client.with([&] {
        auto friendUser = BV::Models::BVMUser::bvUser(102);
        contacts->userCurrent(friendUser);
        auto me = BV::Social::BVContact::contact()->m_user;
        for (int i = 0; i < 12; ++i) {
            const bool mine = i % 2 == 1;
            contacts->addMessage(BV::Social::BVContactMessage::message(
                "102", BV::Social::BVContactMessage::typeUserMessage, "", mine ? me : friendUser, mine ? friendUser : me,
                kLong + " " + std::to_string(i), ""));
        }
    });
    c.client.frames(6);
    violations = c.check(c.client.with([&] { return panel->node(); }));
    EXPECT_TRUE(violations.empty()) << GetParam() << " game contacts:\n" << BVGeometryCheck::describe(violations);
    // The sliding view was built over the room, so it is stopped before the room closes, and both
    // happen while the client is still alive.
    c.client.with([&] {
        subview->stop();
        room->close();
    });
}

// Both tests run once for each of the four profiles, eight cases in all. Googletest allows only
// letters, digits and underscores in generated names, and these profile names contain hyphens,
// hence the naming function.
INSTANTIATE_TEST_SUITE_P(Profiles, ChatGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
