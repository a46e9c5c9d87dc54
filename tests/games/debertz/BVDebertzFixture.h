#pragma once
// One signed-in client at a scripted "debertz" table with the real controller and the standard
// adapter over loopback; the test pushes the server's round, offer, move and result commands as
// the table sends them. The table view, the seat views and the own hand view are recording
// ones: every dialog the own seat opens is a line ("betpass 2 0 4 0": seat, the three suits).
// Everything runs on the test's thread under the client's runtime.

#include "tests/session/test_session_fixture.h"
#include "tests/support/BVCardGameParts.h"
#include "tests/support/BVCentralizedHarness.h"
#include "tests/support/BVRecordingHand.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVVGameWindow.h"
#include "games/debertz/BVADebertz.h"
#include "games/debertz/BVMDebertz.h"
#include "games/debertz/BVMDebertzConvention.h"
#include "games/debertz/IBVVDebertz.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "tests/support/BVPackPeerCentralized.h"
#include "tests/support/BVPackPeerTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Debertz {

using namespace BV::Game::Debertz;
using namespace BV::Game::Debertz::Place;
using Attrs = BVPackPeerCentralized::Attrs;

// The table view: the game view's calls do nothing, the Debertz dialogs are recorded.
class RecordingDebertzView : public BVQuietGameView, public IBVVDebertz {
public:
    std::vector<std::string> calls;
    static std::string seat(BVMDebertzPlaceMy* p) { return p ? std::to_string(p->id()) : "-"; }
    static std::string suits(int32_t a, int32_t b, int32_t c)
    {
        return " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
    }
    void showBetPass(BVMDebertzPlaceMy* p, int32_t s1, int32_t s2, int32_t s3) override
    {
        calls.push_back("betpass " + seat(p) + suits(s1, s2, s3));
    }
    void showBetMake(BVMDebertzPlaceMy* p, int32_t s1, int32_t s2, int32_t s3) override
    {
        calls.push_back("bet " + seat(p) + suits(s1, s2, s3));
    }
    void showReplace(BVMDebertzPlaceMy* p) override
    {
        calls.push_back("replace " + seat(p) + " " + std::to_string(p ? p->m_replace : 0));
    }
    void closeQuestions(BVMDebertzPlaceMy* p) override { calls.push_back("close " + seat(p)); }
};

// A seat view: counts its label refreshes and records what it is asked to show.
class RecordingSeatView : public BVQuietSeatView, public IBVVDebertzPlace {
public:
    int32_t updates = 0;
    std::vector<std::string> calls;
    void updateDebertz() override { ++updates; }
    void hideTerz() override { calls.push_back("hide"); }
    void declareCombo(int32_t combo, int32_t card) override
    {
        calls.push_back("combo " + std::to_string(combo) + " " + std::to_string(card));
    }
    void declareBella(float delay) override { calls.push_back("bella " + std::to_string(int(delay * 10 + 0.5f))); }
    void replaceBegin(const Card::BVMCardPtr& trump, const Card::BVMCardPtr& my) override
    {
        calls.push_back("replace " + std::to_string(trump ? trump->id() : -1) + " " + std::to_string(my ? my->id() : -1));
    }
};

using RecordingHandView = BVRecordingHand;

using DebertzWindow = BVStubGameWindow<RecordingDebertzView>;

// The other players; the user takes the free seat.
constexpr int32_t kLeft = 3001;
constexpr int32_t kRight = 3002;

inline BVPackPeerTable::Config debertzTable(int32_t places = 3)
{
    BVPackPeerTable::Config k;
    k.handle = "debertz";
    k.room = 1;
    k.id = 7;
    k.gameId = 1;
    k.places = places;
    k.turnTime = 20;
    k.gameTime = 300;
    if (places == 3)
        k.players = {{kLeft, 1}, {kRight, 3}};
    else
        k.players = {{kLeft, 1}};
    k.convention = R"(<convention bet="10000" places=")" + std::to_string(places) +
                   R"(" turntime="20" roundtime="300" kharkov="1" score_party="301" gredy="0" multi_hang="1" )"
                   R"(responsibility="1" replace="1" score_game="12" party="2" other_mine="1" mars="1"/>)";
    return k;
}

using ProbeDebertz = BVRoundAcceptProbe<BVADebertz>;

inline std::string zeros(size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += i ? ",0" : "0";
    return out;
}

struct DebertzTest : BVCardGameHarness<ProbeDebertz, DebertzWindow, BVMDebertz, BVMDebertzPlaceBase> {
    explicit DebertzTest(BVPackPeerTable::Config config = debertzTable()) : BVCardGameHarness(config) {}
};

// The server's side of a Debertz round: each user's "game" and "cards" attributes as the
// server reports them, and the commands built from them in the seats' order.
struct DebertzScript {
    struct Seat {
        Attrs game;
        Attrs cards;
    };
    std::vector<int32_t> order;
    std::map<int32_t, Seat> seats;

    static void put(Attrs& list, const std::string& name, const std::string& value)
    {
        for (auto& [n, v] : list)
            if (n == name) {
                v = value;
                return;
            }
        list.emplace_back(name, value);
    }
    void set(int32_t uid, const std::string& name, const std::string& value) { put(seats[uid].game, name, value); }
    void card(int32_t uid, const std::string& name, const std::string& value) { put(seats[uid].cards, name, value); }
    void drop(int32_t uid, const std::string& name)
    {
        auto& c = seats[uid].cards;
        c.erase(std::remove_if(c.begin(), c.end(), [&](const auto& p) { return p.first == name; }), c.end());
    }
    std::string user(int32_t uid, const std::optional<Attrs>& turn = std::nullopt) const
    {
        const auto it = seats.find(uid);
        const Seat s = it == seats.end() ? Seat{} : it->second;
        std::string out = "<user id=\"" + std::to_string(uid) + "\"><timer turntime=\"20\" roundtime=\"300\"/>";
        out += "<game" + BVPackPeerCentralized::attrs(s.game) + "/>";
        out += "<cards" + BVPackPeerCentralized::attrs(s.cards) + "/>";
        if (turn)
            out += "<turn" + BVPackPeerCentralized::attrs(*turn) + "/>";
        return out + "</user>";
    }
    std::string users() const
    {
        std::string out = "<users>";
        for (int32_t uid : order)
            out += user(uid);
        return out + "</users>";
    }
    std::string move(int32_t mover, const Attrs& turn) const
    {
        std::string out;
        for (int32_t uid : order)
            out += user(uid, uid == mover ? std::optional<Attrs>(turn) : std::nullopt);
        return out;
    }
};

// Dealt at a table: six cards each, the user's J, 9, A, 10 of hearts and K, 7 of spades; the
// six of clubs lies open. The user's seat and hand have recording views.
struct DebertzDeal : DebertzTest {
    explicit DebertzDeal(BVPackPeerTable::Config config = debertzTable()) : DebertzTest(std::move(config)) {}

    DebertzScript script;
    std::vector<int32_t> mine = {cd(4, 11), cd(4, 9), cd(4, 14), cd(4, 10), cd(1, 13), cd(1, 7)};
    const int32_t open = cd(2, 6);
    std::shared_ptr<RecordingSeatView> myView = std::make_shared<RecordingSeatView>();
    std::shared_ptr<RecordingSeatView> leftView = std::make_shared<RecordingSeatView>();
    std::shared_ptr<RecordingHandView> myHand = std::make_shared<RecordingHandView>();
    const int32_t me = BVPackPeer::kUser;

    void dealt()
    {
        ASSERT_TRUE(begin());
        auto m = model();
        ASSERT_TRUE(m && my());
        for (int32_t i = 0; i < m->placeCount(); ++i)
            if (auto* s = m->seatAt(i); s && s->m_user)
                script.order.push_back(s->m_user->id());
        for (int32_t uid : script.order) {
            script.card(uid, "deal", uid == me ? ids(mine) : zeros(6));
            script.set(uid, "scoreparty", "0");
            script.set(uid, "stat", "choice");
        }
        my()->setView(myView);
        seatOf(kLeft)->setView(leftView);
        my()->m_hand->setView(myHand);
        ASSERT_TRUE(table->push("/round_begin", script.users() + "<game><debertz card_open=\"" +
                                                    std::to_string(open) + "\"/></game>"));
        ASSERT_TRUE(pump([&] { return m->m_state == BVMDebertz::stateTrump && my()->m_hand->cardCountNoGap() == 6; }));
    }
    void moved(int32_t uid, const Attrs& turn)
    {
        ASSERT_TRUE(table->push("/turn_make", script.move(uid, turn)));
        ASSERT_TRUE(through());
    }
    void offered(const Attrs& turn)
    {
        ASSERT_TRUE(table->push("/turn_offer", script.user(me, turn)));
        ASSERT_TRUE(through());
    }
    // Every user's turn flag off but this one's.
    void turnTo(int32_t uid)
    {
        for (int32_t u : script.order)
            script.set(u, "turn", u == uid ? "1" : "0");
    }
    // Hearts named by left: the fres card is the queen of clubs; nine ids for every hand.
    void trumpHearts()
    {
        for (int32_t u : script.order)
            script.set(u, "stat", u == kLeft ? "game" : "vist");
        script.card(me, "deal", ids(mine) + "," + ids({cd(3, 6), cd(3, 7), cd(3, 8)}));
        for (int32_t u : script.order)
            if (u != me)
                script.card(u, "deal", zeros(9));
        turnTo(script.order.front());
        moved(kLeft, {{"action", "suit"}, {"suit", "4"}, {"card_fres", std::to_string(cd(2, 12))}});
    }
    std::string handOf(int32_t uid) { return seatOf(uid)->m_hand->toString(); }
};

} // namespace BV::Test::Debertz
