// The chat panel and its sliding sub-view: the chat button opens and closes the panel, tabs by
// selector value, the new-message highlight's ticks, and the table view's unread mark.
#include "tests/game/views/BVGameViewFixture.h"

#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameChatRoom.h"
#include "game/views/BVVSlidingSubView.h"

#include "core/BVEvent.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game;

// A table chat room that records what the table view asks of it.
class RecordingRoom : public BVVGameChatRoom {
public:
    explicit RecordingRoom(Trace& t) : trace(t) {}
    Trace& trace;
    void open(int32_t table) override { trace.push_back("chat.open " + std::to_string(table)); }
    void enter() override { trace.push_back("chat.enter"); }
    void info() override { trace.push_back("chat.info"); }
    void close() override { trace.push_back("chat.close"); }
    // Must stay the same as the name that ChatTest::message sends to, or the messages do not reach
    // the view.
    std::string eventName() const override { return "/event/chat/41/1"; }
    // The class name of the message stands for its sender: "other" is someone else, while any
    // other name, or a null message, is not.
    bool isOthersRoomMessage(const Common::BVObjectPtr& m) const override { return m && m->className() == "other"; }
};

struct ChatTest : BVGameViewFixture {
    ChatTest()
    {
        // Set before a test enters the table, because the room is opened on entry. The lambda
        // captures the fixture, so it must not stay registered after it.
        BVVGameChatRoom::setMaker([this] { return std::make_shared<RecordingRoom>(trace); });
        seats(2, 2);
    }
    // Runs before the base destructor, so the maker is already gone when the table view is
    // destroyed.
    ~ChatTest() override { BVVGameChatRoom::setMaker(nullptr); }
    // Null while no chat panel is open, which is how the tests check that it has closed.
    std::shared_ptr<BVVGameChatModal> panel() const { return mgr->modalGet<BVVGameChatModal>(); }
    void message(const char* from)
    {
        // Goes through the bus, as a real chat event would, and the step after it lets the bus
        // deliver it.
        bus->eventSend(nullptr, "/event/chat/41/1", std::make_shared<Common::BVObject>(from));
        probe.step();
    }
};

TEST_F(ChatTest, TheChatButtonOpensThenClosesThePanel)
{
    enterAs(BVAGame::playerType, 1);
    EXPECT_EQ(count("chat.open 41"), 1u);
    ASSERT_TRUE(view->m_chatSubview);
    view->openChatMenu();
    probe.step();
    ASSERT_TRUE(panel());
    view->openChatMenu();
    probe.step();
    EXPECT_FALSE(panel());
    view->leaveAsPlayer();
    EXPECT_EQ(count("chat.close"), 1u);
    // Leaving the table drops the sub-view as well as closing the room.
    EXPECT_FALSE(view->m_chatSubview);
}

TEST_F(ChatTest, TabsFollowTheSelectorValues)
{
    enterAs(BVAGame::playerType, 1);
    view->openChatMenu();
    probe.step();
    auto p = panel();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->m_sels.size(), 3u);
    p->switchToContacts();
    EXPECT_TRUE(p->isSwitchToContacts()) << "with three selectors the contacts are 2";
    EXPECT_FALSE(p->isSwitchToChat());
    p->switchToChat();
    EXPECT_TRUE(p->isSwitchToChat());
    p->onCloseTouch();
    probe.step();
    EXPECT_FALSE(panel());
}

TEST_F(ChatTest, TheTabOfThePageOnScreenIsMarked)
{
    enterAs(BVAGame::playerType, 1);
    view->openChatMenu();
    probe.step();
    auto p = panel();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->markedTab(), 0) << "the chat's page shows before any tab is on";
    // Starting from tab 0, the presses 2, 1, 0, 1, 2, 0 make all six moves from one tab to a
    // different one.
    struct Case {
        int32_t press;
        int32_t marked;
    };
    // Each press of a tab moves the mark to it, whichever tab was marked before.
    for (auto [press, marked] : std::initializer_list<Case>{{2, 2}, {1, 1}, {0, 0}, {1, 1}, {2, 2}, {0, 0}}) {
        p->m_sels[static_cast<size_t>(press)].toggle->setIsOn(true);
        probe.step();
        EXPECT_EQ(p->markedTab(), marked) << "pressed " << press;
        // Counts the tabs drawn in the primary colour, so a tab that keeps its colour after losing
        // the mark fails the test even when markedTab() is right.
        int32_t lit = 0;
        for (auto& s : p->m_sels)
            lit += s.toggle->node()->component<Platform::BVImageGraphic>()->color() == Views::Style::primary;
        EXPECT_EQ(lit, 1) << "one tab marked, pressed " << press;
    }
    p->switchToContacts();
    EXPECT_EQ(p->markedTab(), 2);
    p->switchToChat();
    EXPECT_EQ(p->markedTab(), 0);
}

TEST_F(ChatTest, TheChatTabOnScreenReadsTheGameMessages)
{
    enterAs(BVAGame::playerType, 1);
    view->openChatMenu();
    probe.step();
    auto p = panel();
    ASSERT_TRUE(p);
    auto room = std::dynamic_pointer_cast<RecordingRoom>(p->context());
    ASSERT_TRUE(room) << "the panel's context is the table's room";
    p->switchToContacts();
    // The flag is raised while the contacts are on screen. The update must leave it alone, and
    // only the switch back to the chat clears it.
    room->setGameMessages(true);
    p->switchToChatUpdate();
    EXPECT_TRUE(room->gameMessages()) << "the contacts tab leaves them unread";
    p->switchToChat();
    EXPECT_FALSE(room->gameMessages());
}

TEST_F(ChatTest, AnotherUsersMessageMarksUnreadWhileTheChatIsNotOnScreen)
{
    enterAs(BVAGame::playerType, 1);
    struct Case {
        const char* from;
        bool panelOnChat;
        bool marks;
    };
    // The cases are my own message, another user's with the chat on screen, and another user's
    // with the panel closed. Only the last marks unread and plays the sound.
    for (auto c : std::initializer_list<Case>{{"me", false, false}, {"other", true, false}, {"other", false, true}}) {
        // All cases share one view and one sound recorder, so both are reset before each message.
        view->m_chat->setGameMessages(false);
        gameHost->recorded->played.clear();
        if (c.panelOnChat) {
            view->openChatMenu();
            probe.step();
            panel()->switchToChat();
        }
        message(c.from);
        EXPECT_EQ(view->m_chat->gameMessages(), c.marks) << c.from;
        auto names = gameHost->recorded->names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "playMessage"), c.marks ? 1 : 0) << c.from;
        // Closes the panel opened by the second case; otherwise the third would still have the
        // chat on screen.
        mgr->modalHideAll();
        probe.step();
    }
}

TEST_F(ChatTest, TheHighlightLastsFiveTicksAfterAMessage)
{
    // This sub-view is made apart from the table's own, with its own room, and the test does not
    // enter the table. Only the panel template is borrowed from the view.
    auto room = std::make_shared<RecordingRoom>(trace);
    auto sub = std::make_shared<BVVSlidingSubView>(room, view->gameChatModalTemplate);
    sub->create();
    auto buttonNode = node("ChatButton");
    auto button = buttonNode->addComponent<Platform::BVButton>();
    sub->startButton(button, 0, "chatbutton");
    sub->lightenPicker();
    EXPECT_TRUE(sub->m_highlight);
    // The highlight must still be on after five runs of 500 ms, at 2500 ms, and be off after the
    // sixth, at 3000 ms.
    for (int tick = 1; tick <= 5; ++tick) {
        run(500);
        EXPECT_TRUE(sub->m_highlight) << "tick " << tick;
    }
    run(500);
    EXPECT_FALSE(sub->m_highlight);
    button->press();
    probe.step();
    EXPECT_TRUE(panel()) << "the bound button opens the panel";
    sub->stop();
    probe.step();
    EXPECT_FALSE(panel());
}

TEST_F(ChatTest, ASubViewWithoutARoomOpensNothing)
{
    // The template is the usual one, so the missing room alone must keep the panel from opening.
    BVVSlidingSubView sub(nullptr, view->gameChatModalTemplate);
    sub.showSubview2();
    EXPECT_FALSE(panel());
}

} // namespace
} // namespace BV::Test
