/*
 * Runs a European roulette table for one client against a house player and keeps the client's
 * money in step with the chips. Control enters through the two responders set up in the
 * constructor and through tick(); they take m_mutex, which is not recursive, so the private
 * helpers expect it held and must not lock it themselves. The phase goes from Waiting to Betting
 * on the first ready, then alternates between Betting and Spinning. Helpers change the state first
 * and return command text, which is joined in the order the client is to hear it. Stakes and wins
 * are counted in chips and become cents only where the balance is touched.
 */
#include "tests/service/BVServiceRoulette.h"

#include "tests/service/BVServiceWire.h"
#include "core/BVData.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <numeric>

namespace BV::Test {

namespace {

// Accepts digits only, so a sign or a space does not read and the result is never negative. The
// cap of nine digits keeps the largest value, 999999999, inside int32_t, so std::stoi cannot throw
// here.
std::optional<int32_t> number(const std::string& text)
{
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; }))
        return std::nullopt;
    return std::stoi(text);
}

// "pos:amount" items; none when any item does not read.
std::optional<std::vector<std::pair<int32_t, int32_t>>> items(const std::string& list)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    size_t from = 0;
    // The test is <= so that a trailing comma is caught: in "5:1," the next start is 4, equal to
    // the size, and the empty item found there has no colon. For "5:1" the next start is 4 against
    // a size of 3 and the loop ends. An empty list fails in the same way as the trailing comma.
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string item = list.substr(from, comma - from);
        const size_t colon = item.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        auto pos = number(item.substr(0, colon));
        auto amount = number(item.substr(colon + 1));
        // An amount must be at least 1, but a position of 0 passes here and is left to the
        // caller's lookup in positions(). A position named twice stays as two items.
        if (!pos || !amount || *amount < 1)
            return std::nullopt;
        out.emplace_back(*pos, *amount);
        from = comma + 1;
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

} // namespace

const std::map<int32_t, BVServiceRoulette::Position>& BVServiceRoulette::positions()
{
    // Built once on first use and constant afterwards, so it can be read without the table's
    // mutex.
    static const std::map<int32_t, Position> table = [] {
        std::map<int32_t, Position> t;
        // A single number's position is the number plus one: zero is position 1 and 36 is position
        // 37.
        for (int32_t n = 0; n <= 36; ++n)
            t[n + 1] = {{n}, 100};
        auto range = [](int32_t from, int32_t to, int32_t step) {
            std::vector<int32_t> v;
            for (int32_t n = from; n <= to; n += step)
                v.push_back(n);
            return v;
        };
        // The size of each list also sets the payout in settle(): the 12-number groups pay 36 / 12
        // = 3 times the stake and the 18-number groups 2 times. None of them holds zero, so they
        // all lose when zero is drawn.
        t[38] = {range(1, 12, 1), 500};
        t[39] = {range(13, 24, 1), 500};
        t[40] = {range(25, 36, 1), 500};
        t[41] = {range(1, 34, 3), 500};
        t[42] = {range(2, 35, 3), 500};
        t[43] = {range(3, 36, 3), 500};
        t[44] = {range(1, 18, 1), 500};
        t[45] = {range(19, 36, 1), 500};
        const std::vector<int32_t> red{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
        std::vector<int32_t> black;
        for (int32_t n = 1; n <= 36; ++n)
            if (std::find(red.begin(), red.end(), n) == red.end())
                black.push_back(n);
        t[46] = {red, 500};
        t[47] = {black, 500};
        t[48] = {range(2, 36, 2), 500};
        t[49] = {range(1, 35, 2), 500};
        return t;
    }();
    return table;
}

std::optional<std::vector<std::pair<int32_t, int32_t>>> BVServiceRoulette::stakeItems(const std::string& list)
{
    return items(list);
}

// The responders capture this object, so it has to stay alive for as long as the service may call
// them. The path comes from the table, which must therefore be made before they are registered.
BVServiceRoulette::BVServiceRoulette(BVPackPeer& service, Config config)
    : m_peer(service), m_config(config), m_wheel(config.seed)
{
    BVPackPeerTable::Config k;
    k.handle = "roulette_europe";
    k.room = config.room;
    k.id = config.id;
    k.gameId = 48;
    k.places = 4;
    // A round's clock is its betting time: each seat's clock counts down what is left of it.
    k.turnTime = 0;
    k.gameTime = config.timeBet;
    k.convention = "<convention places=\"4\" chcn=\"1\" chpr=\"" + std::to_string(config.bet) + "\" bet=\"" +
                   std::to_string(config.bet) + "\" turntime=\"0\" roundtime=\"0\" "
                   "observe=\"1\" swapsides=\"1\" insurance=\"0\" team_size=\"1\" oneplay=\"0\" hidebet=\"0\" "
                   "timebet=\"" +
                   std::to_string(config.timeBet) + "\"/>";
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_path = m_table->path();
    service.respond(m_path + "/game_ready", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard lock(m_mutex);
        return BVPackPeer::ok(c) + onReady();
    });
    service.respond(m_path + "/turn_make", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard lock(m_mutex);
        return onMove(c);
    });
}

BVServiceRoulette::~BVServiceRoulette() = default;

std::vector<int32_t> BVServiceRoulette::drawn() const
{
    std::lock_guard lock(m_mutex);
    return m_drawn;
}

bool BVServiceRoulette::betting() const
{
    std::lock_guard lock(m_mutex);
    return m_phase == Phase::Betting;
}

// Moves the round on by at most one spin, or by a settlement and the opening that follows it. The
// time given is kept in m_now, from which every countdown in the commands is worked out.
void BVServiceRoulette::tick(Clock::time_point now)
{
    // The text is gathered under the lock and pushed after it is released, so the mutex is not
    // held while the service sends.
    std::string out;
    {
        std::lock_guard lock(m_mutex);
        m_now = now;
        if (m_phase == Phase::Betting && now >= m_deadline) {
            out = spin(now);
        } else if (m_phase == Phase::Spinning) {
            if (!m_settled && now >= m_settleAt)
                out = settle();
            // A separate test, not an else: a late tick past both times settles and opens the next
            // round in one go. Settling has to come first, because betStart() clears the stakes it
            // pays on.
            if (m_settled && now >= m_deadline)
                out += betStart(now);
        }
    }
    pushCommands(m_peer, out);
}

// Gives 0 for a user without a seat, which is why callers test for less than 1.
int32_t BVServiceRoulette::placeOf(int32_t uid) const
{
    const auto players = m_table->config().players;
    auto it = players.find(uid);
    return it == players.end() ? 0 : it->second;
}

std::string BVServiceRoulette::command(const std::string& suffix, const std::string& inner) const
{
    return "<cmd_stc path=\"" + m_path + suffix + "\">" + inner + "</cmd_stc>";
}

// The map runs from user to seat, so the user is found by scanning for the seat; a seat nobody
// holds gets user id 0. The bet is the sum over all positions, in chips: 2 on one and 3 on another
// give 5.
std::string BVServiceRoulette::userNode(const Players& players, const Stakes& stakes, const Wins& wins, int32_t pid,
                                        int32_t secondsLeft, const std::string& turn)
{
    int32_t uid = 0;
    for (const auto& [u, p] : players)
        if (p == pid)
            uid = u;
    int32_t bet = 0;
    if (auto it = stakes.find(pid); it != stakes.end())
        for (const auto& [pos, amount] : it->second)
            bet += amount;
    const int32_t win = wins.count(pid) ? wins.at(pid) : 0;
    return "<user id=\"" + std::to_string(uid) + "\" places=\"" + std::to_string(pid) + "\"><place id=\"" +
           std::to_string(pid) + "\"><game bet=\"" + std::to_string(bet) + "\" win=\"" + std::to_string(win) + "\"/>" +
           turn + "<timer turntime=\"0\" roundtime=\"" + std::to_string(secondsLeft) + "\"/></place></user>";
}

std::string BVServiceRoulette::usersNode(const Players& players, const Stakes& stakes, const Wins& wins,
                                         int32_t secondsLeft)
{
    std::string out = "<users>";
    for (const auto& [uid, pid] : players)
        out += userNode(players, stakes, wins, pid, secondsLeft);
    return out + "</users>";
}

std::string BVServiceRoulette::user(int32_t pid, const std::string& turn) const
{
    return userNode(m_table->config().players, m_stakes, m_wins, pid, secondsLeft(), turn);
}

std::string BVServiceRoulette::users() const
{
    return usersNode(m_table->config().players, m_stakes, m_wins, secondsLeft());
}

// Counts from m_now instead of reading the clock, so a move between two ticks reports the last
// tick's figure. Part seconds are dropped, so 29.9 becomes 29. The clamp covers a late tick, which
// would give a negative value, and a tick time from before the round opened, which would exceed
// the betting time.
int32_t BVServiceRoulette::secondsLeft() const
{
    if (m_phase != Phase::Betting)
        return 0;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_deadline - m_now).count();
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, m_config.timeBet));
}

std::string BVServiceRoulette::state(const std::string& word) const
{
    if (m_config.print)
        std::cout << "road: roulette " << word << std::endl;
    std::string history;
    // Newest first and at most 20 numbers, with zero written as 37: draws of 5, 0 and 17 in that
    // order give "17,37,5".
    for (auto it = m_drawn.rbegin(); it != m_drawn.rend() && it - m_drawn.rbegin() < 20; ++it)
        history += (history.empty() ? "" : ",") + std::to_string(*it == 0 ? 37 : *it);
    return command("/change_state", users() + "<game><roulette state=\"" + word + "\" history=\"" + history +
                                        "\" timerspin=\"" + std::to_string(secondsLeft()) + "\"/></game>");
}

std::string BVServiceRoulette::offer() const
{
    const int32_t me = placeOf(BVPackPeer::kUser);
    if (me < 1 || m_phase != Phase::Betting)
        return {};
    // Every seated player may stake while bets are taken: each is offered, so every seat's clock runs.
    const std::string turn = "<turn actions=\"add,del,del_all,spin\" timerspin=\"" + std::to_string(secondsLeft()) +
                             "\" state=\"bet_start\"/>";
    std::string users = user(me, turn);
    for (const auto& [uid, pid] : m_table->config().players)
        if (pid != me)
            users += user(pid, turn);
    return command("/turn_offer", "<users>" + users + "</users>");
}

// The user node sums the seat's bet from m_stakes, so a change of stakes must be stored before
// this is called.
std::string BVServiceRoulette::move(int32_t pid, const std::string& action, const std::string& stakes) const
{
    return command("/turn_make", user(pid, "<turn action=\"" + action + "\"" +
                                               (stakes.empty() ? std::string() : " stakes=\"" + stakes + "\"") + "/>"));
}

// Phase, time and deadline are set before any text is built: offer() returns nothing outside
// Betting, and the countdown is taken from the deadline.
std::string BVServiceRoulette::betStart(Clock::time_point now)
{
    m_phase = Phase::Betting;
    m_now = now;
    m_deadline = now + std::chrono::seconds(m_config.timeBet);
    // Cleared here and not in settle(), so the last round's bets and wins stay in the seats' nodes
    // until the pause ends.
    m_stakes.clear();
    m_wins.clear();
    ++m_round;
    std::string out = state("bet_start");
    out += offer();
    // The house's player stakes once a round: a number, then a colour.
    const int32_t pos = m_round % 2 ? (m_round * 7) % 37 + 1 : 46 + m_round % 2;
    // Odd rounds pick a single number: round 1 gives 7 % 37 + 1 = 8, the number 7, and round 3
    // gives 22, the number 21. Even rounds give 46, red. This chip costs nothing, since the
    // balance is the client's alone.
    m_stakes[kHousePlace][pos] += 1;
    return out + move(kHousePlace, "add", std::to_string(pos) + ":1") + offer();
}

// The number joins m_drawn before either state is built, so it heads the history from spin_start
// on.
std::string BVServiceRoulette::spin(Clock::time_point now)
{
    const int32_t n = std::uniform_int_distribution<int32_t>(0, 36)(m_wheel);
    m_drawn.push_back(n);
    m_phase = Phase::Spinning;
    m_now = now;
    m_deadline = now + std::chrono::milliseconds(static_cast<int64_t>(m_config.pauseSeconds * 1000.0));
    // Capped at the pause so that paying never falls due after the next round may open. With the
    // defaults the round is paid 1 second after the spin and the next opens at 12.
    m_settleAt = now + std::chrono::milliseconds(
                           static_cast<int64_t>(std::min(m_config.settleSeconds, m_config.pauseSeconds) * 1000.0));
    m_settled = false;
    if (m_config.print)
        std::cout << "road: roulette result " << n << std::endl;
    std::string out = state("spin_start");
    return out + state("bet_stop");
}

std::string BVServiceRoulette::settle()
{
    const int32_t n = m_drawn.empty() ? 0 : m_drawn.back();
    m_wins.clear();
    for (const auto& [pid, stakes] : m_stakes)
        for (const auto& [pos, amount] : stakes) {
            // at() finds every staked position because onMove() refuses unknown ones and the house
            // picks from the table. The factor includes the stake itself, which was already taken
            // when it was made: 2 chips on position 38 with 5 drawn return 2 * (36 / 12) = 6
            // chips, and 1 chip on a single number returns 36.
            const auto& cells = positions().at(pos).cells;
            if (std::find(cells.begin(), cells.end(), n) != cells.end())
                m_wins[pid] += amount * (36 / static_cast<int32_t>(cells.size()));
        }
    m_settled = true;
    std::string out;
    const int32_t me = placeOf(BVPackPeer::kUser);
    if (me >= 1) {
        int64_t bet = 0;
        if (auto it = m_stakes.find(me); it != m_stakes.end())
            for (const auto& [pos, amount] : it->second)
                bet += amount;
        const int64_t win = m_wins.count(me) ? m_wins.at(me) : 0;
        // Only the client's win moves money; the house's is just shown. The update goes out ahead
        // of spin_stop.
        out += pay(win * m_config.bet);
        if (m_config.print && m_config.balance)
            std::cout << "road: roulette paid place=" << me << " bet=" << bet * m_config.bet
                      << " win=" << win * m_config.bet << " balance=" << m_config.balance->load() << std::endl;
    }
    return out + state("spin_stop");
}

std::string BVServiceRoulette::pay(int64_t cents)
{
    if (!m_config.balance || cents == 0)
        return {};
    // One atomic addition that yields the new value, so the update shows the result of this very
    // change even if another table moves the shared balance at the same time. A negative amount
    // takes money.
    const int64_t now = *m_config.balance += cents;
    return "<cmd_stc path=\"/bankerfun/balance_update\"><user balance=\"" + BVPackPeer::codedBalance(now) +
           "\"/></cmd_stc>";
}

std::string BVServiceRoulette::onReady()
{
    if (m_phase == Phase::Waiting) {
        // The house's player sits down after the client, who starts the table.
        auto k = m_table->config();
        // The house must be in the table's players before betStart() runs, because its seat node
        // looks the user up there and would otherwise carry id 0.
        k.players[kHouse] = kHousePlace;
        m_table->setConfig(k);
        std::string out = command("/table_update", "<player_add><user id=\"" + std::to_string(kHouse) +
                                                       "\" places=\"" + std::to_string(kHousePlace) + "\"/></player_add>");
        return out + betStart(Clock::now());
    }
    // A client that comes back finds the round as it stands.
    return state(m_phase == Phase::Betting ? "bet_start" : "bet_stop") + offer();
}

std::string BVServiceRoulette::refuse(const BVPackPeer::Command& c, int32_t code) const
{
    // The peer's error node names its code "id" as well, as the casino tables read it.
    return BVPackPeer::error(c, code);
}

// Plays every move for the client's seat. Each refusal returns before chips or money move; an
// accepted move answers with the ok, any balance update, the move and, while betting goes on, a
// fresh offer.
std::string BVServiceRoulette::onMove(const BVPackPeer::Command& c)
{
    auto cmd = Common::BVData::bvDataFromString(c.text);
    auto turn = cmd ? cmd->node("turn") : nullptr;
    const int32_t me = placeOf(BVPackPeer::kUser);
    if (!turn || me < 1)
        return refuse(c, kErrorUnreadable);
    if (m_phase != Phase::Betting)
        return refuse(c, kErrorClosed);
    const std::string action = turn->attrStr("action").value_or("");
    const std::string list = turn->attrStr("stakes").value_or("");
    auto& mine = m_stakes[me];
    if (action == "add") {
        auto parsed = items(list);
        if (!parsed)
            return refuse(c, kErrorUnreadable);
        // Works on a copy so the list is taken whole or not at all. With 60 chips on position 8,
        // whose limit is 100, "8:30,8:20" reaches 90, then 110, and is refused with the 60
        // untouched.
        std::map<int32_t, int32_t> after = mine;
        for (auto [pos, amount] : *parsed) {
            auto it = positions().find(pos);
            if (it == positions().end())
                return refuse(c, kErrorPosition);
            after[pos] += amount;
            if (after[pos] > it->second.max)
                return refuse(c, kErrorLimit);
        }
        int64_t cost = 0;
        for (auto [pos, amount] : *parsed)
            cost += int64_t{amount} * m_config.bet;
        // A stake equal to the whole balance passes. Without a balance, chips cost nothing.
        if (m_config.balance && cost > m_config.balance->load())
            return refuse(c, kErrorMoney);
        // Stored before the reply is built, since the move and the offer read the new total from
        // m_stakes.
        mine = std::move(after);
        return BVPackPeer::ok(c) + pay(-cost) + move(me, "add", list) + offer();
    }
    if (action == "del") {
        auto parsed = items(list);
        if (!parsed || parsed->size() != 1)
            return refuse(c, kErrorUnreadable);
        // Only the position counts; the amount has to read but is not used. With 3 chips on 38,
        // "38:1" removes all 3 and gives back 1500 cents at a bet of 500.
        const int32_t pos = parsed->front().first;
        if (!positions().count(pos))
            return refuse(c, kErrorPosition);
        if (mine[pos] < 1)
            return refuse(c, kErrorNothing);
        const int64_t back = int64_t{mine[pos]} * m_config.bet;
        mine.erase(pos);
        return BVPackPeer::ok(c) + pay(back) + move(me, "del", list) + offer();
    }
    if (action == "del_all") {
        // A refused del can leave a zero entry behind through mine[pos], so this looks for an
        // amount above zero instead of an empty map.
        const bool any = std::any_of(mine.begin(), mine.end(), [](const auto& e) { return e.second > 0; });
        if (!any)
            return refuse(c, kErrorNothing);
        int64_t back = 0;
        for (const auto& [pos, amount] : mine)
            back += int64_t{amount} * m_config.bet;
        mine.clear();
        return BVPackPeer::ok(c) + pay(back) + move(me, "del_all", {}) + offer();
    }
    if (action == "spin") {
        // The move is built before spin() changes the phase, so its timer still shows the betting
        // time left. The client alone ends the betting, with or without a stake.
        std::string out = BVPackPeer::ok(c) + move(me, "spin", {});
        return out + spin(Clock::now());
    }
    return refuse(c, kErrorUnreadable);
}

} // namespace BV::Test
