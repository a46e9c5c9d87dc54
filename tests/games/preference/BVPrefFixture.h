#pragma once
// One signed-in client at a scripted "preference" table with the real controller, the standard
// adapter over loopback and the centralized game scripts playing the server. The table view is
// a recording one: every window the seats open is a line ("bid 2 6 1": seat, minimum, misere
// flag). Everything runs on the test's thread under the client's runtime.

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
#include "games/preference/BVAPref.h"
#include "games/preference/BVMPref.h"
#include "games/preference/BVMPrefConvention.h"
#include "games/preference/IBVVPref.h"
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

namespace BV::Test::Pref {

using namespace BV::Game::Pref;
using Attrs = BVPackPeerCentralized::Attrs;

// The table view: the game view's calls do nothing, the Preference windows are recorded.
class RecordingPrefView : public BVQuietGameView, public IBVVPref {
public:
    std::vector<std::string> calls;
    static std::string seat(IBVMPrefPlace* p) { return p ? std::to_string(p->placeId()) : "-"; }
    static std::string list(const std::vector<std::string>& v)
    {
        std::string out;
        for (const auto& s : v)
            out += (out.empty() ? "" : ",") + s;
        return out;
    }

    void showBidWindowForPlaceFromMinBidWithMisere(IBVMPrefPlace* p, int32_t minBid, int32_t misere) override
    {
        calls.push_back("bid " + seat(p) + " " + std::to_string(minBid) + " " + std::to_string(misere));
    }
    void showOrderWindowForPlaceFromMinOrder(IBVMPrefPlace* p, int32_t minOrder) override
    {
        calls.push_back("order " + seat(p) + " " + std::to_string(minOrder));
    }
    void showMisereSelectWindowForPlaceWithVariants(IBVMPrefPlace* p, const std::vector<std::string>& v) override
    {
        calls.push_back("misere " + seat(p) + " " + list(v));
    }
    void showWhistOrPassWindowForPlaceWithVariants(IBVMPrefPlace* p, const std::vector<std::string>& v) override
    {
        calls.push_back("whist " + seat(p) + " " + list(v));
    }
    void showOpenOrCloseWindowForPlaceWithVariants(IBVMPrefPlace* p, const std::vector<std::string>& v) override
    {
        calls.push_back("open " + seat(p) + " " + list(v));
    }
    void showSelfGameWindowForPlaceFromPlaceWithVariant(IBVMPrefPlace* p, IBVMPrefPlace* from, int32_t v) override
    {
        calls.push_back("claim " + seat(p) + " " + seat(from) + " " + std::to_string(v));
    }
    void showWaitForAnswerForSelfGameWindowForPlaceWithVariant(IBVMPrefPlace* p, int32_t v) override
    {
        calls.push_back("wait " + seat(p) + " " + std::to_string(v));
    }
    void closeWaitForAnswerForSelfGameWindowForPlaceDueToReluctancePlace(IBVMPrefPlace* p, IBVMPrefPlace* r) override
    {
        calls.push_back("closeWait " + seat(p) + " " + seat(r));
    }
    void closeSelfGameWindowForPlaceDueToReluctancePlace(IBVMPrefPlace* p, IBVMPrefPlace* r) override
    {
        calls.push_back("closeClaim " + seat(p) + " " + seat(r));
    }
    void closeWindowsForPlace(IBVMPrefPlace* p) override { calls.push_back("close " + seat(p)); }
};

// A seat view: its Preference calls are recorded ("updatePref", "claimOn", "claimOff").
class RecordingSeatView : public BVQuietSeatView, public IBVVPrefPlace {
public:
    std::vector<std::string> calls;
    size_t count(const std::string& name) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), name)); }

    void updatePref() override { calls.push_back("updatePref"); }
    void updateHandView() override { calls.push_back("updateHandView"); }
    void enableSelfGameButton() override { calls.push_back("claimOn"); }
    void disableSelfGameButton() override { calls.push_back("claimOff"); }
};

using RecordingHandView = BVRecordingHand;

using PrefWindow = BVStubGameWindow<RecordingPrefView>;

// The other two players, and the user (kUser) who takes the free seat 2.
constexpr int32_t kLeft = 3001;
constexpr int32_t kRight = 3002;

inline BVPackPeerTable::Config prefTable()
{
    BVPackPeerTable::Config k;
    k.handle = "preference";
    k.room = 1;
    k.id = 7;
    k.gameId = 5;
    k.places = 3;
    k.turnTime = 20;
    k.gameTime = 300;
    k.players = {{kLeft, 1}, {kRight, 3}};
    k.convention = R"(<convention bet="10000" places="3" chcn="500" chpr="20" turntime="20" roundtime="300" )"
                   R"(typegame="1" maxbullet="10" progress="0" exitpass="1" vist10="1" exitnot3="1"/>)";
    return k;
}

using ProbePref = BVRoundAcceptProbe<BVAPref>;

struct PrefTest : BVCardGameHarness<ProbePref, PrefWindow, BVMPref, BVMPrefPlaceBase> {
    explicit PrefTest(BVPackPeerTable::Config config = prefTable()) : BVCardGameHarness(config) {}
};

// Dealt at the table: left (seat 1) leads, the user sits at seat 2, right at seat 3. The user's
// seat and hand have recording views.
struct PrefDeal : PrefTest {
    std::unique_ptr<BVPackPeerCentralized> script;
    std::vector<int32_t> left = run(1, 7, 14) + run(2, 7, 8);
    std::vector<int32_t> mine = run(2, 9, 14) + run(3, 7, 10);
    std::vector<int32_t> right = run(3, 11, 14) + run(4, 7, 12);
    std::vector<int32_t> talon = run(4, 13, 14);
    std::shared_ptr<RecordingSeatView> myView = std::make_shared<RecordingSeatView>();
    std::shared_ptr<RecordingHandView> myHand = std::make_shared<RecordingHandView>();

    void dealt()
    {
        ASSERT_TRUE(begin());
        script = std::make_unique<BVPackPeerCentralized>(*table, std::vector<int32_t>{kLeft, BVPackPeer::kUser, kRight});
        script->hand(kLeft, ids(left));
        script->hand(BVPackPeer::kUser, ids(mine));
        script->hand(kRight, ids(right));
        script->seat(kLeft).flag("firsthand", true);
        ASSERT_TRUE(my());
        my()->setView(myView);
        my()->m_hand->setView(myHand);
        ASSERT_TRUE(script->deal());
        ASSERT_TRUE(pump([&] { return model()->m_state == BVPrefStateTorgovlya && my()->m_hand->cardCountNoGap() == 10; }));
    }
    // The server answers the record just sent with the move, and the client has read it.
    void moved(int32_t uid, const Attrs& turn)
    {
        ASSERT_TRUE(script->move(uid, turn));
        ASSERT_TRUE(through());
    }
    void offered(int32_t uid, const Attrs& turn)
    {
        ASSERT_TRUE(script->offer(uid, turn));
        ASSERT_TRUE(through());
    }
    std::string handOf(int32_t uid) { return seatOf(uid)->m_hand->toString(); }
};

} // namespace BV::Test::Pref
