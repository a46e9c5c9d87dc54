// The server-family machine's booster bar and ghost mascot on the kit scene: the icons' colours,
// materials and counts by coin and by what is held, the gain pulse's scale steps before the new
// count, a machine without a match-3 game showing no bar, and the ghost's laugh at every third
// loss in a row on paid spins, never in autoplay.
#include "tests/game/slots/server/BVSlotMachineFixture.h"

#include "game/slots/server/machine/BVVSlotBoosters.h"

namespace BV::Test::SlotServer {
namespace {

using Slot::Slots::BVVSlotBoosters;
using Slot::Slots::BVVSlotHeroGhost;

struct ServerBoosters : SlotMachineFixture {
    std::shared_ptr<BVVSlotBoosters> bar;
    std::shared_ptr<FakeMatch3Model> m3 = std::make_shared<FakeMatch3Model>();
    std::shared_ptr<FakeMatch3Window> window = std::make_shared<FakeMatch3Window>();
    BVVSlotBoosters::Material glow{{"glow", {1, 1, 0, 1}, ""}};

    // A machine of six coins (`start` the balance's start coin aside, set after) with the bar.
    void openWithBar(bool match3 = true)
    {
        std::string coins;
        for (int c = 1; c <= 6; ++c)
            coins += "<c id=\"" + std::to_string(c) + "\" price=\"" + std::to_string(c) + "\"/>";
        open("slots_kingocean", [&](BVWSlot& s) {
            s.m_data = BVData::bvDataFromString(machineText("<g id=\"1\" positions=\"1,2,3\"/>", coins));
            if (match3) {
                s.m_match3 = window;
                s.m_makeMatch3Model = [this] { return m3; };
            }
            auto n = node("Boosters", s.node());
            bar = n->addComponent<BVVSlotBoosters>();
            bar->m_glow = glow;
            for (int k = 1; k <= 6; ++k) {
                auto icon = node("Icon" + std::to_string(k), n);
                icon->addComponent<Views::BVVObject>();
                auto image = icon->addComponent<Platform::BVImageGraphic>();
                auto text = node("Count" + std::to_string(k), n)->addComponent<Platform::BVLabel>();
                std::vector<BVVSlotBoosters::Icon*> icons{&bar->m_cellDel, &bar->m_line,    &bar->m_bomb,
                                                          &bar->m_lightning, &bar->m_cellAny, &bar->m_steps};
                std::vector<BVVSlotBoosters::Text*> texts{&bar->m_txtCellDel,   &bar->m_txtLine,    &bar->m_txtBomb,
                                                          &bar->m_txtLightning, &bar->m_txtCellAny, &bar->m_txtSteps};
                *icons[static_cast<size_t>(k - 1)] = image;
                *texts[static_cast<size_t>(k - 1)] = text;
            }
            s.m_boosters = bar;
        });
    }
    float scaleOf(int kind) { return bar->icon(kind)->node()->transform().localScale().x; }
};

TEST_F(ServerBoosters, ColoursMaterialsAndCountsFollowTheCoinAndWhatIsHeld)
{
    m3->boosters = {{1, 2}, {3, 1}, {6, 4}};
    balance = 300; // 3 units: the machine starts on coin 1
    openWithBar();
    slot->m_modelSlot->coinCurrentSet(3);
    slot->onBetChange();
    struct Case {
        int kind;
        bool white, glows;
        std::string count;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.kind);
            auto i = bar->icon(c.kind);
            EXPECT_EQ(i->color().r, c.white ? 1.0f : 0.0f);
            EXPECT_EQ(i->color().a, 1.0f);
            EXPECT_EQ(!i->material().empty(), c.glows);
            EXPECT_EQ(bar->text(c.kind)->text(), c.count);
            if (c.white) {
                EXPECT_FLOAT_EQ(scaleOf(c.kind), 0.43f);
            }
        }
    };
    check({{1, true, false, "2"}, {2, false, true, ""}, {3, true, false, "1"}, {4, false, false, ""},
           {5, false, false, ""}, {6, false, false, ""}});
    // Up to coin 6: booster 6 opens at once on the bet change.
    for (int i = 0; i < 3; ++i)
        slot->onBetPlus();
    ASSERT_EQ(slot->m_modelSlot->coinCurrent(), 6);
    check({{4, false, true, ""}, {5, false, true, ""}, {6, true, false, "4"}});
}

TEST_F(ServerBoosters, AGainShrinksGrowsAndSettlesTheIconBeforeItsNewCount)
{
    m3->boosters = {{2, 1}};
    openWithBar();
    slot->m_modelSlot->coinCurrentSet(3);
    slot->onBetChange();
    Game::Slots::BVMSlotSpinResultComb comb;
    comb.boosterId = 2;
    comb.boosters = 2;
    server->eventSend(BVES::eBoosterAddAnim, Game::Slots::slotBox(comb));
    run(0.8); // the 0.5 s wait and the 0.3 s shrink
    EXPECT_NEAR(scaleOf(2), 0.3f, 0.02f);
    EXPECT_EQ(bar->text(2)->text(), "1");
    run(0.3);
    EXPECT_NEAR(scaleOf(2), 0.8f, 0.02f);
    EXPECT_EQ(bar->text(2)->text(), "1");
    run(0.2); // settling
    EXPECT_EQ(bar->text(2)->text(), "1");
    run(0.2);
    EXPECT_NEAR(scaleOf(2), 0.43f, 0.005f);
    EXPECT_EQ(bar->text(2)->text(), "2");
    // A kind outside 1..6 changes nothing.
    comb.boosterId = 7;
    server->eventSend(BVES::eBoosterAddAnim, Game::Slots::slotBox(comb));
    run(1.5);
    EXPECT_EQ(bar->text(2)->text(), "2");
}

TEST_F(ServerBoosters, AMachineWithoutMatch3ShowsNoBar)
{
    openWithBar(false);
    EXPECT_FALSE(bar->node()->activeSelf());
}

struct ServerGhost : SlotMachineFixture {
    std::shared_ptr<BVVSlotHeroGhost> ghost;
    std::vector<int> states; // m_id after each spin
    void openWithGhost()
    {
        open("slots_kingocean", [&](BVWSlot& s) {
            ghost = node("Ghost", s.node())->addComponent<BVVSlotHeroGhost>();
            s.m_hero = ghost;
        });
    }
    // One losing paid spin to its passive phase (in autoplay the machine spins the next itself).
    void lose()
    {
        if (!slot->isSpinOrStopping()) {
            offer("bet");
            slot->spin();
        }
        EXPECT_EQ(ghost->m_id, 2) << "plays during the spin";
        result(0);
        run(2.1);
        reelsStop();
        states.push_back(ghost->m_id);
        offer("bet");
        server->eventSend(BVES::eAnimPassive);
    }
};

TEST_F(ServerGhost, LaughsAtEveryThirdLossInARowAndNeverInAutoplay)
{
    openWithGhost();
    for (int i = 0; i < 6; ++i)
        lose();
    EXPECT_EQ(states, (std::vector<int>{1, 1, 3, 1, 1, 3}));
    EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "laugh"), 2);
    states.clear();
    BVWSlot::autoplayFlag() = true;
    for (int i = 0; i < 3; ++i)
        lose();
    EXPECT_EQ(states, (std::vector<int>{1, 1, 1}));
}

} // namespace
} // namespace BV::Test::SlotServer
