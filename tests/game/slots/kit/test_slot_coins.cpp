// The coin fountain: its count of coins over the time its delays add to, each launched inside
// the box and pushed within the force range, removed below the floor; no push without a
// force; and the warnings of a fountain without its corners.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "game/slots/kit/views/BVVSlotCoinJump.h"
#include "platform/engine/BVBody2D.h"
#include "platform/scene/BVTemplate.h"

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVVSlotCoinJump;
using Game::Slots::BVVSlotCoinJumpManager;

struct Fountain : SlotKitClient {
    std::shared_ptr<BVVSlotCoinJumpManager> manager = node("Coins")->addComponent<BVVSlotCoinJumpManager>();
    Platform::BVNodePtr original;

    Fountain()
    {
        auto coinTemplate = Platform::BVTemplateLibrary::current().add("TestCoin", [] {
            auto n = Platform::BVNode::make("Coin");
            n->addComponent<BVVSlotCoinJump>();
            auto body = n->addComponent<Platform::BVBody2D>();
            body->bodyType = Platform::BVBody2D::BodyType::Static;
            return n;
        });
        manager->m_coinLeftUp = original = coinTemplate->build();
        manager->node()->addChild(manager->m_coinLeftUp);
        manager->m_coinLeftUp->transform().setAnchoredPosition({-100.0f, 50.0f});
        manager->m_coinLeftUp->setActive(false);
        manager->m_coinRightDown = node("RightDown", manager->node());
        manager->m_coinRightDown->transform().setAnchoredPosition({100.0f, -50.0f});
        manager->m_coinDown = node("Down", manager->node());
        manager->m_coinDown->transform().setAnchoredPosition({0.0f, -400.0f});
    }
    // The coins in flight now (the copies the manager made).
    std::vector<Platform::BVNodePtr> coins() const
    {
        std::vector<Platform::BVNodePtr> out;
        for (const auto& c : manager->node()->children())
            if (c->name() == "Coin" && c != original && !c->isDestroyed())
                out.push_back(c);
        return out;
    }
};

TEST(SlotCoinFountain, ThrowsItsCoinsFromTheBoxAndDropsThemBelowTheFloor)
{
    Fountain f;
    f.manager->startFly(1.0f);
    int32_t most = 0;
    // At 10 ms a frame the first coins are still in the box when they are seen.
    for (int i = 0; i < 3; ++i) {
        f.probe.step(1, 10);
        for (const auto& c : f.coins()) {
            const auto p = c->transform().anchoredPosition();
            EXPECT_GE(p.x, -100.0f - 9.0f);
            EXPECT_LE(p.x, 100.0f + 9.0f);
            auto body = c->component<Platform::BVBody2D>();
            ASSERT_TRUE(body);
            EXPECT_TRUE(body->isDynamic());
            EXPECT_FLOAT_EQ(body->gravityScale, 10.0f);
            EXPECT_FLOAT_EQ(c->component<BVVSlotCoinJump>()->m_edge, -400.0f);
        }
    }
    // 30 delays of 0.02 to 0.06 s: every coin is out by 1.8 s.
    for (int i = 0; i < 180; ++i) {
        f.probe.step(1, 10);
        for (const auto& c : f.coins()) {
            const auto v = c->component<Platform::BVBody2D>()->velocity;
            EXPECT_LE(std::abs(v.x), 250.0f);
        }
        most = std::max(most, static_cast<int32_t>(f.coins().size()));
    }
    EXPECT_GE(most, 10) << "the coins fly together";
    // A coin pushed up by 600 to 900 under ten times gravity falls past -400 within 2 s more.
    f.probe.step(300, 10);
    EXPECT_TRUE(f.coins().empty());
    EXPECT_FALSE(f.logged("startFly!!").empty());
}

TEST(SlotCoinFountain, WithoutAForceTheCoinsOnlyFall)
{
    Fountain f;
    f.manager->m_count = 3;
    f.manager->startFly(0.0f);
    f.probe.step(20, 10);
    ASSERT_EQ(f.coins().size(), 3u);
    for (const auto& c : f.coins()) {
        const auto v = c->component<Platform::BVBody2D>()->velocity;
        EXPECT_FLOAT_EQ(v.x, 0.0f);
        EXPECT_LT(v.y, 0.0f);
    }
}

TEST(SlotCoinFountain, AFountainWithoutItsCornersSaysSoAndThrowsNothing)
{
    Fountain f;
    f.manager->m_coinRightDown = nullptr;
    f.manager->startFly(1.0f);
    f.manager->m_coinLeftUp = nullptr;
    f.manager->startFly(1.0f);
    f.probe.step(200, 10);
    EXPECT_TRUE(f.coins().empty());
    EXPECT_FALSE(f.logged("m_coinRightDown is null").empty());
    EXPECT_FALSE(f.logged("m_coinLeftUp is null").empty());
}

} // namespace
} // namespace BV::Test::SlotKit
