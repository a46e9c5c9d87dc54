// The win coins and the coin rain: how many coins in how many bursts and over what time, the
// copies placed on the box's top edge and pushed downwards, the stream's pace against the game
// clock (the win coins keep real time, the rain halts with the game), the removal below the
// box, and a coin whose body is not dynamic staying put.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "game/slots/kit/views/BVVSlotCoins.h"
#include "platform/engine/BVBody2D.h"
#include "platform/scene/BVTemplate.h"

#include <algorithm>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVVSlotCoinThrower;

// A manager of kind M with its coin template (a static body) at (-100, 50) and the box's
// bottom-right corner at (100, `bottom`).
template <class M, class Coin>
struct Stream : SlotKitClient {
    std::shared_ptr<M> manager = node("Coins")->addComponent<M>();
    Platform::BVNodePtr original;

    explicit Stream(float bottom = -100000.0f)
    {
        auto coinTemplate = Platform::BVTemplateLibrary::current().add("StreamCoin", [] {
            auto n = Platform::BVNode::make("Coin");
            n->addComponent<Coin>();
            n->addComponent<Platform::BVBody2D>()->bodyType = Platform::BVBody2D::BodyType::Static;
            return n;
        });
        manager->m_coinLeftUp = original = coinTemplate->build();
        manager->node()->addChild(original);
        original->transform().setAnchoredPosition({-100.0f, 50.0f});
        original->setActive(false);
        manager->m_coinRightDown = node("RightDown", manager->node());
        manager->m_coinRightDown->transform().setAnchoredPosition({100.0f, bottom});
        frames(1);
    }
    std::vector<Platform::BVNodePtr> coins() const
    {
        std::vector<Platform::BVNodePtr> out;
        for (const auto& c : manager->node()->children())
            if (c->name() == "Coin" && c != original && !c->isDestroyed())
                out.push_back(c);
        return out;
    }
    // Frames of `ms` until `seconds` of real time pass; each frame's count of coins.
    std::vector<size_t> run(double seconds, int64_t ms = 10)
    {
        std::vector<size_t> counts;
        const double from = time().unscaledTime();
        while (time().unscaledTime() - from < seconds) {
            probe.step(1, ms);
            counts.push_back(coins().size());
        }
        return counts;
    }
};

using WinCoins = Stream<Game::Slots::BVVSlotCoinManager, Game::Slots::BVVSlotCoin>;
using Rain = Stream<Game::Slots::Rain::BVVSlotCoinManager, Game::Slots::Rain::BVVSlotCoin>;

// The rises of a series of counts: how many coins each burst added.
std::vector<size_t> bursts(const std::vector<size_t>& counts)
{
    std::vector<size_t> out;
    size_t last = 0;
    for (size_t c : counts) {
        if (c > last)
            out.push_back(c - last);
        last = c;
    }
    return out;
}

TEST(SlotWinCoins, ThreeAtOnceTenTimesMakeThirtyCoinsInTenBursts)
{
    WinCoins s;
    s.manager->m_countBornAtOnce = 3;
    s.manager->m_count = 10;
    s.manager->startFly();
    const auto counts = s.run(2.0);
    EXPECT_EQ(bursts(counts), std::vector<size_t>(10, 3));
    for (const auto& c : s.coins()) {
        auto body = c->component<Platform::BVBody2D>();
        EXPECT_TRUE(body->isDynamic());
        EXPECT_FLOAT_EQ(body->gravityScale, 4.5f);
        EXPECT_LE(std::abs(body->velocity.x), 300.0f);
        EXPECT_LT(body->velocity.y, 0.0f) << "pushed downwards";
    }
    EXPECT_FALSE(s.logged("startFly!!").empty());
    EXPECT_FALSE(s.original->activeSelf()) << "the template itself stays as it was";
}

TEST(SlotCoinStreams, TheWinCoinsKeepRealTimeAndTheRainHaltsWithTheGame)
{
    {
        WinCoins s;
        s.time().setTimeScale(0.0f);
        s.manager->startFly();
        // 100 ticks of 0.03 to 0.07 s: done within 7 s of real time, the game clock standing.
        const auto counts = s.run(7.5);
        EXPECT_EQ(counts.back(), 100u);
        s.time().setTimeScale(1.0f);
    }
    {
        Rain s;
        s.manager->startFly();
        s.run(0.5);
        const size_t before = s.coins().size();
        EXPECT_GT(before, 4u);
        s.time().setTimeScale(0.0f);
        s.run(3.0);
        EXPECT_EQ(s.coins().size(), before) << "halted";
        s.time().setTimeScale(1.0f);
        const auto counts = s.run(7.0);
        EXPECT_EQ(counts.back(), 100u);
    }
}

TEST(SlotCoinRain, AHundredCoinsOverAboutFiveSecondsOneAtATime)
{
    Rain s;
    s.manager->startFly();
    // Each coin is born on the box's top edge: seen in its first 10 ms frame.
    std::vector<size_t> counts;
    while (counts.size() < 800) {
        const auto before = s.coins();
        counts.push_back(s.run(0.005).back());
        for (const auto& c : s.coins())
            if (std::find(before.begin(), before.end(), c) == before.end()) {
                const auto p = c->transform().anchoredPosition();
                EXPECT_GE(p.x, -103.0f);
                EXPECT_LE(p.x, 103.0f);
                EXPECT_GE(p.y, 40.0f);
                EXPECT_LE(p.y, 50.0f);
            }
    }
    const auto b = bursts(counts);
    EXPECT_EQ(b, std::vector<size_t>(100, 1));
    // The frame each coin came in: gaps of 0.03 to 0.07 s, at 10 ms a frame.
    std::vector<size_t> at;
    for (size_t f = 0, last = 0; f < counts.size(); last = counts[f], ++f)
        if (counts[f] > last)
            at.push_back(f);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 3u) << i;
        EXPECT_LE(at[i] - at[i - 1], 8u) << i;
    }
    EXPECT_GT(at.back(), 380u);
    EXPECT_LT(at.back(), 620u);
}

TEST(SlotCoinRain, CoinsGoBelowTheBoxEvenPushedSidewaysButAStillOneStays)
{
    Rain s(-50.0f);
    s.manager->m_count = 20;
    s.manager->startFly();
    s.run(0.2);
    auto coins = s.coins();
    ASSERT_FALSE(coins.empty());
    // One pushed far out to the side still falls and goes; one made kinematic stays.
    coins[0]->component<Platform::BVBody2D>()->velocity = {4000.0f, 0.0f};
    auto still = coins.size() > 1 ? coins[1] : nullptr;
    if (still) {
        still->component<Platform::BVBody2D>()->bodyType = Platform::BVBody2D::BodyType::Kinematic;
        still->component<Platform::BVBody2D>()->velocity = {};
    }
    s.run(3.0);
    EXPECT_TRUE(coins[0]->isDestroyed());
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->isDestroyed());
    EXPECT_EQ(s.coins().size(), 1u) << "every other coin fell out of the box";
}

TEST(SlotCoinStreams, WithoutItsCornersAStreamSaysSoAndThrowsNothing)
{
    Rain s;
    s.manager->m_count = 5;
    s.manager->m_coinRightDown = nullptr;
    s.manager->startFly();
    s.run(1.0);
    EXPECT_TRUE(s.coins().empty());
    EXPECT_FALSE(s.logged("m_coinRightDown is null").empty());
    WinCoins w;
    w.manager->m_coinLeftUp = nullptr;
    w.manager->startFly();
    w.run(0.5);
    EXPECT_TRUE(w.coins().empty());
    EXPECT_FALSE(w.logged("m_coinLeftUp is null").empty());
}

} // namespace
} // namespace BV::Test::SlotKit
