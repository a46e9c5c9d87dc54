#pragma once
// A roulette table of four in the game views' scene: I (user 100) sit at seat 1, the roulette
// table view mounted over a real table model with the shipped layout. The test fills stakes and
// states as the server's messages would, presses the board's cells and reads the "turn" records
// the views send. Time is the manual clock.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRouletteConvention.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "games/roulette/views/BVVRoulette.h"
#include "games/roulette/views/BVVRouletteBetSpace.h"
#include "games/roulette/views/BVVRouletteWheel.h"
#include "platform/files/BVResourceDir.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

// Every "turn" record the views send, as its attributes in order.
class RouletteTurns : public Common::BVObject {
public:
    RouletteTurns() : BVObject("RouletteTurns") {}
    void listen() { eventSign(Game::Roulette::BVER::eTurnSend, &RouletteTurns::on); }
    void on(const Common::BVEventPtr& e)
    {
        auto d = e->dataAs<Common::BVData>();
        if (!d)
            return;
        std::string line;
        for (const char* a : {"place", "action", "stakes"})
            if (d->isAttr(a))
                line += std::string(line.empty() ? "" : " ") + a + "=" + d->attrStr(a).value_or("");
        seen.push_back(line);
    }
    std::vector<std::string> seen;
};

struct RouletteViews : BVGameViewFixture {
    using BVMRoulette = Game::Roulette::BVMRoulette;
    using BVVRoulette = Game::Roulette::BVVRoulette;
    std::shared_ptr<BVMRoulette> roulette = std::make_shared<BVMRoulette>();
    std::shared_ptr<BVVRoulette> table;
    std::shared_ptr<RouletteTurns> turns = std::make_shared<RouletteTurns>();

    explicit RouletteViews(int32_t hideBet = 0)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        auto options = std::make_shared<Game::Roulette::Convention::BVMRouletteConvention>("roulette_europe");
        options->m_hideBet = hideBet;
        roulette->m_convention = options;
        seatTable<Game::Roulette::BVMRoulettePlace, Game::Roulette::BVMRoulettePlace>(
            *this, *roulette, {.seats = 4, .turnTime = 0, .gameTime = 0});
        // The views' controller stands for another game: the layout is read here as the model reads it.
        roulette->m_desc->init(Common::BVData::bvDataFromResource("xml/roulette/roulette_europe_model"));
        roulette->stakesCreate();
        table = mountTable<BVVRoulette>(*this, roulette);
        turns->create();
        turns->listen();
    }
    ~RouletteViews() override { leaveTable(*this, *roulette); }

    Game::Roulette::BVMRoulettePlace* seat(int32_t pid) const { return roulette->seatAt(pid); }
    // The server's offer to my seat in bet_start.
    void offer(const std::string& actions = "add,del,del_all,spin")
    {
        roulette->m_state = BVMRoulette::BVRouletteStateBetStart;
        auto place = Common::BVData::bvDataFromString("<place id=\"1\"><turn actions=\"" + actions +
                                                      "\" timerspin=\"30\"/></place>");
        roulette->onTurnOfferForActions(place);
    }
    // A confirmed stake of seat `pid` (as its move brings it).
    void stake(int32_t pid, int32_t pos, int32_t amount)
    {
        auto place = Common::BVData::bvDataFromString("<place id=\"" + std::to_string(pid) + "\"><turn action=\"add\" stakes=\"" +
                                                      std::to_string(pos) + ":" + std::to_string(amount) + "\"/></place>");
        if (pid == 1)
            roulette->onTurnMakeMy(place);
        else
            roulette->onTurnMakeOther(place);
    }
    Game::Roulette::BVVRouletteBetSpace* space(int32_t id) const { return table->space(id); }
};

} // namespace BV::Test
