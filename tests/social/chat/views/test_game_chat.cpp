// The game view's side panel between two complete clients: the chat area's seat gives a table
// its room and fills the panel with a game chat on its chat page and a game contacts view on its
// contacts page; a line typed in A's game chat shows in B's chat of the same room; the contacts
// tab shows the contacts page and tells the view its side is shown; the back key closes the
// panel, and closing it keeps the table's room; no wait ever shows.

#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameChatRoom.h"
#include "game/views/BVVGameTemplates.h"
#include "game/views/BVVSlidingSubView.h"
#include "social/chat/BVContact.h"
#include "social/chat/views/BVChatGameSeat.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"
#include "tests/social/chat/views/BVChatUiFixture.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

class GameChatPanel : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    BVChatUiClient a{401, hub}, b{402, hub};
    std::shared_ptr<Game::BVVGameChatRoom> room;
    std::shared_ptr<Game::BVVSlidingSubView> subview;
    std::shared_ptr<BVVChat> other;

    void SetUp() override
    {
        ASSERT_TRUE(a.start(1280.0f, 720.0f));
        ASSERT_TRUE(b.start());
        a.withWaits();
        a.social.with([&] {
            BVContact::contact()->reopen(401, true);
            BVChatGameSeat::install();
            Game::BVVGameTemplates::registerAll();
            // What the game view does when its table's chat is created.
            room = Game::BVVGameChatRoom::make();
            ASSERT_TRUE(room);
            room->open(77);
            room->enter();
            room->info();
            subview = std::make_shared<Game::BVVSlidingSubView>(
                room, Platform::BVTemplateLibrary::current().get(Game::BVVGameTemplates::chatPanel));
            subview->create();
            subview->m_gameId = 5;
        });
        other = b.build<BVVChat>(BVChatTemplates::chatView);
        ASSERT_TRUE(other);
        b.social.with([&] { other->chatOpen("77", ""); });
    }
    void TearDown() override
    {
        a.social.with([&] {
            if (subview)
                subview->stop();
            if (room)
                room->close();
            Game::BVVGameChatRoom::setMaker(nullptr);
            Game::BVVGameChatModal::setFiller(nullptr);
            BVContact::contact()->destroy();
        });
        b.social.with([&] { other->chatClose(); });
        a.stop();
        b.stop();
    }
    bool pump(const std::function<bool()>& pred) { return pumpUi({&a, &b}, pred); }
    std::shared_ptr<Game::BVVGameChatModal> panel()
    {
        return a.social.with([&] { return a.modals->modalGet<Game::BVVGameChatModal>(); });
    }
    std::shared_ptr<Game::BVVGameChatModal> openPanel()
    {
        a.social.with([&] { subview->showSubview2(); });
        EXPECT_TRUE(pump([&] { return panel() && panel()->isStarted(); }));
        return panel();
    }
    static std::vector<std::string> texts(const std::shared_ptr<BVVChat>& v)
    {
        std::vector<std::string> out;
        for (const auto& [m, view] : v->m_messages)
            out.push_back(m->m_text);
        return out;
    }
};

TEST_F(GameChatPanel, ALineTypedInTheGameChatShowsInTheOthersChatOfTheTablesRoom)
{
    auto p = openPanel();
    ASSERT_TRUE(p);
    auto chat = a.social.with([&] { return p->chatPage->componentInChildren<BVVChat>(true); });
    ASSERT_TRUE(chat);
    EXPECT_TRUE(chat->m_chatGame);
    EXPECT_EQ(chat->m_gameId, 5);
    ASSERT_TRUE(chat->chat());
    EXPECT_EQ(chat->chat()->name(), "77");
    ASSERT_TRUE(pump([&] { return chat->chat()->isEnter() && other->chat()->isEnter(); }));
    EXPECT_EQ(hub->relay.members("77"), (std::vector<int32_t>{401, 402}));

    auto probe = a.probe();
    a.social.with([&] {
        auto input = chat->m_input->node();
        ASSERT_TRUE(probe.type(input->path(), "good game\n"));
    });
    ASSERT_TRUE(pump([&] { return texts(other) == std::vector<std::string>{"good game"}; }));
    ASSERT_TRUE(pump([&] { return texts(chat) == std::vector<std::string>{"good game"}; }));
    EXPECT_EQ(chat->m_input->text(), "");
    EXPECT_EQ(a.mostWaits, 0) << "a game chat never waits on screen";

    // Closing the panel leaves the table's room to the game view; opening it again shows the line.
    a.social.with([&] { p->onCloseTouch(); });
    ASSERT_TRUE(pump([&] { return !panel(); }));
    EXPECT_TRUE(a.social.with([&] { return room->eventName() != "" && std::static_pointer_cast<BVChatTableRoom>(room)->chat()->isEnter(); }));
    EXPECT_EQ(hub->relay.members("77"), (std::vector<int32_t>{401, 402}));
    auto again = openPanel();
    ASSERT_TRUE(again);
    auto chat2 = a.social.with([&] { return again->chatPage->componentInChildren<BVVChat>(true); });
    ASSERT_TRUE(chat2);
    ASSERT_TRUE(pump([&] { return texts(chat2) == std::vector<std::string>{"good game"}; }));
}

TEST_F(GameChatPanel, TheContactsTabShowsTheContactsPageAndItsSide)
{
    auto p = openPanel();
    ASSERT_TRUE(p);
    auto contacts = a.social.with([&] { return p->contactsPage->componentInChildren<BVVContacts>(true); });
    ASSERT_TRUE(contacts);
    auto state = [&] {
        return a.social.with([&] {
            return std::vector<bool>{p->chatPage->activeInHierarchy(), p->infoPage->activeInHierarchy(),
                                     p->contactsPage->activeInHierarchy(), contacts->m_contactGameIsShow};
        });
    };
    EXPECT_TRUE(contacts->m_contactGame);
    EXPECT_EQ(state(), (std::vector<bool>{true, false, false, false})) << "the chat's page shows first";
    EXPECT_EQ(contacts->partner(), nullptr);

    // By the mouse: the tabs are toggles in the panel's top band.
    auto probe = a.probe();
    struct Case {
        const char* tab;
        std::vector<bool> want;
    };
    for (const auto& c : std::initializer_list<Case>{{"Contacts", {false, false, true, true}},
                                                     {"Info", {false, true, false, false}},
                                                     {"Chat", {true, false, false, false}}}) {
        SCOPED_TRACE(c.tab);
        a.social.with([&] {
            auto tab = p->node()->find(std::string("SafeArea/Panel/Top/") + c.tab);
            ASSERT_TRUE(tab);
            EXPECT_TRUE(probe.press(tab));
        });
        a.frame();
        EXPECT_EQ(state(), c.want);
    }
    // The operations the game view calls.
    a.social.with([&] { p->switchToContacts(); });
    EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true}));
    a.social.with([&] { p->switchToChat(); });
    EXPECT_EQ(state(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(a.mostWaits, 0);
    // The device back key (Escape in the window) closes the panel.
    a.social.with([&] { EXPECT_EQ(a.modals->hardBackButtonPress(false), Views::BVVModalManager::BackKey::Modal); });
    ASSERT_TRUE(pump([&] { return !panel(); }));
}

} // namespace
