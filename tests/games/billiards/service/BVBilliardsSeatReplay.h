#pragma once
// What a billiards seat's table view does with the controller's events, without the view: the
// board and each result's timeline replayed to its end on the seat's own replay (the pure
// replay the view draws from), and the offers to the local player kept for the test to answer
// as the aiming and placement views would. Listens on the seat's runtime's bus.

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "games/billiards/BVBilliardsReplay.h"
#include "games/billiards/BVBilliardsWire.h"
#include "games/billiards/BVEB.h"
#include "tests/service/BVServiceBilliardsRules.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

class BVBilliardsSeatReplay : public Common::BVObject {
public:
    explicit BVBilliardsSeatReplay(const std::string& handle)
        : BVObject("BilliardsSeatReplay"), m_kind(Billiards::kindOf(handle)),
          replay(m_kind.balls, static_cast<float>(m_kind.width), static_cast<float>(m_kind.height),
                 static_cast<float>(m_kind.diameter()), m_kind.snooker)
    {
    }
    void listen()
    {
        eventSign(Game::Billiards::BVEB::eBoardData, &BVBilliardsSeatReplay::onBoard);
        eventSign(Game::Billiards::BVEB::eTurnMake, &BVBilliardsSeatReplay::onTurnMake);
        eventSign(Game::Billiards::BVEB::eTurnOfferMy, &BVBilliardsSeatReplay::onOfferMy);
        eventSign(Game::Billiards::BVEB::eGameEnd, &BVBilliardsSeatReplay::onGameEnd);
    }
    void onBoard(const Common::BVEventPtr& e)
    {
        if (auto board = e->dataAs<Common::BVData>())
            replay.placeBalls(board->attrStr("data").value_or(""));
        ++boards;
    }
    void onTurnMake(const Common::BVEventPtr& e)
    {
        auto u = e->dataAs<Common::BVData>();
        if (!u)
            return;
        if (auto cue = u->attrStr("turn.cue_ball.data")) {
            std::vector<double> v;
            size_t from = 0;
            while (from <= cue->size()) {
                const size_t at = cue->find(',', from);
                v.push_back(Game::Billiards::toFloat(cue->substr(from, at == std::string::npos ? std::string::npos : at - from)));
                if (at == std::string::npos)
                    break;
                from = at + 1;
            }
            if (v.size() == 3)
                replay.placeBall(static_cast<int32_t>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), 0);
        }
        if (auto collision = u->node("turn.collision")) {
            const std::string timeline = Game::Billiards::joinCollision(collision);
            timelines.push_back(timeline);
            auto fault = collision->node("fault");
            const int32_t reason = fault ? fault->attrInt("reason") : 0;
            replay.setResult(timeline, reason, reason == 1 ? fault->attrStr("data") : std::nullopt,
                             u->attrStr("spotting.colors"));
            // The showing runs on to its end, a frame at a time.
            replay.start(0);
            double t = 0;
            while (replay.update(t) && t < 120)
                t += 1.0 / 60;
        }
        ++results;
    }
    void onOfferMy(const Common::BVEventPtr& e)
    {
        offer = e->dataAs<Common::BVData>();
        ++offers;
    }
    void onGameEnd(const Common::BVEventPtr&) { ended = true; }

    // The balls where the service has them: on the cloth at the same place, the others hidden.
    std::string differences(const std::vector<Billiards::Ball>& service) const
    {
        std::string out;
        for (const auto& b : service) {
            if (b.id < 1 || static_cast<size_t>(b.id) > replay.m_balls.size())
                continue;
            const auto& mine = replay.m_balls[static_cast<size_t>(b.id - 1)];
            // A cue ball in hand is nowhere the seat can tell.
            if (b.id == m_kind.cueBall && !b.on)
                continue;
            const bool shown = mine.active && mine.m_isGame;
            if (shown != b.on)
                out += std::to_string(b.id) + (b.on ? " missing; " : " still shown; ");
            else if (b.on && (std::abs(mine.x - b.x) > 0.002 || std::abs(mine.y - b.y) > 0.002))
                out += std::to_string(b.id) + " at " + std::to_string(mine.x) + "," + std::to_string(mine.y) +
                       " not " + std::to_string(b.x) + "," + std::to_string(b.y) + "; ";
        }
        return out;
    }

    Billiards::TableKind m_kind;
    Game::Billiards::BVBilliardsReplay replay;
    Common::BVDataPtr offer; // the `turn` of the last offer to me, until answered
    std::vector<std::string> timelines;
    int32_t boards = 0;
    int32_t results = 0;
    int32_t offers = 0;
    bool ended = false;
};

} // namespace BV::Test
