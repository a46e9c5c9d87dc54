/*
 * Drives the letters and wheel screens through a real scene, checking what their labels, buttons
 * and rotations show. The fixture registers the templates once per test, and open() builds one by
 * name, adds it to the scene and starts its component. Input then comes as presses and key codes,
 * while server replies are handed straight to the play object. Changes that need a frame show up
 * only after probe.step(), so most checks follow one.
 */
#include "news/games/BVBonusScreens.h"
#include "news/games/BVSLetters.h"
#include "news/games/BVSWheel.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVTemplate.h"
#include "tests/ui/BVUiFixture.h"
#include "ui/templates/BVVPrefabStorage.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Modules::Bonus::BVBonusScreens;
using Modules::Bonus::BVSLetters;
using Modules::Bonus::BVSWheel;

// A screen's template in a scene, created as the navigator would, without an activity offer
// (so nothing is sent): what the person's keys and taps do to the board.
struct BonusScreenTest : BVUiFixture {
    BonusScreenTest()
    {
        scene.setSize(720.0f, 1280.0f);
        // The screens are registered without a session, so they must open and take input without
        // one.
        BVBonusScreens::fill(*storage, nullptr);
    }
    template <class S>
    std::shared_ptr<S> open(const char* name)
    {
        // The order matters: the node joins the scene and gets a frame before OnBVSceneCreate
        // runs, and a second frame lets the screen settle before a test looks at it.
        root = Platform::BVTemplateLibrary::current().get(name)->build();
        scene.root()->addChild(root);
        probe.step();
        auto s = root->template component<S>();
        s->OnBVSceneCreate();
        probe.step();
        return s;
    }
    std::shared_ptr<Views::BVVPrefabStorage> storage = std::make_shared<Views::BVVPrefabStorage>();
    Platform::BVNodePtr root;
};

TEST_F(BonusScreenTest, BothScreensAreRegisteredByName)
{
    std::vector<std::string> names;
    for (const auto& t : storage->scenes)
        names.push_back(t->name());
    EXPECT_NE(std::find(names.begin(), names.end(), "BVSLetters"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "BVSWheel"), names.end());
}

TEST_F(BonusScreenTest, OnScreenAndHardwareKeysTypeTheRow)
{
    auto s = open<BVSLetters>(BVSLetters::sceneName);
    ASSERT_TRUE(probe.press(root->find("Scroll/Content/Keyboard/Keys/Key0")));
    probe.step();
    EXPECT_EQ(s->m_cells[0].label->text(), "Й");
    // Released keys act: S, D, F, G give Ы, В, А, П; Backspace takes the last back.
    auto release = [&](std::initializer_list<int32_t> codes) {
        // All keys go down in one frame and come up in the next, so the letters must be taken in
        // the order of release, even when several arrive together.
        for (int32_t code : codes)
            scene.input().keyDown(code);
        probe.step();
        for (int32_t code : codes)
            scene.input().keyUp(code);
        probe.step();
    };
    release({'s', 'd', 'f', 'g'});
    // The row is now Й, Ы, В, А, П. The fifth letter fills it, and that enables the try button.
    EXPECT_EQ(s->m_cells[4].label->text(), "П");
    EXPECT_TRUE(s->TryButton->interactable());
    // Code 8 is Backspace. One letter less leaves four, so the button is disabled again.
    release({8});
    EXPECT_EQ(s->m_cells[4].label->text(), "");
    EXPECT_FALSE(s->TryButton->interactable());
    ASSERT_TRUE(probe.press(root->find("Scroll/Content/Keyboard/Edit/ClearButton")));
    probe.step();
    EXPECT_EQ(s->m_cells[0].label->text(), "");
}

TEST_F(BonusScreenTest, AWordTheServerDoesNotKnowShakesTheRowForOneSecond)
{
    auto s = open<BVSLetters>(BVSLetters::sceneName);
    for (const char* l : {"Ш", "А", "П", "К", "А"})
        s->pressLetter(l);
    s->play()->onTurnSend(R"({"result":"game_error"})");
    // Ten steps of 16 ms end 160 ms into the shake. Absolute angles are summed so that letters
    // turned in opposite directions do not cancel out.
    probe.step(10, 16);
    float turned = 0.0f;
    for (int i = 0; i < 5; ++i)
        turned += std::abs(s->m_cells[static_cast<size_t>(i)].label->node()->transform().rotation());
    EXPECT_GT(turned, 0.0f);
    // Sixty more steps bring the total to 1120 ms, past the one second, so the letters must be
    // upright again within half a degree.
    probe.step(60, 16);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(s->m_cells[static_cast<size_t>(i)].label->node()->transform().rotation(), 0.0f, 0.5f);
    // The row is still full, but the refused word cannot be sent again as it stands.
    EXPECT_FALSE(s->TryButton->interactable());
}

TEST_F(BonusScreenTest, TheWheelWaitsForItsStateBeforeItSpins)
{
    auto s = open<BVSWheel>(BVSWheel::sceneName);
    EXPECT_FALSE(s->m_rotate->interactable());
    EXPECT_FALSE(s->m_exit->node()->activeSelf());
    s->play()->onInfoSend(R"({"result":"ok","mini_game_id":"w","data":{"sectors":8,"wheel":["1","2","3","4","5","6","7","8"]}})");
    EXPECT_TRUE(s->m_rotate->interactable());
    EXPECT_EQ(s->labels[7]->text(), "8");
    // The position counts from zero, so 2 wins the third sector, whose label is 3.
    s->play()->onTurnSend(R"({"result":"ok","data":{"win_position":2}})");
    // 700 steps of 16 ms are about 11 seconds, enough for the spin to finish and the exit button
    // to replace the rotate button.
    probe.step(700, 16);
    EXPECT_TRUE(s->play()->done());
    EXPECT_TRUE(s->m_exit->node()->activeSelf());
    EXPECT_FALSE(s->m_rotate->node()->activeSelf());
    EXPECT_NE(s->m_winLabel->text().find("3"), std::string::npos);
    // 1800 degrees are five full turns. Eight sectors take 45 degrees each, and the 6 is 8 less
    // position 2, so the picture stops at -2070.
    EXPECT_FLOAT_EQ(s->m_wheelPicture->transform().rotation(), -(1800.0f + 45.0f * 6.0f));
}

} // namespace
} // namespace BV::Test
