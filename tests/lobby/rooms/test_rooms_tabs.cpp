// The room screen's tab pages and markers, the tops filled once, the competition panel bound
// when the room is entered, and the waits shown until the room answers.
#include "lobby/rooms/BVVBigTable.h"
#include "tests/lobby/rooms/BVRoomScreenFixture.h"
#include "ui/modals/BVVModalWait.h"

namespace BV::Test {
namespace {

// Puts a wait modal into the storage's templates, so that the pending waits can be read by
// caption, and turns the screen's state into plain values that one comparison can check.
class RoomTabsTest : public RoomScreenTest {
protected:
    RoomTabsTest()
    {
        // The factory builds a new node with its own label on each call, so two waits open at once
        // do not share a caption.
        storage->modals.push_back(Platform::BVTemplate::make("BVVWait", [] {
            auto n = Platform::BVNode::make("BVVWait");
            n->addComponent<Views::BVVModalWait>()->WaitLabelText =
                n->addChild("WaitLabelText")->addComponent<Platform::BVLabel>();
            return n;
        }));
        storage->create();
    }
    template <class T>
    std::shared_ptr<T> part(const char* name) const
    {
        // The search runs in the scene that is last in the stack at the moment of the call. After
        // a navigation the same name is looked up in the new scene, and with no scene the result
        // is null.
        auto* s = nav->LastSceneInStack();
        return s ? s->find<T>(name) : nullptr;
    }
    // The captions of the pending waits.
    std::vector<std::string> waits() const
    {
        // Pending modals of another type fail the cast and are left out, so an empty result means
        // no wait of this type, not that nothing at all is pending.
        std::vector<std::string> out;
        for (const auto& w : modals->waits())
            if (auto v = std::dynamic_pointer_cast<Views::BVVModalWait>(w))
                out.push_back(v->caption());
        return out;
    }
    std::string shownPages() const
    {
        // One digit for each page in the order of the list: "0010" means that topTab alone is
        // active.
        std::string s;
        for (const char* p : {"tableInfoTab", "competitionTab", "topTab", "top2Tab"})
            s += active(p) ? '1' : '0';
        return s;
    }
    std::string shownMarkers() const
    {
        // Five digits against four pages, because the absolute and progress tabs share
        // competitionTab and differ in the marker alone: "01000" for the first, "00100" for the
        // second.
        std::string s;
        for (const char* p : {"tableInfoSelection", "absoluteSelection", "progressSelection", "topSelection",
                              "top2Selection"})
            s += active(p) ? '1' : '0';
        return s;
    }
};

TEST_F(RoomTabsTest, TabsSwitchPagesAndMarkersAndFillTheTopsOnce)
{
    auto* r = openRoom();
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    auto rate = part<TestTops>("TopRate");
    auto win = part<TestTops>("TopWin");
    ASSERT_TRUE(rate && win);

    // The rows run in order on one screen and lean on each other. The fourth expects "01000"
    // because showAbsoluteTab left it in the third, and the sixth keeps the "00010" of the fifth.
    // Moving a row changes what its neighbours must expect.
    struct Step {
        void (Lobby::BVSRoomQuick::*tab)();
        const char* pages;
        const char* markers;
    } steps[] = {
        {&Lobby::BVSRoomQuick::showTopTab, "0010", "00010"},
        {&Lobby::BVSRoomQuick::showTop2Tab, "0001", "00001"},
        {&Lobby::BVSRoomQuick::showAbsoluteTab, "0100", "01000"},
        {&Lobby::BVSRoomQuick::showInfoTab, "1000", "01000"},        // markers untouched
        {&Lobby::BVSRoomQuick::showTopTab, "0010", "00010"},
        {&Lobby::BVSRoomQuick::showCompetitionTab, "0100", "00010"}, // markers untouched
        {&Lobby::BVSRoomQuick::showProgressTab, "0100", "00100"},
        {&Lobby::BVSRoomQuick::showTableInfoTab, "1000", "10000"},
    };
    for (const auto& s : steps) {
        (r->*s.tab)();
        EXPECT_EQ(shownPages(), s.pages);
        EXPECT_EQ(shownMarkers(), s.markers);
    }
    // showTopTab runs twice, in the first and fifth rows, so a fill on each visit would leave more
    // than the one entry expected here.
    EXPECT_EQ(rate->m_opened, (std::vector<std::string>{"durak2_podkidnoy!"})) << "filled on the first visit only";
    EXPECT_EQ(win->m_opened, (std::vector<std::string>{"durak2_podkidnoy!"}));
    EXPECT_EQ(rate->owner(), r);

    // The empty-table picture beside the list is the four-seat one of this game.
    auto pictures = part<Lobby::BVVBigEmptyTable>("EmptyTable");
    ASSERT_TRUE(pictures);
    EXPECT_TRUE(pictures->m_p4->node()->activeSelf());
    EXPECT_FALSE(pictures->m_p3->node()->activeSelf());
}

TEST_F(RoomTabsTest, WaitsLastUntilTheRoomAnswersAndTheCompetitionFollowsTheEnter)
{
    // The hold is set before the room opens, so the enter stays unanswered until the test replies,
    // and the wait can be looked at in between.
    peer.holdPath("/lobby/room_enter");
    auto* r = openRoom();
    ASSERT_TRUE(peer.waitCommand("/lobby/room_enter", 1, 5000));
    EXPECT_EQ(waits(), (std::vector<std::string>{"wait.Waiting"}));
    auto competition = part<TestCompetition>("Competition");
    ASSERT_TRUE(competition);
    EXPECT_FALSE(competition->hasCompetition());

    // The reply is built from the held command itself, so that it answers that very request.
    ASSERT_TRUE(peer.send(BVPackPeer::ok(peer.commands("/lobby/room_enter").at(0), lobby.tablesXml(kRoom))));
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    EXPECT_TRUE(waits().empty());
    ASSERT_TRUE(competition->m_competition);
    EXPECT_TRUE(competition->m_captions);

    // Waking shows its own wait until the room is read again.
    peer.holdPath("/lobby/room_info2");
    r->onSleep();
    r->onWake();
    ASSERT_TRUE(until([&] { return sent("/lobby/room_info2") == 1; }));
    frame();
    EXPECT_EQ(waits(), (std::vector<std::string>{"wait.SessionWake"}));
    // Here the tables are wrapped in a room element, while the answer to the enter carried them
    // bare.
    ASSERT_TRUE(peer.send(BVPackPeer::ok(peer.commands("/lobby/room_info2").at(0), "<room>" + lobby.tablesXml(kRoom) + "</room>")));
    ASSERT_TRUE(until([&] { return r->m_isInRoom; }));
    EXPECT_TRUE(waits().empty());

    // Covered by another screen: the competition stops following.
    nav->gotoSceneNoAnim("BVSBalance");
    frame();
    EXPECT_EQ(competition->m_unsigned, 1);
}

TEST_F(RoomTabsTest, AFailedEnterHidesTheWaitToo)
{
    peer.respond("/lobby/room_enter", [](const BVPackPeer::Command& c) { return BVPackPeer::error(c, 6); });
    openRoom();
    // The enter is refused with error 6. The test first waits until the room screen is gone and
    // two scenes remain, and then looks for waits left behind.
    ASSERT_TRUE(until([&] { return nav->sceneCount() == 2 && !room(); }));
    EXPECT_TRUE(waits().empty());
}

} // namespace
} // namespace BV::Test
