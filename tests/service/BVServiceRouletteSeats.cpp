/*
 * Runs the same roulette rounds for several users at one table, with neither a house player nor
 * money. Requests and ticks enter through request() and tick(), which take the mutex, move the
 * round and return a reply listing the commands each user hears; the private helpers rely on that
 * lock. Betting opens once every player has been ready, and the wheel turns when all have asked
 * for it or the time runs out. Positions, item reading and seat nodes come from BVServiceRoulette,
 * so both tables share one set of rules and one wire form.
 */
#include "tests/service/BVServiceRouletteSeats.h"

#include "tests/service/BVServiceRoulette.h"

#include "core/BVData.h"

#include <algorithm>

namespace BV::Test {

// The clock is read once here, so that a first round opened before any tick still has a time to
// count from. After that, the time moves only with tick().
BVServiceRouletteSeats::BVServiceRouletteSeats(std::string tablePath, std::map<int32_t, int32_t> players, uint32_t seed)
    : m_path(std::move(tablePath)), m_players(std::move(players)), m_wheel(seed), m_now(Clock::now())
{
}

std::string BVServiceRouletteSeats::command(const std::string& suffix, const std::string& inner) const
{
    return "<cmd_stc path=\"" + m_path + suffix + "\">" + inner + "</cmd_stc>";
}

std::string BVServiceRouletteSeats::user(int32_t pid, const std::string& turn) const
{
    return BVServiceRoulette::userNode(m_players, m_stakes, m_wins, pid, secondsLeft(), turn);
}

std::string BVServiceRouletteSeats::users() const
{
    return BVServiceRoulette::usersNode(m_players, m_stakes, m_wins, secondsLeft());
}

// Measured at the last tick, so moves made between two ticks all report the same figure. It is
// held between 0 and the betting time even when a tick comes late.
int32_t BVServiceRouletteSeats::secondsLeft() const
{
    if (m_phase != Phase::Betting)
        return 0;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_deadline - m_now).count();
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, kTimeBet));
}

std::string BVServiceRouletteSeats::state(const std::string& word) const
{
    std::string history;
    // The newest number comes first, 20 at the most, and zero goes out as 37: 0 followed by 12
    // gives "12,37".
    for (auto it = m_drawn.rbegin(); it != m_drawn.rend() && it - m_drawn.rbegin() < 20; ++it)
        history += (history.empty() ? "" : ",") + std::to_string(*it == 0 ? 37 : *it);
    return command("/change_state", users() + "<game><roulette state=\"" + word + "\" history=\"" + history +
                                        "\" timerspin=\"" + std::to_string(secondsLeft()) + "\"/></game>");
}

// One command for one seat, where BVServiceRoulette puts all seats into a single offer. Empty for
// a user without a seat and outside Betting, so callers can append it unconditionally.
std::string BVServiceRouletteSeats::offer(int32_t uid) const
{
    auto it = m_players.find(uid);
    if (it == m_players.end() || m_phase != Phase::Betting)
        return {};
    return command("/turn_offer", "<users>" +
                                      user(it->second, "<turn actions=\"add,del,del_all,spin\" timerspin=\"" +
                                                           std::to_string(secondsLeft()) + "\" state=\"bet_start\"/>") +
                                      "</users>");
}

// The joined text goes to everyone, so each player also hears the offers made to the other seats.
std::string BVServiceRouletteSeats::offerAll() const
{
    std::string out;
    for (const auto& [uid, pid] : m_players)
        out += offer(uid);
    return out;
}

std::string BVServiceRouletteSeats::move(int32_t pid, const std::string& action, const std::string& stakes) const
{
    return command("/turn_make", user(pid, "<turn action=\"" + action + "\"" +
                                               (stakes.empty() ? std::string() : " stakes=\"" + stakes + "\"") + "/>"));
}

std::string BVServiceRouletteSeats::betStart()
{
    m_phase = Phase::Betting;
    // Counts from the last tick, not from the request that opened the round.
    m_deadline = m_now + std::chrono::seconds(kTimeBet);
    m_stakes.clear();
    m_wins.clear();
    // Without this, a round that everyone had asked to spin would leave the set full, and the
    // first request of the next round would turn the wheel at once.
    m_spinAsked.clear();
    return state("bet_start") + offerAll();
}

// The phase changes before the states are built, so both carry a countdown of 0, and the drawn
// number already heads their history.
std::string BVServiceRouletteSeats::spin()
{
    m_drawn.push_back(std::uniform_int_distribution<int32_t>(0, 36)(m_wheel));
    m_phase = Phase::Spinning;
    m_deadline = m_now + std::chrono::seconds(kPauseSeconds);
    std::string out = state("spin_start");
    return out + state("bet_stop");
}

std::string BVServiceRouletteSeats::settle()
{
    const int32_t n = m_drawn.empty() ? 0 : m_drawn.back();
    m_wins.clear();
    for (const auto& [pid, stakes] : m_stakes)
        for (const auto& [pos, amount] : stakes) {
            const auto& cells = BVServiceRoulette::positions().at(pos).cells;
            // The payout includes the stake: 3 chips on red return 3 * (36 / 18) = 6, and 3 on a
            // single number return 108.
            if (std::find(cells.begin(), cells.end(), n) != cells.end())
                m_wins[pid] += amount * (36 / static_cast<int32_t>(cells.size()));
        }
    return state("spin_stop");
}

// The player who made the move hears the same text as the others.
BVTableScript::Reply BVServiceRouletteSeats::heardByAll(const std::string& commands) const
{
    Reply r;
    for (const auto& [uid, pid] : m_players)
        r.heard[uid] = commands;
    return r;
}

BVTableScript::Reply BVServiceRouletteSeats::tick(Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    m_now = now;
    std::string out;
    if (m_phase == Phase::Betting && now >= m_deadline)
        out = spin();
    else if (m_phase == Phase::Spinning && now >= m_deadline) {
        // Settlement and the next opening share one tick. The spin_stop text has to be built
        // first, because betStart() clears the stakes and wins it shows.
        out = settle();
        out += betStart();
    }
    return out.empty() ? Reply{} : heardByAll(out);
}

// Any suffix other than "/game_ready" is read as a move.
BVTableScript::Reply BVServiceRouletteSeats::request(int32_t user, const std::string& suffix, const std::string& text)
{
    std::lock_guard lock(m_mutex);
    if (suffix == "/game_ready") {
        m_ready.insert(user);
        if (m_phase == Phase::Waiting) {
            // Checks each player by id instead of comparing counts, so a ready from a user without
            // a seat cannot stand in for a missing player. Until the last one is in, the reply is
            // empty.
            for (const auto& [uid, pid] : m_players)
                if (!m_ready.count(uid))
                    return {};
            return heardByAll(betStart());
        }
        // A client that comes back finds the round as it stands.
        Reply r;
        // Only the returning user hears this. While the wheel turns the offer is empty and the
        // state alone goes out.
        r.heard[user] = state(m_phase == Phase::Betting ? "bet_start" : "bet_stop") + offer(user);
        return r;
    }
    return onMove(user, text);
}

// Runs under the lock taken by request(). A refusal carries just its code and leaves the chips as
// they were; an accepted move is heard by the whole table, but the fresh offer is for the mover's
// seat.
BVTableScript::Reply BVServiceRouletteSeats::onMove(int32_t user, const std::string& text)
{
    auto cmd = Common::BVData::bvDataFromString(text);
    auto turn = cmd ? cmd->node("turn") : nullptr;
    auto seat = m_players.find(user);
    if (!turn || seat == m_players.end())
        return {BVServiceRoulette::kErrorUnreadable, {}, {}};
    if (m_phase != Phase::Betting)
        return {BVServiceRoulette::kErrorClosed, {}, {}};
    const int32_t me = seat->second;
    const std::string action = turn->attrStr("action").value_or("");
    const std::string list = turn->attrStr("stakes").value_or("");
    auto& mine = m_stakes[me];
    std::string out;
    if (action == "add") {
        auto parsed = BVServiceRoulette::stakeItems(list);
        if (!parsed)
            return {BVServiceRoulette::kErrorUnreadable, {}, {}};
        // The copy replaces the seat's stakes only after every item has passed, so one bad item
        // drops the whole list. Repeated positions add up against the limit.
        std::map<int32_t, int32_t> after = mine;
        for (auto [pos, amount] : *parsed) {
            auto it = BVServiceRoulette::positions().find(pos);
            if (it == BVServiceRoulette::positions().end())
                return {BVServiceRoulette::kErrorPosition, {}, {}};
            after[pos] += amount;
            if (after[pos] > it->second.max)
                return {BVServiceRoulette::kErrorLimit, {}, {}};
        }
        mine = std::move(after);
        out = move(me, "add", list) + offer(user);
    } else if (action == "del") {
        auto parsed = BVServiceRoulette::stakeItems(list);
        if (!parsed || parsed->size() != 1)
            return {BVServiceRoulette::kErrorUnreadable, {}, {}};
        const int32_t pos = parsed->front().first;
        if (!BVServiceRoulette::positions().count(pos))
            return {BVServiceRoulette::kErrorPosition, {}, {}};
        // count() comes first so that a refused del does not create an empty entry through
        // mine[pos].
        if (!mine.count(pos) || mine[pos] < 1)
            return {BVServiceRoulette::kErrorNothing, {}, {}};
        // Takes the whole position off, whatever amount the item names.
        mine.erase(pos);
        out = move(me, "del", list) + offer(user);
    } else if (action == "del_all") {
        if (!std::any_of(mine.begin(), mine.end(), [](const auto& e) { return e.second > 0; }))
            return {BVServiceRoulette::kErrorNothing, {}, {}};
        mine.clear();
        out = move(me, "del_all", {}) + offer(user);
    } else if (action == "spin") {
        // A set, so one player asking twice counts once: with two players, two different users
        // must ask. Someone who has asked may still change stakes until the wheel turns.
        m_spinAsked.insert(user);
        out = move(me, "spin", {});
        // The wheel waits for every player.
        if (m_spinAsked.size() == m_players.size())
            out += spin();
    } else {
        return {BVServiceRoulette::kErrorUnreadable, {}, {}};
    }
    return heardByAll(out);
}

// ---- Readings

BVServiceRouletteSeats::Clock::time_point BVServiceRouletteSeats::now() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

std::string BVServiceRouletteSeats::phase() const
{
    std::lock_guard lock(m_mutex);
    return m_phase == Phase::Waiting ? "waiting" : (m_phase == Phase::Betting ? "betting" : "spinning");
}

// Returns a copy. The stakes stay readable while the wheel turns and go when the next round opens.
std::map<int32_t, std::map<int32_t, int32_t>> BVServiceRouletteSeats::stakes() const
{
    std::lock_guard lock(m_mutex);
    return m_stakes;
}

std::map<int32_t, int32_t> BVServiceRouletteSeats::wins() const
{
    std::lock_guard lock(m_mutex);
    return m_wins;
}

// Includes the number of a spin still in progress, since it is stored as soon as it is drawn.
std::vector<int32_t> BVServiceRouletteSeats::drawn() const
{
    std::lock_guard lock(m_mutex);
    return m_drawn;
}

// The locking way in to secondsLeft(), which takes no lock itself because state() and offer() call
// it with the lock held.
int32_t BVServiceRouletteSeats::timerSpin() const
{
    std::lock_guard lock(m_mutex);
    return secondsLeft();
}

} // namespace BV::Test
