#pragma once
// One signed-in client at a scripted "roulette_europe" table: the real roulette controller on
// the casino adapter over loopback, the scripted table playing the server, the shipped layout
// read from the repository's resources. The test pushes the table's state changes, offers and
// moves, reads the model, the events it announced and the "turn" records the client sent.

#include "tests/support/BVCasinoTableFixture.h"
#include "core/BVEvent.h"
#include "game/framework/BVMGameConvention.h"
#include "games/roulette/BVARoulette.h"
#include "games/roulette/BVMRoulette.h"
#include "games/roulette/BVMRoulettePlace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Roulette {

using namespace BV::Game::Roulette;

class RouletteHost : public Game::IBVGameHost {
public:
    int64_t m_balance = 1000000;
    int64_t balance() const override { return m_balance; }
};

// Every model event as "name value" (the value of a number event, else the name alone).
class RouletteEvents : public Common::BVObject {
public:
    RouletteEvents() : BVObject("RouletteEvents") {}
    void listen()
    {
        for (const char* name : {BVER::eTurnOfferMy, BVER::eChangeState, BVER::eStakeAddMy, BVER::eStakeAddOther,
                                 BVER::eStakesDelAll, BVER::eStakeDel, BVER::eUpdateTimerSpin, BVER::eBalanceGame,
                                 BVER::eTurnMakeSpin})
            eventSign(name, &RouletteEvents::on);
    }
    void on(const Common::BVEventPtr& e)
    {
        auto v = e->dataAs<BVRouletteValue>();
        seen.push_back(e->m_name + (v ? " " + std::to_string(v->m_value) : std::string()));
    }
    std::vector<std::string> take()
    {
        auto out = std::move(seen);
        seen.clear();
        return out;
    }
    std::vector<std::string> seen;
};

using Casino::kLeft;
using Casino::kMe;
using Casino::kRight;

struct RouletteTable : Casino::BVCasinoTableFixture<BVARoulette, RouletteHost, RouletteEvents> {
    // `oneplay`: a one-seat table; `setup` edits the table before the client enters it.
    explicit RouletteTable(bool oneplay = false, const std::function<void(BVPackPeerTable::Config&)>& setup = {})
    {
        config.handle = "roulette_europe";
        config.gameId = 70;
        config.places = oneplay ? 1 : 4;
        config.convention = std::string("<convention places=\"4\" chcn=\"1\" chpr=\"500\" bet=\"700\" turntime=\"0\" "
                                        "roundtime=\"0\" observe=\"1\" oneplay=\"") +
                            (oneplay ? "1" : "0") + "\" hidebet=\"0\" timebet=\"30\"/>";
        if (setup)
            setup(config);
        open(true);
    }

    // The seat's entries of the position, in seat order.
    std::vector<int32_t> stakes(int32_t pos) const
    {
        auto* s = model() ? model()->stakes(pos) : nullptr;
        return s ? *s : std::vector<int32_t>{};
    }
    static std::string user(int32_t pid, const std::string& game, const std::string& extra = {})
    {
        return "<user id=\"" + std::to_string(uidOf(pid)) + "\" places=\"" + std::to_string(pid) + "\"><place id=\"" +
               std::to_string(pid) + "\">" + (game.empty() ? "" : "<game " + game + "/>") + extra + "</place></user>";
    }
    bool changeState(const std::string& roulette, const std::string& users = {})
    {
        return push("/change_state", "<users>" + users + "</users><game><roulette " + roulette + "/></game>");
    }
    bool offer(const std::string& actions, int32_t timerspin = 30)
    {
        return push("/turn_offer", "<users>" +
                                       user(1, "bet=\"0\" win=\"0\"",
                                            "<turn actions=\"" + actions + "\" timerspin=\"" +
                                                std::to_string(timerspin) + "\" state=\"bet_start\"/>") +
                                       "</users>");
    }
    bool move(int32_t pid, const std::string& action, const std::optional<std::string>& list = std::nullopt)
    {
        return push("/turn_make",
                    user(pid, "bet=\"0\" win=\"0\"",
                         "<turn action=\"" + action + "\"" + (list ? " stakes=\"" + *list + "\"" : std::string()) + "/>"));
    }
    std::vector<std::string> turns() const
    {
        std::vector<std::string> out;
        const std::string path = "/" + config.handle + "/" + std::to_string(config.room) + "/" + std::to_string(config.id);
        for (const auto& c : peer.commands(path + "/turn_make")) {
            auto at = c.text.find("<turn");
            auto end = at == std::string::npos ? at : c.text.find("/>", at);
            out.push_back(at == std::string::npos || end == std::string::npos ? c.text
                                                                             : c.text.substr(at, end + 2 - at));
        }
        return out;
    }
};

} // namespace BV::Test::Roulette
