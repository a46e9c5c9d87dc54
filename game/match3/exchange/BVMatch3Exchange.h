#pragma once
// BVMatch3Exchange: the decisions of the match-3 controller between its two servers, as a plain
// state machine. Each input (a script reply, a game-server offer or result, a window request)
// returns what must go out, in order: script requests, turn records, bus events, the leave.
// The controller carries the outputs to the session, the slot base and the bus; keeping them
// as values lets the whole interleaving be checked without a window. The double and super-game
// flags are the client's MState, shared with the window and the engine. Main thread only.

#include "core/BVData.h"
#include "game/match3/engine/BVMCachedColors.h"
#include "game/match3/engine/BVMMatch3Rating.h"
#include "game/match3/exchange/BVMatch3Bets.h"
#include "game/match3/exchange/BVMatch3Script.h"
#include "game/match3/exchange/BVMatch3Tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

class BVMMatch3Model;

struct BVMatch3Out {
    enum Kind { Request, Record, Event, Leave };
    Kind kind = Event;
    std::string name;       // the request's act, the record's action or the event's path
    Common::BVDataPtr data; // the request tree, the record, or the event's node
    std::optional<std::string> text;
    std::optional<double> number;
};
using BVMatch3Outs = std::vector<BVMatch3Out>;

class BVMatch3Exchange {
public:
    BVMatch3Exchange(std::string handle, std::string language);

    bool isSupportSuperGame() const { return m_table && m_table->superGame; }
    bool isOneStep() const { return m_table && m_table->oneStep; }
    bool isActionStart() const { return m_actions.find("start") != std::string::npos; }
    bool isActionFinish() const { return m_actions.find("finish") != std::string::npos; }

    // The session's own values, refreshed by the controller before each input.
    void callerSet(const BVMatch3Caller& caller);
    // The window's engine model, which gets the server's scores and the colour supply's ids.
    // Not owned: the window clears it (nullptr) before its model goes.
    void modelMatch3Set(BVMMatch3Model* model) { m_modelMatch3 = model; }

    // ---- Opening
    // The script address from the node host; a refused one sends nothing and shows the
    // invalid-data message.
    BVMatch3Outs windowCreate(const std::string& nodeHost);
    BVMatch3Outs onScriptInit(const Common::BVDataPtr& reply);
    // The game server's offer (its "users" tree as the slot base receives it).
    BVMatch3Outs onTurnOffers(const Common::BVDataPtr& data);

    // ---- Round
    BVMatch3Outs gameStartSend(bool dbl);
    BVMatch3Outs gameBetAddSend();
    // The own seat's "place" node of a turn result.
    BVMatch3Outs onTurnMake(const Common::BVDataPtr& place);
    BVMatch3Outs onScriptStart(const Common::BVDataPtr& reply);
    BVMatch3Outs onScriptBetAdd(const Common::BVDataPtr& reply);
    BVMatch3Outs onModelTurnEnd(const BVMMatch3Model& model);
    BVMatch3Outs onScriptStep(const Common::BVDataPtr& reply);
    BVMatch3Outs gameRoundSend(const BVMMatch3Model& model, bool betChanged);
    BVMatch3Outs onScriptRound(const Common::BVDataPtr& reply);
    BVMatch3Outs gameFinishSend(const BVMMatch3Model& model, int32_t score);
    BVMatch3Outs onScriptFinish(const Common::BVDataPtr& reply);
    BVMatch3Outs onScriptEscape(const Common::BVDataPtr& reply);
    // A script request that got no usable reply (transport failure, empty or unparsable body).
    BVMatch3Outs onScriptFailed(const std::string& act);

    // ---- Leaving
    // At once without a round (MState Nogame); else the escape first.
    BVMatch3Outs gameExit();

    // ---- State
    const std::string& scriptUrl() const { return m_scriptUrl; }
    const std::string& logId() const { return m_logId; }
    const std::string& actions() const { return m_actions; }
    const std::string& steps() const { return m_steps.text(); }
    bool isScriptStop() const { return m_isScriptStop; }
    bool isEscape() const { return m_isEscape; }
    bool isInitScript() const { return m_isInitScript; }
    int32_t betReplace() const { return m_betReplace; }
    const Common::BVDataPtr& info() const { return m_info; }
    const Common::BVDataPtr& initInfo() const { return m_initInfo; }
    BVMatch3Bets& bets() { return m_bets; }
    const BVMatch3Bets& bets() const { return m_bets; }
    const BVMMatch3Rating& rating() const { return m_rating; }
    const BVMCachedColors& cachedColors() const { return m_cachedColors; }
    int32_t coinId() const { return m_bets.coinId(); }

private:
    BVMatch3Outs firstTunrOfferRun();
    BVMatch3Outs request(Common::BVDataPtr data);
    void stop(const Common::BVData& from, BVMatch3Outs& out);
    std::string byLanguage(const Common::BVData& from, const std::string& key) const;
    void parseRating(const Common::BVDataPtr& reply);
    void logIdSet(std::string logId);

    std::string m_handle;
    const BVMatch3Table* m_table = nullptr;
    std::string m_language;
    BVMatch3Caller m_caller;
    std::string m_scriptUrl;
    Common::BVDataPtr m_info;
    bool m_isFirstTurnOffer = true;
    Common::BVDataPtr m_dataFirstTurnOffer;
    std::string m_actions;
    bool m_isInitScript = false;
    bool m_isScriptStop = false;
    int32_t m_betReplace = 0;
    std::string m_logId;
    BVMatch3Steps m_steps;
    BVMMatch3Rating m_rating;
    Common::BVDataPtr m_initInfo;
    BVMatch3Bets m_bets;
    bool m_isEscape = false;
    BVMMatch3Model* m_modelMatch3 = nullptr;
    BVMCachedColors m_cachedColors;
};

} // namespace BV::Game::Match3
