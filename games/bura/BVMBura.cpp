#include "games/bura/BVMBura.h"

#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVMBuraConvention.h"
#include "games/bura/BVMBuraPlace.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game::Bura {

using BV::Common::BVData;

bool BVMBura::onCreate()
{
    m_deck = std::make_shared<BVMBuraDeck>();
    m_deck->m_model = this;
    m_table = BVBuraTable{};
    m_table.m_current = 0;
    m_autoend = true;
    return true;
}

BVMGamePlacePtr BVMBura::placeNew(const BVMPlacePtr& place)
{
    auto seat = std::make_shared<BVMBuraPlace>(place ? place->id() : 0, place, place ? place->m_user : nullptr);
    seat->m_game = this;
    seat->m_bura = this;
    return seat;
}

void BVMBura::applyConvention(const BVMBuraConvention& convention)
{
    m_table.m_maxScore = convention.m_maxScore;
    m_table.m_facedown = convention.m_facedown;
    m_table.m_winByBura = convention.m_winbura;
    m_table.m_rules = convention.m_rules;
    m_table.gameTypeSet(convention.m_gameType);
    m_bet = convention.m_bet;
}

int32_t BVMBura::myIndex() const
{
    const auto me = placeMy();
    return me ? me->id() - 1 : -1;
}

int32_t BVMBura::seatIndex(const BVMGamePlacePtr& place) const
{
    for (int32_t i = 0; i < placeCount(); ++i)
        if (m_places[static_cast<size_t>(i)] == place)
            return i;
    return -1;
}

void BVMBura::syncSeats()
{
    if (m_table.seatCount() != placeCount())
        m_table.setSeats(placeCount());
    for (int32_t i = 0; i < m_table.seatCount(); ++i)
        m_table.m_seats[static_cast<size_t>(i)].occupied = m_places[static_cast<size_t>(i)]->isOccupy();
}

void BVMBura::showSeats()
{
    const bool running = m_table.m_gameInfo && !m_table.isRoundEnd();
    showScores();
    for (int32_t i = 0; i < placeCount() && i < m_table.seatCount(); ++i) {
        auto& place = m_places[static_cast<size_t>(i)];
        const bool active = running && i == m_table.m_next;
        place->setState(active ? BVMGamePlaceStateActive : BVMGamePlaceStateLight);
        place->setLight(active ? BVMGamePlaceLightGreen : BVMGamePlaceLightWhite);
        if (m_host)
            m_host->seatClock(i, active);
    }
}

void BVMBura::showScores()
{
    for (int32_t i = 0; i < placeCount() && i < m_table.seatCount(); ++i) {
        auto& place = m_places[static_cast<size_t>(i)];
        const auto& seat = m_table.m_seats[static_cast<size_t>(i)];
        place->m_scoreOrder = seat.scoreOrder;
        place->setScoreGame(seat.scoreGame);
        place->setScoreRound(seat.scoreRound);
    }
}

void BVMBura::updateView()
{
    if (auto v = m_buraView.lock())
        v->updateBura();
}

void BVMBura::setHostState(int32_t state)
{
    m_state = state;
    if (m_host)
        m_host->setState(state);
}

void BVMBura::send(const BVDataPtr& record)
{
    if (m_host)
        m_host->sendAll(record);
}

void BVMBura::refuse(const std::string& message)
{
    logErr(message);
    m_table.m_gameInfo = false;
    if (m_host)
        m_host->loadRecoverData();
}

// ---- Sending

void BVMBura::turn(const std::string& cards)
{
    auto record = BVData::bvData("Turn");
    record->attrAdd("cards", cards);
    record->attrAdd("player", myIndex());
    send(record);
}

void BVMBura::combo(const std::string& cards)
{
    const auto list = buraReadList(cards, 6);
    if (!list || list->size() < 2) {
        logErr("combo: \"" + cards + "\" is not a combination entry");
        return;
    }
    auto record = BVData::bvData("Combo");
    record->attrAdd("cards", cards);
    record->attrAdd("combo", (*list)[1]);
    record->attrAdd("player", myIndex());
    send(record);
}

void BVMBura::combo(const std::string& cards, int32_t code)
{
    const auto list = buraReadList(cards, 4);
    if (!list) {
        logErr("combo: \"" + cards + "\" is not a list of cards");
        return;
    }
    std::vector<int32_t> entry{myIndex(), code};
    for (int32_t c : *list)
        entry.push_back(-c);
    combo(buraWriteList(entry));
}

void BVMBura::bura()
{
    auto record = BVData::bvData("Bura");
    record->attrAdd("player", myIndex());
    send(record);
}

// ---- Snapshot

BVDataPtr BVMBura::buildRecoverData() const
{
    std::vector<int32_t> users;
    for (const auto& p : m_places)
        users.push_back(p->m_user ? p->m_user->id() : 0);
    return buraWriteSnapshot(m_table, hostState(), users);
}

void BVMBura::saveRecoverData()
{
    if (m_host)
        m_host->saveRecoverData(buildRecoverData());
}

// ---- Hooks

void BVMBura::onGameBegin(bool begin)
{
    syncSeats();
    const int32_t leader = m_table.m_rules == 1 ? -1 : 0;
    m_table.m_current = m_table.m_next = leader;
    for (auto& s : m_table.m_seats)
        s.scoreGame = s.scoreRound = s.scoreOrder = 0;
    showScores();
}

void BVMBura::onRoundEnd(const BVMGameRoundResultPtr& result)
{
    setHostState(0);
    m_table.cleanRound();
}

void BVMBura::onGameEnd(const BVMGameResultPtr& result)
{
    setHostState(0);
    m_table.cleanRound();
    for (auto& s : m_table.m_seats)
        if (s.occupied)
            s.scoreGame = s.scoreRound = s.scoreOrder = 0;
    showScores();
}

void BVMBura::onShuffle(const BVErrorPtr& error, const std::string& order)
{
    auto node = m_deck->shuffleTry(order.empty() ? std::nullopt : std::optional<std::string_view>(order));
    if (node)
        send(node);
    else if (m_host)
        m_host->shuffle(BVBuraTable::kDeckSize);
}

void BVMBura::onReceive(const BVErrorPtr& error, const BVDataPtr& data)
{
    if (!data)
        return;
    std::string why;
    if (data->isName("ShuffleDeck")) {
        if (hostState() == 2)
            return;
        const auto order = buraReadShuffle(data, why);
        if (!order) {
            logErr(why);
            return;
        }
        syncSeats();
        if (const char* fail = m_table.deal(*order)) {
            logErr(fail);
            return;
        }
        setHostState(2);
        showSeats();
        updateView();
        saveRecoverData();
        return;
    }
    if (!data->isName("Turn") && !data->isName("Combo") && !data->isName("Bura"))
        return;
    const auto move = buraReadMove(data, m_table.seatCount(), why);
    if (!move) {
        refuse(why);
        return;
    }
    const int32_t turnBefore = m_table.m_turn;
    const char* fail = nullptr;
    switch (move->kind) {
    case BVBuraMove::Turn: fail = m_table.turnMake(move->cards, move->player); break;
    case BVBuraMove::Combo: fail = m_table.comboMake(move->cards, move->player, move->combo); break;
    case BVBuraMove::Bura: fail = m_table.buraMake(move->player); break;
    }
    if (fail) {
        refuse(fail);
        return;
    }
    const bool trickEnded = m_table.m_turn != turnBefore;
    const bool roundOver = m_table.isRoundEnd();
    if (roundOver)
        setHostState(m_table.isGameEnd() ? 5 : 4);
    if (roundOver && m_table.isGameEnd())
        logMsg("game end");
    showSeats();
    updateView();
    if (trickEnded || (move->kind != BVBuraMove::Turn && roundOver)) {
        turnEndWait();
        eventSend("bura_turn_endRevolver");
    }
    saveRecoverData();
}

namespace {
constexpr int64_t kTurnEndMs = 1200;
}

void BVMBura::turnEndWait()
{
    // Named per model: two tables of one client each wait for their own pause.
    const auto name = uniqueEvent("bura_turn_end");
    if (!eventIsSign(name))
        eventSign(name, BV::Common::BVAction::of(&BVMBura::onTurnEndEvent));
    eventUnschedule(name);
    eventSchedule(name, 1, kTurnEndMs, kTurnEndMs);
}

bool BVMBura::isTurnEndWaiting()
{
    return eventIsSchedule(uniqueEvent("bura_turn_end"));
}

void BVMBura::onTurnEndEvent(const BV::Common::BVEventPtr&)
{
    const auto name = uniqueEvent("bura_turn_end");
    eventUnsign(name, BV::Common::BVAction::of(&BVMBura::onTurnEndEvent));
    eventUnschedule(name);
    onTurnEnd();
}

void BVMBura::onTurnEnd()
{
    if (!m_table.m_gameInfo)
        return;
    if (m_autoend)
        if (auto v = m_buraView.lock())
            v->comboTry();
    if (!m_table.m_gameInfo || !m_table.isRoundEnd() || !m_host)
        return;
    if (m_table.isGameEnd())
        m_host->sendGameEnd();
    else
        m_host->sendRoundEnd();
}

void BVMBura::onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data, bool immediate)
{
    logMsg("BVMBura apply actual recover data");
    syncSeats();
    int32_t state = 0;
    std::string why;
    if (!buraReadSnapshot(data, m_table, state, why)) {
        logErr("Fail - recover data refused: " + why);
        return;
    }
    if (!why.empty())
        logWrn(why);
    setHostState(state);
    showSeats();
    updateView();
}

int32_t BVMBura::onGetWinForPlace(const BVMGamePlacePtr& place)
{
    const int32_t i = seatIndex(place);
    if (i < 0 || i >= m_table.seatCount()) {
        logErr("ERROR - Place does not exist !!!!!!");
        return 0;
    }
    return m_table.winForSeat(i, m_bet);
}

void BVMBura::onSendSurrenderBefore(const BVMGamePlacePtr& place)
{
    logMsg("onSendSurrenderBefore");
    m_backupState = hostState();
    setHostState(5);
    const int32_t i = seatIndex(place);
    if (i < 0 || i >= m_table.seatCount())
        return;
    auto& s = m_table.m_seats[static_cast<size_t>(i)];
    m_backup = s.scoreGame;
    s.scoreGame = std::max(s.scoreGame, m_table.m_maxScore);
}

void BVMBura::onSendSurrenderAfter(const BVMGamePlacePtr& place)
{
    setHostState(m_backupState);
    const int32_t i = seatIndex(place);
    if (i < 0 || i >= m_table.seatCount())
        return;
    m_table.m_seats[static_cast<size_t>(i)].scoreGame = m_backup;
}

} // namespace BV::Game::Bura
