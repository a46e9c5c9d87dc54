#pragma once
// One signed-in client at a scripted "blackjack_sixdeck" table: the real blackjack controller
// on the casino adapter over loopback, the scripted table playing the dealer. The test pushes
// the table's state messages, offers and turns, reads the models, the events they announced
// and the records the client sent.

#include "tests/support/BVCasinoTableFixture.h"
#include "tests/support/BVBlackjackScript.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/BVMGameConvention.h"
#include "games/blackjack/BVABlackjack.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackPlace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Blackjack {

using namespace BV::Game::Blackjack;

class BlackjackHost : public Game::IBVGameHost {
public:
    int64_t balance() const override { return 1000000; }
};

// Every table event as "name value" (the number it carries, else the name alone).
class BlackjackEvents : public Common::BVObject {
public:
    BlackjackEvents() : BVObject("BlackjackEvents") {}
    void listen()
    {
        for (const char* name :
             {BVEB::ePlaceLeave, BVEB::eTurnOfferMy, BVEB::eChangeState, BVEB::eErrorTurn, BVEB::eBetAdd,
              BVEB::eBetDel, BVEB::eBetClear, BVEB::eHit, BVEB::eStand, BVEB::eDoubleDown, BVEB::eInsurance,
              BVEB::eSplit, BVEB::eTurnOfferGame, BVEB::eTurnOfferBet, BVEB::eDeckShuffle, BVEB::eBalanceGame})
            eventSign(name, &BlackjackEvents::on);
    }
    void on(const Common::BVEventPtr& e)
    {
        auto v = e->dataAs<BVBlackjackValue>();
        auto seat = e->dataAs<BVMBlackjackPlace>();
        seen.push_back(e->m_name + (v ? " " + std::to_string(v->m_value) : std::string()) +
                       (seat ? " " + std::to_string(seat->id()) : std::string()));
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

inline std::string ev(const char* name, int64_t v) { return std::string(name) + " " + std::to_string(v); }

struct BlackjackTable : Casino::BVCasinoTableFixture<BVABlackjack, BlackjackHost, BlackjackEvents> {
    BlackjackTable()
    {
        config.handle = "blackjack_sixdeck";
        config.gameId = 71;
        config.places = 3;
        config.convention = "<convention places=\"3\" chcn=\"2\" chpr=\"500\" bet=\"700\" turntime=\"0\" "
                            "roundtime=\"30\" observe=\"1\" oneplay=\"0\" hidebet=\"0\" timebet=\"30\"/>";
        open();
    }

    bool state(const std::string& blackjack, const std::vector<BJSeat>& seats = {})
    {
        return push("/change_state", bjState(blackjack, seats));
    }
    bool offer(const std::vector<BJSeat>& seats) { return push("/turn_offer", bjOffer(seats)); }
    bool turn(const std::vector<BJSeat>& seats) { return push("/turn_make", bjTurn(seats)); }

    static BJSeat at(int32_t pid) { return BJSeat{pid, uidOf(pid)}; }

    // The records the client sent on the table's suffix, each as its element.
    std::vector<std::string> sent(const std::string& suffix) const
    {
        std::vector<std::string> out;
        for (const auto& c : peer.commands(table->path() + suffix)) {
            // The record is the first element inside the request's own.
            auto open = c.text.find('>');
            auto from = open == std::string::npos ? open : c.text.find('<', open);
            if (from != std::string::npos && c.text.compare(from, 6, "<data>") == 0)
                from += 6;
            auto end = from == std::string::npos ? from : c.text.find("/>", from);
            out.push_back(end == std::string::npos ? c.text : c.text.substr(from, end + 2 - from));
        }
        return out;
    }
};

} // namespace BV::Test::Blackjack
