// The game window's chat modal filled through its seam: once the chat area's connector is
// installed, the modal's start puts a game chat bound to the table's room in its chat side
// and a game contacts view that knows its side is hidden in its contacts side, once, and
// without a wait on screen.

#include "game/window/BVVGameChat.h"
#include "social/chat/BVContact.h"
#include "social/chat/views/BVChatGameSeat.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVContacts.h"
#include "tests/chat_ui/BVChatUiFixture.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

TEST(GameChatSeat, TheModalsStartFillsBothSidesOnceAndBindsTheTablesRoom)
{
    auto hub = std::make_shared<BVChatHub>();
    BVChatUiClient a{401, hub};
    ASSERT_TRUE(a.start());
    a.withWaits();
    a.social.with([&] { BVContact::contact()->reopen(401, true); });
    // Without a connector the modal stays empty.
    auto empty = a.social.with([&] { return std::make_shared<Game::BVVGameChat>(); });
    EXPECT_FALSE(a.social.with([&] { return empty->chatConnect(); }));

    auto modal = a.social.with([&] {
        BVChatGameSeat::install();
        auto n = Platform::BVNode::make("BVVGameChatModal");
        auto m = n->addComponent<Game::BVVGameChat>();
        m->m_chatGame = n->addChild("ChatGame");
        m->m_contactGame = n->addChild("ContactGame");
        m->m_roomId = 77;
        a.scene->root()->addChild(n);
        return m;
    });
    ASSERT_TRUE(pumpUi({&a}, [&] { return a.modals->isRun() && modal->isStarted(); }));
    auto chat = a.social.with([&] { return modal->m_chatGame->componentInChildren<BVVChat>(true); });
    auto contacts = a.social.with([&] { return modal->m_contactGame->componentInChildren<BVVContacts>(true); });
    ASSERT_TRUE(chat && contacts);
    EXPECT_TRUE(chat->m_chatGame);
    EXPECT_TRUE(contacts->m_contactGame);
    EXPECT_FALSE(contacts->m_contactGameIsShow);
    EXPECT_EQ(contacts->partner(), nullptr);
    ASSERT_TRUE(chat->chat());
    EXPECT_EQ(chat->chat()->name(), "77");
    ASSERT_TRUE(pumpUi({&a}, [&] { return chat->chat()->isEnter(); }));
    EXPECT_EQ(hub->relay.members("77"), std::vector<int32_t>{401});
    EXPECT_EQ(a.mostWaits, 0);
    // Connecting again adds nothing.
    a.social.with([&] { EXPECT_TRUE(modal->chatConnect()); });
    EXPECT_EQ(a.social.with([&] { return modal->m_chatGame->children().size(); }), 1u);
    a.social.with([&] {
        Game::BVVGameChat::setConnector(nullptr);
        chat->chatClose();
        BVContact::contact()->destroy();
    });
    a.stop();
}

} // namespace
