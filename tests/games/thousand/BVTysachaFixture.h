#pragma once
// One signed-in client at a scripted "thousand" table with the real controller, the standard
// adapter over loopback and the centralized game scripts playing the server. The table view is
// a recording one: every dialog the own seat opens is a line ("bet 2 110 300 10": seat, lowest,
// highest, step). Everything runs on the test's thread under the client's runtime.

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
#include "games/thousand/BVATysacha.h"
#include "games/thousand/BVMTysacha.h"
#include "games/thousand/BVMTysachaConvention.h"
#include "games/thousand/IBVVTysacha.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "tests/support/BVPackPeerCentralized.h"
#include "tests/support/BVPackPeerTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Tysacha {

using namespace BV::Game::Tysacha;
using namespace BV::Game::Tysacha::Place;
using Attrs = BVPackPeerCentralized::Attrs;

// The table view: the game view's calls do nothing, the Thousand dialogs are recorded.
class RecordingTysachaView : public BVQuietGameView, public IBVVTysacha {
public:
    std::vector<std::string> calls;
    static std::string seat(BVMTysachaPlaceMy* p) { return p ? std::to_string(p->id()) : "-"; }
    static std::string limits(int32_t a, int32_t b, int32_t c)
    {
        return " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
    }
    void showBetMake(BVMTysachaPlaceMy* p, int32_t lo, int32_t hi, int32_t step) override
    {
        calls.push_back("bet " + seat(p) + limits(lo, hi, step));
    }
    void showBetChange(BVMTysachaPlaceMy* p, int32_t lo, int32_t hi, int32_t step) override
    {
        calls.push_back("change " + seat(p) + limits(lo, hi, step));
    }
    void showPass(BVMTysachaPlaceMy* p) override { calls.push_back("pass " + seat(p)); }
    void showRedeal(BVMTysachaPlaceMy* p) override { calls.push_back("redeal " + seat(p)); }
    void closeQuestions(BVMTysachaPlaceMy* p) override { calls.push_back("close " + seat(p)); }

};

// A seat view: counts its label refreshes.
class RecordingSeatView : public BVQuietSeatView, public IBVVTysachaPlace {
public:
    int32_t updates = 0;
    void updateTysacha() override { ++updates; }
};

using RecordingHandView = BVRecordingHand;

using TysachaWindow = BVStubGameWindow<RecordingTysachaView>;

// The other two players, and the user (kUser) who takes the free seat 2.
constexpr int32_t kLeft = 3001;
constexpr int32_t kRight = 3002;

inline BVPackPeerTable::Config tysachaTable()
{
    BVPackPeerTable::Config k;
    k.handle = "thousand";
    k.room = 1;
    k.id = 7;
    k.gameId = 4;
    k.places = 3;
    k.turnTime = 20;
    k.gameTime = 300;
    k.players = {{kLeft, 1}, {kRight, 3}};
    k.convention = R"(<convention bet="10000" places="3" chcn="2000" chpr="5" turntime="20" roundtime="300" )"
                   R"(redeal="1" bochka_bidding="1" ace_marriage="1" bidding_minus="-500" sotnya_public_talon="1" )"
                   R"(raspisat="1" raspisat_forfeit="0" triple_five_nullify="0" golden_kon="1"/>)";
    return k;
}

using ProbeTysacha = BVRoundAcceptProbe<BVATysacha>;

struct TysachaTest : BVCardGameHarness<ProbeTysacha, TysachaWindow, BVMTysacha, BVMTysachaPlaceBase> {
    explicit TysachaTest(BVPackPeerTable::Config config = tysachaTable()) : BVCardGameHarness(config) {}
};

// A comma list of ids in ascending order (hands sort by the game's rank order).
inline std::string sortedIds(const std::string& list)
{
    std::vector<int32_t> out;
    size_t at = 0;
    while (at < list.size()) {
        auto comma = list.find(',', at);
        out.push_back(std::stoi(list.substr(at, comma - at)));
        at = comma == std::string::npos ? list.size() : comma + 1;
    }
    std::sort(out.begin(), out.end());
    return ids(out);
}

// Sets one attribute of a seat's "points" element.
inline void point(BVPackPeerCentralized::Seat& seat, const std::string& name, const std::string& value)
{
    for (auto& [n, v] : seat.points)
        if (n == name) {
            v = value;
            return;
        }
    seat.points.emplace_back(name, value);
}

// Dealt at the table: left holds the starting bid of 100. The server seats left at 1, the user
// at 2 and right at 3; the client renumbers them by the users' order, left 1, right 2, and the
// user takes the free seat 3, so left is the user's next seat and right the previous one. The user's seat and hand have recording views.
struct TysachaDeal : TysachaTest {
    std::unique_ptr<BVPackPeerCentralized> script;
    std::vector<int32_t> left = run(1, 9, 14) + run(2, 9, 9);
    std::vector<int32_t> mine = run(2, 10, 14) + run(3, 9, 10);
    std::vector<int32_t> right = run(3, 11, 14) + run(4, 9, 11);
    std::vector<int32_t> talon = run(4, 12, 14);
    std::shared_ptr<RecordingSeatView> myView = std::make_shared<RecordingSeatView>();
    std::shared_ptr<RecordingHandView> myHand = std::make_shared<RecordingHandView>();
    const int32_t me = BVPackPeer::kUser;

    // The round's game element: the starting bid and the golden round.
    static std::string roundGame(int32_t bet, bool golden)
    {
        return "<game><thousand bet=\"" + std::to_string(bet) + "\" golden_kon=\"" + (golden ? "1" : "0") +
               "\"/></game>";
    }
    void dealt(bool golden = false)
    {
        ASSERT_TRUE(begin());
        script = std::make_unique<BVPackPeerCentralized>(*table, std::vector<int32_t>{kLeft, me, kRight});
        script->hand(kLeft, ids(left));
        script->hand(me, ids(mine));
        script->hand(kRight, ids(right));
        script->seat(kLeft).set("bidding_winner", "1");
        ASSERT_TRUE(my());
        my()->setView(myView);
        my()->m_hand->setView(myHand);
        ASSERT_TRUE(table->push("/round_begin", script->users() + roundGame(100, golden)));
        ASSERT_TRUE(pump([&] { return model()->m_stage == BVMTysacha::stageTorg && my()->m_hand->cardCountNoGap() == 7; }));
    }
    // The server reports a move, and the client has read it.
    void moved(int32_t uid, const Attrs& turn)
    {
        ASSERT_TRUE(script->move(uid, turn));
        ASSERT_TRUE(through());
    }
    // An offer to one seat: the element's child `child` with these attributes.
    void offered(int32_t uid, const std::string& child, const Attrs& attrs)
    {
        ASSERT_TRUE(table->push("/turn_offer", offerPayload(uid, child, attrs)));
        ASSERT_TRUE(through());
    }
    std::string offerPayload(int32_t uid, const std::string& child, const Attrs& attrs) const
    {
        auto user = script->user(uid);
        return user.substr(0, user.size() - 7) + "<" + child + BVPackPeerCentralized::attrs(attrs) + "/></user>";
    }
    std::string handOf(int32_t uid) { return seatOf(uid)->m_hand->toString(); }
};

} // namespace BV::Test::Tysacha
