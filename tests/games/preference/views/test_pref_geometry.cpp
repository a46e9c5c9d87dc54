// The Preference table and its windows laid out on each device profile the editions use: what a
// person meets passes the geometry checks, and every window's panel keeps the style's margin
// from the safe area's edges, on a narrow phone held upright too; my ten cards dealt are large
// enough to read and press.
#include "tests/games/preference/views/BVPrefViewFixture.h"
#include "tests/support/BVHandCards.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVTableShots.h"

#include "game/views/BVVGameModalParts.h"
#include "platform/files/BVResourceDir.h"

#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"

namespace BV::Test {
namespace {
// Held upright the score button stands above the felt, between the other seats.
const std::set<std::string> kAboveTheFelt{"PulyaButtonPlace"};

using namespace Game::Pref;

struct PrefGeometry : PrefTableFixture, ::testing::WithParamInterface<const char*> {
    PrefGeometry() : PrefTableFixture(*Platform::BVDeviceProfile::byName(GetParam()), {}) {}
};

TEST_P(PrefGeometry, EveryWindow)
{
    enter();
    everyWindow([&](const char* name) {
        EXPECT_GT(mgr->modalCount(), 0) << name;
        EXPECT_EQ(check(modalPlace), "") << name;
    });
}

TEST_P(PrefGeometry, TheTableFromBothSides)
{
    adapter->roundRun = true;
    pref->m_state = BVPrefStateGame;
    for (auto joinType : {Game::BVAGame::playerType, Game::BVAGame::watcherType}) {
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        EXPECT_EQ(check(gamePlace), "") << joinType;
        EXPECT_EQ(spotsOffTheFelt(gamePlace, kAboveTheFelt), "") << joinType;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, PrefGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

// The game is played at three seats only; with the kit's card pictures.
struct PrefDealt : PrefTableFixture, ::testing::WithParamInterface<const char*> {
    Platform::BVNodePtr storage;
    PrefDealt()
        : PrefTableFixture(*Platform::BVDeviceProfile::byName(GetParam()),
                           std::filesystem::path(BV_SOURCE_DIR) / "resources")
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Game::Cards::Card::BVVCardSpriteStorage::standard();
        Game::Cards::Card::BVVCardSet::install();
    }
};

TEST_P(PrefDealt, TheTableAndMyTenCards)
{
    adapter->roundRun = true;
    pref->m_state = BVPrefStateGame;
    enterAs(Game::BVAGame::playerType, 1);
    pref->m_deck->clean();
    pref->m_deck->fill(32);
    pref->m_deck->cardsUse("1,2,3,4,5,6,7,8,9,10")->move(pref->m_deck, my()->m_hand);
    run(1500);
    auto hand = std::dynamic_pointer_cast<Game::Cards::Card::BVVCardCollection>(my()->m_hand->view());
    ASSERT_TRUE(hand) << "my cards are on screen";
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace, kAboveTheFelt), "");
    EXPECT_EQ(handCardsTooSmall(cardNodes(*hand), scale), "");
}

// A window of any height between a phone held sideways and a tablet held upright (a desktop's):
// my hand stands clear of my seat and the others' whether the table is upright or sideways.
TEST_P(PrefDealt, AtEveryHeightMyHandStandsClearOfTheSeats)
{
    adapter->roundRun = true;
    pref->m_state = BVPrefStateGame;
    enterAs(Game::BVAGame::playerType, 1);
    pref->m_deck->clean();
    pref->m_deck->fill(32);
    pref->m_deck->cardsUse("1,2,3,4,5,6,7,8,9,10")->move(pref->m_deck, my()->m_hand);
    run(1500);
    for (float high = 540.0f; high <= 1400.0f; high += 40.0f) {
        scene.setSize(1170.0f, high);
        probe.step(2);
        EXPECT_EQ(spotsOffTheFelt(gamePlace, kAboveTheFelt), "") << high;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, PrefDealt,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

// The windows' shared frame on a phone narrower and shorter than a panel: a panel of the
// content width and of more rows than the height holds still keeps the margins, and the
// edge check sees a panel that does not.
struct NarrowFrame : BVGameViewFixture {};

TEST_F(NarrowFrame, APanelWiderAndTallerThanThePhoneKeepsTheMargins)
{
    namespace Parts = Game::ModalParts;
    namespace Style = Views::Style;
    scene.setSize(400.0f, 560.0f);
    auto f = Parts::frame("Window");
    modalPlace->addChild(f.root);
    for (int i = 0; i < 9; ++i) {
        auto r = Parts::row(f.panel, ("Row" + std::to_string(i)).c_str());
        auto b = r->addChild("Button");
        b->transform().setSizeDelta({Style::contentWidth - 2.0f * Style::padding, Style::buttonHeight});
    }
    probe.step(3);
    EXPECT_EQ(panelsOffTheEdges(modalPlace), "");
    const auto panel = f.panel->worldRect();
    EXPECT_LE(panel.width, 400.0f - 2.0f * Style::padding + 0.5f);
    EXPECT_LE(panel.height, 560.0f - 2.0f * Style::padding + 0.5f);

    // Without the fit the panel runs over both sides, and the check says so.
    f.panel->component<Parts::PanelFit>()->setEnabled(false);
    f.panel->transform().setLocalScale({1.0f, 1.0f});
    probe.step(2);
    const auto off = panelsOffTheEdges(modalPlace);
    EXPECT_NE(off.find("left"), std::string::npos) << off;
    EXPECT_NE(off.find("top"), std::string::npos) << off;
}

} // namespace
} // namespace BV::Test
