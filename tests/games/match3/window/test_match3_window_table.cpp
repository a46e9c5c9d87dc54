// The match-3 game view: its one-seat layout, and the window it opens when the user takes the
// seat (the lobby's bar hidden, the window inside the view, between the host window's bars),
// which goes with the view.
#include "tests/games/match3/window/BVMatch3WindowFixture.h"

#include "game/match3/views/BVVMatch3FieldCorner.h"
#include "games/match3/window/BVVMatch3Template.h"
#include "ui/bars/BVVNavBars.h"

namespace BV::Test::Match3Window {
namespace {

struct Match3WindowTable : ::testing::Test, BVKitClient {};

TEST_F(Match3WindowTable, TakingTheSeatOpensTheWindowInsideTheView)
{
    // Host window: the lobby bar beside the game's place, which holds the table's view.
    auto host = node("Host");
    auto bar = node("LobbyBar", host);
    bar->addComponent<Views::BVVNavBarLobby>();
    auto place = node("GamePlace", host);
    auto viewNode = BVVMatch3Template::registerTemplate()->build();
    ASSERT_TRUE(viewNode);
    place->addChild(viewNode);
    auto view = viewNode->component<BVVMatch3Template>();
    ASSERT_TRUE(view);
    frames(1);

    std::vector<std::string> layouts;
    for (auto& t : view->placePTemplates)
        if (t)
            layouts.push_back(t->name());
    EXPECT_EQ(layouts, std::vector<std::string>{"LayoutSlot_1"});
    ASSERT_TRUE(view->m_prefabMatch3Mobile);
    const auto placeRect = place->worldRect();

    view->onEnterAsPlayer();
    frames(2);
    ASSERT_TRUE(view->window());
    EXPECT_EQ(view->window()->node()->parent(), viewNode);
    // The window plays on the corner field, in its field place.
    auto corner = viewNode->componentInChildren<BVVMatch3FieldCorner>(true);
    ASSERT_TRUE(corner);
    EXPECT_EQ(view->window()->field(), static_cast<IBVVMatch3Field*>(corner.get()));
    EXPECT_EQ(corner->node()->parent()->name(), "Field");
    EXPECT_FALSE(bar->activeSelf());
    // The host's own place keeps its size: the window stays inside it.
    EXPECT_EQ(place->worldRect(), placeRect);
    // A second entry (a reconnection) keeps the one window.
    view->onEnterAsPlayer();
    frames(1);
    EXPECT_EQ(viewNode->componentsInChildren<BVWMatch3>(true).size(), 1u);

    auto windowNode = view->window()->node();
    view->onDestroy();
    frames(1);
    EXPECT_TRUE(windowNode->isDestroyed());
    EXPECT_FALSE(view->window());
}

} // namespace
} // namespace BV::Test::Match3Window
