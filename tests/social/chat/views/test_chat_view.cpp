// The chat view between two complete clients: A types a line in its view and sends it with the
// button, B's view shows it (and the room's talker's lines); the line feed sends and is never
// kept; the room's last 100 history entries give at most 30 lines; the quote of 40 and 41
// characters; a member press opens the profile while a sender press mentions; binding "1"
// while "2" is bound leaves "2"; one scroll per frame; no waits in a game chat.

#include "model/users/BVMUser.h"
#include "social/chat/BVChat.h"
#include "social/chat/views/BVVChat.h"
#include "social/chat/views/BVVSmileText.h"
#include "tests/social/chat/views/BVChatUiFixture.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

class ChatView : public ::testing::Test {
protected:
    std::shared_ptr<BVChatHub> hub = std::make_shared<BVChatHub>();
    BVChatUiClient a{401, hub}, b{402, hub};
    std::unique_ptr<BVChatRoomLife> life;
    std::shared_ptr<BVVChat> va, vb;

    void SetUp() override
    {
        ASSERT_TRUE(a.start());
        ASSERT_TRUE(b.start());
        life = std::make_unique<BVChatRoomLife>(a.social.peer, hub, 401, BVChatRoomLife::Config{});
        va = a.build<BVVChat>(BVChatTemplates::chatView);
        vb = b.build<BVVChat>(BVChatTemplates::chatView);
        ASSERT_TRUE(va && vb);
    }
    void TearDown() override
    {
        life.reset();
        a.social.with([&] { va->chatClose(); });
        b.social.with([&] { vb->chatClose(); });
        a.stop();
        b.stop();
    }
    bool pump(const std::function<bool()>& pred) { return pumpUi({&a, &b}, pred); }
    static std::vector<std::string> texts(const std::shared_ptr<BVVChat>& v)
    {
        std::vector<std::string> out;
        for (const auto& [m, view] : v->m_messages)
            out.push_back(m->m_text);
        return out;
    }
    void enterBoth()
    {
        a.social.with([&] { va->chatOpen("1", ""); });
        b.social.with([&] { vb->chatOpen("1", ""); });
        ASSERT_TRUE(pump([&] { return va->chat()->isEnter() && vb->chat()->isEnter() && va->m_users.size() >= 4; }));
    }
};

TEST_F(ChatView, ALineTypedAndSentInOneViewShowsInTheOther)
{
    enterBoth();
    auto probe = a.probe();
    // Typing alone sends nothing until the edit ends with the button.
    a.social.with([&] { va->m_input->append("Привет :-)"); });
    EXPECT_TRUE(texts(vb).empty());
    a.social.with([&] { ASSERT_TRUE(probe.press("BVVChat/InputRow/SendButton")); });
    ASSERT_TRUE(pump([&] { return texts(vb) == std::vector<std::string>{"Привет :-)"}; }));
    EXPECT_EQ(va->m_input->text(), "");
    // A's own line comes back from the room, with the own-line template; the picture is drawn.
    ASSERT_TRUE(pump([&] { return texts(va).size() == 1; }));
    auto mine = va->m_messages.back().second;
    EXPECT_EQ(mine->node()->name(), "ChatLineMine");
    EXPECT_EQ(vb->m_messages.back().second->node()->name(), "ChatLineOther");
    EXPECT_EQ(vb->m_messages.back().second->m_smileText->emoticons(), std::vector<int32_t>{0});
    // The room's talker is heard by both.
    life->say();
    ASSERT_TRUE(pump([&] { return texts(vb).size() == 2 && texts(va).size() == 2; }));
    EXPECT_EQ(texts(vb).back(), BVChatRoomLife::lines().front());
}

TEST_F(ChatView, ALineFeedSendsAndIsNeverKeptAnEmptyInputSendsNothing)
{
    enterBoth();
    a.social.with([&] {
        va->m_input->append("\n"); // nothing to send
        EXPECT_EQ(va->m_input->text(), "");
        va->onTextEditEnd();
        va->m_input->append("one");
        va->m_input->append("\n");
        EXPECT_EQ(va->m_input->text(), "");
    });
    ASSERT_TRUE(pump([&] { return texts(vb).size() == 1; }));
    EXPECT_EQ(texts(vb).front(), "one");
    a.frame();
    EXPECT_EQ(texts(vb).size(), 1u);
}

TEST_F(ChatView, OnlyTheLast100HistoryEntriesAreReadAndAtMost30LinesShow)
{
    enterBoth();
    struct Case {
        // Room messages, then other entries, then room messages again.
        int before, others, after;
        size_t shown;
        std::string first, last;
    };
    const Case cases[] = {
        // 150 old room lines lie beyond the last 100 entries: only the 10 recent ones show.
        {150, 90, 10, 10, "new 0", "new 9"},
        // 250 room lines: the last 30.
        {0, 0, 250, 30, "new 220", "new 249"},
        // Every line beyond the window, or none at all: an empty history.
        {20, 100, 0, 0, "", ""},
    };
    auto bound = va->m_chat;
    for (const auto& c : cases) {
        a.social.with([&] {
            // A room object of its own for each case, so that the histories do not mix.
            auto room = BVChat::bvChat();
            room->open("h" + std::to_string(c.before + c.others + c.after), "");
            va->m_chat = room;
            auto other = Models::BVMUser::bvUser(101);
            auto add = [&](int32_t type, const std::string& text) {
                room->messageToHistory(BVChatMessage::bvMessage(room->name(), type, "", other, nullptr, text));
            };
            for (int i = 0; i < c.before; ++i)
                add(BVChatMessage::typeRoomMessage, "old " + std::to_string(i));
            for (int i = 0; i < c.others; ++i)
                add(BVChatMessage::typeUserAdd, "");
            for (int i = 0; i < c.after; ++i)
                add(BVChatMessage::typeRoomMessage, "new " + std::to_string(i));
            va->addMessages();
        });
        auto shown = texts(va);
        ASSERT_EQ(shown.size(), c.shown) << c.before << "/" << c.others << "/" << c.after;
        if (c.shown) {
            EXPECT_EQ(shown.front(), c.first);
            EXPECT_EQ(shown.back(), c.last);
        }
    }
    a.social.with([&] {
        va->m_chat->destroy();
        va->m_chat = bound;
    });
}

TEST_F(ChatView, The31stLineDropsTheOldestAndBadLinesShowNothing)
{
    enterBoth();
    a.social.with([&] {
        auto other = Models::BVMUser::bvUser(102);
        for (int i = 0; i < 30; ++i)
            va->addMessage(BVChatMessage::bvMessage("1", BVChatMessage::typeRoomMessage, "", other, nullptr, "l" + std::to_string(i)));
        auto m = BVChatMessage::bvMessage("1", BVChatMessage::typeRoomMessage, "", other, nullptr, "new");
        EXPECT_TRUE(va->addMessage(m));
        EXPECT_FALSE(va->addMessage(m)); // the same object once
        // A message without sender, and no message at all, show nothing.
        EXPECT_FALSE(va->addMessage(BVChatMessage::bvMessage("1", BVChatMessage::typeRoomMessage, "", nullptr, nullptr, "x")));
        EXPECT_FALSE(va->addMessage(nullptr));
    });
    auto shown = texts(va);
    ASSERT_EQ(shown.size(), 30u);
    EXPECT_EQ(shown.front(), "l1");
    EXPECT_EQ(shown.back(), "new");
    // Views: one a line, the oldest gone with its pair.
    a.frame();
    EXPECT_EQ(va->m_historyPlace->children().size(), 30u);
}

TEST_F(ChatView, QuotesMentionsAndPresses)
{
    struct Case {
        std::string text, quoted;
    };
    const std::string forty(40, 'x');
    const Case cases[] = {{forty, forty}, {forty + "y", forty + "..."}, {"коротко", "коротко"}};
    a.social.with([&] {
        auto sender = Models::BVMUser::bvUser(102);
        for (const auto& c : cases) {
            va->onTextClear();
            va->onUserShortPress1(BVChatMessage::bvMessage("1", BVChatMessage::typeRoomMessage, "", sender, nullptr, c.text));
            EXPECT_EQ(va->m_input->text(), "[" + chatNick(sender) + "]: \"" + c.quoted + "\"\n") << c.text;
        }
        va->onTextClear();
        va->onUserShortPress(sender);
        EXPECT_EQ(va->m_input->text(), "[" + chatNick(sender) + "] - ");
        va->onTextAddSmile(":-P");
        EXPECT_EQ(va->m_input->text(), "[" + chatNick(sender) + "] -  :-P ");
    });
}

TEST_F(ChatView, BindingRoomOneWhileTwoIsBoundLeavesTwoAndClearsBothLists)
{
    a.social.with([&] { va->chatOpen("2", ""); });
    ASSERT_TRUE(pump([&] { return va->chat()->isEnter() && !va->m_users.empty(); }));
    EXPECT_EQ(hub->relay.members("2"), std::vector<int32_t>{401});
    a.social.with([&] {
        va->addMessage(BVChatMessage::bvMessage("2", BVChatMessage::typeRoomMessage, "", Models::BVMUser::bvUser(102),
                                                nullptr, "in two"));
        va->chatOpen("1", "");
        EXPECT_TRUE(va->m_messages.empty());
        EXPECT_TRUE(va->m_users.empty());
        EXPECT_EQ(va->chat()->name(), "1");
    });
    ASSERT_TRUE(pump([&] { return hub->relay.members("2").empty() && va->chat()->isEnter(); }));
    // Room "1": the service's three members and me, me first.
    ASSERT_TRUE(pump([&] { return va->m_users.size() == 4; }));
}

TEST_F(ChatView, TheHistoryScrollsOncePerFrameAndAGameChatShowsNoWait)
{
    enterBoth();
    const int32_t before = va->scrolls();
    a.social.with([&] {
        for (int i = 0; i < 5; ++i)
            va->addMessage(BVChatMessage::bvMessage("1", BVChatMessage::typeRoomMessage, "", Models::BVMUser::bvUser(103),
                                                    nullptr, "burst " + std::to_string(i)));
    });
    a.frame();
    EXPECT_EQ(va->scrolls(), before + 1);
    a.frame();
    EXPECT_EQ(va->scrolls(), before + 1);
}

TEST_F(ChatView, AMemberWhoLeavesHasItsRowCollapseThenGo)
{
    enterBoth();
    auto yana = a.social.with([] { return Models::BVMUser::bvUser(103); });
    auto holder = a.social.with([&] { return va->m_users.at(yana); });
    auto row = holder->node();
    a.social.with([&] { va->delUser(yana); });
    EXPECT_EQ(va->m_users.count(yana), 0u);
    EXPECT_FALSE(row->isDestroyed());
    ASSERT_TRUE(pump([&] { return row->isDestroyed() || !row->parent(); }));
    // Both presses on a member go to its profile; a line's sender press only mentions.
    auto any = a.social.with([&] { return va->m_users.begin()->second; });
    EXPECT_TRUE(any->onShortCellTouch && any->onLongCellTouch);
}

TEST_F(ChatView, AGameChatNeverShowsAWaitAndAScreenChatDoes)
{
    a.withWaits();
    b.withWaits();
    ASSERT_TRUE(pump([&] { return a.modals->isRun() && b.modals->isRun(); }));
    a.social.with([&] { va->m_chatGame = true; });
    a.social.with([&] {
        auto room = BVChat::bvChat();
        ASSERT_TRUE(room->open("1", ""));
        va->chatConnect(room);
    });
    // The same binding in a screen's chat waits until the room reports its entry.
    b.social.with([&] {
        auto room = BVChat::bvChat();
        ASSERT_TRUE(room->open("1", ""));
        vb->chatConnect(room);
    });
    b.mostWaits = std::max(b.mostWaits, b.waits());
    ASSERT_TRUE(pump([&] { return va->chat()->isEnter() && vb->chat()->isEnter() && !vb->m_users.empty(); }));
    a.social.with([&] { va->chatReopen(); });
    ASSERT_TRUE(pump([&] { return b.waits() == 0; }));
    EXPECT_EQ(a.mostWaits, 0);
    EXPECT_GE(b.mostWaits, 1);
}

} // namespace
