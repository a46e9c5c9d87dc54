// The script machine's jackpots and levels over the local service on loopback: the info answer
// brings both jackpots and the coins' levels, so the counters and the level row start on them;
// the machine's jackpot request every 5 s finds the lite jackpot grown and its counter counts
// up to it; a blackjack hand that busts sets the coin's level back to 1 and the row walks down.
// Free games granted by the service open the free-game panel, which follows the rounds.
#include "tests/game/slots/bonus/BVSlotRoadFixture.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/views/BVVSlotFreeGames.h"
#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/script/BVVSlotLevels.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVWSlot;

// "1 234" -> 1234; -1 for an empty or other text.
int64_t pointsOf(const std::string& text)
{
    int64_t v = 0;
    bool any = false;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
        any = true;
    }
    return any ? v : -1;
}

struct SlotJackpotRoad : SlotRoadFixture {
    SlotJackpotRoad() : SlotRoadFixture("slots_paradise", "JackpotWindow") {}

    void open(const BVServiceSlots::Config& config)
    {
        serve(config, {BVES::eScriptInitEnd, BVES::eBonusEnd, BVES::eAnimPassive, BVES::eFreespinResult});
        ASSERT_TRUE(seat());
    }
    std::shared_ptr<Game::Slots::BVVSlotJackpotField> field(const std::string& name) const
    {
        auto n = machine()->node()->find("SafeArea/Content/Jackpots/" + name);
        return n ? n->component<Game::Slots::BVVSlotJackpotField>() : nullptr;
    }
    void noViolations() const
    {
        for (const auto& v : service->violations())
            ADD_FAILURE() << v;
        EXPECT_TRUE(service->script()->violations().empty());
    }
};

TEST_F(SlotJackpotRoad, AJackpotGrowthCountsUpOnTheCounterAndABustWalksTheLevelsDown)
{
    BVServiceSlots::Config config;
    config.jackpotLite = 2500000;  // 25 000 points
    config.jackpotMega = 25000000; // 250 000 points
    config.level = 3;
    config.bonusEvery = 1;
    config.bonusId = 30; // the blackjack
    config.windows = {kLoss};
    open(config);
    auto m = machine();
    auto lite = field("JackpotLite"), mega = field("JackpotMega");
    ASSERT_TRUE(lite && mega);
    auto levels = m->node()->componentInChildren<Game::Slots::BVVSlotLevels>(true);
    ASSERT_TRUE(levels);
    EXPECT_TRUE(lite->isCreate() && levels->isCreate());
    EXPECT_EQ(lite->m_text->text(), "25 000") << "the info answer's value";
    EXPECT_EQ(mega->m_text->text(), "250 000");
    EXPECT_EQ(levels->levelCurrent(), 3) << "the coin's level from the info answer";

    // The first jackpot request comes 5 s after the start and finds the jackpot grown. The next
    // one comes 5 s after it: the client's time spent waiting for the answer (its sockets are
    // real, a loaded machine answers late) counts against the 4.8 s watched below.
    ASSERT_TRUE(pump([&] { return !service->script()->requests("jackpot").empty(); }, 400)) << "no jackpot request";
    int waited = 0;
    ASSERT_TRUE(pump([&] { return m->m_modelSlot->jackpotLite() > 25000 || (++waited, false); }, 200))
        << "no jackpot request answered";
    EXPECT_EQ(service->script()->requests("jackpot").size(), 1u);
    EXPECT_EQ(service->script()->requests("jackpot").at(0).names(), "act") << "the request names nothing else";
    const int64_t target = m->m_modelSlot->jackpotLite();
    std::vector<int64_t> shown{pointsOf(lite->m_text->text())};
    for (int i = waited; i < 240; ++i) { // to 4.8 s after the request, before the next one
        step();
        const int64_t v = pointsOf(lite->m_text->text());
        if (v != shown.back())
            shown.push_back(v);
    }
    EXPECT_EQ(service->script()->requests("jackpot").size(), 1u);
    // The count-up spreads over about the 5 s since the counter started, in its band's steps.
    const int64_t change = target - 25000;
    const int64_t tick = change <= 25 ? 1 : change <= 99 ? 2 : change <= 499 ? 5 : 10;
    ASSERT_GE(shown.size(), 4u) << "counted up in steps, not jumped";
    for (size_t i = 1; i < shown.size(); ++i)
        if (shown[i] != target && change < 1000)
            EXPECT_EQ(shown[i] - shown[i - 1], tick) << "tick " << i << " of a growth of " << change;
        else
            EXPECT_GT(shown[i], shown[i - 1]) << "tick " << i;
    EXPECT_LE(shown.back(), target);
    EXPECT_GT(shown.back(), 25000 + change / 2) << "most of the way after 4.8 s";
    EXPECT_LT(shown.front(), target - 20) << "the growth did not show at once";

    // The blackjack: cards until the hand busts, which sets the coin back to level 1.
    auto b = m->node()->componentInChildren<Game::Slots::BVVSlotBonusBlackjack>(true);
    ASSERT_TRUE(b);
    m->spin();
    ASSERT_TRUE(pump([&] { return b->isShow() && b->isButtonOn(b->m_btnGame); }, 6000)) << "the hand is dealt";
    b->m_btnGame->press();
    ASSERT_TRUE(pump([&] { return b->isButtonOn(b->m_btnPlusCard); })) << "the player's turn";
    EXPECT_EQ(levels->levelCurrent(), 3);
    m->m_soundsPlayed.clear();
    std::vector<std::pair<int, int32_t>> walk; // (step, level shown)
    for (int i = 0; i < 4000 && heard->count(BVES::eBonusEnd) == 0; ++i) {
        if (b->isButtonOn(b->m_btnPlusCard) && m->m_modelSlot->isStateScriptBonus(0))
            b->m_btnPlusCard->press();
        step();
        if (levels->levelCurrent() != (walk.empty() ? 3 : walk.back().second))
            walk.push_back({i, levels->levelCurrent()});
    }
    ASSERT_EQ(heard->count(BVES::eBonusEnd), 1u) << "the bust settled";
    ASSERT_EQ(walk.size(), 2u);
    EXPECT_EQ(walk[0].second, 2);
    EXPECT_EQ(walk[1].second, 1);
    EXPECT_NEAR((walk[1].first - walk[0].first) * 0.02, 0.47, 0.041) << "the step from level 2";
    std::vector<std::string> levelSounds;
    for (const auto& s : m->m_soundsPlayed)
        if (s.rfind("level_", 0) == 0)
            levelSounds.push_back(s);
    EXPECT_EQ(levelSounds, (std::vector<std::string>{"level_2", "level_1"}));
    EXPECT_EQ(m->m_modelSlot->levelCurrent(), 1);
    noViolations();
}

// Asked to, the service shows the free-game scatters on a paid spin: the machine plays the free
// games on its own, and the free-game panel opens at the first one's result, counts each one
// and shows the count of all at the result that ends them, then closes with the series' win.
TEST_F(SlotJackpotRoad, FreeGamesTheServiceGrantsOpenTheFreeGamePanelAndItCountsThem)
{
    BVServiceSlots::Config config;
    config.freeEvery = 1;
    config.windows = {kLoss};
    open(config);
    auto m = machine();
    auto panel = m->m_freegames;
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isShow());
    heard->hear(BVES::ePopupFreespinResult);

    m->spin();
    ASSERT_TRUE(pump([&] { return m->m_modelSlot->isStateScriptFreespin(); }, 6000)) << "no free games granted";
    const int32_t all = m->m_modelSlot->freeroundAll();
    ASSERT_GE(all, 5);
    EXPECT_FALSE(panel->isShow()) << "nothing before the first free game";
    std::vector<std::string> counted;
    for (int i = 0; i < 20000 && heard->count(BVES::ePopupFreespinResult) == 0; ++i) {
        step();
        if (panel->isShow() && (counted.empty() || counted.back() != panel->m_txtFreespinCurrent->text()))
            counted.push_back(panel->m_txtFreespinCurrent->text());
    }
    ASSERT_EQ(heard->count(BVES::ePopupFreespinResult), 1u) << "the free games did not end";
    const int32_t played = m->m_modelSlot->freeroundAll();
    std::vector<std::string> expected;
    for (int32_t k = 1; k <= played; ++k)
        expected.push_back(std::to_string(k));
    EXPECT_EQ(counted, expected) << "one count for each free game, the last the count of all";
    EXPECT_EQ(panel->m_txtFreespinAll->text(), std::to_string(played));
    EXPECT_EQ(panel->m_txtMulti->text(), "1");
    EXPECT_FALSE(panel->isShow()) << "closed with the series' result";
    EXPECT_TRUE(m->m_modelSlot->isStateScriptSpin());
    auto settled = service->settlements();
    ASSERT_EQ(settled.size(), static_cast<size_t>(played) + 1) << "the paid spin and each free game";
    for (size_t i = 1; i < settled.size(); ++i)
        EXPECT_EQ(settled[i].substr(settled[i].find(' ') + 1, 2), "0 ") << "a free game costs nothing: " << settled[i];
    noViolations();
}

} // namespace
} // namespace BV::Test::SlotBonus
