#include "tests/service/BVServiceBlackjack.h"

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace BV::Test {

namespace {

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
    const int32_t rank = (id - 1) % 13;
    if (rank == 12)
        return 11;
    return rank >= 8 ? 10 : rank + 2;
}

} // namespace

BVServiceBlackjack::BVServiceBlackjack(std::string tablePath, std::map<int32_t, int32_t> players, int32_t house,
                                       uint32_t seed)
    : m_path(std::move(tablePath)), m_players(std::move(players)), m_house(house), m_random(seed)
{
    for (auto [uid, pid] : m_players)
        m_seats[pid].uid = uid;
    if (m_house > 0)
        m_seats[m_house].uid = kHouse;
    refill();
}

std::unique_ptr<BVServiceBlackjack> BVServiceBlackjack::serve(BVPackPeer& service, std::unique_ptr<BVPackPeerTable>& table)
{
    BVPackPeerTable::Config k;
    k.handle = "blackjack_sixdeck";
    k.room = 1;
    k.id = 1;
    k.places = 3;
    k.convention = kConvention;
    table = std::make_unique<BVPackPeerTable>(service, k);
    auto dealer = std::make_unique<BVServiceBlackjack>(table->path(), std::map<int32_t, int32_t>{{BVPackPeer::kUser, 1}}, 2);
    BVServiceBlackjack* d = dealer.get();
    for (const auto& suffix : d->suffixes())
        service.respond(table->path() + suffix, [d, suffix](const BVPackPeer::Command& c) -> std::optional<std::string> {
            auto reply = d->request(BVPackPeer::kUser, suffix, c.text);
            if (reply.error) {
                const std::string kind = BVPackPeer::answerKind(c.kind);
                return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\"><error id=\"" +
                       std::to_string(reply.error) + "\"/></" + kind + ">";
            }
            return BVPackPeer::ok(c, reply.inner) + reply.heard[BVPackPeer::kUser];
        });
    return dealer;
}

// ---- Hands

int32_t BVServiceBlackjack::best(const std::vector<int32_t>& cards)
{
    int32_t total = 0, aces = 0;
    for (int32_t c : cards) {
        total += cardValue(c);
        aces += cardValue(c) == 11;
    }
    while (total > 21 && aces-- > 0)
        total -= 10;
    return total;
}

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

bool BVServiceBlackjack::isBlackjack(const std::vector<int32_t>& cards)
{
    return cards.size() == 2 && best(cards) == 21;
}

void BVServiceBlackjack::refill()
{
    m_shoe.clear();
    for (int32_t d = 0; d < 6; ++d)
        for (int32_t id = 1; id <= 52; ++id)
            m_shoe.push_back(id);
    std::shuffle(m_shoe.begin(), m_shoe.end(), m_random);
}

int32_t BVServiceBlackjack::draw()
{
    if (m_shoe.empty())
        refill();
    const int32_t c = m_shoe.back();
    m_shoe.pop_back();
    return c;
}

// ---- Messages

std::string BVServiceBlackjack::cmd(const std::string& suffix, const std::string& inner) const
{
    return "<cmd_stc path=\"" + m_path + suffix + "\">" + inner + "</cmd_stc>";
}

std::string BVServiceBlackjack::joined(const std::vector<int32_t>& cards, bool hideSecond) const
{
    std::string out;
    for (size_t i = 0; i < cards.size(); ++i)
        out += (i ? "," : "") + std::to_string(hideSecond && i == 1 ? 0 : cards[i]);
    return out;
}

std::string BVServiceBlackjack::seatNode(int32_t pid, const std::string& turn) const
{
    const auto& s = m_seats.at(pid);
    std::string out = "<place id=\"" + std::to_string(pid) + "\"><game win=\"" + std::to_string(s.win) +
                      "\" all_bet=\"" + std::to_string(s.stake + s.insurance) + "\" bet=\"" + std::to_string(s.stake) +
                      "\" insurance=\"" + std::to_string(s.insurance) + "\"/>";
    if (m_state == "finish") {
        const int32_t paid = s.win;
        out += "<win bet=\"" + std::to_string(paid) + "\"/>";
    }
    if (!s.cards.empty())
        out += "<cards weights=\"" + weights(s.cards) + "\" deal=\"" + joined(s.cards) + "\" blackjack=\"" +
               (isBlackjack(s.cards) ? "1" : "0") + "\"/>";
    out += turn + "<timer roundtime=\"30\"/></place>";
    return out;
}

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
    std::string bj = "state=\"" + m_state + "\" timerspin=\"30\" deck=\"" + std::to_string(m_shoe.size()) + "\"";
    if (!m_dealer.empty())
        bj += " dealer_cards=\"" + joined(m_dealer, !m_dealerShown) + "\" dealer_weights=\"" +
              (m_dealerShown ? weights(m_dealer) : weights({m_dealer.front()})) + "\" blackjack=\"" +
              (m_dealerShown && isBlackjack(m_dealer) ? "1" : "0") + "\"";
    return cmd("/change_state", allSeats() + "<game><blackjack " + bj + extra + "/></game>");
}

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

std::string BVServiceBlackjack::openRound()
{
    const bool redeal = m_redeal;
    m_redeal = false;
    m_state = "bet";
    m_dealer.clear();
    m_dealerShown = false;
    m_turn = 0;
    for (auto& [pid, s] : m_seats) {
        s.stake = s.insurance = s.win = 0;
        s.cards.clear();
        s.done = false;
    }
    ++m_rounds;
    return stateCmd(redeal ? " redeal=\"1\"" : "") + offerAllBets();
}

std::string BVServiceBlackjack::deal()
{
    if (m_house > 0)
        m_seats[m_house].stake = kHouseStake;
    m_state = "game";
    for (int32_t round = 0; round < 2; ++round) {
        for (auto& [pid, s] : m_seats)
            if (s.stake > 0)
                s.cards.push_back(draw());
        m_dealer.push_back(draw());
    }
    for (auto& [pid, s] : m_seats)
        s.done = s.stake == 0 || isBlackjack(s.cards);
    m_firstOffer = true;
    return stateCmd() + advance();
}

// The next seat in turn is offered its actions; the house plays its own; then the dealer.
std::string BVServiceBlackjack::advance()
{
    std::string out;
    for (auto& [pid, s] : m_seats) {
        if (s.done)
            continue;
        if (s.uid == kHouse) {
            while (best(s.cards) < 17) {
                const int32_t c = draw();
                s.cards.push_back(c);
                out += cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"hit\" card=\"" + std::to_string(c) + "\"/>"}}));
            }
            s.done = true;
            out += cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"stand\"/>"}}));
            continue;
        }
        m_turn = pid;
        std::string actions = "hit,stand";
        if (s.cards.size() == 2)
            actions += ",double_down";
        if (m_firstOffer && cardValue(m_dealer.front()) == 11 && s.insurance == 0)
            actions += ",insurance";
        return out + cmd("/turn_offer", "<users>" + usersNode({pid}, {{pid, "<turn actions=\"" + actions + "\"/>"}}) +
                                            "</users>");
    }
    m_turn = 0;
    return out + finish();
}

std::string BVServiceBlackjack::finish()
{
    m_dealerShown = true;
    bool anyStanding = false;
    for (const auto& [pid, s] : m_seats)
        anyStanding = anyStanding || (s.stake > 0 && best(s.cards) <= 21);
    while (anyStanding && best(m_dealer) < 17)
        m_dealer.push_back(draw());
    const int32_t dealer = best(m_dealer);
    const bool dealerBj = isBlackjack(m_dealer);
    for (auto& [pid, s] : m_seats) {
        if (s.stake == 0)
            continue;
        const int32_t mine = best(s.cards);
        if (mine > 21)
            s.win = 0;
        else if (isBlackjack(s.cards) && !dealerBj)
            s.win = s.stake + s.stake * 3 / 2;
        else if (dealerBj && !isBlackjack(s.cards))
            s.win = 0;
        else if (dealer > 21 || mine > dealer)
            s.win = 2 * s.stake;
        else if (mine == dealer)
            s.win = s.stake;
        else
            s.win = 0;
        if (s.insurance > 0 && dealerBj)
            s.win += 3 * s.insurance;
    }
    m_state = "finish";
    std::string out = stateCmd();
    if (m_shoe.size() < 52) {
        refill();
        m_redeal = true;
    }
    return out + openRound();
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
    if (it == m_seats.end() || it->second.uid != user)
        return {kErrorTurn, {}, {}};
    auto& s = it->second;
    const int32_t coins = std::atoi(attr(text, "coins").c_str());
    std::string out;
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
        s.stake = stake;
        out = cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"" + action + "\" coins=\"" +
                                                         std::to_string(coins) + "\"/>"}})) +
              offerBet(user);
    } else if (m_state == "bet" && action == "deal") {
        if (s.stake == 0)
            return {kErrorTurn, {}, {}};
        out = deal();
    } else if (m_state == "game" && pid == m_turn &&
               (action == "hit" || action == "stand" || action == "double_down" || action == "insurance")) {
        if (action == "insurance") {
            if (!m_firstOffer || cardValue(m_dealer.front()) != 11 || s.insurance > 0)
                return {kErrorTurn, {}, {}};
            s.insurance = std::max(1, s.stake / 2);
            out = cmd("/turn_make", usersNode({pid}, {{pid, "<turn action=\"insurance\"/>"}})) + advance();
        } else {
            m_firstOffer = false;
            std::string turn = "<turn action=\"" + action + "\"";
            if (action == "double_down") {
                if (s.cards.size() != 2 || 2 * s.stake > kMaxStake)
                    return {kErrorLimit, {}, {}};
                s.stake *= 2;
            }
            if (action != "stand") {
                const int32_t c = draw();
                s.cards.push_back(c);
                turn += " card=\"" + std::to_string(c) + "\"";
            }
            s.done = action != "hit" || best(s.cards) >= 21;
            out = cmd("/turn_make", usersNode({pid}, {{pid, turn + "/>"}})) + advance();
        }
    } else {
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

std::map<int32_t, BVServiceBlackjack::Seat> BVServiceBlackjack::seats() const
{
    std::lock_guard lock(m_mutex);
    return m_seats;
}

std::vector<int32_t> BVServiceBlackjack::dealer() const
{
    std::lock_guard lock(m_mutex);
    return m_dealer;
}

int32_t BVServiceBlackjack::shoeLeft() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int32_t>(m_shoe.size());
}

int32_t BVServiceBlackjack::rounds() const
{
    std::lock_guard lock(m_mutex);
    return m_rounds;
}

} // namespace BV::Test
