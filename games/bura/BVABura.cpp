#include "games/bura/BVABura.h"
#include "games/bura/BVVBuraView.h"

#include "games/bura/BVMBura.h"
#include "games/bura/BVMBuraConvention.h"

#include "core/BVData.h"
#include "core/BVError.h"
#include "core/BVRuntime.h"
#include "game/framework/BVGames.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/BVMGameRoundResult.h"
#include "game/framework/BVMGameUser.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/framework/IBVAdapter.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

#include <map>
#include <regex>

namespace BV::Game::Bura {

using BV::Common::BVData;

namespace {

// The doubling flags of the tables this client has played, by table. The rules keep the flag
// across games, so it must outlive a controller that is made again for the same table.
struct BVBuraDoubles {
    std::map<std::string, bool> byTable;
};

BVBuraDoubles& doubles()
{
    return *BV::Common::BVRuntime::current().slotOr<BVBuraDoubles>([] { return std::make_shared<BVBuraDoubles>(); });
}

BVMUserPtr userOf(const BVMGamePlacePtr& seat)
{
    return seat && seat->m_user ? seat->m_user->m_user : nullptr;
}

} // namespace

void BVABura::registerController()
{
    BVGames::registerController(kClassName, [] { return std::make_shared<BVABura>(); });
}

std::shared_ptr<BVMBura> BVABura::bura() const
{
    return std::dynamic_pointer_cast<BVMBura>(m_model);
}

std::string BVABura::tableKey() const
{
    auto adapter = rootAdapter();
    if (!adapter)
        return {};
    return adapter->handle() + "/" + std::to_string(adapter->roomId()) + "/" + std::to_string(adapter->tableId());
}

// ---- Host of the rules model

void BVABura::saveRecoverData(const BVDataPtr& snapshot)
{
    if (auto model = bura()) {
        const auto key = tableKey();
        if (!key.empty())
            doubles().byTable[key] = model->table().m_double;
    }
    gameSaveRecoverData(snapshot);
}

void BVABura::setState(int32_t state)
{
    if (state == 2 && m_state != 2)
        m_endAccepted = false;
    m_state = state;
}

void BVABura::sendRoundEnd()
{
    if (m_endAccepted) {
        logMsg("round end: the vote of another seat is accepted already");
        return;
    }
    gameSendRoundEnd();
}

void BVABura::sendGameEnd()
{
    if (m_endAccepted) {
        logMsg("game end: the vote of another seat is accepted already");
        return;
    }
    gameSendGameEnd();
}

void BVABura::seatClock(int32_t seat, bool run)
{
    if (!m_model || seat < 0 || seat >= m_model->placeCount())
        return;
    const auto& place = m_model->m_places[static_cast<size_t>(seat)]->m_place;
    if (!place)
        return;
    if (run)
        gameStartTimerForPlace(place);
    else
        gameStopTimerForPlace(place);
}

// ---- Creation and table set-up

bool BVABura::onCreate()
{
    auto model = std::make_shared<BVMBura>();
    model->create();
    BVVBuraView::registerTemplate();
    buildModelAndView(model);
    model->m_host = this;
    return BVGameDistributedBase::onCreate();
}

void BVABura::onDestroy()
{
    if (auto model = bura())
        model->m_host = nullptr;
    BVGameDistributedBase::onDestroy();
}

void BVABura::onAnalyseTableData(const BVDataPtr& data)
{
    auto model = bura();
    auto convention = std::dynamic_pointer_cast<BVMBuraConvention>(m_convention);
    if (model && convention) {
        model->applyConvention(*convention);
        for (const auto& seat : model->m_places) {
            if (!seat || !seat->m_place)
                continue;
            gameSetUpTurnTimerAndGameTimer(convention->m_timeTurn, convention->m_timeGame, seat->m_place);
            if (auto view = seat->view())
                view->update();
        }
    } else if (model) {
        logErr("onAnalyseTableData: the table has no Bura options; the rules keep theirs");
    }
    if (model) {
        const auto key = tableKey();
        auto it = key.empty() ? doubles().byTable.end() : doubles().byTable.find(key);
        if (it != doubles().byTable.end())
            model->doubleSet(it->second);
    }
    // A stored snapshot, when the table carries one, overrides what was set above.
    BVGameDistributedBase::onAnalyseTableData(data);
}

// ---- Game and round begin

void BVABura::startShuffle()
{
    if (m_myPlace == 1)
        doShuffle();
    else
        chainVote("shuffle", &BVABura::doShuffle);
}

void BVABura::onGameBegin(const BVErrorPtr& error, const BVDataPtr&)
{
    if (isError(error) || m_state == 2)
        return;
    startShuffle();
}

void BVABura::onRoundBegin(const BVErrorPtr& error, const BVDataPtr&)
{
    logMsg("round begin " + std::to_string(m_state));
    if (isError(error) || m_state == 2)
        return;
    startShuffle();
}

BVMGameRoundResultPtr BVABura::onRoundResultReceive(const BVDataPtr&)
{
    auto result = BVMGameRoundResult::result();
    if (!m_model)
        return result;
    const int32_t seats = bura() ? bura()->table().seatCount() : m_model->placeCount();
    for (int32_t i = 0; i < seats && i < m_model->placeCount(); ++i) {
        const auto& seat = m_model->m_places[static_cast<size_t>(i)];
        result->add(userOf(seat), seat->m_scoreOrder, "", seat->m_scoreGame, "");
    }
    return result;
}

// ---- Records

BVMGameContextPtr BVABura::onReceive(const BVErrorPtr& error, const BVDataPtr& data)
{
    if (isError(error) || !data)
        return nullptr;
    if (data->isName("ShuffleDeck")) {
        if (m_responsibles)
            m_responsibles->closeVoting();
    } else if (data->isName("TimerAsk")) {
        answerTimerAsk(data);
    } else if (data->isName("TimerSet")) {
        applyTimerSet(data);
    }
    return nullptr;
}

void BVABura::answerTimerAsk(const BVDataPtr& data)
{
    if (data->attrInt("id") == m_myId || m_state <= 1 || m_joinType != playerType || !m_model)
        return;
    const int32_t tableTurn = m_convention ? m_convention->m_timeTurn : 0;
    auto record = BVData::bvData("TimerSet");
    for (const auto& seat : m_model->m_places) {
        if (!seat || !seat->m_place)
            continue;
        const auto& place = seat->m_place;
        const int32_t game = gameCurrentGameTimeForPlace(place);
        const int32_t turn = gameCurrentTurnTimeForPlace(place);
        const bool live = gameIsTimerRunningForPlace(place) || game < 1;
        auto timer = record->nodeAdd(BVData::bvData("timer"));
        timer->attrAdd("place", place->id());
        timer->attrAdd("gt", game);
        timer->attrAdd("tt", live ? (turn >= 1 && game >= 1 ? turn : 0) : tableTurn);
        timer->attrAdd("state", live ? 1 : 0);
    }
    gameSendAll(record);
}

void BVABura::applyTimerSet(const BVDataPtr& data)
{
    if (m_state != 2 || !m_model)
        return;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        const auto timer = data->node(i);
        if (!timer || !timer->isName("timer"))
            continue;
        auto seat = m_model->placeById(timer->attrInt("place"));
        if (!seat || !seat->m_place) {
            logWrn("TimerSet: no seat " + std::to_string(timer->attrInt("place")));
            continue;
        }
        if (timer->attrInt("state") < 1) {
            seat->setState(BVMGamePlaceStateLight);
            seat->setLight(BVMGamePlaceLightWhite);
            gameStopTimerForPlace(seat->m_place);
        } else {
            seat->setState(BVMGamePlaceStateActive);
            seat->setLight(BVMGamePlaceLightGreen);
            gameStartTimerForPlace(seat->m_place);
        }
        gameSetUpCurrentTurnTimerAndGameTimer(timer->attrInt("tt"), timer->attrInt("gt"), seat->m_place);
        if (auto view = seat->view())
            view->update();
    }
}

// ---- Recovery

void BVABura::onLoadRecoverData(const BVErrorPtr&, const BVDataPtr& data)
{
    const auto snapshot = data ? data->node("RecoverData") : nullptr;
    if (!snapshot)
        return;
    m_state = snapshot->attrInt("state");
    if (m_state > 1 && m_myPlace != 0) {
        m_misser = false;
        for (int32_t i = 0; i < snapshot->nodeCount(); ++i) {
            const auto player = snapshot->node(i);
            if (player && player->isName("player") && player->attrInt("place") == m_myPlace)
                m_misser = player->attrInt("misser") != 0;
        }
    }
    auto ask = BVData::bvData("TimerAsk");
    ask->attrAdd("id", m_myId);
    gameSendAll(ask);
}

// A refused record: my state is not to be trusted, so whatever the table stored is taken.
void BVABura::loadRecoverData()
{
    m_currentGameState = nullptr;
    gameLoadRecoverData();
}

// Not yet in step, a stored state other than the one my game produced last is older than a
// record I have applied (the "/save" of that record is still on its way): taking it would set
// me back, so I wait for the next one.
void BVABura::rootLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data)
{
    const auto stored = data ? data->node("data") : nullptr;
    const auto state = stored ? stored->node("RecoverData") : nullptr;
    if (!error && !m_recovered && m_currentGameState && state && !onVerifyData(m_currentGameState, state)) {
        logMsg("rootLoadRecoverData: the stored state is behind mine, waiting for the next one");
        return;
    }
    BVGameDistributedBase::rootLoadRecoverData(error, data);
}

// In step only when the stored state is the one my game produced last: a stored state that
// is older than a packet I have already applied would otherwise put me in step behind the
// table, and in step I load nothing more.
bool BVABura::onVerifyData(const BVDataPtr& newdata, const BVDataPtr& olddata)
{
    // The deck's length is a count each client keeps for itself (one that came back counts
    // from its return): it is not part of the game.
    auto game = [](const BVDataPtr& d) {
        static const std::regex length(" length=\"[0-9]+\"");
        return std::regex_replace(d->toString(), length, "");
    };
    const bool same = newdata && olddata && game(newdata) == game(olddata);
    logMsg(std::string("onVerifyData ") + (same ? "True" : "False") + " " + (newdata ? newdata->toString() : "") +
           " - " + (olddata ? olddata->toString() : ""));
    return same;
}

// ---- Votes and responsibilities

bool BVABura::onIsResponsible()
{
    auto model = bura();
    return model && m_myPlace != 0 && m_myPlace == model->current();
}

void BVABura::onVotingSuccessful(const std::string& subject)
{
    // The responsible seat and the chain can both ask for the same end vote; the one that came
    // second was refused and queued, and sent again now it could only open a vote that fails.
    if (subject == "round_end" || subject == "game_end")
        std::erase_if(m_votingsQueued, [&](const Voting& v) { return v.first == subject; });
    BVGameDistributedBase::onVotingSuccessful(subject);
}

void BVABura::onVotingFailed(const std::string& subject)
{
    // The end vote this seat accepted did not pass: its own is due again.
    if (subject == "round_end" || subject == "game_end")
        m_endAccepted = false;
    BVGameDistributedBase::onVotingFailed(subject);
}

bool BVABura::onVerifyFinishRequest(const BVDataPtr& data)
{
    if (m_responsibles)
        m_responsibles->closeVoting();
    if (m_state != 5) {
        logMsg("Game is not yet over");
        return false;
    }
    if (!data || !m_model)
        return false;
    for (int32_t i = 0; i < data->nodeCount(); ++i) {
        const auto user = data->node(i);
        if (!user || !user->isName("user"))
            continue;
        const int32_t uid = user->attrInt("id");
        const auto seat = m_model->placeByUserId(uid);
        const int32_t own = seat ? m_model->getWinForPlace(seat) : 0;
        const int32_t claimed = user->attrInt("win");
        logMsg("win of user " + std::to_string(uid) + ": " + std::to_string(claimed) + " / " + std::to_string(own));
        if (!seat || claimed != own) {
            logMsg("seat " + std::to_string(seat ? seat->id() : 0) + ", user " + std::to_string(uid));
            logMsg("User " + std::to_string(uid) + " wants " + std::to_string(claimed) + " instead of " +
                   std::to_string(own));
            return false;
        }
    }
    m_endAccepted = true;
    return true;
}

bool BVABura::onVerifySurrenderRequest(const BVDataPtr& data)
{
    logMsg("onVerifySurrenderRequest");
    if (!data || !m_model)
        return false;
    const auto seat = m_model->placeById(data->attrInt("surrender"));
    if (!seat) {
        logWrn("onVerifySurrenderRequest: no seat " + std::to_string(data->attrInt("surrender")));
        return false;
    }
    // Valued as a game end for that moment; what it leaves behind is put back.
    const bool endAccepted = m_endAccepted;
    m_model->onSendSurrenderBefore(seat);
    const bool accept = onVerifyFinishRequest(data);
    m_model->onSendSurrenderAfter(seat);
    m_endAccepted = endAccepted;
    return accept;
}

bool BVABura::onVerifyRoundEndRequest(const BVDataPtr& data)
{
    if (m_responsibles)
        m_responsibles->closeVoting();
    if (m_state != 4) {
        logMsg("Game is not yet over");
        return false;
    }
    if (!data || !m_model)
        return false;
    bool scores = true, totals = true;
    for (const char* attr : {"score", "total"}) {
        bool& all = attr[0] == 's' ? scores : totals;
        for (int32_t i = 0; i < data->nodeCount(); ++i) {
            const auto user = data->node(i);
            if (!user || !user->isName("user"))
                continue;
            const int32_t uid = user->attrInt("id");
            const auto seat = m_model->placeByUserId(uid);
            const int32_t own = seat ? seat->m_scoreGame : 0;
            const int32_t claimed = user->attrInt(attr);
            logMsg(std::string("<b>") + attr + " of user " + std::to_string(uid) + ": " + std::to_string(claimed) +
                   " / round " + std::to_string(seat ? seat->m_scoreRound : 0) + ", game " + std::to_string(own) +
                   "</b>");
            if (!seat || claimed != own) {
                logMsg("seat " + std::to_string(seat ? seat->id() : 0) + ", user " + std::to_string(uid));
                all = false;
            }
        }
    }
    m_endAccepted = scores || totals;
    return m_endAccepted;
}

} // namespace BV::Game::Bura
