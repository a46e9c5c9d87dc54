/*
 * Runs a six-deck blackjack table for tests: it keeps the shoe, the seats, the stakes and an
 * optional balance, and answers commands with the XML messages the clients hear. A round moves
 * through m_state from "none" to "bet", "game", "finish" and back to "bet", driven by request on
 * the players' commands and by tick on the deadlines. Moves in play end in advance, which stops at
 * the next seat that must decide or falls through to finish. request, tick, leave and seat take
 * m_mutex themselves, while helpers such as deal, advance and finish expect it to be held already.
 * serve connects all this to a pack peer and its table.
 */
#include "tests/service/BVServiceBlackjack.h"

#include "tests/service/BVServiceWire.h"
#include "core/BVData.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace BV::Test {

namespace {

// The value of the first attribute of this name, wherever it stands in the text; empty if there is
// none, which std::atoi then turns into 0. The space in front of the key keeps "bet" from matching
// inside "all_bet".
std::string attr(const std::string& text, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return {};
    at += key.size();
    return text.substr(at, text.find('"', at) - at);
}

// Two to ten by rank, 10 for the faces, 11 for an ace (card ids 1..52: two to ace in each suit).
int32_t cardValue(int32_t id)
{
    // Ranks repeat every 13 ids: id 1 is rank 0 and worth 2, id 9 is rank 8 and worth 10, id 13 is
    // rank 12, an ace, and id 14 is a two again.
    const int32_t rank = (id - 1) % 13;
    if (rank == 12)
        return 11;
    return rank >= 8 ? 10 : rank + 2;
}

} // namespace

// Places are the keys of m_seats and users those of m_players, so one user can own several seats.
// The shoe is filled from the seeded generator, so a run with the same seed deals the same cards.
BVServiceBlackjack::BVServiceBlackjack(std::string tablePath, std::map<int32_t, int32_t> players, int32_t house,
                                       uint32_t seed)
    : m_path(std::move(tablePath)), m_players(std::move(players)), m_house(house), m_random(seed), m_now(Clock::now())
{
    for (auto [uid, pid] : m_players)
        m_seats[pid].uid = uid;
    if (m_house > 0)
        m_seats[m_house].uid = kHouse;
    refill();
}

// Builds the table and its dealer and registers an answer for each of the dealer's suffixes. The
// handlers keep raw pointers to the dealer, the table and the peer, so the caller must keep all
// three alive for as long as commands can arrive.
std::unique_ptr<BVServiceBlackjack> BVServiceBlackjack::serve(BVPackPeer& service, std::unique_ptr<BVPackPeerTable>& table,
                                                             std::shared_ptr<std::atomic<int64_t>> balance)
{
    BVPackPeerTable::Config k;
    k.handle = "blackjack_sixdeck";
    k.room = 1;
    k.id = 1;
    k.places = 3;
    // The table's clocks as its convention says: no turn time, 30 seconds a round.
    k.turnTime = 0;
    k.gameTime = 30;
    k.convention = kConvention;
    table = std::make_unique<BVPackPeerTable>(service, k);
    // The client starts on place 1 and the house on place 2. The handler of "/game_ready" writes
    // the same 2 into the table's config, so the two numbers must change together.
    auto dealer = std::make_unique<BVServiceBlackjack>(table->path(), std::map<int32_t, int32_t>{{BVPackPeer::kUser, 1}}, 2);
    BVServiceBlackjack* d = dealer.get();
    d->keepBalance(std::move(balance), BVPackPeer::kUser);
    // The client's leaves of this table seen so far: each frees its seats.
    struct Leaves {
        std::mutex mutex;
        size_t seen = 0;
    };
    // Shared, because the lambda that counts the leaves outlives this call.
    auto leaves = std::make_shared<Leaves>();
    const BVPackPeer* peer = &service;
    const int32_t room = k.room, id = k.id;
    BVPackPeerTable* at = table.get();
    // Compares the number of leave commands the peer has recorded for this table with the number
    // already handled, so each is acted on once although both tick and "/game_ready" call this. It
    // ends in leave, which takes m_mutex, and so must be called without that lock.
    d->m_followLeaves = [d, peer, at, leaves, room, id] {
        size_t n = 0;
        for (const auto& c : peer->commands("/lobby/table_leave")) {
            auto cmd = Common::BVData::bvDataFromString(c.text);
            auto t = cmd ? cmd->node("table") : nullptr;
            if (t && t->attrInt("room") == room && t->attrInt("id") == id &&
                t->attrStr("handle").value_or("") == "blackjack_sixdeck")
                ++n;
        }
        // Guards the count alone: of two callers that see the same new leave, the second finds it
        // already counted and returns.
        std::lock_guard lock(leaves->mutex);
        if (leaves->seen >= n)
            return;
        leaves->seen = n;
        // The table lets the seat go as well: a return is seated afresh.
        auto config = at->config();
        // The table's own record has to drop the user too, or the next "/game_ready" would read
        // the old place from it and sit him there again.
        config.players.erase(BVPackPeer::kUser);
        at->setConfig(config);
        d->leave(BVPackPeer::kUser);
    };
    for (const auto& suffix : d->suffixes())
        service.respond(table->path() + suffix, [d, at, suffix](const BVPackPeer::Command& c) -> std::optional<std::string> {
            if (suffix == "/game_ready") {
                // A client back after leaving sits where the table has seated it, on that seat alone.
                d->m_followLeaves();
                // The house's player, seated with the first client, holds his seat at the table
                // too, so that the table seats nobody else there.
                auto config = at->config();
                if (!config.players.count(kHouse)) {
                    config.players[kHouse] = 2;
                    at->setConfig(config);
                }
                const auto players = config.players;
                // seat refuses a user who already has a place, so a repeated "/game_ready" changes
                // nothing; it takes effect for a client who has left and come back.
                if (auto it = players.find(BVPackPeer::kUser); it != players.end())
                    d->seat(BVPackPeer::kUser, it->second);
            }
            auto reply = d->request(BVPackPeer::kUser, suffix, c.text);
            // A refused request is answered with its error code alone, in the kind of answer that
            // the command's own kind calls for.
            if (reply.error) {
                const std::string kind = BVPackPeer::answerKind(c.kind);
                return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\"><error id=\"" +
                       std::to_string(reply.error) + "\"/></" + kind + ">";
            }
            // What the client hears as a result travels behind the answer to its own command.
            // Texts for other users in the reply are not sent from here.
            return BVPackPeer::ok(c, reply.inner) + reply.heard[BVPackPeer::kUser];
        });
    return dealer;
}

// ---- Hands

int32_t BVServiceBlackjack::best(const std::vector<int32_t>& cards)
{
    // Every ace starts at 11 and drops to 1, one at a time, while the total is over 21. Ace, ace,
    // nine: 31, then 21 with one ace lowered.
    int32_t total = 0, aces = 0;
    for (int32_t c : cards) {
        total += cardValue(c);
        aces += cardValue(c) == 11;
    }
    while (total > 21 && aces-- > 0)
        total -= 10;
    return total;
}

// The total as the client shows it: both readings while an ace can still count either way,
// otherwise the best one. Ace and six give "7,17"; ace and king give "21", since 11 + 10 is not
// below 21; ace, six and king give "17".
std::string BVServiceBlackjack::weights(const std::vector<int32_t>& cards)
{
    if (cards.empty())
        return {};
    int32_t hard = 0;
    bool ace = false;
    for (int32_t c : cards) {
        hard += cardValue(c) == 11 ? 1 : cardValue(c);
        ace = ace || cardValue(c) == 11;
    }
    if (ace && hard + 10 < 21)
        return std::to_string(hard) + "," + std::to_string(hard + 10);
    return std::to_string(best(cards));
}

// Judges the cards alone. Two cards to 21 after a split pass as well, so callers have to check for
// a split themselves.
bool BVServiceBlackjack::isBlackjack(const std::vector<int32_t>& cards)
{
    return cards.size() == 2 && best(cards) == 21;
}

// Throws away what is left and shuffles six full packs, 312 cards in all.
void BVServiceBlackjack::refill()
{
    m_shoe.clear();
    for (int32_t d = 0; d < 6; ++d)
        for (int32_t id = 1; id <= 52; ++id)
            m_shoe.push_back(id);
    std::shuffle(m_shoe.begin(), m_shoe.end(), m_random);
}

// Makes the given cards the next ones drawn, in their order. draw takes from the back of the
// vector, so they are pushed in reverse and next[0] ends up last.
void BVServiceBlackjack::stackShoe(const std::vector<int32_t>& next)
{
    std::lock_guard lock(m_mutex);
    // Each card comes up from lower in the shoe, which keeps its count.
    for (auto it = next.rbegin(); it != next.rend(); ++it) {
        auto at = std::find(m_shoe.begin(), m_shoe.end(), *it);
        if (at != m_shoe.end())
            m_shoe.erase(at);
        m_shoe.push_back(*it);
    }
}

int32_t BVServiceBlackjack::draw()
{
    // An empty shoe is replaced in the middle of a round, so a draw cannot fail.
    if (m_shoe.empty())
        refill();
    const int32_t c = m_shoe.back();
    m_shoe.pop_back();
    return c;
}

// ---- Money

void BVServiceBlackjack::keepBalance(std::shared_ptr<std::atomic<int64_t>> balance, int32_t user)
{
    std::lock_guard lock(m_mutex);
    m_balance = std::move(balance);
    m_balanceUser = user;
}

// True without a balance, and for seats that do not belong to the balance's user: the house and
// other players stake freely. Units are chips, while the balance is kept in money, hence the
// factor kChipPrice.
bool BVServiceBlackjack::affords(int32_t pid, int64_t units) const
{
    auto it = m_seats.find(pid);
    return !m_balance || it == m_seats.end() || it->second.uid != m_balanceUser ||
           units * kChipPrice <= m_balance->load();
}

// Moves chips between seat and balance: positive units credit, negative ones charge. It makes no
// check of its own, so affords has to come before a charge. The text returned is the new balance
// for the client, empty when nothing moved.
std::string BVServiceBlackjack::pay(int32_t pid, int64_t units)
{
    auto it = m_seats.find(pid);
    if (!m_balance || units == 0 || it == m_seats.end() || it->second.uid != m_balanceUser)
        return {};
    // The atomic's += yields the new value in the same step, so the message carries exactly the
    // sum this payment led to.
    const int64_t now = *m_balance += units * kChipPrice;
    return "<cmd_stc path=\"/bankerfun/balance_update\"><user balance=\"" + BVPackPeer::codedBalance(now) +
           "\"/></cmd_stc>";
}

// ---- Messages

std::string BVServiceBlackjack::cmd(const std::string& suffix, const std::string& inner) const
{
    return "<cmd_stc path=\"" + m_path + suffix + "\">" + inner + "</cmd_stc>";
}

// With hideSecond the second card is written as 0, which keeps the dealer's face-down card from
// the client: {13, 9} becomes "13,0".
std::string BVServiceBlackjack::joined(const std::vector<int32_t>& cards, bool hideSecond) const
{
    std::string out;
    for (size_t i = 0; i < cards.size(); ++i)
        out += (i ? "," : "") + std::to_string(hideSecond && i == 1 ? 0 : cards[i]);
    return out;
}

// One seat as the client reads it. The turn, if any, is a finished node placed between the cards
// and the timer. An unknown pid throws from at().
std::string BVServiceBlackjack::seatNode(int32_t pid, const std::string& turn) const
{
    const auto& s = m_seats.at(pid);
    std::string out = "<place id=\"" + std::to_string(pid) + "\"><game win=\"" + std::to_string(s.win) +
                      "\" all_bet=\"" + std::to_string(s.stake + s.stakeSplit + s.insurance) + "\" bet=\"" +
                      std::to_string(s.stake) + "\" bet_split=\"" + std::to_string(s.stakeSplit) + "\" insurance=\"" +
                      std::to_string(s.insurance) + "\"/>";
    // The insurance's share is not stored but is what remains of the whole win after both hands.
    // These sums hold once finish has set them.
    if (m_state == "finish")
        out += "<win bet=\"" + std::to_string(s.winMain) + "\" bet_split=\"" + std::to_string(s.winSplit) +
               "\" insurance=\"" + std::to_string(s.win - s.winMain - s.winSplit) + "\"/>";
    if (!s.cards.empty()) {
        // The blackjack flag needs an unsplit hand, in line with the payout in finish.
        out += "<cards weights=\"" + weights(s.cards) + "\" deal=\"" + joined(s.cards) + "\" blackjack=\"" +
               (s.split.empty() && isBlackjack(s.cards) ? "1" : "0") + "\"";
        if (!s.split.empty())
            out += " deal_split=\"" + joined(s.split) + "\" weights_split=\"" + weights(s.split) + "\"";
        out += "/>";
    }
    out += turn + "<timer roundtime=\"30\"/></place>";
    return out;
}

// Groups the seats by owner, since a user with two boxes must appear as one node: places 1 and 3
// of one user become places="1,3" with both seats inside. Users come in the order of their first
// seat in pids.
std::string BVServiceBlackjack::usersNode(const std::vector<int32_t>& pids, const std::map<int32_t, std::string>& turns) const
{
    std::map<int32_t, std::string> byUser;
    std::map<int32_t, std::string> places;
    std::vector<int32_t> order;
    for (int32_t pid : pids) {
        const int32_t uid = m_seats.at(pid).uid;
        if (!byUser.count(uid))
            order.push_back(uid);
        auto t = turns.find(pid);
        byUser[uid] += seatNode(pid, t == turns.end() ? std::string() : t->second);
        places[uid] += (places[uid].empty() ? "" : ",") + std::to_string(pid);
    }
    std::string out;
    for (int32_t uid : order)
        out += "<user id=\"" + std::to_string(uid) + "\" places=\"" + places[uid] + "\">" + byUser[uid] + "</user>";
    return out;
}

std::string BVServiceBlackjack::allSeats() const
{
    std::vector<int32_t> pids;
    for (const auto& [pid, s] : m_seats)
        pids.push_back(pid);
    return "<users>" + usersNode(pids) + "</users>";
}

std::string BVServiceBlackjack::stateCmd(const std::string& extra) const
{
    // Remembers the count that goes out in this message, which shoeSaid gives back. The shoe
    // itself may move on before the next state message.
    m_shoeSaid = static_cast<int32_t>(m_shoe.size());
    std::string bj = "state=\"" + m_state + "\" timerspin=\"" + std::to_string(secondsLeft()) + "\" deck=\"" + std::to_string(m_shoe.size()) + "\"";
    // Until m_dealerShown is set, the weights cover the first card alone and the blackjack flag
    // stays 0, so nothing tells of the hidden card.
    if (!m_dealer.empty())
        bj += " dealer_cards=\"" + joined(m_dealer, !m_dealerShown) + "\" dealer_weights=\"" +
              (m_dealerShown ? weights(m_dealer) : weights({m_dealer.front()})) + "\" blackjack=\"" +
              (m_dealerShown && isBlackjack(m_dealer) ? "1" : "0") + "\"";
    return cmd("/change_state", allSeats() + "<game><blackjack " + bj + extra + "/></game>");
}

// Offers betting on every box the user holds. Taking coins back and dealing are offered on boxes
// that already have a stake.
std::string BVServiceBlackjack::offerBet(int32_t uid) const
{
    std::vector<int32_t> pids;
    std::map<int32_t, std::string> turns;
    for (const auto& [pid, s] : m_seats)
        if (s.uid == uid) {
            pids.push_back(pid);
            turns[pid] = std::string("<turn actions=\"bet_add") + (s.stake > 0 ? ",bet_del,clear_bet,deal" : "") + "\"/>";
        }
    return pids.empty() ? std::string() : cmd("/turn_offer", "<users>" + usersNode(pids, turns) + "</users>");
}

std::string BVServiceBlackjack::offerAllBets() const
{
    std::string out;
    for (auto [uid, pid] : m_players)
        out += offerBet(uid);
    return out;
}

// Measured against m_now, which moves with tick and not with the wall clock, so the countdown
// stands still between ticks. Outside the betting it is 0.
int32_t BVServiceBlackjack::secondsLeft() const
{
    if (m_state != "bet")
        return 0;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_deadline - m_now).count();
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, kTimeBet));
}

bool BVServiceBlackjack::anyStake() const
{
    // The house is left out: it stakes by itself in deal, and its stake must not start a round
    // nobody else bet on.
    return std::any_of(m_seats.begin(), m_seats.end(),
                       [](const auto& e) { return e.second.uid != kHouse && e.second.stake > 0; });
}

std::string BVServiceBlackjack::openRound()
{
    // The flag is taken and cleared here, so a fresh shoe is announced once, with the first state
    // of the round after it.
    const bool redeal = m_redeal;
    m_redeal = false;
    m_state = "bet";
    m_dealer.clear();
    m_dealerShown = false;
    m_turn = 0;
    // Everything about a seat but its owner is reset, including the done mark of a seat taken
    // during play.
    for (auto& [pid, s] : m_seats)
        s = Seat{s.uid};
    // Questions about a new game still unanswered lapse when the round opens.
    m_newGame.clear();
    m_deadline = m_now + std::chrono::seconds(kTimeBet);
    ++m_rounds;
    return stateCmd(redeal ? " redeal=\"1\"" : "") + offerAllBets();
}

std::string BVServiceBlackjack::deal()
{
    // The house has to stake before the cards go out, as seats without a stake are passed over.
    if (m_house > 0)
        m_seats[m_house].stake = kHouseStake;
    m_state = "game";
    // Two rounds in order of place, with the dealer last in each. His first card,
    // m_dealer.front(), is the open one.
    for (int32_t round = 0; round < 2; ++round) {
        for (auto& [pid, s] : m_seats)
            if (s.stake > 0)
                s.cards.push_back(draw());
        m_dealer.push_back(draw());
    }
    // A natural has nothing to decide and a seat without a stake does not play; advance skips
    // both. If that covers every seat, the round runs straight to finish.
    for (auto& [pid, s] : m_seats)
        s.done = s.stake == 0 || isBlackjack(s.cards);
    m_firstOffer = true;
    return stateCmd() + advance();
}

// The next seat in turn is offered its actions; the house plays its own; then the dealer.
std::string BVServiceBlackjack::advance()
{
    std::string out;
    // The walk starts from the lowest place on every call and passes seats that are done. A seat
    // that still has moves is therefore offered again after each of them, until it is marked done.
    for (auto& [pid, s] : m_seats) {
        if (s.done)
            continue;
        if (s.uid == kHouse) {
            // The house draws up to 16 and stands from 17, and a soft 17 (ace and six) counts as
            // 17. It neither doubles nor splits.
            while (best(s.cards) < 17) {
                const int32_t c = draw();
                s.cards.push_back(c);
                out += cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"hit\" card=\"" + std::to_string(c) + "\"/>"}}));
            }
            s.done = true;
            out += cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"stand\"/>"}}));
            continue;
        }
        // Stops at a player's seat: m_turn names the one place whose moves request accepts now,
        // and the seats behind it wait for a later call.
        m_turn = pid;
        const auto& hand = s.onSplit ? s.split : s.cards;
        const int32_t total = s.stake + s.stakeSplit + s.insurance;
        std::string actions = "hit,stand";
        // Doubling adds the stake of the hand in play once more, and all stakes of the seat,
        // insurance included, must stay within kMaxStake. With 20 on each of two split hands, the
        // sum tested is 60.
        if (hand.size() == 2 && total + (s.onSplit ? s.stakeSplit : s.stake) <= kMaxStake)
            actions += ",double_down";
        // m_firstOffer falls with the first hit, stand, double or split at the table, so a seat
        // whose turn comes after such a move is not offered insurance.
        if (m_firstOffer && cardValue(m_dealer.front()) == 11 && s.insurance == 0 && s.split.empty())
            actions += ",insurance";
        // Equal value is enough, so a ten and a king can be split. A seat splits once at most.
        if (s.split.empty() && s.cards.size() == 2 && cardValue(s.cards[0]) == cardValue(s.cards[1]) &&
            total + s.stake <= kMaxStake)
            actions += ",split";
        return out + cmd("/turn_offer", "<users>" +
                                            usersNode({pid}, {{pid, "<turn actions=\"" + actions + "\"" +
                                                                        (s.onSplit ? " split_hit=\"1\"" : "") + "/>"}}) +
                                            "</users>");
    }
    // With no place in turn, request refuses any move while the round is settled.
    m_turn = 0;
    return out + finish();
}

// What a hand gets back, its stake included, as the stake left the balance when it was bet; a loss
// is 0. This overload works out the amount and moves no money.
int32_t BVServiceBlackjack::pay(const std::vector<int32_t>& cards, int32_t stake, bool natural) const
{
    if (stake == 0)
        return 0;
    const int32_t dealer = best(m_dealer);
    const bool dealerBj = isBlackjack(m_dealer);
    const int32_t mine = best(cards);
    // Tested before the dealer's hand, so a busted hand loses even if the dealer busts too.
    if (mine > 21)
        return 0;
    // Three to two in whole chips, rounded down: a stake of 5 returns 5 + 7 = 12.
    if (natural && !dealerBj)
        return stake + stake * 3 / 2;
    // A dealer's blackjack beats a 21 made of more cards. Against another natural the totals are
    // equal, and the stake comes back in the last line.
    if (dealerBj && !natural)
        return 0;
    if (dealer > 21 || mine > dealer)
        return 2 * stake;
    return mine == dealer ? stake : 0;
}

std::string BVServiceBlackjack::finish()
{
    m_dealerShown = true;
    bool anyStanding = false;
    // The dealer draws only if some staked hand has not busted, the house's included. Otherwise
    // his two cards are just turned over.
    for (const auto& [pid, s] : m_seats)
        anyStanding = anyStanding || (s.stake > 0 && best(s.cards) <= 21) || (s.stakeSplit > 0 && best(s.split) <= 21);
    while (anyStanding && best(m_dealer) < 17)
        m_dealer.push_back(draw());
    for (auto& [pid, s] : m_seats) {
        if (s.stake == 0)
            continue;
        // Two cards to 21 after a split are no blackjack.
        s.winMain = pay(s.cards, s.stake, s.split.empty() && isBlackjack(s.cards));
        s.winSplit = pay(s.split, s.stakeSplit, false);
        // Insurance returns three times its amount: with 10 staked, 5 insured and a dealer's
        // blackjack the hand gets 0 and the insurance 15, exactly what was paid in.
        s.win = s.winMain + s.winSplit + (s.insurance > 0 && isBlackjack(m_dealer) ? 3 * s.insurance : 0);
    }
    m_state = "finish";
    m_deadline = m_now + std::chrono::seconds(kFinishSeconds);
    std::string out;
    int64_t bet = 0, win = 0;
    bool mine = false;
    for (auto& [pid, s] : m_seats)
        if (m_balance && s.uid == m_balanceUser && s.stake > 0) {
            mine = true;
            bet += s.stake + s.stakeSplit + s.insurance;
            win += s.win;
            out += pay(pid, s.win);
        }
    if (mine)
        std::cout << "road: blackjack paid bet=" << bet * kChipPrice << " win=" << win * kChipPrice
                  << " balance=" << m_balance->load() << std::endl;
    out += stateCmd();
    // Done after the state message, which therefore still gives the count of the old shoe.
    // openRound reports the new one and marks it as a redeal.
    if (m_shoe.size() < 52) {
        refill();
        m_redeal = true;
    }
    // Each player who staked is asked whether to go on; the house never is.
    std::map<int32_t, std::vector<int32_t>> staked;
    for (const auto& [pid, s] : m_seats)
        if (s.uid != kHouse && s.stake > 0)
            staked[s.uid].push_back(pid);
    for (const auto& [uid, pids] : staked) {
        std::map<int32_t, std::string> turns;
        for (int32_t pid : pids)
            turns[pid] = "<turn actions=\"new_game\"/>";
        // One entry per user, however many boxes he staked on, so a single answer settles it for
        // him.
        m_newGame.insert(uid);
        out += cmd("/turn_offer", "<users>" + usersNode(pids, turns) + "</users>");
    }
    return out;
}

std::string BVServiceBlackjack::newGame(int32_t user, int32_t pid)
{
    m_newGame.erase(user);
    std::string out = cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"new_game\"/>"}}));
    // The round opens when the last player asked has answered. If someone stays silent, tick opens
    // it at the deadline.
    return m_newGame.empty() ? out + openRound() : out;
}

std::string BVServiceBlackjack::split(int32_t pid)
{
    auto& s = m_seats.at(pid);
    m_firstOffer = false;
    // The second card starts the split hand, then each hand is filled up to two, the main hand
    // first. The stake is doubled here in the record, while charging the balance is left to the
    // caller.
    s.split = {s.cards[1]};
    s.cards.pop_back();
    s.cards.push_back(draw());
    s.split.push_back(draw());
    s.stakeSplit = s.stake;
    return cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"split\"/>"}})) + advance();
}

// Frees every seat of the user and lets the table go on without him. The house does not leave.
BVTableScript::Reply BVServiceBlackjack::leave(int32_t user)
{
    std::lock_guard lock(m_mutex);
    if (user == kHouse)
        return {};
    bool held = false, inTurn = false;
    for (auto it = m_seats.begin(); it != m_seats.end();) {
        if (it->second.uid != user) {
            ++it;
            continue;
        }
        held = true;
        // Stakes come back while bets are still open. Once the cards are dealt, a leaver's stake
        // is gone with his seat.
        if (m_state == "bet" && it->second.stake > 0)
            pay(it->first, it->second.stake); // the leaver hears nothing more of this table
        inTurn = inTurn || m_turn == it->first;
        it = m_seats.erase(it);
    }
    m_players.erase(user);
    m_ready.erase(user);
    m_newGame.erase(user);
    if (!held)
        return {};
    std::cout << "road: blackjack seats of " << user << " freed" << std::endl;
    std::string out;
    // If it was his turn, no move of his can bring the round on any more, so it is passed on here.
    if (m_state == "game" && inTurn) {
        m_turn = 0;
        out = advance();
    } else if (m_state == "finish" && m_newGame.empty() && std::none_of(m_seats.begin(), m_seats.end(), [](const auto& e) {
                   return e.second.uid != kHouse;
               })) {
        m_deadline = m_now; // nobody left to answer: the next round opens at the next tick
    }
    // He is already out of m_players, so the text goes to those who stay.
    return out.empty() ? Reply{} : heardByAll(out);
}

// Sits a user down on a place from 1 to 3. It refuses a user who has one already and a place that
// is taken.
bool BVServiceBlackjack::seat(int32_t user, int32_t pid)
{
    std::lock_guard lock(m_mutex);
    if (m_players.count(user) || pid < 1 || pid > 3)
        return false;
    if (auto it = m_seats.find(pid); it != m_seats.end() && it->second.uid != 0)
        return false;
    m_players[user] = pid;
    Seat s{user};
    // A seat taken during play waits for the next round's bets.
    s.done = m_state != "bet";
    m_seats[pid] = s;
    return true;
}

BVTableScript::Reply BVServiceBlackjack::tick(Clock::time_point now)
{
    // Before the lock, since following a leave ends in leave, which takes m_mutex itself.
    if (m_followLeaves)
        m_followLeaves();
    std::lock_guard lock(m_mutex);
    m_now = now;
    std::string out;
    // Deadlines exist for betting and for the pause after a round. A round in play has none and
    // waits for the player's move.
    if (m_state == "bet" && now >= m_deadline) {
        if (anyStake()) {
            out = deal();
        } else {
            // Nobody staked: the countdown starts again.
            m_deadline = m_now + std::chrono::seconds(kTimeBet);
            out = stateCmd() + offerAllBets();
        }
    } else if (m_state == "finish" && now >= m_deadline) {
        out = openRound();
    }
    return out.empty() ? Reply{} : heardByAll(out);
}

void BVServiceBlackjack::pushAll(BVPackPeer& peer, const std::string& commands)
{
    pushCommands(peer, commands);
}

BVTableScript::Reply BVServiceBlackjack::heardByAll(const std::string& commands) const
{
    Reply r;
    for (auto [uid, pid] : m_players)
        r.heard[uid] = commands;
    return r;
}

BVTableScript::Reply BVServiceBlackjack::request(int32_t user, const std::string& suffix, const std::string& text)
{
    std::lock_guard lock(m_mutex);
    if (suffix == "/game_ready") {
        m_ready[user] = true;
        // The first round opens once every client is ready; a late one hears where it stands.
        if (m_state == "none") {
            // Until the last of the players is ready, the request is accepted with an empty reply
            // and nothing starts.
            for (auto [uid, pid] : m_players)
                if (!m_ready[uid])
                    return {};
            // The house's player sits down with the first client, as the table starts with him.
            const std::string house = m_house > 0 ? cmd("/table_update", "<player_add><user id=\"" +
                                                                            std::to_string(kHouse) + "\" places=\"" +
                                                                            std::to_string(m_house) + "\"/></player_add>")
                                                  : std::string();
            return heardByAll(house + openRound());
        }
        Reply r;
        r.heard[user] = stateCmd() + (m_state == "bet" ? offerBet(user) : std::string());
        return r;
    }
    if (suffix == "/place_join") {
        // A second box for a seated client, while bets are taken.
        const auto at0 = text.find("<place");
        // The text is cut at the place node so that an id further ahead is not taken for the
        // place. A missing node or id gives 0, which the range check refuses.
        const int32_t want = at0 == std::string::npos ? 0 : std::atoi(attr(text.substr(at0), "id").c_str());
        auto at = m_seats.find(want);
        if (m_state != "bet" || want < 1 || want > 3 || !m_players.count(user) || (at != m_seats.end() && at->second.uid))
            return {kErrorTurn, {}, {}};
        m_seats[want].uid = user;
        return heardByAll(cmd("/place_join", "<user id=\"" + std::to_string(user) + "\"><place id=\"" +
                                                 std::to_string(want) + "\"/></user>") +
                          offerBet(user));
    }
    const std::string action = attr(text, "action");
    const int32_t pid = std::atoi(attr(text, "place").c_str());
    auto it = m_seats.find(pid);
    // A player can act on his own seats alone. A missing place attribute reads as 0, which is no
    // seat.
    if (it == m_seats.end() || it->second.uid != user)
        return {kErrorTurn, {}, {}};
    auto& s = it->second;
    const int32_t coins = std::atoi(attr(text, "coins").c_str());
    std::string out;
    // The new stake is worked out on a copy and checked first, so a refused bet leaves both seat
    // and balance as they were.
    if (m_state == "bet" && (action == "bet_add" || action == "bet_del" || action == "clear_bet")) {
        int32_t stake = s.stake;
        if (action == "bet_add")
            stake += coins;
        else if (action == "bet_del")
            stake -= coins;
        else
            stake = 0;
        if (coins < 0 || (action != "clear_bet" && coins == 0) || stake < 0)
            return {kErrorTurn, {}, {}};
        if (stake > kMaxStake)
            return {kErrorLimit, {}, {}};
        if (!affords(pid, stake - s.stake))
            return {kErrorMoney, {}, {}};
        // The difference is settled, not the whole stake: from 10 down to 6 returns 4, from 10 up
        // to 15 charges 5.
        out = pay(pid, s.stake - stake);
        s.stake = stake;
        out += cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"" + action + "\" coins=\"" +
                                                         std::to_string(coins) + "\"/>"}})) +
              offerBet(user);
    } else if (m_state == "bet" && action == "deal") {
        // One staked box is enough to end the betting for the whole table. Boxes still empty sit
        // the round out.
        if (s.stake == 0)
            return {kErrorTurn, {}, {}};
        out = deal();
    } else if (m_state == "finish" && action == "new_game") {
        if (!m_newGame.count(user))
            return {kErrorTurn, {}, {}};
        out = newGame(user, pid);
    } else if (m_state == "game" && pid == m_turn && action == "split") {
        // The conditions of the offer in advance are checked again, since a client may send a
        // split it was not offered.
        if (!s.split.empty() || s.cards.size() != 2 || cardValue(s.cards[0]) != cardValue(s.cards[1]))
            return {kErrorTurn, {}, {}};
        if (s.stake + s.stakeSplit + s.insurance + s.stake > kMaxStake)
            return {kErrorLimit, {}, {}};
        if (!affords(pid, s.stake))
            return {kErrorMoney, {}, {}};
        out = pay(pid, -s.stake) + split(pid);
    } else if (m_state == "game" && pid == m_turn &&
               (action == "hit" || action == "stand" || action == "double_down" || action == "insurance")) {
        if (action == "insurance") {
            if (!m_firstOffer || cardValue(m_dealer.front()) != 11 || s.insurance > 0)
                return {kErrorTurn, {}, {}};
            // Insurance costs half the stake, rounded down but at least one chip: 5 gives 2, and 1
            // gives 1. It does not end the turn, so the same seat is offered its moves again.
            if (!affords(pid, std::max(1, s.stake / 2)))
                return {kErrorMoney, {}, {}};
            s.insurance = std::max(1, s.stake / 2);
            out = pay(pid, -s.insurance) + cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"insurance\"/>"}})) + advance();
        } else {
            const bool onSplit = s.onSplit;
            // References to the hand in play, so the card drawn and the doubled stake land on the
            // right one of the two.
            auto& hand = onSplit ? s.split : s.cards;
            int32_t& stake = onSplit ? s.stakeSplit : s.stake;
            std::string turn = "<turn action=\"" + action + "\"";
            std::string money;
            if (action == "double_down") {
                if (hand.size() != 2)
                    return {kErrorTurn, {}, {}};
                if (s.stake + s.stakeSplit + s.insurance + stake > kMaxStake)
                    return {kErrorLimit, {}, {}};
                if (!affords(pid, stake))
                    return {kErrorMoney, {}, {}};
                // Charged before the stake is doubled, as the amount due is the old stake.
                money = pay(pid, -stake);
                stake *= 2;
            }
            m_firstOffer = false;
            if (action != "stand") {
                const int32_t c = draw();
                hand.push_back(c);
                turn += " card=\"" + std::to_string(c) + "\"";
            }
            // The split hand's moves say so, or the seat's record would read them as the main hand's.
            if (onSplit)
                turn += " split_hit=\"1\"";
            // A hand is closed by standing, by doubling, which brings exactly one card, or by
            // reaching 21 or more. If it was the main hand of a split, the turn stays with the
            // seat for its second hand; otherwise the seat is done.
            if (action != "hit" || best(hand) >= 21) {
                if (!onSplit && !s.split.empty())
                    s.onSplit = true;
                else
                    s.done = true;
            }
            out = money + cmd("/turn_make", usersNode({pid}, {{pid, turn + "/>"}})) + advance();
        }
    } else {
        // Covers whatever does not fit the moment: an unknown action, one from another phase of
        // the round, or a move by a seat that is not in turn.
        return {kErrorTurn, {}, {}};
    }
    return heardByAll(out);
}

// ---- Readings

std::string BVServiceBlackjack::state() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

// A copy taken under the lock, so a test can read it while the game goes on.
std::map<int32_t, BVServiceBlackjack::Seat> BVServiceBlackjack::seats() const
{
    std::lock_guard lock(m_mutex);
    return m_seats;
}

// The dealer's real cards, including the one the messages still hide.
std::vector<int32_t> BVServiceBlackjack::dealer() const
{
    std::lock_guard lock(m_mutex);
    return m_dealer;
}

// The cards in the shoe right now. This differs from shoeSaid once cards are drawn or the shoe is
// refilled after a state message.
int32_t BVServiceBlackjack::shoeLeft() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int32_t>(m_shoe.size());
}

int32_t BVServiceBlackjack::shoeSaid() const
{
    std::lock_guard lock(m_mutex);
    return m_shoeSaid;
}

int32_t BVServiceBlackjack::rounds() const
{
    std::lock_guard lock(m_mutex);
    return m_rounds;
}

int32_t BVServiceBlackjack::timerSpin() const
{
    std::lock_guard lock(m_mutex);
    return secondsLeft();
}

// The time of the last tick, or of the construction before the first one.
BVServiceBlackjack::Clock::time_point BVServiceBlackjack::now() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

} // namespace BV::Test
