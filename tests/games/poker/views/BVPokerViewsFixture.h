#pragma once
// A poker table of three in the game views' scene: I (user 100) sit at seat 1, the poker table
// view and its seat views mounted over a real table model, the real controller's show reaching
// them through its model and view. Time is the manual clock.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/poker/BVAPoker.h"
#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerConvention.h"
#include "games/poker/BVVAnimHandler.h"
#include "games/poker/views/BVVPoker.h"
#include "games/poker/views/BVVPokerChip.h"
#include "games/poker/views/BVVPokerPlace.h"

#include "core/BVData.h"

namespace BV::Test {

struct PokerViews : BVGameViewFixture {
    using BVMPoker = Game::Poker::BVMPoker;
    using BVVPoker = Game::Poker::BVVPoker;
    std::shared_ptr<BVMPoker> poker = std::make_shared<BVMPoker>();
    std::shared_ptr<BVVPoker> table;
    std::shared_ptr<Game::Poker::BVAPoker> show = std::make_shared<Game::Poker::BVAPoker>();

    explicit PokerViews(int32_t chipPrice = 100, int32_t seats = 3)
    {
        auto options = std::make_shared<Game::Poker::Convention::BVMPokerConvention>("pokers_texas");
        options->m_chipPrice = chipPrice;
        poker->m_convention = options;
        seatTable<Game::Poker::Place::BVMPokerPlaceMy, Game::Poker::Place::BVMPokerPlaceOther>(
            *this, *poker, {.seats = seats, .turnTime = 0, .gameTime = 0});
        table = mountTable<BVVPoker>(*this, poker);
        show->m_model = poker;
        show->m_view = table;
    }
    ~PokerViews() override
    {
        show->m_model = nullptr;
        show->m_view = nullptr;
        leaveTable(*this, *poker);
    }
    Game::Poker::Place::BVMPokerPlaceBase* seat(int32_t pid) const { return poker->seatById(pid); }
    std::shared_ptr<Game::Poker::BVVAnimHandler> queue() const { return table->animHandler(); }
    // The queue's waiting steps: "p<ms>" for a pause, "s" for a step.
    std::vector<std::string> steps() const
    {
        std::vector<std::string> out;
        for (const auto& a : queue()->m_listAnim) {
            auto p = std::dynamic_pointer_cast<Game::Poker::BVMAnimPause>(a);
            out.push_back(p ? "p" + std::to_string(p->m_pause) : "s");
        }
        return out;
    }
    std::vector<int32_t> pauses() const
    {
        std::vector<int32_t> out;
        for (const auto& a : queue()->m_listAnim)
            if (auto p = std::dynamic_pointer_cast<Game::Poker::BVMAnimPause>(a))
                out.push_back(p->m_pause);
        return out;
    }
    static Common::BVDataPtr state(const std::string& pokers)
    {
        return Common::BVData::bvDataFromString("<data><game><pokers " + pokers + "/></game></data>");
    }
};

} // namespace BV::Test
