/*
 * Turns server records into the state of the roulette table and announces the changes as events.
 * Bets live in one table that maps a position id to a vector of chip units, indexed by seat id
 * minus one; it has to be built from the layout and the convention before a move can be applied.
 * Moves add to its entries or zero them, a bet_stop blocks checked actions and remembers my stakes
 * as text, and the end of the win display zeroes the entries for the next round. A snapshot
 * received on entry fills the same table and state.
 */
#include "games/roulette/BVMRoulette.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGameConvention.h"
#include "games/roulette/BVMRoulettePlace.h"
#include "model/tables/BVMPlace.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>

BVMRouletteContext::BVMRouletteContext(const BV::Game::BVMTablePtr& table, const BV::Game::BVDataPtr& data)
{
    // While this constructor runs the object is already a BVMRouletteContext, so a virtual call to
    // doLoad resolves to the override below, but never to one in a class derived further.
    load(table, data);
}

void BVMRouletteContext::doLoad(const BV::Game::BVMTablePtr&, const BV::Game::BVDataPtr& data)
{
    logMsg("BVMRouletteContext doLoad data=" + (data ? data->toString() : std::string("null")));
    // Without data the pointer stays null, and onContext then sets BVRouletteStateNone and reads
    // no history.
    m_dataRoulette = data ? data->node("data.game.roulette") : nullptr;
}

namespace BV::Game::Roulette {

namespace {

// Empty items are kept: "" gives one empty item and "1:2," gives "1:2" and "". The result
// therefore has at least one item, which the front() call in turnMake relies on. The views point
// into the caller's text, which must outlive them.
std::vector<std::string_view> splitList(std::string_view list)
{
    std::vector<std::string_view> out;
    size_t from = 0;
    while (true) {
        size_t at = list.find(',', from);
        out.push_back(list.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            break;
        from = at + 1;
    }
    return out;
}

// The whole text has to be one number, so "" and "12x" both fail. A failed read may still have
// written to out, as "12x" does, so the value counts only after a true result.
bool readInt(std::string_view text, int32_t& out)
{
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// One "position:amount" item; false for an item that is not two numbers.
bool readItem(std::string_view item, int32_t& pos, int32_t& amount)
{
    auto colon = item.find(':');
    return colon != std::string_view::npos && readInt(item.substr(0, colon), pos) &&
           readInt(item.substr(colon + 1), amount);
}

} // namespace

bool BVMRoulette::onCreate()
{
    m_desc = std::make_shared<BVMRouletteDescription>();
    const auto handle = m_adapterHelper ? m_adapterHelper->gameHandle() : std::string();
    // Only a known handle names a resource; anything else would make a path from server data.
    if (handle == "roulette_europe")
        m_desc->init(Common::BVData::bvDataFromResource("xml/roulette/" + handle + "_model"));
    else
        logErr("no roulette layout for the game \"" + handle + "\"");
    // The position ids come from m_desc, so this follows the loading of the layout.
    stakesCreate();
    m_isStakesMadeOrShowWin = false;
    m_isDelPosition = false;
    m_lastStakes.clear();
    m_lastStakesInCoins = 0;
    eventSign(BVER::eShowWinEnd, &BVMRoulette::onShowWinEnd);
    return true;
}

void BVMRoulette::onDestroy()
{
    eventUnsign(BVER::eShowWinEnd, &BVMRoulette::onShowWinEnd);
    BVMGame::onDestroy();
}

void BVMRoulette::onEnterAsPlayer(const BVMGameContextPtr&)
{
    // Has an effect only if the stake table is not built yet, for example because the convention
    // was absent during onCreate.
    stakesCreate();
}

void BVMRoulette::onEnterAsWatcher(const BVMGameContextPtr&)
{
    stakesCreate();
}

BVMGamePlacePtr BVMRoulette::placeNew(const BVMPlacePtr& place)
{
    auto seat = place ? std::make_shared<BVMRoulettePlace>(place->id(), place, place->m_user)
                      : std::make_shared<BVMRoulettePlace>();
    // Neither constructor call receives the model, so the link back to it is set here, before the
    // seat is handed out.
    seat->m_game = this;
    return seat;
}

BVMRoulettePlace* BVMRoulette::seatAt(int32_t id) const
{
    if (id < 1 || id > placeCount()) {
        logErr("roulette: no seat " + std::to_string(id) + " at this table");
        return nullptr;
    }
    return dynamic_cast<BVMRoulettePlace*>(placeAt(id - 1).get());
}

// A missing attribute and an unknown word both end as BVRouletteStateNone, without a log entry.
BVMRoulette::BVRouletteState BVMRoulette::stateFromString(const std::optional<std::string>& text)
{
    if (!text)
        return BVRouletteStateNone;
    if (*text == "spin_start")
        return BVRouletteStateSpinStart;
    if (*text == "bet_stop")
        return BVRouletteStateBetStop;
    if (*text == "spin_stop")
        return BVRouletteStateSpinStop;
    if (*text == "bet_start")
        return BVRouletteStateBetStart;
    return BVRouletteStateNone;
}

// ---- Stakes

void BVMRoulette::stakesCreate()
{
    // More than one position counts as already built, so the repeated calls from onCreate, the
    // enter hooks and onContext keep the stakes that are there. The seat count is fixed by that
    // first build: with m_placeCount 4 each position gets {0, 0, 0, 0}, and a later change of the
    // convention does not resize it.
    if (!m_desc || !m_desc->isValid() || !m_convention || m_stakes.size() > 1)
        return;
    m_stakes.clear();
    const auto count = static_cast<size_t>(std::max(0, m_convention->m_placeCount));
    for (int32_t id : m_desc->positionIds())
        m_stakes[id] = std::vector<int32_t>(count, 0);
}

void BVMRoulette::stakesClear()
{
    // Only the amounts go; the positions and vector sizes stay, because entry accepts nothing
    // outside them.
    for (auto& [id, seats] : m_stakes)
        std::fill(seats.begin(), seats.end(), 0);
}

const std::vector<int32_t>* BVMRoulette::stakes(int32_t posId) const
{
    auto it = m_stakes.find(posId);
    return it == m_stakes.end() ? nullptr : &it->second;
}

int32_t BVMRoulette::stakesMy(int32_t posId) const
{
    auto* list = stakes(posId);
    if (!list)
        return 0;
    // Seat ids start at 1, so seat 2 reads element 1. With no own seat in the list the result is
    // 0.
    for (const auto& s : m_places)
        if (s->isMyPlace() && s->id() >= 1 && static_cast<size_t>(s->id()) <= list->size())
            return (*list)[static_cast<size_t>(s->id() - 1)];
    return 0;
}

int64_t BVMRoulette::stakesOther(int32_t posId) const
{
    auto* list = stakes(posId);
    if (!list)
        return 0;
    // The sum is 64-bit because a single entry can already reach INT32_MAX. With entries {3, 2, 0,
    // 1}, four seats present and seat 2 mine, the result is 4.
    int64_t sum = 0;
    for (const auto& s : m_places)
        if (!s->isMyPlace() && s->id() >= 1 && static_cast<size_t>(s->id()) <= list->size())
            sum += (*list)[static_cast<size_t>(s->id() - 1)];
    return sum;
}

int32_t* BVMRoulette::entry(int32_t posId, int32_t seatId)
{
    // A lookup with find, not operator[], keeps a bad id from adding a position to the table. The
    // returned pointer goes into the vector itself, so writing through it changes the stake.
    auto it = m_stakes.find(posId);
    if (it == m_stakes.end()) {
        logErr("roulette: stake on position " + std::to_string(posId) + " that the layout does not have");
        return nullptr;
    }
    if (seatId < 1 || static_cast<size_t>(seatId) > it->second.size()) {
        logErr("roulette: stake of seat " + std::to_string(seatId) + " outside the table");
        return nullptr;
    }
    return &it->second[static_cast<size_t>(seatId - 1)];
}

// ---- Chips and actions

void BVMRoulette::coinIdSet(int32_t id)
{
    // Choosing a chip also resets m_isDelPosition, so the two choices are not active together
    // after this call.
    m_coinIdCurrent = id;
    m_isDelPosition = false;
}

const BVMRouletteCoin* BVMRoulette::coinCurrent() const
{
    return m_desc ? m_desc->coin(m_coinIdCurrent) : nullptr;
}

int32_t BVMRoulette::priceCurrent() const
{
    auto* c = coinCurrent();
    return c ? c->m_price : 0;
}

bool BVMRoulette::isAction(const char* word, bool check) const
{
    // A substring test: "del_all" also passes the "del" test.
    if (m_actions.find(word) == std::string::npos)
        return false;
    // With check set, even an offered action is refused from bet_stop until the win display ends;
    // without it, only the offer counts.
    return !(check && m_isStakesMadeOrShowWin);
}

void BVMRoulette::actionDetach(const char* word)
{
    auto items = splitList(m_actions);
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        // Whole items are compared here, so detaching "del" leaves "del_all" in the list.
        if (items[i] == word)
            continue;
        out += items[i];
        // The separator follows every kept item but the list's last, so "del,add" keeps "del,".
        if (i + 1 < items.size())
            out += ",";
    }
    m_actions = out;
}

int32_t BVMRoulette::lastWin() const
{
    auto my = placeMy();
    auto* seat = dynamic_cast<BVMRoulettePlace*>(my.get());
    return seat && seat->id() >= 1 ? seat->m_lastWin : 0;
}

int64_t BVMRoulette::unitsToCents(int64_t units) const
{
    // With a bet of 500, 3 units give 1500; without a convention the result is 0.
    const int64_t bet = m_convention ? m_convention->m_bet : 0;
    return units * bet;
}

void BVMRoulette::sendValue(const char* name, int64_t value)
{
    eventSend(name, std::make_shared<BVRouletteValue>(value));
}

// ---- Server data

void BVMRoulette::onTurnOfferForActions(const BVDataPtr& place)
{
    // An offer replaces the previous action list and is not merged with it; a missing attribute
    // leaves no action available. Both fields are set before the events, so listeners read the new
    // values.
    m_actions = place->attrStr("turn.actions").value_or("");
    m_timerSpin = place->attrInt("turn.timerspin");
    eventSend(BVER::eTurnOfferMy, shared_from_this());
    sendValue(BVER::eUpdateTimerSpin, m_timerSpin);
}

void BVMRoulette::readHistory(const BVDataPtr& roulette)
{
    m_history.clear();
    const auto text = roulette->attrStr("history").value_or("");
    if (!text.empty())
        for (auto item : splitList(text)) {
            int32_t n = 0;
            // A bad entry is dropped and the rest are kept: "x,12" gives a history of just 12.
            if (!readInt(item, n) || n < 0 || n > 37) {
                logErr("roulette: history entry \"" + std::string(item) + "\" is not a result");
                continue;
            }
            m_history.push_back(n);
        }
    // The first entry is taken as the last result. "12,5" gives 12, while "37,5" keeps 37 in
    // m_history but gives 0 here, as an empty history does.
    m_numberLastOnRoulette = m_history.empty() || m_history.front() == 37 ? 0 : m_history.front();
    m_isResultKnown = true;
}

void BVMRoulette::onChangeState(const BVDataPtr& data)
{
    auto roulette = data->node("game.roulette");
    if (!roulette) {
        logErr("change_state without game.roulette");
        // An empty node replaces the missing one, so the state becomes BVRouletteStateNone and the
        // users of the record are still processed.
        roulette = Common::BVData::bvData("roulette");
    }
    const auto state = stateFromString(roulette->attrStr("state"));
    // Compared before m_state is overwritten, because the event at the end depends on the
    // difference.
    const bool changed = state != m_state;
    m_state = state;
    if (m_state == BVRouletteStateBetStop) {
        m_isStakesMadeOrShowWin = true;
        readHistory(roulette);
        // With an empty list each isAction test fails until the next offer arrives.
        m_actions.clear();
        auto my = placeMy();
        if (my && my->id() >= 1 && m_desc) {
            // My stakes are written in the same "position:amount" form that moves use. With 2
            // units on position 5 and 1 on position 12, listed in that order, the text is
            // "5:2,12:1" and the sum is 3.
            std::string text;
            int64_t sum = 0;
            for (int32_t id : m_desc->positionIds()) {
                auto* list = stakes(id);
                if (!list || static_cast<size_t>(my->id()) > list->size())
                    continue;
                const int32_t amount = (*list)[static_cast<size_t>(my->id() - 1)];
                if (amount < 1)
                    continue;
                if (!text.empty())
                    text += ",";
                text += std::to_string(id) + ":" + std::to_string(amount);
                sum += amount;
            }
            if (!text.empty()) {
                m_lastStakes = text;
                m_lastStakesInCoins = sum;
            }
        }
    }
    m_timerSpin = roulette->attrInt("timerspin");
    if (auto users = data->node("users"))
        for (int32_t i = 0; i < users->nodeCount(); ++i) {
            auto user = users->node(i);
            auto place = user && user->isName("user") ? user->node("place") : nullptr;
            if (!place)
                continue;
            if (auto* seat = seatAt(place->attrInt("id")))
                seat->updatePlaceModelByXmlData(place);
        }
    // Sent last, so listeners find the history, timer and seats of the new state in place. A
    // repeated state updates the data but sends no such event.
    if (changed)
        eventSend(BVER::eChangeState, shared_from_this());
}

void BVMRoulette::onTurnMakeMy(const BVDataPtr& place)
{
    turnMake(place, true);
}

void BVMRoulette::onTurnMakeOther(const BVDataPtr& place)
{
    turnMake(place, false);
}

void BVMRoulette::turnMake(const BVDataPtr& place, bool mine)
{
    const int32_t seatId = place->attrInt("id");
    const auto action = place->attrStr("turn.action").value_or("");
    const auto list = place->attrStr("turn.stakes");
    // Items are applied one at a time, each with its own event. The first one that does not read,
    // or names an unknown position or seat, ends the move, and those before it stay applied.
    if (action == "add" && list) {
        for (auto item : splitList(*list)) {
            if (item.find(':') == std::string_view::npos) {
                logMsg("!!! stakes=null !!!", "red");
                return;
            }
            int32_t pos = 0;
            int32_t amount = 0;
            if (!readItem(item, pos, amount) || amount < 0) {
                logErr("roulette: stake item \"" + std::string(item) + "\" does not read");
                return;
            }
            // The amount is added to the stake already there: 2 units plus an item "5:3" leave 5
            // on position 5. The addition runs in 64 bits and is capped at INT32_MAX, so it cannot
            // overflow.
            auto* e = entry(pos, seatId);
            if (!e)
                return;
            *e = static_cast<int32_t>(std::min<int64_t>(int64_t{*e} + amount, INT32_MAX));
            if (mine) {
                sendValue(BVER::eStakeAddMy, pos);
                sendValue(BVER::eBalanceGame, -1);
            } else {
                sendValue(BVER::eStakeAddOther, pos);
            }
        }
    } else if (action == "spin") {
        if (mine)
            eventSend(BVER::eTurnMakeSpin, shared_from_this());
    } else if (action == "del_all") {
        // The vectors are built with one common size, so the first position's is enough to check
        // the seat. With no stakes built, the loop below does nothing and the events still go out.
        if (seatId < 1 || (!m_stakes.empty() && static_cast<size_t>(seatId) > m_stakes.begin()->second.size())) {
            logErr("roulette: del_all of seat " + std::to_string(seatId) + " outside the table");
            return;
        }
        for (auto& [id, seats] : m_stakes)
            if (static_cast<size_t>(seatId) <= seats.size())
                seats[static_cast<size_t>(seatId - 1)] = 0;
        sendValue(BVER::eStakesDelAll, seatId);
        if (mine)
            sendValue(BVER::eBalanceGame, -1);
    } else if (action == "del") {
        if (!list || list->find(':') == std::string::npos) {
            logMsg("!!! stakes=null !!!", "red");
            return;
        }
        // The whole stake on the position goes, whatever amount the record names.
        int32_t pos = 0;
        // The view points into *list, not into the temporary vector, so it stays valid after this
        // statement. Only the first item counts: "5:3,7:1" clears position 5 and leaves 7 alone.
        const std::string_view first = splitList(*list).front();
        if (!readInt(first.substr(0, first.find(':')), pos)) {
            logErr("roulette: stake item \"" + std::string(first) + "\" does not read");
            return;
        }
        auto* e = entry(pos, seatId);
        if (!e)
            return;
        *e = 0;
        sendValue(BVER::eStakeDel, pos);
        if (mine)
            sendValue(BVER::eBalanceGame, -1);
    }
}

void BVMRoulette::onContext(const BVMGameContextPtr& context)
{
    auto* ctx = dynamic_cast<BVMRouletteContext*>(context.get());
    if (!ctx)
        return;
    // The positions must exist before the snapshot is applied, since entry refuses unknown ones.
    stakesCreate();
    for (const auto& s : m_places) {
        auto it = ctx->m_dataUsers.find(s->id());
        auto* seat = dynamic_cast<BVMRoulettePlace*>(s.get());
        if (it == ctx->m_dataUsers.end() || !seat || !it->second)
            continue;
        const auto& node = it->second;
        seat->updatePlaceModelByXmlData(node);
        const auto list = node->attrStr("game.stakes").value_or("");
        // A list without a colon, or starting with one, is taken as no stakes, and the seat is
        // passed over without an error.
        if (list.find(':') == std::string::npos || list.find(':') < 1)
            continue;
        const int32_t id = node->attrInt("id");
        const bool mine = s->isMyPlace();
        for (auto item : splitList(list)) {
            int32_t pos = 0;
            int32_t amount = 0;
            if (!readItem(item, pos, amount) || amount < 0) {
                logErr("roulette: snapshot stake item \"" + std::string(item) + "\" does not read");
                // Ends this seat's list only; the seats after it are still read.
                break;
            }
            auto* e = entry(pos, id);
            if (!e)
                break;
            *e = static_cast<int32_t>(std::min<int64_t>(int64_t{*e} + amount, INT32_MAX));
            sendValue(mine ? BVER::eStakeAddMy : BVER::eStakeAddOther, pos);
        }
    }
    m_state = ctx->m_dataRoulette ? stateFromString(ctx->m_dataRoulette->attrStr("state")) : BVRouletteStateNone;
    // A table entered after the spin gets its result from the snapshot when the server sends
    // one, so the wheel does not replay onto a stale number.
    if (ctx->m_dataRoulette && ctx->m_dataRoulette->isAttr("history")) {
        readHistory(ctx->m_dataRoulette);
        // Entering during bet_stop blocks checked actions just as onChangeState does, and
        // onShowWinEnd lifts the block.
        if (m_state == BVRouletteStateBetStop)
            m_isStakesMadeOrShowWin = true;
    }
    // Sent even when the state is the same as before, unlike in onChangeState, because the stakes
    // and history may have changed with the snapshot.
    eventSend(BVER::eChangeState, shared_from_this());
}

void BVMRoulette::onShowWinEnd(const Common::BVEventPtr&)
{
    // The amounts are zeroed here and not at bet_stop, so they can still be read while the win is
    // shown. m_lastStakes was copied at bet_stop and survives this.
    m_isStakesMadeOrShowWin = false;
    stakesClear();
    sendValue(BVER::eBalanceGame, -1);
}

} // namespace BV::Game::Roulette
