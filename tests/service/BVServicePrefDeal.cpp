/*
 * Plays the server's side of one preference deal: start deals and opens the bidding, and answer
 * takes each record of the client and returns the frames that follow, or nothing when it is
 * refused. m_state names the one kind of record awaited; each handler checks the value, changes
 * hands and roles, writes the moves of the seeded seats and stops at the next offer to the client.
 * Play runs through advance, which plays the seeded seats until the client is on turn or roundEnd
 * closes the deal. Hands change first and frames are built after, because move and offer copy the
 * hands into m_script.
 */
#include "tests/service/BVServicePrefDeal.h"

#include "tests/service/BVServiceGameEnd.h"
#include <algorithm>
#include <charconv>

namespace BV::Test {

namespace {
// The wire values of the deal's states and answers.
constexpr int32_t kBidding = 1, kWidow = 2, kContract = 3, kMisereSelect = 4, kWhist = 5, kOpenOrClose = 6,
                  kPlay = 7, kSelfGame = 8;
// Values of m_playType beside 1, open, and 2, closed, which openOrClose takes from the client.
constexpr int32_t kAllPassPlay = 3, kMiserePlay = 4;
// Claim variants: 2..5 claim seven to ten tricks in all.
constexpr int32_t kTake7 = 2, kTake10 = 5;
// Answers to an offer rather than contracts, chosen above the contract range 1..29 so that both
// can share the `set` attribute.
constexpr int32_t kPass = 100, kWhistAnswer = 101, kExitWithout3 = 200;
constexpr int32_t kSixSpades = 1, kMisere = 16, kMisereNoWidow = 22, kNineNoWidow = 23, kTenNoWidow = 29;

// Card ids start at 0: card 19 gives suit 19 / 13 + 1 = 2 and value 19 % 13 + 1 = 7.
int32_t suitOf(int32_t card) { return card / 13 + 1; }
int32_t valueOf(int32_t card) { return card % 13 + 1; }

// Rank 6..10 of a contract 1..29 (misere 0).
int32_t rankOf(int32_t contract)
{
    if (contract == kMisere || contract == kMisereNoWidow)
        return 0;
    // Five contracts to a rank: 1..5 are six tricks, 6..10 seven and 11..15 eight. Contract 8
    // gives 6 + 7 / 5 = 7.
    if (contract <= 15)
        return 6 + (contract - 1) / 5;
    if (contract <= 21 || contract == kNineNoWidow)
        return 9;
    return 10;
}

// Trump suit 1..4 of a contract, 0 for no trump.
int32_t suitOfContract(int32_t contract)
{
    // The fifth contract of each rank is no trump: 8 gives 7 % 5 + 1 = suit 3, while 10 gives 0.
    if (contract >= 1 && contract <= 15)
        return (contract - 1) % 5 == 4 ? 0 : (contract - 1) % 5 + 1;
    if (contract >= 17 && contract <= 20)
        return contract - 16;
    if (contract >= 24 && contract <= 27)
        return contract - 23;
    // Also reached by the miseres, the no-trump nines and tens, and contract 0 of an all-pass
    // deal.
    return 0;
}

bool isMisere(int32_t contract)
{
    return contract == kMisere || contract == kMisereNoWidow;
}

bool withWidow(int32_t contract)
{
    // These bids skip the widow: bid sends them straight to the defenders, and contract refuses
    // them once the widow has been taken.
    return contract != kMisereNoWidow && contract != kNineNoWidow && contract != kTenNoWidow;
}

// What a contract's trick is worth in the pool, the mountain and the whists.
int32_t priceOf(int32_t contract)
{
    // Rank 6 is worth 2, 7 worth 4 and 10 worth 10. roundEnd scores miseres and all-pass deals
    // without it.
    return 2 * (rankOf(contract) - 5);
}

std::string list(const std::vector<int32_t>& ids)
{
    std::string out;
    for (int32_t id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

std::string attr(const std::string& text, const std::string& name)
{
    // The leading space keeps a name from matching the tail of a longer one. A missing attribute
    // and an empty one both come back as empty text.
    const std::string key = " " + name + "=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return {};
    at += key.size();
    auto end = text.find('"', at);
    return end == std::string::npos ? std::string() : text.substr(at, end - at);
}

std::optional<int32_t> number(const std::string& text)
{
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number, so "7x", empty text and a value too large for int32_t are
    // all refused.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<std::vector<int32_t>> numbers(const std::string& text)
{
    std::vector<int32_t> out;
    size_t at = 0;
    // The loop runs once more when `at` equals the size, so a trailing comma yields an empty piece
    // and the list is refused, as empty text is.
    while (at <= text.size()) {
        auto comma = text.find(',', at);
        auto n = number(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (!n)
            return std::nullopt;
        out.push_back(*n);
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return out;
}

void sortHand(std::vector<int32_t>& hand)
{
    std::sort(hand.begin(), hand.end());
}

bool holds(const std::vector<int32_t>& hand, int32_t card)
{
    return std::find(hand.begin(), hand.end(), card) != hand.end();
}

void take(std::vector<int32_t>& hand, int32_t card)
{
    // A card not in the hand leaves it unchanged, so callers check with holds or pick from the
    // hand first.
    hand.erase(std::remove(hand.begin(), hand.end(), card), hand.end());
}
} // namespace

// Members are initialised in the order of their declaration, so m_script has to be declared before
// m_users; otherwise it would be given the moved-from list.
BVServicePrefDeal::BVServicePrefDeal(BVPackPeerTable& table, std::vector<int32_t> users, int32_t self, uint32_t seed)
    : m_table(table), m_script(table, users), m_users(std::move(users)), m_rng(seed)
{
    // Seats are indexes into m_users. The script of the bidding expects the client at index 1,
    // between the opener at 0 and the last bidder at 2, as BVServicePref seats it.
    for (size_t s = 0; s < m_users.size(); ++s)
        if (m_users[s] == self)
            m_self = s;
}

std::string BVServicePrefDeal::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_table.path() + suffix + "\">" + payload + "</cmd_stc>";
}

void BVServicePrefDeal::sync()
{
    // Runs before each move and offer payload, so a change to m_hands reaches the client with the
    // next frame. It also leaves the hands sorted, which declarerTakesTheWidow builds on.
    for (size_t s = 0; s < 3; ++s) {
        sortHand(m_hands[s]);
        m_script.hand(uid(s), list(m_hands[s]));
    }
}

std::string BVServicePrefDeal::move(size_t seat, const Attrs& turn)
{
    sync();
    return command("/turn_make", m_script.movePayload(uid(seat), turn));
}

std::string BVServicePrefDeal::offer(size_t seat, const Attrs& turn)
{
    sync();
    // The turn is set before the payload is built, so that the script already has this seat on
    // turn.
    m_script.turnTo({uid(seat)});
    return command("/turn_offer", m_script.offerPayload(uid(seat), turn));
}

// ---- The deal and the bidding

std::string BVServicePrefDeal::start()
{
    // A game begins afresh: no bids, roles or columns of an earlier one.
    m_bids = {-1, -1, -1};
    // m_line and m_exitWithout3 keep their values, and m_rng is not seeded again, so a second
    // start goes on from where the random sequence stands.
    m_whist = m_pass = {};
    m_tricks = m_pulya = m_mountain = m_whistLeft = m_whistRight = m_score = {};
    m_trick.clear();
    m_offered.clear();
    m_played = 0;
    m_contract = 0;
    m_playType = 2;
    m_claimVariants.clear();
    m_claimed = 0;
    m_script.m_shown.clear();
    for (int32_t u : m_users)
        m_script.seat(u).game.clear();
    std::vector<int32_t> deck;
    for (int32_t suit = 1; suit <= 4; ++suit)
        for (int32_t value = 7; value <= 14; ++value)
            deck.push_back((suit - 1) * 13 + value - 1);
    std::shuffle(deck.begin(), deck.end(), m_rng);
    // Thirty of the 32 cards go out in blocks of ten; the last two are the widow. m_dealt keeps
    // the hands as dealt while m_hands shrinks.
    for (size_t s = 0; s < 3; ++s) {
        m_hands[s].assign(deck.begin() + static_cast<long>(s * 10), deck.begin() + static_cast<long>(s * 10 + 10));
        sortHand(m_hands[s]);
        m_dealt[s] = m_hands[s];
    }
    m_widow.assign(deck.begin() + 30, deck.end());
    m_script.seat(uid(0)).flag("firsthand", true);
    sync();
    m_state = kBidding;
    std::string out = command("/round_begin", m_script.dealPayload());
    // "0" goes out for exactly the lines where bid accepts a misere; the two conditions must stay
    // alike, or the client is offered a bid that is then refused.
    const std::string lock = m_line == Line::Misere || m_line == Line::AllPass ? "0" : "1";
    // Set so that the declarer is a valid seat from the start; bid changes it when the client
    // takes the contract.
    m_declarer = 0;
    m_script.turnTo({uid(0)});
    if (m_line == Line::AllPass) {
        // The first seat passes; the client may open at six spades.
        m_bids[0] = 0;
        out += move(0, {{"gamestate", "1"}, {"set", "100"}});
        m_script.seat(uid(0)).set("oldanswer", "100");
        return out + offer(m_self, {{"gamestate", "1"}, {"min_order", std::to_string(kSixSpades)}, {"lockmin", lock}});
    }
    // The first seat opens at six spades; the client is asked for more.
    m_bids[0] = kSixSpades;
    out += move(0, {{"gamestate", "1"}, {"set", std::to_string(kSixSpades)}});
    m_script.seat(uid(0)).set("oldanswer", std::to_string(kSixSpades));
    return out + offer(m_self, {{"gamestate", "1"}, {"min_order", std::to_string(kSixSpades + 1)}, {"lockmin", lock}});
}

std::optional<std::string> BVServicePrefDeal::answer(const std::string& record)
{
    auto state = number(attr(record, "gamestate"));
    // A record for another stage is refused before anything changes. After the round m_state is 0,
    // which no case below handles, so every record is refused until the next start.
    if (!state || *state != m_state)
        return std::nullopt;
    const std::string set = attr(record, "set");
    // An empty `set` during play means a claim, named by `button`.
    if (m_state == kPlay && set.empty()) {
        auto variant = number(attr(record, "button"));
        return variant ? claim(*variant) : std::nullopt;
    }
    // The widow answer is a list of two cards, which the single number read below would refuse.
    if (m_state == kWidow) {
        auto cards = numbers(set);
        return cards ? discard(*cards) : std::nullopt;
    }
    auto value = number(set);
    if (!value)
        return std::nullopt;
    switch (m_state) {
    case kBidding: return bid(*value);
    case kContract: return contract(*value);
    case kWhist: return whist(*value);
    case kOpenOrClose: return openOrClose(*value);
    case kPlay: return play(*value);
    default: return std::nullopt;
    }
}

std::optional<std::string> BVServicePrefDeal::bid(int32_t value)
{
    // In m_bids -1 is not yet asked, 0 is a pass and a higher number is the bid itself, so the
    // maximum is the bid to beat: 1 after the opening, 0 after an opening pass.
    const int32_t highest = *std::max_element(m_bids.begin(), m_bids.end());
    // Misere only where the offer left it open.
    const bool misereOpen = m_line == Line::Misere || m_line == Line::AllPass;
    const bool contract = value >= 1 && value <= 29 && value > highest && (misereOpen || !isMisere(value));
    if (value != kPass && !contract)
        return std::nullopt;
    const size_t right = (m_self + 1) % 3;
    const std::string widow = list(m_widow);
    std::string out;
    m_script.turnTo({});
    if (value == kPass) {
        m_bids[m_self] = 0;
        out += move(m_self, {{"gamestate", "1"}, {"set", "100"}});
        m_script.seat(uid(m_self)).set("oldanswer", "100");
        // With the opener out as well nobody holds a contract, and allPassed adds the third seat's
        // pass.
        if (m_bids[0] == 0)
            return out + allPassed();
        // The third seat passes too: the opening bid takes the widow.
        m_bids[right] = 0;
        out += move(right, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "2"}, {"widow", widow}});
        m_script.seat(uid(right)).set("oldanswer", "100");
        m_declarer = 0;
        m_contract = m_bids[0];
        m_state = kWidow;
        return out + declarerTakesTheWidow();
    }
    m_bids[m_self] = value;
    m_declarer = m_self;
    out += move(m_self, {{"gamestate", "1"}, {"set", std::to_string(value)}});
    m_script.seat(uid(m_self)).set("oldanswer", std::to_string(value));
    m_contract = value;
    m_script.seat(uid(m_self)).set("type", "order");
    // The others give way; the last of them to pass closes the bidding (the opener, unless it
    // passed at once).
    size_t last = 0;
    // After an opening bid the right seat passes first and the opener last; if the opener passed
    // at once, the right seat is the last. Only the last pass carries `newstate`, so the stage
    // changes once.
    m_bids[right] = 0;
    if (m_bids[0] == 0) {
        last = right;
    } else {
        out += move(right, {{"gamestate", "1"}, {"set", "100"}});
        m_script.seat(uid(right)).set("oldanswer", "100");
        m_bids[0] = 0;
    }
    // Must be tested before withWidow, which is false for this bid too and would send it to the
    // whist answers.
    if (value == kMisereNoWidow) {
        out += move(last, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "4"}});
        return out + misereCaught();
    }
    if (!withWidow(value)) {
        // Without the widow the bid is the contract: the defenders answer at once.
        out += move(last, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "5"}});
        return out + defendersAnswer();
    }
    out += move(last, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "2"}, {"widow", widow}});
    m_state = kWidow;
    // The hand holds twelve cards from here until discard takes two away, and the offer below
    // already shows all twelve.
    m_hands[m_self].insert(m_hands[m_self].end(), m_widow.begin(), m_widow.end());
    return out + offer(m_self, {{"gamestate", "2"}, {"pulling", "1"}});
}

std::string BVServicePrefDeal::declarerTakesTheWidow()
{
    // The seeded seat takes the widow and lays off its two lowest cards outside the trump.
    auto& hand = m_hands[m_declarer];
    hand.insert(hand.end(), m_widow.begin(), m_widow.end());
    m_script.seat(uid(m_declarer)).set("type", "order");
    // This move sorts the hand through sync, so the copy below starts in a fixed order and ties in
    // the stable sort always fall the same way.
    std::string out = move(m_declarer, {{"gamestate", "2"}, {"pulling", "1"}, {"newstate", "3"}});
    const int32_t t = suitOfContract(m_contract);
    std::vector<int32_t> order = hand;
    std::stable_sort(order.begin(), order.end(), [t](int32_t a, int32_t b) {
        // false sorts before true, so trumps come last and lower values first. With no trump t is
        // 0, no card matches it and the value alone decides.
        return std::make_pair(suitOf(a) == t, valueOf(a)) < std::make_pair(suitOf(b) == t, valueOf(b));
    });
    take(hand, order[0]);
    take(hand, order[1]);
    m_state = kContract;
    out += move(m_declarer, {{"gamestate", "3"}, {"set", std::to_string(m_contract)}, {"newstate", "5"}});
    // The declarer's contract move already carried `newstate` 5; the state has to agree, or the
    // client's whist answer would be refused.
    m_state = kWhist;
    return out + offer(m_self, {{"gamestate", "5"}, {"variant", "100,101"}});
}

// ---- The declarer's widow and contract

std::optional<std::string> BVServicePrefDeal::discard(const std::vector<int32_t>& cards)
{
    auto& hand = m_hands[m_self];
    // Two different cards, both held: a repeated card would take away just one and leave eleven in
    // the hand.
    if (m_declarer != m_self || cards.size() != 2 || cards[0] == cards[1] || !holds(hand, cards[0]) ||
        !holds(hand, cards[1]))
        return std::nullopt;
    take(hand, cards[0]);
    take(hand, cards[1]);
    m_script.turnTo({});
    std::string out = move(m_self, {{"gamestate", "2"}, {"set", list(cards)}, {"newstate", "3"}});
    m_state = kContract;
    // The client may name its bid again or go higher, so the smallest order offered is the bid
    // itself.
    return out + offer(m_self, {{"gamestate", "3"}, {"min_order", std::to_string(m_contract)}, {"lockmin", "1"}});
}

std::optional<std::string> BVServicePrefDeal::contract(int32_t value)
{
    if (m_declarer != m_self)
        return std::nullopt;
    m_script.turnTo({});
    if (value == kExitWithout3) {
        // Accepted only when the exit was allowed beforehand.
        if (!m_exitWithout3)
            return std::nullopt;
        std::string out = move(m_self, {{"gamestate", "3"}, {"set", "200"}});
        // Three tricks short, written on the mountain.
        m_mountain[m_self] += 3 * priceOf(m_contract);
        // With rank 7 the price is 4, so 3 * 4 = 12 is written. Passing false keeps roundEnd from
        // scoring tricks on top of it.
        return out + roundEnd(false);
    }
    if (isMisere(m_contract)) {
        // A misere stays the misere it was bid as.
        if (value != m_contract)
            return std::nullopt;
        std::string out = move(m_self, {{"gamestate", "3"}, {"set", std::to_string(value)}, {"newstate", "4"}});
        return out + misereCaught();
    }
    // Unlike in the bidding an equal value is accepted. Miseres and contracts without the widow
    // are out, since the widow has already been taken.
    if (value < m_contract || value > 29 || isMisere(value) || !withWidow(value))
        return std::nullopt;
    m_contract = value;
    std::string out = move(m_self, {{"gamestate", "3"}, {"set", std::to_string(value)}, {"newstate", "5"}});
    return out + defendersAnswer();
}

// The seat after the declaring client whists, the other passes; the whister plays closed.
std::string BVServicePrefDeal::defendersAnswer()
{
    // The state runs through whist and open-or-close within this one call; the client is not
    // asked, as both answers belong to seeded seats.
    m_state = kWhist;
    const size_t whister = (m_self + 1) % 3, passer = (m_self + 2) % 3;
    m_whist[whister] = true;
    m_script.seat(uid(whister)).set("type", "vist");
    std::string out = move(whister, {{"gamestate", "5"}, {"set", "101"}});
    m_pass[passer] = true;
    m_script.seat(uid(passer)).set("type", "pass");
    out += move(passer, {{"gamestate", "5"}, {"set", "100"}, {"newstate", "6"}});
    m_state = kOpenOrClose;
    // Closed play: clientPlays then lets the client play its own seat only.
    m_playType = 2;
    for (int32_t u : m_users)
        m_script.seat(u).set("typeplay", "2");
    out += move(whister, {{"gamestate", "6"}, {"set", "2"}, {"newstate", "7"}});
    return out + beginPlay();
}

// Everyone passed: the deal is played all-pass, each seat for itself, the first hand leading.
std::string BVServicePrefDeal::allPassed()
{
    const size_t right = (m_self + 1) % 3;
    m_bids[right] = 0;
    // Contract 0 has no trump suit, so legal and played decide by the suit led alone.
    m_contract = 0;
    m_playType = kAllPassPlay;
    for (int32_t u : m_users)
        m_script.seat(u).set("typeplay", std::to_string(kAllPassPlay));
    std::string out = move(right, {{"gamestate", "1"}, {"set", "100"}, {"newstate", "7"}});
    m_script.seat(uid(right)).set("oldanswer", "100");
    return out + beginPlay();
}

// Both defenders catch the client's misere, played without trump.
std::string BVServicePrefDeal::misereCaught()
{
    m_state = kMisereSelect;
    const size_t first = (m_self + 1) % 3, second = (m_self + 2) % 3;
    m_playType = kMiserePlay;
    for (int32_t u : m_users)
        m_script.seat(u).set("typeplay", std::to_string(kMiserePlay));
    std::string out;
    for (size_t d : {first, second}) {
        // Both seats are marked as whisters and none as passed, so each plays its own hand.
        m_whist[d] = true;
        m_script.seat(uid(d)).set("type", "vist");
        Attrs turn{{"gamestate", "4"}, {"set", "1"}};
        // The stage changes with the second answer only; both moves still belong to the selection.
        if (d == second)
            turn.emplace_back("newstate", "7");
        out += move(d, turn);
    }
    return out + beginPlay();
}

// ---- The defenders

std::optional<std::string> BVServicePrefDeal::whist(int32_t value)
{
    if (m_declarer == m_self || (value != kPass && value != kWhistAnswer))
        return std::nullopt;
    // The defender that is neither the client nor the declarer. With the client at 1 and the
    // declarer at 0 this is seat 2.
    const size_t other = m_declarer == (m_self + 1) % 3 ? (m_self + 2) % 3 : (m_self + 1) % 3;
    m_script.turnTo({});
    std::string out;
    if (value == kWhistAnswer) {
        m_whist[m_self] = true;
        m_script.seat(uid(m_self)).set("type", "vist");
        out += move(m_self, {{"gamestate", "5"}, {"set", "101"}});
        m_pass[other] = true;
        m_script.seat(uid(other)).set("type", "pass");
        out += move(other, {{"gamestate", "5"}, {"set", "100"}, {"newstate", "6"}});
        m_state = kOpenOrClose;
        // Only a whisting client is asked to choose open or closed play; when it passes, the other
        // seat's choice is written below.
        return out + offer(m_self, {{"gamestate", "6"}, {"variant", "1,2"}});
    }
    // The client passes: the other defender whists, and plays closed.
    m_pass[m_self] = true;
    m_script.seat(uid(m_self)).set("type", "pass");
    out += move(m_self, {{"gamestate", "5"}, {"set", "100"}});
    m_whist[other] = true;
    m_script.seat(uid(other)).set("type", "vist");
    out += move(other, {{"gamestate", "5"}, {"set", "101"}, {"newstate", "6"}});
    m_state = kOpenOrClose;
    m_playType = 2;
    for (int32_t u : m_users)
        m_script.seat(u).set("typeplay", "2");
    out += move(other, {{"gamestate", "6"}, {"set", "2"}, {"newstate", "7"}});
    return out + beginPlay();
}

std::optional<std::string> BVServicePrefDeal::openOrClose(int32_t value)
{
    // The client chooses here only as the whister; 1 is open and 2 closed.
    if (!m_whist[m_self] || (value != 1 && value != 2))
        return std::nullopt;
    m_playType = value;
    for (int32_t u : m_users)
        m_script.seat(u).set("typeplay", std::to_string(value));
    m_script.turnTo({});
    Attrs turn{{"gamestate", "6"}, {"set", std::to_string(value)}};
    if (value == 1) {
        // Open: the passer's hand is laid open to the whister, who plays it.
        const size_t passer = std::find(m_pass.begin(), m_pass.end(), true) - m_pass.begin();
        // whist marked exactly one seat as passed before this offer, so the search above finds it.
        // The hands are sorted here because both lists go into the move before its own sync.
        sync();
        m_script.m_shown = {uid(passer)};
        turn.emplace_back("pass", list(m_hands[passer]));
        turn.emplace_back("vist", list(m_hands[m_self]));
    }
    turn.emplace_back("newstate", "7");
    std::string out = move(m_self, turn);
    return out + beginPlay();
}

// ---- The tricks

int32_t BVServicePrefDeal::trump() const
{
    return suitOfContract(m_contract);
}

bool BVServicePrefDeal::clientPlays(size_t seat) const
{
    // In open play the whisting client also plays the cards of the seat that passed, so advance
    // stops for that seat as well.
    return seat == m_self || (m_playType == 1 && m_pass[seat] && m_whist[m_self]);
}

std::vector<int32_t> BVServicePrefDeal::legal(size_t seat) const
{
    const auto& hand = m_hands[seat];
    if (m_trick.empty()) {
        // All-pass: the widow's card turned for one of the first two tricks names the suit led.
        std::vector<int32_t> out;
        if (m_playType == kAllPassPlay && m_played < 2)
            for (int32_t c : hand)
                if (suitOf(c) == suitOf(m_widow[static_cast<size_t>(m_played)]))
                    out.push_back(c);
        // A leader without the turned suit may lead anything. The result is never empty while the
        // hand holds a card.
        return out.empty() ? hand : out;
    }
    std::vector<int32_t> out;
    // The led suit binds first and trump only when the hand has none of it; with neither, any card
    // may be played. A trump of 0 is skipped.
    for (int32_t lead : {suitOf(m_trick.front().second), trump()}) {
        if (lead == 0)
            continue;
        for (int32_t c : hand)
            if (suitOf(c) == lead)
                out.push_back(c);
        if (!out.empty())
            return out;
    }
    return hand;
}

std::string BVServicePrefDeal::beginPlay()
{
    m_state = kPlay;
    // Later tricks are led by the taker of the one before, set in played.
    m_leader = 0; // the first hand leads
    return advance();
}

std::string BVServicePrefDeal::advance()
{
    std::string out;
    // Ends at an offer to the client, or when the tenth trick makes roundEnd set m_state to 0.
    // Seeded moves pile up in out, so the client gets them all in one answer.
    while (m_state == kPlay) {
        const size_t seat = toPlay();
        if (clientPlays(seat)) {
            // Tells the client's seat whether the card asked for is the passer's; play clears it
            // once the card is down.
            m_script.seat(uid(m_self)).flag("other", seat != m_self);
            return out + offer(m_self, playOffer(seat));
        }
        if (m_playType == kAllPassPlay && m_played < 2 && m_trick.empty())
            out += offer(seat, {{"gamestate", "7"}, {"widow", turnedWidow()}});
        auto choices = legal(seat);
        // The upper bound is size - 1, so the choices must not be empty; legal gives that as long
        // as the seat still holds cards.
        const int32_t card = choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(m_rng)];
        m_script.turnTo({uid(seat)});
        out += played(seat, card, false);
    }
    return out;
}

std::string BVServicePrefDeal::turnedWidow() const
{
    // Both cards during the first trick, the second alone during the second; the first one listed
    // names the suit to lead. Callers check m_played < 2, which keeps the start within the widow.
    return list(std::vector<int32_t>(m_widow.begin() + m_played, m_widow.end()));
}

BVServicePrefDeal::Attrs BVServicePrefDeal::playOffer(size_t seat)
{
    const bool forPasser = seat != m_self;
    // Kept as the sign of an open play offer: claim refuses when it is empty, and play and claim
    // clear it.
    m_offered = legal(seat);
    Attrs turn{{"gamestate", "7"}, {"set", list(m_offered)}};
    if (forPasser)
        turn.emplace_back("other", "1");
    if (m_playType == kAllPassPlay && m_played < 2)
        turn.emplace_back("widow", turnedWidow());
    // Cleared for each offer, so variants from an earlier trick cannot be claimed later.
    m_claimVariants.clear();
    if (m_line == Line::Claim && m_declarer == m_self && !forPasser) {
        // Any total from the tricks taken to all of them, and the contract itself as the claim
        // of the self game.
        const int32_t have = m_tricks[m_self], left = 10 - m_played;
        // Variant v stands for v + 5 tricks. With 5 taken and 7 tricks played, 3 are left, so
        // totals 5..8 are possible and variants 2 and 3 are offered.
        for (int32_t v = kTake7; v <= kTake10; ++v)
            if (v + 5 >= have && v + 5 <= have + left)
                m_claimVariants.push_back(v);
        if (!m_claimVariants.empty()) {
            turn.emplace_back("button", list(m_claimVariants));
            turn.emplace_back("self", std::to_string(m_contract));
        }
    }
    return turn;
}

// The client claims a total of tricks (or its contract's, with the contract): the defenders
// accept, and the deal ends with the tricks left shared as claimed.
std::optional<std::string> BVServicePrefDeal::claim(int32_t variant)
{
    if (m_claimVariants.empty() || m_offered.empty())
        return std::nullopt;
    int32_t total = 0;
    if (holds(m_claimVariants, variant))
        total = variant + 5;
    else if (variant == m_contract)
        total = rankOf(m_contract);
    else
        return std::nullopt;
    const int32_t have = m_tricks[m_self], left = 10 - m_played;
    // The contract's own rank may lie outside what can still happen: with 8 taken on a contract of
    // 7 the total becomes 8.
    total = std::clamp(total, have, have + left);
    m_claimed = variant;
    m_offered.clear();
    m_claimVariants.clear();
    m_script.turnTo({});
    std::string out = move(m_self, {{"gamestate", "7"}, {"button", std::to_string(variant)}, {"newstate", "8"}});
    m_state = kSelfGame;
    const size_t first = (m_self + 1) % 3, second = (m_self + 2) % 3;
    for (size_t d : {first, second}) {
        m_script.turnTo({uid(d)});
        out += move(d, {{"gamestate", "8"}, {"set", "1"}});
    }
    // One defender gets everything the client gives up: with 4 taken, 3 left and a total of 7 it
    // gets 4 + 3 - 7 = 0. The sum over the seats stays ten.
    const size_t whister = m_whist[first] ? first : second;
    m_tricks[whister] += have + left - total;
    m_tricks[m_self] = total;
    // The deal counts as fully played although cards remain in the hands, and roundEnd then scores
    // it like one played to the end.
    m_played = 10;
    m_trick.clear();
    return out + roundEnd(true);
}

std::optional<std::string> BVServicePrefDeal::play(int32_t card)
{
    const size_t seat = toPlay();
    // advance stops only for seats the client plays, so this refuses a record that comes while
    // another seat is on turn.
    if (!clientPlays(seat))
        return std::nullopt;
    auto choices = legal(seat);
    if (!holds(choices, card))
        return std::nullopt;
    m_offered.clear();
    // A card from the passer's hand goes out as the client's own move marked `other`, though the
    // trick notes the seat it came from.
    std::string out = played(seat, card, seat != m_self);
    m_script.seat(uid(m_self)).flag("other", false);
    return out + advance();
}

// The card leaves the hand and lies in the trick; the third card's move names the taker.
std::string BVServicePrefDeal::played(size_t seat, int32_t card, bool forPasser)
{
    // The card leaves the hand before the move is built, so the hand sent with it is already
    // without it.
    take(m_hands[seat], card);
    m_trick.emplace_back(seat, card);
    const size_t mover = forPasser ? m_self : seat;
    Attrs turn{{"gamestate", "7"}, {"set", std::to_string(card)}};
    if (forPasser)
        turn.emplace_back("other", "1");
    if (m_trick.size() < 3)
        return move(mover, turn);
    const int32_t t = trump();
    auto best = m_trick.front();
    for (const auto& p : m_trick) {
        // Cards 21, 25 and 6 are suit 2 value 9, suit 2 value 13 and suit 1 value 7. 25 beats 21
        // by value, and with suit 1 as trump 6 then beats 25. A card of another suit that is not
        // trump cannot take the trick.
        const bool higher = suitOf(p.second) == suitOf(best.second) && valueOf(p.second) > valueOf(best.second);
        const bool trumps = t != 0 && suitOf(p.second) == t && suitOf(best.second) != t;
        if (higher || trumps)
            best = p;
    }
    const size_t taker = best.first;
    ++m_tricks[taker];
    // The flag is up only while this move is built, so it marks the taker once and is gone from
    // later payloads.
    m_script.seat(uid(taker)).flag("clear", true);
    std::string out = move(mover, turn);
    m_script.seat(uid(taker)).flag("clear", false);
    m_trick.clear();
    m_leader = taker;
    // Runs after the trick is cleared and the leader set; roundEnd sets m_state to 0, which ends
    // the loop in advance.
    if (++m_played == 10)
        out += roundEnd(true);
    return out;
}

// ---- The round result

std::string BVServicePrefDeal::roundEnd(bool played)
{
    // Used by the ordinary contract branch only; miseres and all-pass tricks have their own
    // amounts.
    const int32_t price = priceOf(m_contract);
    if (played && m_playType == kAllPassPlay) {
        // All-pass: every trick taken is written on its taker's mountain.
        for (size_t s = 0; s < 3; ++s)
            m_mountain[s] += m_tricks[s];
    } else if (played && isMisere(m_contract)) {
        // A misere is won with no trick at all; each trick taken costs ten on the mountain.
        const int32_t got = m_tricks[m_declarer];
        // Two tricks on a misere write 20 on the mountain, which takes 200 off the score.
        if (got == 0)
            m_pulya[m_declarer] += 10;
        else
            m_mountain[m_declarer] += 10 * got;
    } else if (played) {
        const int32_t need = rankOf(m_contract);
        const int32_t got = m_tricks[m_declarer];
        // Tricks above the contract add nothing: contract 8 needs 7 at price 4, so 7 or 9 tricks
        // both write 4 in the pool, while 5 write 4 * 2 = 8 on the mountain.
        if (got >= need)
            m_pulya[m_declarer] += price;
        else
            m_mountain[m_declarer] += price * (need - got);
        // Each whister writes its tricks against the declarer, on the side the declarer sits.
        for (size_t s = 0; s < 3; ++s)
            if (m_whist[s]) {
                // The declarer is on the left when it sits just before the whister: for seat 2 and
                // declarer 1, (2 + 2) % 3 = 1. Three tricks at price 4 add 12 to that column.
                auto& column = m_declarer == (s + 2) % 3 ? m_whistLeft[s] : m_whistRight[s];
                column += price * m_tricks[s];
            }
    }
    // Stops advance and makes answer refuse further records until start runs again.
    m_state = 0;
    m_script.turnTo({});
    for (size_t s = 0; s < 3; ++s) {
        // A pool of 4 with nothing else gives 40; three tricks on the mountain of an all-pass deal
        // give -30.
        m_score[s] = 10 * m_pulya[s] - 10 * m_mountain[s] + m_whistLeft[s] + m_whistRight[s];
        auto& seat = m_script.seat(uid(s));
        seat.erase("other");
        seat.set("score", std::to_string(m_score[s]));
        seat.set("bullet", std::to_string(m_pulya[s]));
        seat.set("mount", std::to_string(m_mountain[s]));
        seat.set("vistleft", std::to_string(m_whistLeft[s]));
        seat.set("vistright", std::to_string(m_whistRight[s]));
    }
    sync();
    tellPoints("preference", {{uid(0), m_score[0]}, {uid(1), m_score[1]}, {uid(2), m_score[2]}});
    size_t best = 0;
    // Only a strictly higher score replaces the best, so on a tie the lowest seat is named as the
    // winner.
    for (size_t s = 1; s < 3; ++s)
        if (m_score[s] > m_score[best])
            best = s;
    // The game lasts one round: its end follows the round result in the same frame, after the
    // seats have been given their new columns above.
    return command("/round_end", m_script.users()) +
           command("/game_end", gameEndUsers({uid(0), uid(1), uid(2)}, uid(best)));
}

} // namespace BV::Test
