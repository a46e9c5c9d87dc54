#pragma once
// One signed-in client at a scripted "devatka" table with the real controller, the standard
// adapter over loopback and the scripted table playing the server. The game view records
// nothing; the user's hand records the properties the seat sets ("active 1 1 5,6").

#include "tests/support/BVCentralizedHarness.h"
#include "tests/game/framework/BVControllerFixture.h"
#include "tests/game/framework/BVFrameworkFixture.h"
#include "tests/support/BVRecordingHand.h"

#include "game/framework/BVMGameUser.h"
#include "games/devatka/BVADevatka.h"
#include "games/devatka/BVDevatkaRules.h"
#include "games/devatka/BVMDevatka.h"
#include "games/devatka/BVMDevatkaConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <map>
#include <mutex>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Devatka {

using namespace BV::Game::Devatka;

// The framework's recording views keep their trace in a holder built before them.
struct TraceHolder {
    Trace trace;
};

class DevatkaWindow : private TraceHolder, public RecordingWindow {
public:
    DevatkaWindow() : RecordingWindow(TraceHolder::trace) {}
    std::shared_ptr<RecordingGameView> view = std::make_shared<RecordingGameView>(TraceHolder::trace);
    Game::IBVVGamePtr LoadGameView() override { return view; }
};

// The other players; the user (kUser) takes the free seat 2.
constexpr int32_t kLeft = 4101;
constexpr int32_t kRight = 4102;
constexpr int32_t kFar = 4103;

inline BVPackPeerTable::Config devatkaTable(int32_t deck, int32_t places = 3)
{
    BVPackPeerTable::Config k;
    k.handle = "devatka";
    k.room = 1;
    k.id = 9;
    k.gameId = 3;
    k.places = places;
    k.turnTime = 20;
    k.gameTime = 60;
    k.players = {{kLeft, 1}, {kRight, 3}};
    if (places == 4)
        k.players[kFar] = 4;
    k.convention = R"(<convention bet="10000" places=")" + std::to_string(places) +
                   R"(" turntime="20" roundtime="60" deck=")" + std::to_string(deck) + R"("/>)";
    return k;
}

struct DevatkaTest : BVCentralizedHarness<BVADevatka, DevatkaWindow> {
    explicit DevatkaTest(BVPackPeerTable::Config config = devatkaTable(0)) : BVCentralizedHarness(config)
    {
        m_users = {kLeft, BVPackPeer::kUser, kRight};
        if (config.places == 4)
            m_users.push_back(kFar);
    }

    std::shared_ptr<BVMDevatka> model() const { return game->devatka(); }
    Game::BVMGamePlace* placeOf(int32_t uid) const
    {
        auto m = model();
        return m ? m->placeByUserId(uid).get() : nullptr;
    }
    BVDevatkaSeat* seatOf(int32_t uid) const { return dynamic_cast<BVDevatkaSeat*>(placeOf(uid)); }
    BVMDevatkaPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    std::string handOf(int32_t uid) const
    {
        auto* s = seatOf(uid);
        return s && s->m_hand ? s->m_hand->toString() : "-";
    }
    // The id in a field slot, 0 for a placeholder or a slot past the end.
    int32_t slot(int32_t i) const
    {
        auto f = model()->m_field;
        if (!f || i < 0 || i >= f->cardCount())
            return -1;
        auto c = f->cardAt(i);
        return c && !c->isGap() ? c->id() : 0;
    }

    // Lines of the client's log holding the text.
    int32_t logCount(const std::string& text)
    {
        auto& log = client.m_rt.runtime().log();
        std::lock_guard guard(log.lock);
        int32_t n = 0;
        for (const auto& e : log.archive)
            n += e.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    static std::string timer() { return "<timer turntime=\"20\" roundtime=\"60\"/>"; }
    // A round begin: each user's comma list of dealt ids (0 for a hidden card), in seat order.
    bool deal(const std::map<int32_t, std::string>& cards, const std::vector<int32_t>& order = {})
    {
        std::string users = "<users>";
        for (int32_t uid : order.empty() ? m_users : order) {
            auto it = cards.find(uid);
            users += "<user id=\"" + std::to_string(uid) + "\">" + timer() +
                     (it == cards.end() ? "" : "<cards deal=\"" + it->second + "\"/>") + "</user>";
        }
        return table->push("/round_begin", users + "</users><game state=\"round_run\"/>") && through();
    }
    // An offer to a user; `set` none: no turn child (nothing to play).
    bool offer(int32_t uid, std::optional<std::string> set)
    {
        std::string payload = "<user id=\"" + std::to_string(uid) + "\">" + timer();
        if (set)
            payload += "<turn set=\"" + *set + "\"/>";
        return table->push("/turn_offer", payload + "</user>") && through();
    }
    // A move report of the mover's card, the users in the given order (seat order by default).
    bool move(int32_t mover, int32_t card, const std::vector<int32_t>& order = {})
    {
        std::string payload;
        for (int32_t uid : order.empty() ? m_users : order) {
            payload += "<user id=\"" + std::to_string(uid) + "\">" + timer();
            if (uid == mover)
                payload += "<turn set=\"" + std::to_string(card) + "\"/>";
            payload += "</user>";
        }
        return table->push("/turn_make", payload) && through();
    }

    std::vector<int32_t> m_users;
};

} // namespace BV::Test::Devatka
