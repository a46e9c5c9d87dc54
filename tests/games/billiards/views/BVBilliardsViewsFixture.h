#pragma once
// A billiards table of two in the game views' scene on one device profile: I (user 100) sit at
// seat 1, the table view mounted over a real billiards model of the chosen game. The test sends
// the controller's events (board, offers, results) on the bus, as the controller would, presses
// through the views' own pointer handlers and reads the "turn" records the views send. Time is
// the manual clock.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"
#include "tests/support/BVOnDevice.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsConvention.h"
#include "games/billiards/BVMBilliardsParam.h"
#include "games/billiards/BVMBilliardsPlace.h"
#include "games/billiards/views/BVVAngleTable.h"
#include "games/billiards/views/BVVBallMovement.h"
#include "games/billiards/views/BVVBilliards.h"
#include "games/billiards/views/BVVCueBall.h"
#include "games/billiards/views/BVVKiy.h"
#include "games/billiards/views/BVVStrengthHit.h"
#include "platform/files/BVResourceDir.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

namespace B = Game::Billiards;

// The snooker table racked: reds in their triangle, the colours on their spots, the cue ball in the D.
inline std::string snookerRack(float cueX = 300.0f, float cueY = 40.0f)
{
    const float W = 356.9f, H = 177.8f, d = 8.925f;
    std::string s;
    int32_t id = 1;
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t k = 0; k <= row; ++k) {
            const float x = 0.25f * W - static_cast<float>(row) * d * 0.87f - 2.0f;
            const float y = H / 2 + (static_cast<float>(k) - static_cast<float>(row) / 2.0f) * (d + 0.2f);
            s += std::to_string(id++) + "," + std::to_string(x) + "," + std::to_string(y) + ";";
        }
    s += "16,285.52,118.53;17,285.52,59.27;18,285.52,88.9;19,178.45,88.9;20,95.0,88.9;21,32.5,88.9;";
    s += "22," + std::to_string(cueX) + "," + std::to_string(cueY);
    return s;
}

struct BilliardsViews : BVOnDevice<BVGameViewFixture> {
    std::shared_ptr<B::BVMBilliards> billiards = std::make_shared<B::BVMBilliards>();
    std::shared_ptr<B::BVVBilliards> table;
    std::vector<std::string> sent;
    std::vector<std::string> events;
    std::shared_ptr<Common::BVObject> listener = std::make_shared<Common::BVObject>("BilliardsSent");

    BilliardsViews(const char* profileName, const std::string& handle = "snooker") : BVOnDevice(profileName, true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        billiards->m_convention = std::make_shared<B::BVMBilliardsConvention>(handle);
        seatTable<B::BVMBilliardsPlace, B::BVMBilliardsPlace>(*this, *billiards, {.seats = 2, .longNicks = true});
        // The views' controller stands for another game: the table's parameters are this game's.
        billiards->m_param->init(handle, billiards);
        table = mountTable<B::BVVBilliards>(*this, billiards);
        listener->create();
        listener->eventSign(B::BVEB::eTurnSend, Common::BVAction::fn([this](const Common::BVEventPtr& e) {
            auto d = e->dataAs<Common::BVData>();
            sent.push_back(d ? d->toString() : std::string());
        }));
        for (const char* name : {B::BVEB::eDrawHitStart, B::BVEB::eBallMoveStart, B::BVEB::eDrawHitEnd})
            listener->eventSign(name, Common::BVAction::fn([this, name](const Common::BVEventPtr&) {
                events.push_back(name);
            }));
    }
    ~BilliardsViews() override { leaveTable(*this, *billiards); }

    void enter()
    {
        enterAs(Game::BVAGame::playerType, 1);
        probe.step(2);
    }
    void board(const std::string& layout, const std::string& brk = "")
    {
        auto b = Common::BVData::bvData("board");
        b->attrAdd("data", layout);
        if (!brk.empty())
            b->attrAdd("break", brk);
        billiards->eventSend(B::BVEB::eBoardData, b);
        probe.step();
    }
    void offer(const std::string& attrs)
    {
        billiards->eventSend(B::BVEB::eTurnOfferMy, Common::BVData::bvDataFromString("<turn " + attrs + "/>"));
        probe.step();
    }
    B::BVVBallMovement& movement() { return *table->m_ballMovement; }
    B::BVVKiy& kiy() { return *table->m_kiy; }
    B::BVPoint2 screenOf(int32_t id)
    {
        const auto* b = movement().ball(id);
        return b ? movement().serverToScreenPoint(b->x, b->y) : B::BVPoint2{};
    }
    static Platform::BVPointerEvent at(B::BVPoint2 p)
    {
        Platform::BVPointerEvent e;
        e.position = {p.x, p.y};
        e.pressPosition = e.position;
        return e;
    }
    // A drag of the gauge by `dy` units (down negative) in `steps` moves, released.
    void dragGauge(float dy, int32_t steps = 4)
    {
        auto& g = *table->m_strengthHit;
        auto e = at({0, 0});
        g.onBeginDrag(e);
        for (int32_t i = 0; i < steps; ++i) {
            e.delta = {0.0f, dy / static_cast<float>(steps)};
            g.onDrag(e);
        }
        g.onEndDrag(e);
        probe.step();
    }
};

} // namespace BV::Test
