#include "games/durak/BVMDurak.h"

#include "games/durak/BVMDurakConvention.h"
#include "games/durak/BVMDurakPlace.h"
#include "games/durak/IBVVDurak.h"

#include "game/framework/BVMGameConvention.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

namespace BV::Game::Durak {

using Convention::BVMDurakConvention;
using Place::BVMDurakPlace;

BVMDurak::BVMDurak() : BVMGame("BVMDurak")
{
    m_table.m_log = [this](std::string_view text) { logMsg(std::string(text)); };
}

bool BVMDurak::onCreate()
{
    auto options = std::dynamic_pointer_cast<BVMDurakConvention>(m_convention);
    if (!options) {
        logErr("BVMDurak: the table options are not Durak's");
        return false;
    }
    m_table.setTable(options->m_placeCount, options->m_deck);
    m_deck = Common::Card::BVMCardDeck::deck(m_table.deckSize());
    m_table.m_autoend = true;
    return true;
}

void BVMDurak::applyOptions(const BVMDurakConvention& options)
{
    m_table.gameTypeSet(options.m_gameType);
    m_table.teamsSet(options.m_teamplay);
    m_table.prioritySet(options.m_priority);
    m_table.addnearonlySet(options.m_addnearonly);
    m_table.quickSet(options.m_quick);
    m_table.rulesSet(options.m_rules);
}

void BVMDurak::onOptions()
{
    m_table.m_autoend = true;
    const int32_t me = myPosition();
    if (me < 0 || m_table.hasAvailableMoves(me) || m_table.m_seats[me].scoreGame > 0)
        return;
    if (me == m_table.m_next)
        take();
    else
        pass2();
}

BVMGamePlacePtr BVMDurak::placeNew(const BVMPlacePtr& place)
{
    auto seat = std::make_shared<BVMDurakPlace>(place ? place->id() : 0, place, place ? place->m_user : nullptr);
    seat->m_game = this;
    return seat;
}

// ---- Sending

void BVMDurak::send(const BVDataPtr& record)
{
    if (m_host)
        m_host->gameSendAll(record);
}

void BVMDurak::turn(int32_t card, int32_t place)
{
    send(BVDurakRecords::turn(card, place, myPosition()));
}

void BVMDurak::take()
{
    send(BVDurakRecords::take(myPosition()));
    blockMyButtons();
}

void BVMDurak::pass2()
{
    send(BVDurakRecords::pass(myPosition()));
    blockMyButtons();
}

void BVMDurak::pass()
{
    pass2();
    m_table.m_passed = true;
}

void BVMDurak::phase()
{
    send(BVDurakRecords::phase(myPosition()));
    blockMyButtons();
}

void BVMDurak::blockMyButtons()
{
    auto seat = placeAt(myPosition());
    if (auto my = seat ? std::dynamic_pointer_cast<IBVVDurakPlaceMy>(seat->view()) : nullptr)
        my->blockButton();
}

void BVMDurak::updateViews()
{
    if (auto table = std::dynamic_pointer_cast<IBVVDurak>(view()))
        table->updateDurak(m_table.m_showstart);
    auto seat = placeAt(myPosition());
    if (auto my = seat ? std::dynamic_pointer_cast<IBVVDurakPlaceMy>(seat->view()) : nullptr)
        my->updateDurak();
}

// ---- Seats

void BVMDurak::seatsIn()
{
    if (m_table.placeCount() != placeCount() && placeCount() >= 2)
        m_table.setTable(placeCount(), m_convention ? std::dynamic_pointer_cast<BVMDurakConvention>(m_convention)->m_deck : 1);
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        auto seat = placeAt(p);
        auto& s = m_table.m_seats[p];
        s.exists = seat != nullptr && p < m_table.placeCount();
        s.occupied = s.exists && seat->isOccupy();
        s.userId = s.exists && seat->m_user && seat->m_user->m_user ? seat->m_user->m_user->id() : 0;
    }
    if (m_host)
        m_table.m_controllerState = m_host->gameState();
}

void BVMDurak::seatsOut()
{
    if (m_host)
        m_host->setGameState(m_table.m_controllerState);
    for (int32_t p = 0; p < placeCount() && p < kMaxSeats; ++p) {
        auto seat = std::dynamic_pointer_cast<BVMDurakPlace>(placeAt(p));
        if (!seat)
            continue;
        const auto& s = m_table.m_seats[p];
        seat->m_scoreGame = s.scoreGame;
        seat->m_scoreRound = s.scoreRound;
        if (m_table.m_gameInfo && s.state != BVMGamePlaceStateNone) {
            seat->m_state = s.state;
            seat->m_light = s.light;
        }
        std::string cards;
        for (int32_t c : s.hand)
            cards += (cards.empty() ? "" : ",") + std::to_string(c);
        seat->m_hand->cleanImmediate();
        seat->m_hand->m_trump = m_table.m_kozyrsuite;
        seat->m_hand->fromString(cards);
        if (m_host && (m_table.m_clockMask & (1 << p))) {
            if (s.state == BVMGamePlaceStateActive)
                m_host->gameStartTimerForPlace(p + 1);
            else
                m_host->gameStopTimerForPlace(p + 1);
        }
        if (auto view = seat->view())
            view->update();
    }
    m_table.m_clockMask = 0;
}

BVDataPtr BVMDurak::saveRecoverData()
{
    std::vector<BVDurakOccupant> occupants;
    for (const auto& seat : m_places)
        if (seat && seat->isOccupy())
            occupants.push_back({seat->m_user && seat->m_user->m_user ? seat->m_user->m_user->id() : 0, seat->id(),
                                 seat->m_state == BVMGamePlaceStateMiss});
    return BVDurakRecords::saveRecoverData(m_table, occupants);
}

void BVMDurak::save()
{
    if (m_host)
        m_host->gameSaveRecoverData(saveRecoverData());
}

// ---- Records

void BVMDurak::autoReply(bool afterTurn, bool always)
{
    const int32_t me = myPosition();
    if (me < 0 || me >= m_table.placeCount())
        return;
    std::optional<BVDurakMove> reply;
    if (always) {
        if (!m_table.hasAvailableMoves(me) && m_table.m_seats[me].scoreGame <= 0)
            reply = BVDurakMove{me == m_table.m_next ? BVDurakMove::Take : BVDurakMove::Pass, me};
    } else {
        reply = m_table.autoReply(me, afterTurn);
    }
    if (reply)
        send(BVDurakRecords::move(*reply));
}

void BVMDurak::onReceive(const BVErrorPtr& error, const BVDataPtr& data)
{
    if (isError(error) || !data)
        return;
    // The clock records are the controller's: the seats keep the states it gave them.
    if (data->isName("TimerAsk") || data->isName("TimerSet"))
        return;
    seatsIn();
    const auto step = BVDurakRecords::applyRecord(m_table, *data);
    seatsOut();
    if (!step.error.empty())
        logErr(step.error);
    auto tableView = std::dynamic_pointer_cast<IBVVDurak>(view());
    if (step.accepted && tableView) {
        if (step.kind == BVDurakRecords::BVDurakStep::Take)
            tableView->takeStart();
        else if (step.kind == BVDurakRecords::BVDurakStep::Turn && m_table.m_takes != 0)
            tableView->takeAdd(data->attrInt("card"));
        else if (step.kind == BVDurakRecords::BVDurakStep::Pass && m_table.m_pickedUp > 0)
            tableView->takeFinish();
    }
    if (step.accepted)
        updateViews();
    if (step.kind == BVDurakRecords::BVDurakStep::Turn && !step.accepted && data->attrStr("player")) {
        // A card dragged on this screen goes back to its hand.
        if (auto seat = std::dynamic_pointer_cast<BVMDurakPlace>(placeAt(data->attrInt("player"))))
            if (auto hand = seat->m_hand->view())
                hand->restore();
    }
    switch (step.kind) {
    case BVDurakRecords::BVDurakStep::Deal:
        if (step.accepted)
            save();
        return;
    case BVDurakRecords::BVDurakStep::Turn:
    case BVDurakRecords::BVDurakStep::Take:
    case BVDurakRecords::BVDurakStep::Phase:
        if (step.save)
            save();
        autoReply(step.kind == BVDurakRecords::BVDurakStep::Turn, false);
        return;
    case BVDurakRecords::BVDurakStep::Pass: {
        const int32_t me = myPosition();
        if (step.done && m_host && me >= 0 && me < m_table.placeCount() &&
            !m_table.isGameEnd() && !m_table.m_team && m_table.m_seats[me].scoreGame > 0 && !m_host->gameIsMiss())
            m_host->gameSendMiss(me + 1);
        if (step.save)
            save();
        if (step.gameEnd && m_host)
            m_host->gameSendGameEnd();
        return;
    }
    case BVDurakRecords::BVDurakStep::Ignored: return;
    }
}

void BVMDurak::onShuffle(const BVErrorPtr& error, const std::string& order)
{
    if (isError(error))
        return;
    auto record = m_deck ? m_deck->shuffleTry(order) : nullptr;
    if (!record) {
        if (m_host)
            m_host->doShuffle();
        return;
    }
    send(record);
}

void BVMDurak::onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data, bool immediate)
{
    if (isError(error) || !data)
        return;
    seatsIn();
    std::string why;
    if (!BVDurakRecords::loadRecoverData(m_table, *data, why)) {
        logErr(why);
        return;
    }
    seatsOut();
    updateViews();
    autoReply(false, true);
    if (m_host) {
        auto ask = BVData::bvData("TimerAsk");
        ask->attrAdd("id", m_host->myUserId());
        m_host->gameSendAll(ask);
    }
}

void BVMDurak::onGameEnd(const BVMGameResultPtr& result)
{
    if (m_host)
        m_host->setGameState(0);
    m_table.m_controllerState = 0;
    m_table.m_field.clear();
    m_table.m_trash.clear();
    m_table.m_deck.clear();
    m_table.m_kozyrpiece = 0;
    for (auto& s : m_table.m_seats)
        s.hand.clear();
}

int32_t BVMDurak::onGetWinForPlace(const BVMGamePlacePtr& place)
{
    if (!place) {
        logErr("ERROR - Place does not exist !!!!!!");
        return 0;
    }
    seatsIn();
    return m_table.onGetWinForPlace(place->id() - 1, m_convention ? m_convention->m_bet : 0);
}

void BVMDurak::onSendSurrenderBefore(const BVMGamePlacePtr& place)
{
    m_table.onSendSurrenderBefore(place ? place->id() - 1 : -1);
    seatsOut();
}

void BVMDurak::onSendSurrenderAfter(const BVMGamePlacePtr& place)
{
    m_table.onSendSurrenderAfter(place ? place->id() - 1 : -1);
    seatsOut();
}

} // namespace BV::Game::Durak
