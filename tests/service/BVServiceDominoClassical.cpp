/*
 * Plays whole games of dominoes against one client, moving for the other seats itself. Readiness
 * or an accepted round deals through startRound(); next() then moves the service's seats until the
 * client has an offer or the round is over. The client's record goes through answerTurn(), or
 * timeOut() when the clock thread finds the offer expired, and play runs on to the next offer. The
 * game state changes under m_mutex, and each handler calls publish() before it replies, so a
 * returning client finds the current table.
 */
#include "tests/service/BVServiceDominoClassical.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

namespace {
// Four seats take 4 * 7 = 28 bones, the whole set, and leave no stock.
constexpr size_t kHand = 7;

// The steady clock is used so that a change of the system time cannot move a turn's deadline.
int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int32_t pip(char c)
{
    return c - '0';
}

int32_t pipsOf(const std::string& bone)
{
    return pip(bone[0]) + pip(bone[1]);
}

int32_t pipsOf(const std::vector<std::string>& hand)
{
    int32_t sum = 0;
    for (const auto& b : hand)
        sum += pipsOf(b);
    return sum;
}

bool isDouble(const std::string& bone)
{
    return bone[0] == bone[1];
}

std::string list(const std::vector<std::string>& bones)
{
    std::string out;
    for (const auto& b : bones)
        out += (out.empty() ? "" : ",") + b;
    return out;
}

// The attributes of the record's "turn" element in order.
std::vector<std::pair<std::string, std::string>> attrsOf(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> out;
    auto at = text.find("<turn");
    if (at == std::string::npos)
        return out;
    const auto end = text.find('>', at);
    at += 5;
    while (at < end) {
        const auto eq = text.find("=\"", at);
        if (eq == std::string::npos || eq > end)
            break;
        const auto close = text.find('"', eq + 2);
        std::string name = text.substr(at, eq - at);
        name.erase(0, name.find_first_not_of(' '));
        out.emplace_back(name, text.substr(eq + 2, close - eq - 2));
        at = close + 1;
    }
    return out;
}

int32_t attrOf(const std::string& element, const std::string& name, int32_t fallback)
{
    // The space before the name keeps a longer name with the same ending from matching. The 3
    // added below skips that space, the equals sign and the opening quote.
    const auto at = element.find(" " + name + "=\"");
    if (at == std::string::npos)
        return fallback;
    const auto from = at + name.size() + 3;
    const auto to = element.find('"', from);
    const std::string v = element.substr(from, to - from);
    // An empty value or one with a sign or letter gives the fallback, as a missing attribute does.
    if (v.empty() || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return std::stoi(v);
}

// The bone of the hand a wire text names, either way round; empty when it holds none.
std::string held(const std::vector<std::string>& hand, const std::string& text)
{
    if (text.size() != 2 || text[0] < '0' || text[0] > '6' || text[1] < '0' || text[1] > '6')
        return {};
    // The bone comes back in the hand's own spelling, because lay() looks it up by exact text:
    // "53" sent for a held "35" returns "35".
    const std::string turned{text[1], text[0]};
    for (const auto& b : hand)
        if (b == text || b == turned)
            return b;
    return {};
}
} // namespace

// Without chosen settings answerReady() ignores the convention's max_score and dobor: games go to
// 100 points and players draw from the stock.
BVServiceDominoClassical::Rules BVServiceDominoClassical::kozelRules()
{
    Rules r;
    r.handle = "domino_kozel";
    r.gameId = 19;
    r.convention = kKozelConvention;
    r.chosenSettings = false;
    return r;
}

BVServiceDominoClassical::Rules BVServiceDominoClassical::oselRules()
{
    Rules r = kozelRules();
    r.handle = "domino_osel";
    r.gameId = 22;
    r.convention = kOselConvention;
    // This flag lets a double form a cross and lets a record carry locks.
    r.osel = true;
    return r;
}

BVServiceDominoClassical::BVServiceDominoClassical(BVPackPeer& service, BVPackPeerTableJoin& joins)
    : BVServiceDominoClassical(service, joins, Rules{})
{
}

BVServiceDominoClassical::BVServiceDominoClassical(BVPackPeer& service, BVPackPeerTableJoin& joins, Rules rules)
    : m_rules(std::move(rules)), m_service(service)
{
    BVPackPeerTable::Config k;
    k.handle = m_rules.handle;
    k.room = 1;
    k.id = 1;
    k.gameId = m_rules.gameId;
    k.turnTime = 30;
    k.gameTime = 300;
    seat(k, m_rules.convention);
    m_self = k.self;
    // The client that comes back is handed what publish() kept; an offer put to it again
    // gets a fresh turn time.
    k.rejoin = [this] {
        BVPackPeerTable::Config::Rejoin r;
        // Only m_rejoinMutex is taken here, so a returning client does not wait for a handler that
        // holds m_mutex.
        std::lock_guard<std::mutex> lock(m_rejoinMutex);
        r.state = m_rejoin.state;
        r.after = m_rejoin.after;
        if (m_rejoin.after.find("/turn_offer") != std::string::npos) {
            // The offer kept for a return names no drawn bones, so from now on the client's record
            // must not count any.
            m_offeredAgain = true;
            m_deadline = nowMs() + 1000 * static_cast<int64_t>(m_turnSeconds.load());
        }
        return r;
    };
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
    m_base = m_table->path();
    service.respond(m_base + "/game_ready", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The answer is worked out and published before the reply is returned, so a client that
        // comes back right after it meets the new state.
        auto out = answerReady();
        publish();
        return BVPackPeer::ok(c) + out;
    });
    service.respond(m_base + "/turn_make", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        bool refused = false;
        auto out = answerTurn(c.text, refused);
        publish();
        return refused ? BVPackPeer::error(c, 400) : BVPackPeer::ok(c) + out;
    });
    service.respond(m_base + "/round_accept", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto out = answerRoundAccept();
        publish();
        return BVPackPeer::ok(c) + out;
    });
    // The thread starts last because it uses the state, the table and the service set up above.
    m_clock = std::thread([this] { clockLoop(); });
}

BVServiceDominoClassical::~BVServiceDominoClassical()
{
    // The clock looks at this flag between naps of 20 ms, so the join waits for at most a nap and
    // a move in progress. It must end before the members it uses are destroyed.
    m_stopping = true;
    m_clock.join();
}

// The turn clock: an offer past its time is made by the service, and the frame goes to the
// client as the server's own commands.
void BVServiceDominoClassical::clockLoop()
{
    while (!m_stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A deadline of 0 means that no offer is running. This first look takes no lock, so an
        // idle clock does not hold up the handlers.
        const int64_t due = m_deadline;
        if (due == 0 || nowMs() < due)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        // The client may have answered, or come back and got fresh time, since the first look; the
        // test is repeated under the lock before a move is made for it.
        if (!m_offered || m_deadline == 0 || nowMs() < m_deadline)
            continue;
        const auto out = timeOut();
        publish();
        if (!out.empty())
            m_service.send(out);
    }
}

// The seed counts from the next deal. The convention is read when a game starts, so a running game
// keeps its number of seats, its turn time and its target score.
void BVServiceDominoClassical::configure(uint32_t seed, const std::string& convention)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seed = seed;
    auto k = m_table->config();
    seat(k, convention);
    m_table->setConfig(k);
}

// The table's settings and its seats: the service's players in the first, the last free.
void BVServiceDominoClassical::seat(BVPackPeerTable::Config& k, const std::string& convention) const
{
    k.convention = convention;
    // A missing number of places means 2, and others are held to 2 to 4. With 3 places, kOther
    // takes seat 1, kOther + 1 takes seat 2, and seat 3 stays free for the client.
    k.places = std::clamp(attrOf(convention, "places", 2), 2, 4);
    // The old seating is dropped first, or a change from four places to two would leave players in
    // seats that are gone.
    k.players.clear();
    for (int32_t s = 0; s + 1 < k.places; ++s)
        k.players[kOther + s] = s + 1;
}

std::vector<int32_t> BVServiceDominoClassical::seatOrder() const
{
    std::vector<int32_t> seats(static_cast<size_t>(m_state.seats));
    for (int32_t s = 0; s < m_state.seats; ++s)
        seats[static_cast<size_t>(s)] = s;
    return seats;
}

BVServiceDominoClassical::State BVServiceDominoClassical::state() const
{
    // The state is copied under the lock, so the caller gets one moment of the game and not a
    // half-made move.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

std::string BVServiceDominoClassical::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceDominoClassical::timer() const
{
    return "<timer turntime=\"" + std::to_string(m_turnSeconds.load()) + "\" roundtime=\"300\"/>";
}

std::string BVServiceDominoClassical::userId(int32_t seat) const
{
    // Seats count from 0 here, and the ids match those that seat() gave the service's players.
    return std::to_string(seat == client() ? m_self : kOther + seat);
}

// Every seat in seat order, the mover's node with its turn.
std::string BVServiceDominoClassical::users(int32_t mover, const std::string& turn, bool scores) const
{
    std::string out;
    for (int32_t seat : seatOrder())
        out += "<user id=\"" + userId(seat) + "\">" + timer() +
               (scores ? "<game score=\"" + std::to_string(m_state.scores[static_cast<size_t>(seat)]) + "\"/>"
                       : std::string()) +
               (seat == mover ? turn : std::string()) + "</user>";
    return out;
}

// Returns a mask with bit n set for each end n that takes the bone. With 3 open at end 1 and 4 at
// end 2, "34" gives 2 + 4 = 6, and 0 means it fits nowhere. On an empty line any bone goes to end
// 1.
int32_t BVServiceDominoClassical::fits(const std::string& bone) const
{
    if (m_state.laid == 0)
        return 1 << 1;
    int32_t ends = 0;
    for (int32_t end = 1; end <= endCount(); ++end) {
        // An end not yet open holds -1, which no pip equals, so it takes nothing; a locked end is
        // passed over as well.
        const int32_t open = m_open[static_cast<size_t>(end)];
        if (!m_locked[static_cast<size_t>(end)] && (pip(bone[0]) == open || pip(bone[1]) == open))
            ends |= 1 << end;
    }
    return ends;
}

bool BVServiceDominoClassical::canPlay(int32_t seat) const
{
    const auto& hand = m_state.hands[static_cast<size_t>(seat)];
    return std::any_of(hand.begin(), hand.end(), [&](const std::string& b) { return fits(b) != 0; });
}

bool BVServiceDominoClassical::makesCross(const std::string& bone) const
{
    // True for the first double laid on a line that has no cross. An opening double is left out:
    // lay() makes it the centre without a cross being declared.
    return m_rules.osel && isDouble(bone) && m_state.laid > 0 && !m_state.cross;
}

std::string BVServiceDominoClassical::laidText(const std::string& bone, int32_t end) const
{
    // This has to be built before lay(), which sets m_state.cross; afterwards the same double
    // would no longer be written as the cross.
    return " end" + std::to_string(end) + "=\"" + bone + "\"" +
           (makesCross(bone) ? " cross=\"" + bone + "\"" : std::string());
}

// The bone must be in the hand in exactly this spelling and must fit the end. It has to be a copy
// and not a reference into the hand, since the hand's entry is erased first.
void BVServiceDominoClassical::lay(int32_t seat, const std::string& bone, int32_t end, bool lock, bool cross)
{
    auto& hand = m_state.hands[static_cast<size_t>(seat)];
    hand.erase(std::find(hand.begin(), hand.end(), bone));
    const int32_t p = pip(bone[0]);
    // The first bone opens both ends: "35" leaves 3 at end 1 and 5 at end 2. In osel an opening
    // "44" is the cross at once and leaves 4 at all four ends.
    if (m_state.laid++ == 0) {
        m_state.centre = bone;
        m_state.cross = m_rules.osel && isDouble(bone);
        m_open = {-1, p, pip(bone[1]), m_state.cross ? p : -1, m_state.cross ? p : -1};
        return;
    }
    if (cross && makesCross(bone)) {
        // The double becomes the centre; the former line turns into the arm of the other end,
        // from the double outward, each bone with the pips toward the new centre first. That
        // end keeps its open pips; the three others open on the double.
        auto turned = [](const std::string& b) { return std::string{b[1], b[0]}; };
        // Take centre "34" with "32" on arm 1 and "45" on arm 2. "22" laid as a cross at end 1
        // gives the arm 23, 34, 45, read outward from the new centre. It becomes arm 2 and keeps 5
        // open, while ends 1, 3 and 4 open on 2.
        const auto a = m_state.arms[0], c = m_state.arms[1];
        std::vector<std::string> arm;
        const bool first = end == 1;
        for (auto it = (first ? a : c).rbegin(); it != (first ? a : c).rend(); ++it)
            arm.push_back(turned(*it));
        // The old centre is stored with end 1's pips first, so it is turned only when the cross is
        // made at end 2.
        arm.push_back(first ? m_state.centre : turned(m_state.centre));
        for (const auto& b : first ? c : a)
            arm.push_back(b);
        m_state.arms = {};
        m_state.arms[first ? 1 : 0] = arm;
        m_state.centre = bone;
        m_state.cross = true;
        ++m_state.crosses;
        const int32_t kept = m_open[first ? 2 : 1];
        m_open = {-1, p, p, p, p};
        m_open[first ? 2 : 1] = kept;
        return;
    }
    // A double that was not declared a cross comes here too and stays in its arm, closing the end
    // when it was locked.
    m_locked[static_cast<size_t>(end)] = lock;
    auto& open = m_open[static_cast<size_t>(end)];
    // Arms store each bone with the joining pips first. "25" laid on an open 5 is kept as "52",
    // and 2 becomes the open number.
    const bool straight = pip(bone[0]) == open;
    m_state.arms[static_cast<size_t>(end - 1)].push_back(straight ? bone : std::string{bone[1], bone[0]});
    open = straight ? pip(bone[1]) : pip(bone[0]);
}

// ---- A game and its rounds

std::string BVServiceDominoClassical::answerReady()
{
    const auto k = m_table->config();
    const std::string convention = k.convention.value_or("");
    // The settings are read afresh for each game. A target below 1 is raised to 1, so a round has
    // to bring points before the game can end.
    m_state.maxScore = m_rules.chosenSettings ? std::max(1, attrOf(convention, "max_score", 100)) : 100;
    m_turnSeconds = std::max(1, attrOf(convention, "turntime", 30));
    m_state.dobor = m_rules.chosenSettings ? attrOf(convention, "dobor", 0) == 1 : true;
    m_state.seats = k.places;
    m_state.scores.assign(static_cast<size_t>(k.places), 0);
    m_state.hands.assign(static_cast<size_t>(k.places), {});
    m_state.rounds = 0;
    m_state.gameEnded = false;
    ++m_state.games;
    // No winner yet, so the bone that opens the first round is picked from the hands.
    m_lastWinner = -1;
    m_roundOffered = false;
    return command("/game_offer", "") + command("/game_begin", "") + startRound();
}

std::string BVServiceDominoClassical::startRound()
{
    ++m_state.rounds;
    std::vector<std::string> bones;
    // b starts at a, so each of the 28 bones comes once, spelled with its lower pips first.
    for (char a = '0'; a <= '6'; ++a)
        for (char b = a; b <= '6'; ++b)
            bones.push_back(std::string{a, b});
    // The seed depends on game and round, so a run can be repeated while its deals differ: seed 7
    // in game 1, round 2 gives 7 + 1000 + 2 = 1009. std::shuffle may order the bones differently
    // with another standard library.
    std::mt19937 random(m_seed + static_cast<uint32_t>(1000 * m_state.games + m_state.rounds));
    std::shuffle(bones.begin(), bones.end(), random);
    const auto seats = static_cast<size_t>(m_state.seats);
    for (size_t s = 0; s < seats; ++s)
        m_state.hands[s].assign(bones.begin() + static_cast<std::ptrdiff_t>(s * kHand),
                                bones.begin() + static_cast<std::ptrdiff_t>((s + 1) * kHand));
    // The stock is what the hands leave: 14 bones with two seats, none with four.
    m_state.stock.assign(bones.begin() + static_cast<std::ptrdiff_t>(seats * kHand), bones.end());
    m_state.laid = 0;
    m_state.centre.clear();
    m_state.arms = {};
    m_state.cross = false;
    m_open = {-1, -1, -1, -1, -1};
    m_locked = {};
    m_offered = false;
    m_deadline = 0;
    m_added = 0;
    // The winner of the last round leads with any bone; otherwise the smallest double leads,
    // and without a double the heaviest bone.
    int32_t opener = m_lastWinner;
    // m_opening stays empty when the last winner leads, which allows any bone. After a drawn round
    // m_lastWinner is -1, and the lead is picked as in the first round.
    m_opening.clear();
    if (opener < 0) {
        auto better = [](const std::string& a, const std::string& b) {
            if (isDouble(a) != isDouble(b))
                return isDouble(a);
            // Equal weights are settled by the text, so the choice does not hang on the seats:
            // "24" and "15" both weigh 6, and "24" leads.
            return isDouble(a) ? pipsOf(a) < pipsOf(b) : pipsOf(a) > pipsOf(b) || (pipsOf(a) == pipsOf(b) && a > b);
        };
        for (int32_t seat : seatOrder())
            for (const auto& b : m_state.hands[static_cast<size_t>(seat)])
                if (m_opening.empty() || better(b, m_opening)) {
                    m_opening = b;
                    opener = seat;
                }
    }
    std::string deal = "<users>";
    for (int32_t seat : seatOrder()) {
        const auto& hand = m_state.hands[static_cast<size_t>(seat)];
        // Only the client's bones are sent by name; the other hands go out as one 0 for each bone.
        deal += "<user id=\"" + userId(seat) + "\">" + timer() + "<game score=\"" +
                std::to_string(m_state.scores[static_cast<size_t>(seat)]) + "\"/><cards deal=\"" +
                (seat == client() ? list(hand) : list(std::vector<std::string>(hand.size(), "0"))) + "\"/></user>";
    }
    deal += "</users><game state=\"round_run\"/>";
    return command("/round_begin", deal) + next(opener);
}

// The moves from `mover` on, up to the client's next offer or the round's end.
std::string BVServiceDominoClassical::next(int32_t mover)
{
    std::string out;
    // The service's seats come before the client's, so counting up reaches the client without
    // wrapping round.
    for (; mover != client(); ++mover) {
        out += moveOther(mover);
        // This is tested after each move, since any of them can empty a hand or block the line,
        // and then no further offer may go out.
        if (roundOver())
            return out + endRound();
    }
    return out + offerClient();
}

// A hand is empty, or nobody can move and nobody can draw.
bool BVServiceDominoClassical::roundOver() const
{
    const auto& hands = m_state.hands;
    if (std::any_of(hands.begin(), hands.end(), [](const auto& h) { return h.empty(); }))
        return true;
    const auto seats = seatOrder();
    // A blocked line with bones left in the stock goes on where drawing is allowed, because the
    // next player draws until something fits.
    return std::none_of(seats.begin(), seats.end(), [&](int32_t s) { return canPlay(s); }) &&
           (!m_state.dobor || m_state.stock.empty());
}

std::string BVServiceDominoClassical::offerClient()
{
    auto& hand = m_state.hands[static_cast<size_t>(client())];
    std::vector<std::string> added;
    // The bones are drawn before the offer is sent. With 5 open, no fit in the hand and "22", "35"
    // next in the stock, both are drawn; the offer adds "22,35" and the answer must carry
    // countadd="2". An empty line takes any bone, so nothing is drawn for it.
    if (m_state.laid > 0 && m_state.dobor)
        while (!canPlay(client()) && !m_state.stock.empty()) {
            hand.push_back(m_state.stock.front());
            added.push_back(m_state.stock.front());
            m_state.stock.erase(m_state.stock.begin());
        }
    m_added = static_cast<int32_t>(added.size());
    m_state.drawn += m_added;
    // From here until the answer or the timeout one offer stands, and answerTurn() refuses any
    // turn outside that span.
    m_offered = true;
    m_offeredAgain = false;
    m_deadline = nowMs() + 1000 * static_cast<int64_t>(m_turnSeconds.load());
    return offerText(added);
}

// The client's offer; `added`: the bones it drew for it (none when it is put again to a client
// that came back: those are in its hand already).
std::string BVServiceDominoClassical::offerText(const std::vector<std::string>& added) const
{
    const auto& hand = m_state.hands[static_cast<size_t>(client())];
    std::string turn = "<turn";
    if (m_state.laid > 0 && !canPlay(client())) {
        // Nothing fits: the drawn bones (none when the stock is out or the table draws none),
        // and the client passes by itself.
        turn += " add=\"" + list(added) + "\"";
    } else {
        if (!added.empty())
            turn += " add=\"" + list(added) + "\"";
        // Each end gets its own list, so a bone that fits two ends is named in both. While an
        // opening bone is set, it is the only one offered.
        for (int32_t end = 1; end <= endCount(); ++end) {
            std::vector<std::string> set;
            for (const auto& b : hand)
                if ((fits(b) & (1 << end)) && (m_opening.empty() || b == m_opening))
                    set.push_back(b);
            if (!set.empty())
                turn += " set" + std::to_string(end) + "=\"" + list(set) + "\"";
        }
    }
    return command("/turn_offer", "<user id=\"" + userId(client()) + "\">" + timer() + turn + "/></user>");
}

// A player of the service: draws what it must, then lays its heaviest bone that fits, or passes.
std::string BVServiceDominoClassical::moveOther(int32_t seat)
{
    auto& hand = m_state.hands[static_cast<size_t>(seat)];
    int32_t drawn = 0;
    // The same drawing rule as for the client, but the message tells only how many bones were
    // taken, not which.
    if (m_state.laid > 0 && m_state.dobor)
        while (!canPlay(seat) && !m_state.stock.empty()) {
            hand.push_back(m_state.stock.front());
            m_state.stock.erase(m_state.stock.begin());
            ++drawn;
        }
    const std::string offerTurn = drawn > 0 ? "<turn countadd=\"" + std::to_string(drawn) + "\"/>" : std::string();
    std::string out =
        command("/turn_offer", "<user id=\"" + userId(seat) + "\">" + timer() + offerTurn + "</user>");
    // The opener is the first to move, so a set opening bone is in this hand. It is cleared after
    // use, or it would bind the moves that follow.
    std::string bone = m_opening;
    if (bone.empty())
        for (const auto& b : hand)
            if (fits(b) != 0 && (bone.empty() || pipsOf(b) > pipsOf(bone)))
                bone = b;
    m_opening.clear();
    if (bone.empty())
        return out + command("/turn_make", users(seat, "<turn/>"));
    int32_t end = 1;
    // The loop ends because a chosen bone fits at least one end; it stops at the lowest.
    while (!(fits(bone) & (1 << end)))
        ++end;
    const auto record = laidText(bone, end);
    lay(seat, bone, end, false, makesCross(bone));
    return out + command("/turn_make", users(seat, "<turn" + record + "/>"));
}

std::string BVServiceDominoClassical::answerTurn(const std::string& text, bool& refused)
{
    // The record counts as refused until every test has passed. Up to then only the count of
    // refusals changes, so the offer and its deadline stand and the client may answer again.
    refused = true;
    if (!m_offered) {
        ++m_state.refused;
        return {};
    }
    auto& hand = m_state.hands[static_cast<size_t>(client())];
    // A client that came back drew nothing for the offer it was put again.
    const int32_t added = m_offeredAgain ? 0 : m_added;
    struct Laid {
        int32_t end = 0;
        std::string bone;
        bool lock = false;
    };
    std::vector<Laid> laid;
    // This points into attrs, which must outlive the last use of it.
    const std::string* cross = nullptr;
    bool sound = true;
    bool counted = false;
    const auto attrs = attrsOf(text);
    auto laidAt = [&](int32_t end) {
        return std::find_if(laid.begin(), laid.end(), [end](const Laid& l) { return l.end == end; });
    };
    for (const auto& [name, value] : attrs) {
        const bool numbered = name.size() == 4 || name.size() == 5;
        const int32_t k = numbered ? name.back() - '0' : 0;
        if (name.size() == 4 && name.rfind("end", 0) == 0 && k >= 1 && k <= endCount()) {
            // Each end may be named once and each held bone laid once. A bone that is not in the
            // hand is stored as empty and makes the record unsound.
            const auto bone = held(hand, value);
            sound = sound && !bone.empty() && laidAt(k) == laid.end() &&
                    std::none_of(laid.begin(), laid.end(), [&](const Laid& l) { return l.bone == bone; });
            laid.push_back({k, bone});
        } else if (name.size() == 5 && name.rfind("lock", 0) == 0 && m_rules.osel && laidAt(k) != laid.end() &&
                   !laidAt(k)->lock && value == "1") {
            // Only ends read so far are searched, so a lock has to follow its own end in the
            // record.
            laidAt(k)->lock = true;
        } else if (name == "cross" && m_rules.osel && !cross) {
            cross = &value;
        } else if (name == "countadd") {
            counted = true;
            // The count must be written exactly: after two drawn bones "2" is accepted and "02" is
            // not.
            sound = sound && value == std::to_string(added) && added > 0;
        } else {
            sound = false; // a second end, a third or fourth without a cross, a lock off osel...
        }
    }
    // Each bone fits its end as the line lies now: several go out only as doubles, whose ends
    // keep their pips (on a cross, or all locked); a lock closes a double's end of a laid line.
    const bool several = laid.size() > 1;
    const bool allLocked = std::all_of(laid.begin(), laid.end(), [](const Laid& l) { return l.lock; });
    // All bones are tested against the line before any of them is laid.
    for (const auto& l : laid)
        sound = sound && !l.bone.empty() && (fits(l.bone) & (1 << l.end)) &&
                (m_opening.empty() || l.bone == m_opening) && (!l.lock || (isDouble(l.bone) && m_state.laid > 0)) &&
                (!several || (isDouble(l.bone) && (m_state.cross || allLocked)));
    // The first double on a line without a cross is the cross, and says so, by its two digits
    // or its plain number ("0" for the double blank).
    const bool crossDue = !several && !laid.empty() && !laid[0].lock && !laid[0].bone.empty() &&
                          makesCross(laid[0].bone);
    if (cross) {
        const bool digits = (cross->size() == 1 || cross->size() == 2) &&
                            std::all_of(cross->begin(), cross->end(), [](char c) { return c >= '0' && c <= '6'; });
        // The order matters: crossDue ensures that a bone was laid, and the digit test keeps stoi
        // from throwing. For 33 only "33" will do, since "3" reads as 3.
        sound = sound && crossDue && digits && std::stoi(*cross) == std::stoi(laid[0].bone);
    } else {
        // A double that would be the cross but does not say so is refused, unless it is locked.
        sound = sound && !crossDue;
    }
    // The count must be there exactly when bones were drawn, and an empty turn is taken only if no
    // bone fits.
    sound = sound && counted == (added > 0) && (!laid.empty() || !canPlay(client()));
    if (!sound) {
        ++m_state.refused;
        return {};
    }
    refused = false;
    // The old offer is closed before play goes on, because next() may open a new one and set its
    // deadline.
    m_offered = false;
    m_deadline = 0;
    m_opening.clear();
    const auto at = text.find("<turn");
    std::string out = command("/turn_make", users(client(), text.substr(at, text.find('>', at) + 1 - at)));
    if (laid.empty())
        ++m_state.passes;
    // A cross comes only with a single bone, so this flag cannot turn one of several doubles into
    // a centre.
    for (const auto& l : laid)
        lay(client(), l.bone, l.end, l.lock, cross != nullptr);
    if (roundOver())
        return out + endRound();
    // The client has the last seat, so play goes on from seat 0.
    return out + next(0);
}

// The client's time ran out: the service moves for it as for its own players (the heaviest
// bone that fits, on the first end it fits; a pass when none does), and plays on.
std::string BVServiceDominoClassical::timeOut()
{
    // Called with m_mutex held, as the state and the offer change together.
    if (!m_offered)
        return {};
    ++m_state.timedOut;
    const auto& hand = m_state.hands[static_cast<size_t>(client())];
    std::string bone = m_opening;
    if (bone.empty())
        for (const auto& b : hand)
            if (fits(b) != 0 && (bone.empty() || pipsOf(b) > pipsOf(bone)))
                bone = b;
    // The drawn bones are already in the hand; the record counts them as the client's own would
    // have, and none after a return.
    const int32_t added = m_offeredAgain ? 0 : m_added;
    const std::string count = added > 0 ? " countadd=\"" + std::to_string(added) + "\"" : std::string();
    m_offered = false;
    m_deadline = 0;
    m_opening.clear();
    // End 0 stands for a pass, and then no end is looked for and no bone laid.
    int32_t end = bone.empty() ? 0 : 1;
    while (end > 0 && !(fits(bone) & (1 << end)))
        ++end;
    const std::string laid = bone.empty() ? std::string() : laidText(bone, end);
    std::string out = command("/turn_make", users(client(), "<turn" + laid + count + "/>"));
    if (!bone.empty())
        lay(client(), bone, end, false, makesCross(bone));
    if (roundOver())
        return out + endRound();
    return out + next(0);
}

// The table as a client that comes back reads it: every seat's score and hand (the client's
// own bones, the others' as 0s), the line's ends from its first bone outward, and the offer
// that waits for it.
void BVServiceDominoClassical::publish()
{
    auto k = m_table->config();
    // Before the first game and after the last one ends this is false; the table's extra elements
    // are then emptied and no offer is kept.
    const bool running = m_state.games > 0 && !m_state.gameEnded && m_state.rounds > 0;
    Rejoin r;
    k.userChildren.clear();
    k.gameChildren.clear();
    if (running) {
        r.state = m_roundOffered ? "round_wait" : "round_run";
        for (int32_t seat : seatOrder()) {
            const auto& hand = m_state.hands[static_cast<size_t>(seat)];
            k.userChildren[seat == client() ? m_self : kOther + seat] =
                "<game score=\"" + std::to_string(m_state.scores[static_cast<size_t>(seat)]) + "\"/><cards deal=\"" +
                (seat == client() ? list(hand) : list(std::vector<std::string>(hand.size(), "0"))) + "\"/>";
        }
        if (!m_state.centre.empty()) {
            k.gameChildren = "<players>";
            for (int32_t end = 1; end <= endCount(); ++end) {
                const auto& arm = m_state.arms[static_cast<size_t>(end - 1)];
                // The first item of the list is the arm's length; each bone follows as its two pips.
                std::string die = std::to_string(arm.size());
                // An arm of 34 and 45 is written "2,3,4,4,5", and an empty arm is "0".
                for (const auto& b : arm)
                    die += std::string(",") + b[0] + "," + b[1];
                k.gameChildren += "<player cross=\"" + m_state.centre + "\" die=\"" + die + "\"" +
                                  (m_locked[static_cast<size_t>(end)] ? " lock=\"1\"" : "") + "/>";
            }
            k.gameChildren += "</players>";
        }
        if (m_offered)
            r.after = offerText({});
        else if (m_roundOffered)
            r.after = command("/round_offer", "");
    }
    m_table->setConfig(k);
    // The lock is held only for this copy, after the table has its new settings.
    std::lock_guard<std::mutex> lock(m_rejoinMutex);
    m_rejoin = r;
}

std::string BVServiceDominoClassical::endRound()
{
    m_offered = false;
    m_deadline = 0;
    // The emptied hand wins, else the one lightest hand; a tie of the lightest is a drawn round.
    std::vector<int32_t> held;
    for (const auto& h : m_state.hands)
        held.push_back(h.empty() ? -1 : pipsOf(h));
    const auto lightest = std::min_element(held.begin(), held.end());
    int32_t winner = -1;
    if (std::count(held.begin(), held.end(), *lightest) == 1) {
        winner = static_cast<int32_t>(lightest - held.begin());
        // The winner gains the pips of all other hands. With hands of 12 and 7 left against an
        // empty one, that is 19 points; its own pips in a blocked round are not taken off.
        for (const auto& h : m_state.hands)
            if (&h != &m_state.hands[static_cast<size_t>(winner)])
                m_state.scores[static_cast<size_t>(winner)] += pipsOf(h);
    }
    // A drawn round stores -1: nobody scores, and the next lead is picked from the hands again.
    m_lastWinner = winner;
    std::string out = command("/round_end", "<users>" + users(-1, "", true) + "</users>");
    const int32_t top = *std::max_element(m_state.scores.begin(), m_state.scores.end());
    // Below the target the game waits here; the next deal comes only when the client accepts the
    // round.
    if (top < m_state.maxScore) {
        m_roundOffered = true;
        return out + command("/round_offer", "");
    }
    m_state.gameEnded = true;
    std::string results = "<users>";
    for (int32_t seat : seatOrder()) {
        // One seat at most scores in a round and the game stops once the target is reached, so
        // just one seat holds the top score. The sums and ratings are fixed and do not follow the
        // points.
        const bool won = m_state.scores[static_cast<size_t>(seat)] == top;
        results += "<user id=\"" + userId(seat) + "\"><result result=\"" + (won ? "win" : "lose") + "\" cash=\"" +
                   (won ? "90" : "-100") + "\" rate_before=\"1500\" rate_after=\"" + (won ? "1512" : "1488") +
                   "\"/></user>";
    }
    return out + command("/game_end", results + "</users>");
}

std::string BVServiceDominoClassical::answerRoundAccept()
{
    // An accept with no round on offer, such as a repeated one, deals nothing and leaves the
    // running round as it is.
    if (!m_roundOffered)
        return {};
    m_roundOffered = false;
    return startRound();
}

} // namespace BV::Test
