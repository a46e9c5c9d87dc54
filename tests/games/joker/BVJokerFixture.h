#pragma once
// One signed-in client at a scripted "joker" table with the real controller, the standard adapter
// over loopback and the scripted table playing the server. The table view and the user's hand
// record what the seats ask of them ("bet 2 0 3 3": seat, minimum, maximum, forbidden bid).

#include "tests/support/BVCardGameParts.h"
#include "tests/support/BVCentralizedHarness.h"
#include "tests/game/framework/BVControllerFixture.h"
#include "tests/game/framework/BVFrameworkFixture.h"
#include "tests/support/BVRecordingHand.h"

#include "game/cards/BVCardViews.h"
#include "games/joker/BVAJoker.h"
#include "games/joker/BVMJoker.h"
#include "games/joker/BVMJokerConvention.h"
#include "games/joker/IBVVJoker.h"

#include <map>
#include <string>
#include <vector>

namespace BV::Test::Joker {

using namespace BV::Game::Joker;

// The framework's recording views keep their trace in a holder built before them.
struct TraceHolder {
    Trace trace;
};

class RecordingJokerView : private TraceHolder, public Test::RecordingGameView, public IBVVJoker {
public:
    RecordingJokerView() : RecordingGameView(TraceHolder::trace) {}
    std::vector<std::string> calls;
    static std::string seat(BVMJokerPlaceMy* p) { return p ? std::to_string(p->id()) : "-"; }
    void showBetMake(BVMJokerPlaceMy* p, int32_t min, int32_t max, int32_t forbidden) override
    {
        calls.push_back("bet " + seat(p) + " " + std::to_string(min) + " " + std::to_string(max) + " " +
                        std::to_string(forbidden));
    }
    void showTrump(BVMJokerPlaceMy* p) override { calls.push_back("trump " + seat(p)); }
    void showJoker(BVMJokerPlaceMy* p) override { calls.push_back("joker " + seat(p)); }
    void showJokerAdd(BVMJokerPlaceMy* p) override { calls.push_back("jokerAdd " + seat(p)); }
    void closeQuestions(BVMJokerPlaceMy* p) override { calls.push_back("close " + seat(p)); }
    void showJokerTip(int32_t tip) override { calls.push_back("tip " + std::to_string(tip)); }
    void hideJokerTip() override { calls.push_back("hideTip"); }
};

using RecordingHand = BVRecordingHand;

class JokerWindow : private TraceHolder, public RecordingWindow {
public:
    JokerWindow() : RecordingWindow(TraceHolder::trace) {}
    std::shared_ptr<RecordingJokerView> view = std::make_shared<RecordingJokerView>();
    Game::IBVVGamePtr LoadGameView() override { return view; }
};

using ProbeJoker = BVRoundAcceptProbe<BVAJoker>;

// The other players; the user (kUser) takes the free seat 2.
constexpr int32_t kLeft = 4001;
constexpr int32_t kRight = 4002;
constexpr int32_t kFar = 4003;

inline BVPackPeerTable::Config jokerTable(int32_t places)
{
    BVPackPeerTable::Config k;
    k.handle = "joker";
    k.room = 1;
    k.id = 9;
    k.gameId = 16;
    k.places = places;
    k.turnTime = 20;
    k.gameTime = 60;
    k.players = {{kLeft, 1}, {kRight, 3}};
    if (places == 4)
        k.players[kFar] = 4;
    k.convention = R"(<convention bet="10000" places=")" + std::to_string(places) +
                   R"(" turntime="20" roundtime="60" type_game="6"/>)";
    return k;
}

// Server ids: hearts 1..9, diamonds 10..18, clubs 19..27, spades 28..36 (six to ace).
struct JokerTest : BVCardGameHarness<ProbeJoker, JokerWindow, BVMJoker, BVMJokerPlaceBase> {
    explicit JokerTest(BVPackPeerTable::Config config = jokerTable(3)) : BVCardGameHarness(config)
    {
        m_users = {kLeft, BVPackPeer::kUser, kRight};
        if (config.places == 4)
            m_users.push_back(kFar);
    }

    std::string timer() const
    {
        return "<timer turntime=\"20\" roundtime=\"60\"/>";
    }
    // A round begin: each user's children (searching_ace, cards...) and the joker element.
    bool deal(const std::map<int32_t, std::string>& children, const std::string& joker)
    {
        std::string users = "<users>";
        for (int32_t uid : m_users) {
            auto it = children.find(uid);
            users += "<user id=\"" + std::to_string(uid) + "\">" + timer() + (it == children.end() ? "" : it->second) +
                     "</user>";
        }
        return table->push("/round_begin", users + "</users><game state=\"round_run\"><joker " + joker + "/></game>") &&
               through();
    }
    // A three-card hand for the user, two face-down hands for the others, trump shown.
    bool dealThree(const std::string& mine, int32_t trump = 1)
    {
        std::map<int32_t, std::string> c;
        for (int32_t uid : m_users)
            c[uid] = uid == BVPackPeer::kUser ? "<cards items=\"" + mine + "\"/>" : "<cards count=\"3\"/>";
        return deal(c, "state=\"2\" need_trump=\"0\" trump=\"" + std::to_string(trump) + "\"");
    }
    bool offer(int32_t uid, int32_t stateOn, const std::string& turn)
    {
        const std::string payload = "<user id=\"" + std::to_string(uid) + "\">" + timer() + "<state on=\"" +
                                    std::to_string(stateOn) + "\"/>" + turn + "</user>";
        return table->push("/turn_offer", payload) && through();
    }
    // A move report: the mover's turn attributes and each user's place attributes.
    bool move(int32_t mover, const std::string& turn, const std::map<int32_t, std::string>& places = {})
    {
        std::string payload;
        for (int32_t uid : m_users) {
            auto it = places.find(uid);
            payload += "<user id=\"" + std::to_string(uid) + "\">" + timer();
            if (it != places.end())
                payload += "<place " + it->second + "/>";
            if (uid == mover)
                payload += "<turn " + turn + "/>";
            payload += "</user>";
        }
        return table->push("/turn_make", payload) && through();
    }

    std::vector<int32_t> m_users;
};

} // namespace BV::Test::Joker
