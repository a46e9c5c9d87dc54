// The communication, chat and contacts screens: which tab the communication screen opens on (a
// pending complaint wins over a user context and is cleared; "bugreport"; "find"; something
// unread; else the chat tab and room "1"), the bar's message button, and the chat screen and
// the contacts screen binding their views.

#include "ui/screens/BVSBugReport.h"
#include "ui/screens/BVContextTextCode.h"
#include "model/users/BVMUser.h"
#include "social/chat/BVContact.h"
#include "social/chat/views/BVSChat.h"
#include "social/chat/views/BVSCommunication.h"
#include "social/chat/views/BVSContacts.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"
#include "tests/social/chat/views/BVChatUiFixture.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

// One signed-in client, user 401, with 402 as a friend on the relay and a populated room "1".
// Screen calls go through a.social.with, which makes the client's runtime the current one.
class ChatScreens : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    BVChatUiClient a{401, hub};
    std::unique_ptr<BVChatRoomLife> life;

    void SetUp() override
    {
        // The friendship is on the relay before the client signs in, so it is there when the
        // contacts are asked for.
        hub->relay.contact(401, 402, "friend");
        ASSERT_TRUE(a.start());
        life = std::make_unique<BVChatRoomLife>(a.social.peer, hub, 401, BVChatRoomLife::Config{});
        a.social.with([&] { BVContact::contact()->reopen(401, true); });
        // The contact data comes over the session, so the tests start only once it has arrived.
        ASSERT_TRUE(pump([&] { return a.social.with([] { return BVContact::contact()->m_info; }); }));
    }
    void TearDown() override
    {
        // The room life works on the client's peer, so it ends first; the contact is destroyed
        // inside the client's runtime before the scene goes.
        life.reset();
        a.social.with([&] { BVContact::contact()->destroy(); });
        a.stop();
    }
    bool pump(const std::function<bool()>& pred) { return pumpUi({&a}, pred); }
    // The screen made from its template with `context`, created as the navigator would.
    template <class S>
    std::shared_ptr<S> screen(const char* name, const Common::BVObjectPtr& context)
    {
        return a.social.with([&] {
            auto n = Platform::BVTemplateLibrary::current().get(name)->build();
            auto s = n->component<S>();
            // The context is set before the create call, because the screen picks its first tab
            // from it. The open call is left to the tests that need it.
            s->context(context);
            a.scene->root()->addChild(n);
            s->OnBVSceneCreate();
            a.scene->frame();
            return s;
        });
    }
    // Puts a new message straight into the received map, without the relay. The map is keyed by
    // sender, so a second call for the same user replaces the first message.
    void unread(int32_t from)
    {
        a.social.with([&] {
            auto c = BVContact::contact();
            auto m = BVContactMessage::message(std::to_string(from), BVContactMessage::typeUserMessage, "",
                                               Models::BVMUser::bvUser(from), c->m_user, "psst", "");
            m->m_new = 1;
            c->m_receiveUser[from] = m;
        });
    }
};

TEST_F(ChatScreens, TheCommunicationScreensFirstTab)
{
    struct Case {
        const char* what;
        bool complaint;
        int32_t userContext; // 0: none
        const char* word;    // "": none
        bool unread;
        int32_t tab;         // -1: as the template shows (the contacts tab)
    };
    // Each row sets up only what its rule needs, except the first, which has both a complaint and
    // a user to show which one wins.
    const Case cases[] = {
        {"a pending complaint wins over a user", true, 402, "", false, 3},
        {"a user", false, 402, "", false, -1},
        {"bugreport", false, 0, "bugreport", false, 3},
        {"find", false, 0, "find", false, 2},
        {"something unread", false, 0, "", true, -1},
        {"nothing", false, 0, "", false, 0},
    };
    for (const auto& c : cases) {
        auto bad = a.social.with([] { return Models::BVMUser::bvUser(403); });
        a.social.with([&] {
            auto contact = BVContact::contact();
            // The contact outlives the rows, so the complaint and the unread messages of the row
            // before are reset here. The unread message of this row must be added after the clear.
            contact->m_userComplaint = c.complaint ? bad : nullptr;
            contact->m_receiveUser.clear();
        });
        if (c.unread)
            unread(402);
        Common::BVObjectPtr context;
        if (c.userContext)
            context = a.social.with([&] { return Models::BVMUser::bvUser(c.userContext); });
        else if (*c.word)
            context = Views::BVContextText::make(c.word);
        // With neither a user nor a word the context stays null, and the choice falls to what is
        // unread.
        auto s = screen<BVSCommunication>(BVSCommunication::sceneName, context);
        EXPECT_EQ(s->shownTab(), c.tab) << c.what;
        if (c.complaint) {
            // The form must hold 403, the user complained of, and not 402 from the context. The
            // pending complaint is gone by then, so the next screen would not open on the report
            // again.
            ASSERT_TRUE(s->m_reportView->form().complaintUser());
            EXPECT_EQ(s->m_reportView->form().complaintUser()->id, 403);
            EXPECT_EQ(a.social.with([] { return BVContact::contact()->m_userComplaint; }), nullptr);
        }
        if (c.userContext && !c.complaint) {
            // Asked for, and chosen once the view has started with its list.
            auto v = s->m_contactView;
            auto u = v->m_userCurrent ? v->m_userCurrent : v->m_userShow;
            ASSERT_TRUE(u) << c.what;
            EXPECT_EQ(u->id(), c.userContext) << c.what;
        }
        // Entering the room needs an exchange with the peer, so the test opens the screen and
        // pumps until the chat reports it has entered.
        if (c.tab == 0) {
            a.social.with([&] { s->OnBVSceneOpen(); });
            ASSERT_TRUE(pump([&] { return s->m_chatView->chat() && s->m_chatView->chat()->isEnter(); }));
            EXPECT_EQ(s->m_chatView->chat()->name(), "1");
        }
        // Each tab page and mark alone.
        if (c.tab >= 0) {
            // The order of this array is the tab numbering: 0 chat, 1 contacts, 2 find, 3 report.
            // Rows that expect -1 skip the page check.
            const Platform::BVNodePtr pages[] = {s->chatTab, s->contactTab, s->findTab, s->reportTab};
            for (int32_t i = 0; i < 4; ++i)
                EXPECT_EQ(pages[i]->activeSelf(), i == c.tab) << c.what << " page " << i;
        }
        // The screen is taken down within its row, so that two communication screens never share
        // the scene.
        a.social.with([&] {
            s->OnBVSceneDestroy();
            s->node()->destroy();
        });
        a.frame();
    }
}

TEST_F(ChatScreens, TheBarsMessageButtonOpensContactsOnlyWhileSomethingIsUnread)
{
    auto s = screen<BVSCommunication>(BVSCommunication::sceneName, nullptr);
    ASSERT_EQ(s->shownTab(), 0);
    unread(402);
    a.social.with([&] { s->onNavbarMessageButtonPress(); });
    EXPECT_EQ(s->shownTab(), 1);
    // The button decides anew at each press: with the map emptied, the same press leads from the
    // contacts back to the chat tab.
    a.social.with([&] {
        BVContact::contact()->m_receiveUser.clear();
        s->onNavbarMessageButtonPress();
    });
    EXPECT_EQ(s->shownTab(), 0);
    a.social.with([&] { s->OnBVSceneDestroy(); });
}

TEST_F(ChatScreens, TheChatScreenBindsRoomOneUntilItIsDestroyedAndTheContactsScreenItsUser)
{
    auto chat = screen<BVSChat>(BVSChat::sceneName, nullptr);
    a.social.with([&] { chat->OnBVSceneOpen(); });
    ASSERT_TRUE(pump([&] { return chat->m_chatView->chat() && chat->m_chatView->chat()->isEnter(); }));
    // Three members of the room's service and user 401 make four; once the screen is destroyed the
    // count must fall back to three.
    EXPECT_EQ(hub->relay.members("1").size(), 4u);
    life->say();
    ASSERT_TRUE(pump([&] { return chat->m_chatView->m_messages.size() == 1; }));
    a.social.with([&] { chat->OnBVSceneDestroy(); });
    // Leaving also travels over the session, so the relay's count is awaited and not read at once.
    ASSERT_TRUE(pump([&] { return hub->relay.members("1").size() == 3; }));

    auto boris = a.social.with([] { return Models::BVMUser::bvUser(402); });
    auto contacts = screen<BVSContacts>(BVSContacts::sceneName, boris);
    a.social.with([&] { contacts->OnBVSceneOpen(); });
    // This compares pointers: the view must select the very user object given as context, not
    // merely one with the same id.
    ASSERT_TRUE(pump([&] { return contacts->m_contactView->m_userCurrent == boris; }));
}

} // namespace
