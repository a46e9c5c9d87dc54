/*
 * Plays the node's side of a dice game, driven by the client's commands: the handlers set up in
 * the constructor change the seats and return the resulting commands joined in one string. A
 * client's turn passes through onTurn() to throwDice() or writeCategory(), and a written category
 * goes on to next(). next() and offerAndPlay() call each other until the client's seat is on turn
 * or the round is over, so one reply can hold several seats' turns. The handlers, written() and
 * ended() take the mutex; the private methods expect it to be held already.
 */
#include "tests/support/BVPackPeerYahtzee.h"

#include <algorithm>
#include <numeric>
#include <regex>

namespace BV::Test {

namespace {
std::string joined(const std::vector<int32_t>& v)
{
    std::string out;
    for (int32_t x : v)
        out += (out.empty() ? "" : ",") + std::to_string(x);
    return out;
}

// The leading space in the pattern keeps a longer name from matching: a search for "score" passes
// over "moving_score". The first match in the whole text counts, and an absent attribute looks the
// same as an empty one.
std::string attr(const std::string& text, const std::string& name)
{
    const std::regex re(" " + name + "=\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(text, m, re) ? m[1].str() : std::string();
}

// Turns the client's list into usable dice positions: "4,1,1,9" gives 1 and 4, since repeats and
// positions outside 0 to 4 are dropped.
std::vector<int32_t> indexes(const std::string& list)
{
    std::vector<int32_t> out;
    size_t from = 0;
    while (from < list.size()) {
        size_t at = list.find(',', from);
        const std::string item = list.substr(from, at == std::string::npos ? std::string::npos : at - from);
        // std::stoi throws on text without a number, so pieces with anything but digits, such as
        // "-1" or "x", are skipped first.
        if (!item.empty() && item.find_first_not_of("0123456789") == std::string::npos) {
            const int32_t i = std::stoi(item);
            if (i >= 0 && i < BVPackPeerYahtzee::kDice && std::find(out.begin(), out.end(), i) == out.end())
                out.push_back(i);
        }
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    // Dice take their values from the generator in list order, so sorting makes "2,0" and "0,2"
    // produce the same throw.
    std::sort(out.begin(), out.end());
    return out;
}

std::string timer()
{
    return "<timer turntime=\"30\" roundtime=\"300\"/>";
}
} // namespace

// The order matters: score() reads the first six positions as the die values 1 to 6, and the
// node's own player settles ties by it.
const std::vector<std::string>& BVPackPeerYahtzee::categories()
{
    static const std::vector<std::string> names{"aces",     "twos",      "threes",        "fours",
                                                "fives",    "sixes",     "three",         "four",
                                                "fullhouse", "smallstraight", "largestraight", "yahtzee",
                                                "chance"};
    return names;
}

int32_t BVPackPeerYahtzee::score(const std::string& category, const std::array<int32_t, kDice>& dice)
{
    // Slot 0 stays unused so that counts[v] is the number of dice showing v; the searches below
    // therefore start at begin() + 1.
    std::array<int32_t, 7> counts{};
    for (int32_t d : dice)
        if (d >= 1 && d <= 6)
            ++counts[d];
    const int32_t sum = std::accumulate(dice.begin(), dice.end(), 0);
    const int32_t most = *std::max_element(counts.begin() + 1, counts.end());
    // Finds the longest unbroken row of values present. Dice 2,3,4,5,5 give 4, enough for the
    // small straight but not the large one.
    auto run = [&](int32_t length) {
        int32_t best = 0, now = 0;
        for (int32_t v = 1; v <= 6; ++v) {
            now = counts[v] ? now + 1 : 0;
            best = std::max(best, now);
        }
        return best >= length;
    };
    const auto& names = categories();
    const auto at = std::find(names.begin(), names.end(), category) - names.begin();
    // "fours" is at position 3, so dice 4,4,1,4,2 score 3 * 4 = 12. An unknown name gets the
    // position past the end and falls through to the 0 at the bottom.
    if (at < 6)
        return counts[at + 1] * static_cast<int32_t>(at + 1);
    if (category == "three")
        return most >= 3 ? sum : 0;
    if (category == "four")
        return most >= 4 ? sum : 0;
    if (category == "fullhouse") {
        // The counts must be exactly 3 and 2, so 3,3,3,5,5 scores 25 while five equal dice score 0
        // here.
        const bool three = std::find(counts.begin() + 1, counts.end(), 3) != counts.end();
        const bool two = std::find(counts.begin() + 1, counts.end(), 2) != counts.end();
        return three && two ? 25 : 0;
    }
    if (category == "smallstraight")
        return run(4) ? 30 : 0;
    if (category == "largestraight")
        return run(5) ? 40 : 0;
    if (category == "yahtzee")
        return most == 5 ? 50 : 0;
    if (category == "chance")
        return sum;
    return 0;
}

// The generator is seeded from m_config, which relies on that member being declared before
// m_random. The handlers capture this, so the object must outlive their use by the node.
BVPackPeerYahtzee::BVPackPeerYahtzee(BVPackPeerNode& node, Config config)
    : m_config(std::move(config)), m_random(m_config.seed)
{
    size_t other = 0;
    for (int32_t id = 1; id <= m_config.seats; ++id) {
        Seat s;
        s.id = id;
        // With three seats, the client in seat 2 and one other user 50, seat 1 gets 50 and seat 3
        // falls back to 903.
        s.user = id == m_config.mine ? m_config.user
                                     : (other < m_config.others.size() ? m_config.others[other++] : 900 + id);
        m_seats.push_back(s);
    }
    node.follow(m_config.table + "/game_join", [this](const BVPackPeerNode::Command&) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The callbacks run with the mutex held, so they must not call written() or ended(), which
        // would lock it again.
        if (m_config.onBegin)
            m_config.onBegin();
        return begin();
    });
    node.follow(m_config.table + "/turn_make", [this](const BVPackPeerNode::Command& c) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return onTurn(c.text);
    });
    // A give-up ends the round at once; the main server then tells the table the result.
    node.follow(m_config.table + "/surrender_request", [this](const BVPackPeerNode::Command&) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended || m_seats.size() < 2)
            return std::string();
        m_ended = true;
        // Picks seat 2 if the client sits in seat 1, otherwise seat 1; the size check above makes
        // sure that seat exists.
        const Seat& other = m_seats[m_seats.front().id == m_config.mine ? 1 : 0];
        if (m_config.onGiveUp)
            m_config.onGiveUp(other.user);
        return command("/round_end", places(0, ""));
    });
    // The node's players take no draw: the other seat turns the offer down at once.
    node.follow(m_config.table + "/draw_request", [this](const BVPackPeerNode::Command&) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended || m_seats.size() < 2)
            return std::string();
        const Seat& other = m_seats[m_seats.front().id == m_config.mine ? 1 : 0];
        return command("/draw_decline", "<user id=\"" + std::to_string(other.user) + "\"/>");
    });
    node.respond(m_config.table + "/context", [this](const BVPackPeerNode::Command&) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        return context();
    });
}

// Hands out a copy made under the lock, so a test can read it while the game goes on.
std::map<int32_t, std::map<std::string, int32_t>> BVPackPeerYahtzee::written() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::map<int32_t, std::map<std::string, int32_t>> out;
    for (const auto& s : m_seats)
        out[s.id] = s.written;
    return out;
}

bool BVPackPeerYahtzee::ended() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ended;
}

std::string BVPackPeerYahtzee::command(const std::string& suffix, const std::string& children) const
{
    return BVPackPeerNode::command(m_config.table + suffix, children);
}

// Seat ids start at 1, so a withTurn of 0 puts the turn in no seat.
std::string BVPackPeerYahtzee::places(int32_t withTurn, const std::string& turn) const
{
    std::string out = "<places>";
    for (const auto& s : m_seats)
        out += "<place id=\"" + std::to_string(s.id) + "\" user_id=\"" + std::to_string(s.user) + "\">" + timer() +
               (s.id == withTurn ? turn : std::string()) + "</place>";
    return out + "</places>";
}

std::vector<std::string> BVPackPeerYahtzee::open(const Seat& seat) const
{
    std::vector<std::string> out;
    for (const auto& c : categories())
        if (!seat.written.count(c))
            out.push_back(c);
    return out;
}

std::string BVPackPeerYahtzee::movingAttrs(const Seat& seat) const
{
    std::string scores, states;
    for (const auto& c : categories()) {
        auto w = seat.written.find(c);
        // A written category shows its stored score. An open one shows what the present dice would
        // bring, or 0 before the turn's first throw, when the dice are still those of an earlier
        // turn.
        const int32_t value = w != seat.written.end() ? w->second : seat.throws > 0 ? score(c, seat.dice) : 0;
        scores += (scores.empty() ? "" : ";") + c + "," + std::to_string(value);
        states += (states.empty() ? "" : ";") + c + "," + (w != seat.written.end() ? "1" : "0");
    }
    return " moving_score=\"" + scores + "\" moving_state=\"" + states + "\"";
}

std::string BVPackPeerYahtzee::offer(const Seat& seat, const std::string& actions) const
{
    std::string list;
    for (const auto& c : open(seat))
        list += (list.empty() ? "" : ",") + c;
    return command("/turn_offer", "<places><place id=\"" + std::to_string(seat.id) + "\" user_id=\"" +
                                      std::to_string(seat.user) + "\">" + timer() + "<turn actions=\"" + actions +
                                      "\" throws=\"" + std::to_string(seat.throws) + "\" categories=\"" + list +
                                      "\"/></place></places>");
}

std::string BVPackPeerYahtzee::report(const Seat& seat, const std::string& turnAttrs) const
{
    return command("/turn_make", places(seat.id, "<turn " + turnAttrs + movingAttrs(seat) + "/>"));
}

// A join wipes the scores and starts again from the first seat. The generator is not seeded again,
// so a second game on the same object continues the dice sequence.
std::string BVPackPeerYahtzee::begin()
{
    m_turn = 0;
    m_ended = false;
    for (auto& s : m_seats) {
        s.written.clear();
        s.total = 0;
        s.throws = 0;
    }
    // The operands may be evaluated in another order than written. That does no harm, as places(0,
    // "") reads ids and users, which playing does not change.
    return command("/game_begin", "") + command("/round_begin", places(0, "")) + offerAndPlay();
}

// Positions must be within 0 to 4, which indexes() ensures for the client's lists. An empty list
// changes no dice but still uses up a throw.
std::string BVPackPeerYahtzee::throwDice(Seat& seat, const std::vector<int32_t>& rolled)
{
    std::uniform_int_distribution<int32_t> die(1, 6);
    for (int32_t i : rolled)
        seat.dice[i] = die(m_random);
    // Counted before the report, because movingAttrs() scores open categories only once throws is
    // above 0.
    ++seat.throws;
    std::vector<int32_t> values(seat.dice.begin(), seat.dice.end());
    return report(seat, "action=\"throw\" throws=\"" + std::to_string(seat.throws) + "\" throw=\"" + joined(rolled) +
                            "\" dices=\"" + joined(values) + "\"");
}

std::string BVPackPeerYahtzee::writeCategory(Seat& seat, const std::string& category)
{
    const int32_t value = score(category, seat.dice);
    // Stored before the report, so the report already marks this category as written.
    seat.written[category] = value;
    seat.total += value;
    return report(seat, "action=\"category\" throws=\"" + std::to_string(seat.throws) + "\" category=\"" + category +
                            "\" score=\"" + std::to_string(value) + "\" score_total=\"" + std::to_string(seat.total) +
                            "\"");
}

// The next seat's turn, or the round's end once every seat has written its categories.
std::string BVPackPeerYahtzee::next()
{
    m_turn = (m_turn + 1) % m_seats.size();
    // With two seats and two rounds, the fourth category written ends the round; until then the
    // turn passes on.
    const bool done = std::all_of(m_seats.begin(), m_seats.end(), [&](const Seat& s) {
        return static_cast<int32_t>(s.written.size()) >= m_config.rounds;
    });
    if (!done)
        return offerAndPlay();
    m_ended = true;
    if (m_config.onEnd) {
        const Seat* best = &m_seats.front();
        for (const Seat& s : m_seats)
            if (s.total > best->total)
                best = &s;
        m_config.onEnd(best->user);
    }
    return command("/round_end", places(0, ""));
}

// With three seats and the client in seat 1, one category from the client brings back the full
// turns of seats 2 and 3, followed by the next offer to seat 1.
std::string BVPackPeerYahtzee::offerAndPlay()
{
    Seat& seat = onTurnSeat();
    seat.throws = 0;
    std::string out = offer(seat, "throw");
    if (seat.id == m_config.mine)
        return out;
    // The node's own player: all five dice, then again keeping the value it holds most of.
    out += throwDice(seat, {0, 1, 2, 3, 4});
    out += offer(seat, "throw,category");
    std::array<int32_t, 7> counts{};
    for (int32_t d : seat.dice)
        ++counts[d];
    // max_element returns the first maximum, so a tie keeps the lower value: 2,2,5,5,6 keeps the
    // twos and throws positions 2, 3 and 4 again.
    const int32_t keep = static_cast<int32_t>(std::max_element(counts.begin() + 1, counts.end()) - counts.begin());
    std::vector<int32_t> rolled;
    for (int32_t i = 0; i < kDice; ++i)
        if (seat.dice[i] != keep)
            rolled.push_back(i);
    out += throwDice(seat, rolled);
    out += offer(seat, "throw,category");
    std::string best;
    // Starting below 0 lets a category worth 0 be chosen when nothing scores. On a tie the earlier
    // category stays.
    int32_t bestScore = -1;
    for (const auto& c : open(seat))
        if (score(c, seat.dice) > bestScore) {
            bestScore = score(c, seat.dice);
            best = c;
        }
    out += writeCategory(seat, best);
    return out + next();
}

// The client's record: a throw of the dice it names, or a category it may write.
std::string BVPackPeerYahtzee::onTurn(const std::string& request)
{
    Seat& seat = onTurnSeat();
    // Records that come after the end, or while another seat is on turn, change nothing and get an
    // empty string.
    if (m_ended || seat.id != m_config.mine)
        return {};
    const std::string action = attr(request, "action");
    if (action == "throw" && seat.throws < kThrows) {
        std::string out = throwDice(seat, indexes(attr(request, "dices")));
        // After the third throw the offer leaves out "throw", so the client must write a category.
        return out + offer(seat, seat.throws < kThrows ? "throw,category" : "category");
    }
    const std::string category = attr(request, "category");
    // A category needs at least one throw this turn, a known name and no earlier entry; otherwise
    // the seat stays on turn with its dice unchanged.
    if (action == "category" && seat.throws > 0 && !seat.written.count(category) &&
        std::find(categories().begin(), categories().end(), category) != categories().end()) {
        // In this order: the next turn sees the category written.
        std::string out = writeCategory(seat, category);
        return out + next();
    }
    // Refused: the same offer again.
    return offer(seat, seat.throws == 0 ? "throw" : seat.throws < kThrows ? "throw,category" : "category");
}

// Unlike movingAttrs(), this shows 0 for a category not yet written, whatever the dice would
// bring.
std::string BVPackPeerYahtzee::context() const
{
    std::string out = "<places>";
    for (const auto& s : m_seats) {
        std::vector<int32_t> values(s.dice.begin(), s.dice.end());
        std::string scores, states;
        for (const auto& c : categories()) {
            auto w = s.written.find(c);
            scores += (scores.empty() ? "" : ";") + c + "," + std::to_string(w != s.written.end() ? w->second : 0);
            states += (states.empty() ? "" : ";") + c + "," + (w != s.written.end() ? "1" : "0");
        }
        out += "<place id=\"" + std::to_string(s.id) + "\"><state dices=\"" + joined(values) + "\" moving_score=\"" +
               scores + "\" moving_state=\"" + states + "\" score_total=\"" + std::to_string(s.total) +
               "\"/></place>";
    }
    return out + "</places>";
}

} // namespace BV::Test
