// The small views of the game screen in a running client on its manual clock: the settings
// grid's rows and its better-table button with the 15 s delay and the 30 s search, and the
// in-game chat modal that closes on its button and on the back key.

#include "tests/game/window/BVGameWindowFixture.h"

#include "game/window/BVGameWindowTemplates.h"
#include "game/window/BVVGameChat.h"
#include "game/window/BVVGrid.h"
#include "game/window/BVVGridCell.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/modals/BVVModalManager.h"

#include <gtest/gtest.h>

using BV::Game::BVVGrid;
using BV::Test::GameWindowClient;

namespace {

// Builds the grid alone under the scene root, with no table opened. The grid's better-table
// callback is replaced by one that only counts, so the tests see when a search is asked for
// without any command going to a service. The callback holds this client's address, so the client
// has to stay where it was constructed.
struct GridClient : GameWindowClient {
    std::shared_ptr<BVVGrid> grid;
    int32_t searches = 0;
    GridClient()
    {
        client.frames(3);
        client.with([&] {
            auto n = BV::Game::BVGameWindowTemplates::grid()->build();
            client.scene().root()->addChild(n);
            grid = n->component<BVVGrid>();
            grid->m_goToBetterTable = [this] { ++searches; };
        });
        client.frames(2);
    }
    // Visibility and pressability are read apart because they differ during a search: the button
    // still shows the countdown but can't be pressed.
    bool shown() { return client.with([&] { return grid->m_findTableButton->node()->activeInHierarchy(); }); }
    bool pressable() { return client.with([&] { return grid->m_findTableButton->interactable(); }); }
    std::string caption() { return client.with([&] { return grid->m_findTableText->text(); }); }
    // Advances the client's clock by ms in frames of 100 ms.
    void advance(int64_t ms) { client.runFor(ms, 100); }
};

} // namespace

TEST(GameGrid, TheButtonShowsFifteenSecondsAfterItIsArmedUnlessStopped)
{
    GridClient g;
    EXPECT_FALSE(g.shown());
    g.client.with([&] { g.grid->startButton(); });
    // The two advances bracket the delay: 14.8 s is just short of 15 s, and 400 ms more makes 15.2
    // s, just past it.
    g.advance(14800);
    EXPECT_FALSE(g.shown());
    g.advance(400);
    EXPECT_TRUE(g.shown());
    EXPECT_TRUE(g.pressable());
    EXPECT_EQ(g.caption(), g.client.with([&] { return g.grid->localizable("game.game_better_table", "Find a better table"); }));

    // A second client starts from an unarmed grid. Stopped at 10 s and then run to 20 s, it passes
    // the 15 s mark, so a delay that was still running would have shown the button.
    GridClient stopped;
    stopped.client.with([&] { stopped.grid->startButton(); });
    stopped.advance(10000);
    stopped.client.with([&] { stopped.grid->stopButton(); });
    stopped.advance(10000);
    EXPECT_FALSE(stopped.shown());
}

TEST(GameGrid, APressSearchesAtZeroTenAndTwentySecondsAndFreesTheButtonAtThirty)
{
    GridClient g;
    g.client.with([&] { g.grid->startButton(); });
    g.advance(15200);
    ASSERT_TRUE(g.shown());
    // Pressed as a finger does.
    ASSERT_TRUE(g.client.with([&] {
        BV::Platform::BVSceneProbe probe(g.client.scene());
        return probe.press(g.grid->m_findTableButton->node());
    }));
    // The first search belongs to the press itself, before any time has passed. The caption starts
    // at the full 30 at the same moment.
    EXPECT_EQ(g.searches, 1);
    EXPECT_FALSE(g.pressable());
    const std::string search = g.client.with([&] { return g.grid->localizable("game.game_better_search", "Searching "); });
    EXPECT_EQ(g.caption(), search + "30");
    struct Step {
        int64_t at; // seconds after the press
        int32_t searches;
        // While the search runs this is 30 minus the seconds since the press: 25 at 5 s, 1 at 29
        // s. The null rows start at 30 s, where the button is free again.
        const char* caption; // after the search text, or none for the button's own text
    };
    int64_t now = 0;
    // The counts rise at 10 and 20 s only. The row at 30 s shows that the end of the countdown
    // brings no fourth search, and the one at 45 s that nothing restarts later and the button
    // stays up.
    for (const Step& s : std::initializer_list<Step>{{5, 1, "25"}, {10, 2, "20"}, {15, 2, "15"}, {20, 3, "10"},
                                                     {29, 3, "1"}, {30, 3, nullptr}, {45, 3, nullptr}}) {
        // Only the first step gets the extra 50 ms, since now is 0 just then: 5050 ms to reach 5
        // s, then 5000 ms to reach 10 s. The offset carries over, so later checks don't land
        // exactly on a second's boundary.
        g.advance((s.at - now) * 1000 + (now == 0 ? 50 : 0));
        now = s.at;
        EXPECT_EQ(g.searches, s.searches) << s.at;
        if (s.caption) {
            EXPECT_EQ(g.caption(), search + s.caption) << s.at;
            EXPECT_FALSE(g.pressable()) << s.at;
        } else {
            EXPECT_TRUE(g.pressable()) << s.at;
            EXPECT_TRUE(g.shown()) << s.at;
        }
    }
}

TEST(GameGrid, RowsTakeTheTemplatesInTurnAndClearKeepsTheButton)
{
    GridClient g;
    g.client.with([&] {
        auto row = [](const std::string& name) {
            // The name is captured by value because the builder runs after row() has returned,
            // when the temporary string behind the reference is gone.
            return BV::Platform::BVTemplate::make(name, [name] {
                auto n = BV::Platform::BVNode::make(name);
                n->addComponent<BV::Game::BVVGridCellDouble>();
                return n;
            });
        };
        g.grid->m_rowTemplates = {row("A"), row("B"), row("C")};
        // Four fields over three templates make the choice wrap round: the fourth takes A again.
        // Its empty value checks that such a field still gets a row.
        for (int i = 0; i < 4; ++i)
            g.grid->addField("caption " + std::to_string(i), i == 3 ? "" : "value");
    });
    auto names = g.client.with([&] {
        std::vector<std::string> out;
        // The button is a child of the same node as the rows, so it is left out of the names here.
        for (const auto& c : g.grid->m_infoPlace->children())
            if (c != g.grid->m_findTableButton->node())
                out.push_back(c->name());
        return out;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "A"}));
    // Each field adds two entries, its caption and its value, so four fields give 8 even with one
    // value empty.
    EXPECT_EQ(g.client.with([&] { return g.grid->m_data.size(); }), 8u);

    g.client.with([&] { g.grid->clear(); });
    // The children are read two frames later, so the test doesn't require the rows to be gone
    // within the clear call itself.
    g.client.frames(2);
    auto left = g.client.with([&] {
        std::vector<std::string> out;
        for (const auto& c : g.grid->m_infoPlace->children())
            out.push_back(c->name());
        return out;
    });
    EXPECT_EQ(left, (std::vector<std::string>{"FindTableButton"}));
    EXPECT_TRUE(g.client.with([&] { return g.grid->m_data.empty(); }));
}

TEST(GameChat, TheChatModalClosesOnItsButtonAndOnTheBackKey)
{
    // Each way of closing gets its own client, so the second pass can't inherit a modal or a count
    // from the first.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        GameWindowClient w;
        w.client.frames(3);
        auto chat = w.client.with([&] {
            auto m = BV::Views::BVVModalManager::manager();
            return std::dynamic_pointer_cast<BV::Game::BVVGameChat>(
                m->modalShow(std::string(BV::Game::BVVGameChat::ClassName), nullptr, true));
        });
        // The cast gives null when the manager returns nothing or a modal of another type, and
        // either one ends the test here.
        ASSERT_TRUE(chat);
        w.client.frames(3);
        EXPECT_EQ(w.client.with([] { return BV::Views::BVVModalManager::manager()->modalCount(); }), 1);
        w.client.with([&] {
            if (byKey) {
                // The modal's own handler is called directly, so the route from the device key to
                // the modal is not covered by this case.
                chat->onHardBackButtonPress();
                return;
            }
            BV::Platform::BVSceneProbe probe(w.client.scene());
            EXPECT_TRUE(probe.press(chat->node()->find("Frame/Head/CloseButton")));
        });
        w.client.frames(3);
        EXPECT_EQ(w.client.with([] { return BV::Views::BVVModalManager::manager()->modalCount(); }), 0);
    }
}
