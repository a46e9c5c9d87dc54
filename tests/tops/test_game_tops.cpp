// The tops page of a table's chat panel: the head's button opens it over the chat and leads
// back, its two kinds show one at a time, each opened on the table's game the first time.

#include "game/window/BVGameWindowTemplates.h"
#include "game/window/BVVGameChat.h"
#include "model/users/BVMTop.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/scene/BVTemplate.h"
#include "social/tops/BVTopsGameSeat.h"
#include "social/tops/BVTopsTemplates.h"
#include "social/tops/BVVTop.h"
#include "tests/tops/BVTopsFixture.h"
#include "ui/templates/BVVPrefabStorage.h"

using namespace BV;
using namespace BV::Social;
using namespace BV::Test;

namespace {

// The fixture builds the real chat modal from its template and adds it to the scene, so the tests
// press and read nodes by path as a screen would. Everything that touches the scene runs inside
// `a.with`.
class GameTopsTest : public BVTopsTest {
protected:
    std::shared_ptr<Game::BVVGameChat> modal;

    void SetUp() override
    {
        BVTopsTest::SetUp();
        // The peer gets its rows before the modal exists, so the first top that opens already has
        // an answer waiting.
        serveTopRows(a.peer, 12);
        modal = a.with([&] {
            BVTopsTemplates::registerAll();
            Views::BVVPrefabStorage storage;
            Game::BVGameWindowTemplates::fill(storage);
            for (const auto& t : storage.modals)
                if (t && t->name() == Game::BVGameWindowTemplates::chatName) {
                    auto n = t->build();
                    scene->root()->addChild(n);
                    return n->component<Game::BVVGameChat>();
                }
            // Reached when no modal template has the chat's name. The typed null keeps both
            // returns of the lambda one type, and the assertion below then ends the test before
            // its body runs.
            return std::shared_ptr<Game::BVVGameChat>();
        });
        ASSERT_TRUE(modal);
    }
    void TearDown() override
    {
        // The connector is set on the class, not on this modal, and the test's lambda holds its
        // local `game` by reference. Clearing it here keeps a later panel from calling into a
        // finished test.
        a.with([&] { Game::BVVGameChat::setConnector("tops", nullptr); });
        modal.reset();
        BVTopsTest::TearDown();
    }
    bool press(const std::string& path)
    {
        return a.with([&] { return Platform::BVSceneProbe(*scene).press(modal->node()->find(path)); });
    }
    // The path starts at the modal's node and must exist, since the found node is used at once.
    bool shown(const std::string& path)
    {
        return a.with([&] { return modal->node()->find(path)->activeSelf(); });
    }
};

TEST_F(GameTopsTest, TheHeadsButtonOpensTheTopsOverTheChatAndEachKindOpensTheGameOnce)
{
    const std::string game = "durak2_podkidnoy";
    auto tops = a.with([&] {
        Game::BVVGameChat::setConnector("tops", [&](Game::BVVGameChat& m) {
            if (auto t = BVTopsGameSeat::connect(m))
                t->m_game = game; // no navigator here: the table's game as a game screen gives it
        });
        modal->chatConnect();
        modal->chatConnect(); // a panel connects once
        scene->frame();
        return modal->node()->find("Frame/TopGame")->component<BVVGameTops>();
    });
    ASSERT_TRUE(tops);
    // Counts the pages after two `chatConnect` calls: a second connect that built another page
    // would give 2.
    EXPECT_EQ(a.with([&] { return modal->node()->find("Frame")->componentsInChildren<BVVGameTops>(true).size(); }),
              1u);
    EXPECT_FALSE(shown("Frame/TopGame"));
    EXPECT_TRUE(shown("Frame/ChatGame"));

    ASSERT_TRUE(press("Frame/Head/TopsButton"));
    EXPECT_TRUE(shown("Frame/TopGame"));
    EXPECT_FALSE(shown("Frame/ChatGame"));
    EXPECT_FALSE(shown("Frame/ContactGame"));
    // The button names where it leads and the title names what is open, so the two words are
    // opposites: "Chat" over the tops here, "Tops" over the chat after the way back.
    EXPECT_EQ(a.with([&] { return tops->m_buttonLabel->text(); }), "Chat");
    EXPECT_EQ(a.with([&] { return modal->node()->find("Frame/Head/TitleLabel")->component<Platform::BVLabel>()->text(); }),
              "Tops");
    EXPECT_TRUE(shown("Frame/TopGame/BVVTopRate"));
    EXPECT_FALSE(shown("Frame/TopGame/BVVTopWin"));
    // The rows arrive through the peer, so the test waits for both the top and its users before it
    // reads the name.
    ASSERT_TRUE(settle([&] { return tops->m_rate->top() && !tops->m_rate->m_users.empty(); }));
    EXPECT_EQ(tops->m_rate->top()->name(), game);
    EXPECT_FALSE(tops->m_win->top()) << "the other kind waits until it shows";
    readThrough(); // the game top's win rows came with its rating rows

    ASSERT_TRUE(press("Frame/TopGame/Kinds/TopWinButton"));
    EXPECT_FALSE(shown("Frame/TopGame/BVVTopRate"));
    EXPECT_TRUE(shown("Frame/TopGame/BVVTopWin"));
    EXPECT_TRUE(shown("Frame/TopGame/Kinds/TopWinButton/top2Selection"));
    EXPECT_FALSE(shown("Frame/TopGame/Kinds/TopRateButton/topSelection"));
    // The win kind had no top until this press, so a filled list here shows that its first showing
    // opened it.
    ASSERT_TRUE(settle([&] { return tops->m_win->top() && !tops->m_win->m_users.empty(); }));
    EXPECT_EQ(tops->m_win->top()->name(), game);

    // Back to the chat, then the tops again: they show the kind left open, asking nothing.
    const size_t asked = a.peer.commands("/top/userrategame").size() + a.peer.commands("/top/userwingame").size();
    ASSERT_TRUE(press("Frame/Head/TopsButton"));
    EXPECT_FALSE(shown("Frame/TopGame"));
    EXPECT_TRUE(shown("Frame/ChatGame"));
    EXPECT_EQ(a.with([&] { return tops->m_buttonLabel->text(); }), "Tops");
    EXPECT_EQ(a.with([&] { return modal->node()->find("Frame/Head/TitleLabel")->component<Platform::BVLabel>()->text(); }),
              "Chat");
    ASSERT_TRUE(press("Frame/Head/TopsButton"));
    // The win kind was left open, so this press goes back to a rating list that is already loaded.
    ASSERT_TRUE(press("Frame/TopGame/Kinds/TopRateButton"));
    EXPECT_TRUE(shown("Frame/TopGame/BVVTopRate"));
    readThrough();
    // The sum covers both commands, so a reload of either kind shows: with 2 asked before, one
    // more request would make 3. It is read after `readThrough`, so that requests from the presses
    // above are counted.
    EXPECT_EQ(a.peer.commands("/top/userrategame").size() + a.peer.commands("/top/userwingame").size(), asked);
}

} // namespace
