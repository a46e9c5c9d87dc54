#pragma once
// One signed-in client at a scripted domino table with the real controller, the standard
// adapter over loopback and the scripted table playing the server: it deals, offers ("set<k>",
// "add", "countadd"), reports the other players' moves, ends rounds and hands a returning
// player the context of a running round. Every record the client sends is read back as the
// server would and checked against the form it must have. Everything runs on the test's thread.

#include "tests/support/BVCentralizedHarness.h"
#include "tests/game/framework/BVControllerFixture.h"
#include "tests/game/framework/BVFrameworkFixture.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEventManager.h"
#include "core/BVEventSchedule.h"
#include "game/framework/BVMGameRoundResult.h"
#include "games/domino/BVADomino.h"
#include "games/domino/BVDominoLine.h"
#include "games/domino/BVMDomino.h"
#include "games/domino/BVMDominoConvention.h"
#include "games/domino/BVVDominoLocks.h"
#include "games/domino/IBVVDomino.h"
#include "tests/service/BVServiceDomino.h"

#include <map>
#include <string>
#include <vector>

namespace BV::Test::Domino {

using namespace BV::Game::Domino;
using namespace BV::Game::Domino::Place;

struct TraceHolder {
    Trace trace;
};

class RecordingDominoView : private TraceHolder, public Test::RecordingGameView, public IBVVDomino {
public:
    RecordingDominoView() : RecordingGameView(TraceHolder::trace) {}
    std::vector<std::string> laid;
    void highlightLaid(const BVBones& bones) override
    {
        std::string s;
        for (const auto& b : bones)
            s += (s.empty() ? "" : ",") + Line::boneText(b->id());
        laid.push_back(s);
    }
    void roundEnd(const Game::BVMGameRoundResultPtr& r) override { lastResult = r; }
    Game::BVMGameRoundResultPtr lastResult;
};

class DominoWindow : private TraceHolder, public RecordingWindow {
public:
    DominoWindow() : RecordingWindow(TraceHolder::trace) {}
    std::shared_ptr<RecordingDominoView> view = std::make_shared<RecordingDominoView>();
    Game::IBVVGamePtr LoadGameView() override { return view; }
};

constexpr int32_t kLeft = 5001;
constexpr int32_t kRight = 5002;
constexpr int32_t kFar = 5003;

inline int32_t gameIdOf(const std::string& handle)
{
    return handle == "domino_classical" ? 119 : handle == "domino_osel" ? 22 : 19;
}

// Two seats: the other player at 1, the user takes 2; four: three others at 1, 3, 4.
inline BVPackPeerTable::Config dominoTable(const std::string& handle, int32_t places = 2)
{
    BVPackPeerTable::Config k;
    k.handle = handle;
    k.room = 1;
    k.id = 11;
    k.gameId = gameIdOf(handle);
    k.places = places;
    k.turnTime = 20;
    k.gameTime = 180;
    k.players = {{kLeft, 1}};
    if (places == 4) {
        k.players[kRight] = 3;
        k.players[kFar] = 4;
    }
    k.convention = R"(<convention bet="10000" places=")" + std::to_string(places) +
                   R"(" turntime="20" roundtime="180" max_score="150" dobor="1"/>)";
    return k;
}

// The ids of bones as wire texts ("34,05").
inline std::string texts(const std::vector<int32_t>& ids)
{
    std::string s;
    for (int32_t id : ids)
        s += (s.empty() ? "" : ",") + Line::boneText(id);
    return s;
}

inline std::string textsOf(const std::shared_ptr<Bone::BVMBoneCollection>& c)
{
    std::string s;
    for (const auto& b : c->bones())
        if (!b->isGap())
            s += (s.empty() ? "" : ",") + (b->id() > 10 ? Line::boneText(b->id()) : std::to_string(b->id()));
    return s;
}

struct DominoTest : BVCentralizedHarness<BVADomino, DominoWindow> {
    explicit DominoTest(BVPackPeerTable::Config config = dominoTable("domino_osel")) : BVCentralizedHarness(config)
    {
        // The seats in the order the table lists its users (by seat id).
        std::map<int32_t, int32_t> bySeat;
        for (const auto& [uid, seat] : config.players)
            bySeat[seat] = uid;
        for (int32_t s = 1; s <= config.places; ++s)
            m_users.push_back(bySeat.count(s) ? bySeat[s] : BVPackPeer::kUser);
    }

    std::shared_ptr<BVMDomino> model() const { return game->domino(); }
    BVMDominoPlaceBase* seatOf(int32_t uid) const
    {
        auto m = model();
        return m ? dynamic_cast<BVMDominoPlaceBase*>(m->placeByUserId(uid).get()) : nullptr;
    }
    BVMDominoPlaceMy* my() const { return model() ? model()->seatMy() : nullptr; }
    Bone::BVMBonePtr mine(const std::string& text) const
    {
        return my() ? my()->m_hand->boneFind(*Line::boneId(text)) : nullptr;
    }

    std::string timer() const { return "<timer turntime=\"20\" roundtime=\"180\"/>"; }
    // The deal: the user's bones, and as many hidden ones for each other player.
    bool deal(const std::string& bones, int32_t others = 7, const std::map<int32_t, int32_t>& swap = {})
    {
        std::string users = "<users>";
        for (int32_t uid : m_users) {
            const int32_t id = swap.count(uid) ? swap.at(uid) : uid;
            std::string hidden;
            for (int32_t i = 0; i < others; ++i)
                hidden += i ? ",0" : "0";
            users += "<user id=\"" + std::to_string(id) + "\">" + timer() + "<game score=\"0\"/><cards deal=\"" +
                     (uid == BVPackPeer::kUser ? bones : hidden) + "\"/></user>";
        }
        return table->push("/round_begin", users + "</users><game state=\"round_run\"/>") && through();
    }
    // An offer to a user: the turn element's attributes as written ("" for none).
    bool offer(int32_t uid, const std::string& turn)
    {
        return table->push("/turn_offer", "<user id=\"" + std::to_string(uid) + "\">" + timer() +
                                              (turn.empty() ? "" : "<turn " + turn + "/>") + "</user>") &&
               through();
    }
    // A move of another player, every seated user listed in seat order.
    bool move(int32_t mover, const std::string& turn, const std::map<int32_t, int32_t>& swap = {})
    {
        std::string payload;
        for (int32_t uid : m_users) {
            const int32_t id = swap.count(uid) ? swap.at(uid) : uid;
            payload += "<user id=\"" + std::to_string(id) + "\">" + timer();
            if (uid == mover)
                payload += "<turn " + turn + "/>";
            payload += "</user>";
        }
        return table->push("/turn_make", payload) && through();
    }
    // The round's end with each user's new game score.
    bool roundEnd(const std::map<int32_t, int32_t>& scores)
    {
        std::string users = "<users>";
        for (int32_t uid : m_users)
            users += "<user id=\"" + std::to_string(uid) + "\">" + timer() + "<game score=\"" +
                     std::to_string(scores.count(uid) ? scores.at(uid) : 0) + "\"/></user>";
        return table->push("/round_end", users + "</users>") && through();
    }

    // The local service's check of every record sent: "ok", or the first refusal.
    std::string serverCheck() const
    {
        for (const auto& text : turns())
            if (auto reason = BVServiceDomino::check(text, ""); !reason.empty())
                return reason;
        return "ok";
    }

    // The bus's schedule of a name, or none.
    static std::shared_ptr<Common::BVEventSchedule> schedule(const std::string& name)
    {
        auto* bus = Common::BVEventManager::manager();
        return bus ? bus->schedule(name) : nullptr;
    }

    std::vector<int32_t> m_users;
};

} // namespace BV::Test::Domino
