#pragma once
// The adapter tests' client: a signed-in session against the scripted pack peer with one
// scripted table, the adapter services installed with a recording controller, the table model
// and the adapter for it. The recording controller writes every root* call it receives as a
// line ("rootPlayerEnter 0 2": error code, seat id) and answers as a controller would: it
// reports the view loaded, answers the intention, confirms the create-table screen and picks
// a seat, each as its knobs say. Everything runs on the test's thread under the client's
// runtime.

#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/adapters/IBVAdapterController.h"
#include "game/framework/IBVGameCentralized1.h"
#include "game/framework/IBVGameDistributed1.h"
#include "game/framework/IBVGameCasinoCentralized1.h"
#include "game/framework/IBVGameSlotCentralized1.h"
#include "game/framework/IBVGameExternal1.h"
#include "model/tables/BVMTable.h"
#include "tests/session/test_session_fixture.h"
#include "tests/support/BVPackPeerTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

// The turn calls of the casino and slot kinds have the server-ruled games' signatures, so the
// same recording serves all three.
class BVRecordingController : public Game::IBVAdapterController, public Game::IBVGameCentralized1,
                              public Game::IBVGameCasinoCentralized1, public Game::IBVGameSlotCentralized1,
                              public Game::IBVGameExternal1 {
public:
    // ---- Knobs
    bool m_loadOnCreate = true;                  // gameLoaded inside rootCreate
    std::optional<int32_t> m_intentionAnswer;    // none: the base controller's answer (3 for 1, else 2)
    bool m_applyOnCreatorEnter = true;           // confirm the create-table screen at once
    std::optional<int32_t> m_seatOnWaiterEnter;  // pick this seat when asked to choose one
    std::function<void(const std::string&)> m_onCall;

    std::vector<std::string> m_calls;
    std::weak_ptr<Game::IBVAdapterCommon> m_adapter;
    Game::BVDataPtr m_lastData;
    Game::BVPlaceOrder m_lastOrder;
    Game::BVMPlaces m_lastPlaces;

    bool has(const std::string& prefix) const;
    size_t count(const std::string& prefix) const;
    std::vector<std::string> named(const std::string& prefix) const;
    void clear() { m_calls.clear(); }

    void rootView(const Game::IBVVGameWindowPtr&) override {}
    void rootCreate(const std::shared_ptr<Game::IBVAdapterCommon>& adapter) override;
    void rootSleep() override { add("rootSleep"); }
    void rootDestroy(bool down) override { add("rootDestroy", down ? "1" : "0"); }
    void rootShow() override { add("rootShow"); }
    void rootHide() override { add("rootHide"); }
    void rootHardButton() override { add("rootHardButton"); }
    void rootIntention(int32_t intention) override;
    void rootCreatorEnter(const Game::BVMTablePtr& table) override;
    void rootCreatorLeave(const Game::BVErrorPtr& error) override { add("rootCreatorLeave", code(error)); }
    void rootWaiterEnter(const Game::BVErrorPtr& error, const Game::BVMTablePtr& table,
                         const Game::BVDataPtr& data) override;
    void rootWaiterLeave(const Game::BVErrorPtr& error) override { add("rootWaiterLeave", code(error)); }
    void rootPlayerEnter(const Game::BVErrorPtr& error, const Game::BVMTablePtr& table, const Game::BVMPlacePtr& place,
                         const Game::BVDataPtr& data) override;
    void rootPlayerLeave(const Game::BVErrorPtr& error) override { add("rootPlayerLeave", code(error)); }
    void rootWatcherEnter(const Game::BVErrorPtr& error, const Game::BVMTablePtr& table,
                          const Game::BVDataPtr& data) override;
    void rootWatcherLeave(const Game::BVErrorPtr& error) override { add("rootWatcherLeave", code(error)); }
    void rootWaiterAdd(const Game::BVMUserPtr& user) override;
    void rootWaiterDel(const Game::BVMUserPtr& user) override;
    void rootWatcherAdd(const Game::BVMUserPtr& user) override;
    void rootWatcherDel(const Game::BVMUserPtr& user) override;
    void rootPlayerAddToPlace(const Game::BVMPlacePtr& place, const Game::BVPlaceOrder* order) override;
    void rootPlayerDelFromPlace(const Game::BVMPlacePtr& place, const Game::BVPlaceOrder* order) override;
    void rootGameOffer(const Game::BVErrorPtr& error) override { add("rootGameOffer", code(error)); }
    void rootGameAccept(const Game::BVErrorPtr& error, const Game::BVMPlacePtr& place) override;
    void rootGameBegin(const Game::BVErrorPtr& error, const Game::BVDataPtr& data) override;
    void rootGameEnd(const Game::BVDataPtr& data) override;
    void rootError(const Game::BVErrorPtr& error) override { add("rootError", code(error)); }
    Game::IBVGameCentralized1* centralized() override { return this; }
    Game::IBVGameDistributed1* distributed() override { return nullptr; }
    Game::IBVGameCasinoCentralized1* casino() override { return this; }
    Game::IBVGameSlotCentralized1* slot() override { return this; }
    Game::IBVGameExternal1* external() override { return this; }
    void rootContextExternal(const Game::BVErrorPtr& e, const Game::BVDataPtr& d) override
    {
        m_lastData = d;
        add("rootContextExternal", code(e));
    }
    void rootGameMessage(const std::string& message, const std::string& title, double delay) override
    {
        add("rootGameMessage", message + "|" + title + "|" + std::to_string(static_cast<int>(delay * 10)));
    }

    // ---- Server-ruled games
    void rootRoundOffer() override { add("rootRoundOffer"); }
    void rootRoundAccept(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootRoundAccept", e, p); }
    void rootRoundDecline(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootRoundDecline", e, p); }
    void rootRoundBegin(const Game::BVErrorPtr& e, const Game::BVDataPtr& d) override;
    void rootRoundEnd(const Game::BVDataPtr& d) override;
    void rootTurnOffer(const Game::BVDataPtr& d, const Game::BVMPlacePtr& p) override;
    void rootTurnOffers(const Game::BVDataPtr& d, const Game::BVMPlaces& places) override;
    void rootTurnOfferCancel(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootTurnOfferCancel", e, p); }
    void rootTurnMake(const Game::BVErrorPtr& e, const Game::BVDataPtr& d, const Game::BVMPlacePtr& p) override;
    void rootTurnMake(const Game::BVDataPtr& d) override;
    void rootSurrenderOffer(const Game::BVErrorPtr& e) override { add("rootSurrenderOffer", code(e)); }
    void rootDrawOffer(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootDrawOffer", e, p); }
    void rootDrawAccept(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootDrawAccept", e, p); }
    void rootDrawDecline(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootDrawDecline", e, p); }
    void rootFinishOffer(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootFinishOffer", e, p); }
    void rootFinishAccept(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootFinishAccept", e, p); }
    void rootFinishDecline(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootFinishDecline", e, p); }

    static std::string code(const Game::BVErrorPtr& error);
    static std::string place(const Game::BVMPlacePtr& p);

protected:
    void add(const std::string& name, const std::string& args = {});
    void seat(const char* name, const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p);
};

// A client-ruled controller: every call of the distributed contract is recorded
// ("rootReceive 0 <Turn/>", "rootVotingDraw <result/>", "rootVotingAccept 0 2").
class BVRecordingDistributed : public BVRecordingController, public Game::IBVGameDistributed1 {
public:
    Game::IBVGameCentralized1* centralized() override { return nullptr; }
    Game::IBVGameDistributed1* distributed() override { return this; }
    void rootReceive(const Game::BVErrorPtr& e, const Game::BVDataPtr& d) override { add("rootReceive", code(e) + " " + text(d)); }
    void rootTurnTimeIsUpForPlace(const Game::BVMPlacePtr& p) override { add("rootTurnTimeIsUpForPlace", place(p)); }
    void rootGameTimeIsUpForPlace(const Game::BVMPlacePtr& p) override { add("rootGameTimeIsUpForPlace", place(p)); }
    void rootVotingRequestApproved(const Game::BVErrorPtr& e) override { add("rootVotingRequestApproved", code(e)); }
    void rootVotingMiss(const Game::BVDataPtr& d) override { add("rootVotingMiss", text(d)); }
    void rootVotingPlayerDrop(const Game::BVDataPtr& d) override { add("rootVotingPlayerDrop", text(d)); }
    void rootVotingPlaceDrop(const Game::BVMPlacePtr& p) override { add("rootVotingPlaceDrop", place(p)); }
    void rootVotingDraw(const Game::BVDataPtr& d) override { add("rootVotingDraw", text(d)); }
    void rootVotingSurrender(const Game::BVDataPtr& d) override { add("rootVotingSurrender", text(d)); }
    void rootVotingFinish(const Game::BVDataPtr& d) override { add("rootVotingFinish", text(d)); }
    void rootVotingRoundEnd(const Game::BVDataPtr& d) override { add("rootVotingRoundEnd", text(d)); }
    void rootVotingRoundBegin() override { add("rootVotingRoundBegin"); }
    void rootVotingCustom(const Game::BVDataPtr& d) override { add("rootVotingCustom", text(d)); }
    void rootVotingAccept(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootVotingAccept", e, p); }
    void rootVotingDecline(const Game::BVErrorPtr& e, const Game::BVMPlacePtr& p) override { seat("rootVotingDecline", e, p); }
    void rootVotingClose(int32_t result) override { add("rootVotingClose", std::to_string(result)); }
    void rootVotingDrop(const Game::BVErrorPtr& e) override { add("rootVotingDrop", code(e)); }
    void rootSaveRecoverData(const Game::BVErrorPtr& e, int32_t sid) override
    {
        add("rootSaveRecoverData", code(e) + " " + std::to_string(sid));
    }
    void rootLoadRecoverData(const Game::BVErrorPtr& e, const Game::BVDataPtr& d) override
    {
        add("rootLoadRecoverData", code(e) + " " + text(d));
    }
    void rootRandom(const Game::BVErrorPtr& e, const std::string& d) override { add("rootRandom", code(e) + " " + d); }
    void rootShuffle(const Game::BVErrorPtr& e, const std::string& d) override { add("rootShuffle", code(e) + " " + d); }

private:
    static std::string text(const Game::BVDataPtr& d) { return d ? d->toString() : "none"; }
};

class AdapterTest : public ::testing::Test {
protected:
    explicit AdapterTest(BVPackPeerTable::Config config = {}, bool distributed = false,
                         const std::function<void(BVPackPeer&)>& beforeSignIn = {});
    ~AdapterTest() override;

    // Creates the game (the handshake starts).
    bool create();
    // Steps the client until the condition holds.
    bool pump(const std::function<bool()>& pred, int maxSteps = 2000);
    // Waits until the controller has had a call beginning with the prefix.
    bool waitCall(const std::string& prefix, size_t count = 1);
    // Waits until every request of the client has been answered.
    bool settle() { return m_client.settle(); }
    // The handshake up to a seat, with /game_ready answered.
    bool seat();
    // Seated, then the game offered, accepted and begun.
    bool begin();
    // Pushes a command no handler takes and waits for it: whatever came before it is handled.
    bool readThrough() { return m_client.readThrough(m_peer); }
    size_t sent(const std::string& suffix) const { return m_peer.commands(m_table->path() + suffix).size(); }
    std::string lastSent(const std::string& suffix) const;
    bool state(const char* name) const;
    bool connection(const char* name) const;
    std::string log() { return m_client.log(); }

    BVPackPeer m_peer;
    BVSessionClient m_client{&m_peer};
    Common::BVRuntime::Scope m_scope{m_client.m_rt.runtime()};
    std::unique_ptr<BVPackPeerTable> m_table;
    std::shared_ptr<BVRecordingController> m_game;
    Models::BVMTablePtr m_model;
    std::shared_ptr<Game::BVAdapterStandard> m_adapter;
    // The adapter of any kind the handle makes (the same object as m_adapter for standard ones).
    std::shared_ptr<Game::BVAdapterCore> m_core;
    bool m_signedIn = false;
};

} // namespace BV::Test
