/*
 * Scripts one fixed round of a three-seat card table and answers the client's commands as the
 * server would. Readiness resets the hands and returns everything up to the first offer in one
 * frame; each later record goes to answer(), which returns the echo, the others' moves and the
 * next offer together. m_hands holds what each player has, m_dealt the cards its element shows and
 * m_game its attributes. The message builders read only the last two, so a change must be stored
 * before the message meant to show it is built. Both handlers share this state under m_mutex.
 */
#include "tests/service/BVServiceDebertz.h"

#include "tests/service/BVServiceGameEnd.h"
#include <algorithm>
#include <string>

namespace BV::Test {

namespace {
constexpr int32_t kLeft = 1004;
constexpr int32_t kRight = 1005;

// Suits count from 1 and values run to 14 for the ace: cd(2, 6) is 13 + 5 = 18 and cd(4, 14) is 39
// + 13 = 52.
int32_t cd(int32_t suit, int32_t value)
{
    return (suit - 1) * 13 + value - 1;
}

std::string list(const std::vector<int32_t>& ids)
{
    std::string out;
    for (int32_t id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

std::string attrs(const BVServiceDebertz::Attrs& list)
{
    std::string out;
    for (const auto& [name, value] : list)
        out += " " + name + "=\"" + value + "\"";
    return out;
}

// A known name is overwritten in place and only a new one is appended, so no attribute appears
// twice and their order holds.
void put(BVServiceDebertz::Attrs& list, const std::string& name, const std::string& value)
{
    for (auto& [n, v] : list)
        if (n == name) {
            v = value;
            return;
        }
    list.emplace_back(name, value);
}

// An attribute of the record as the client wrote it, or the empty text.
std::string attr(const std::string& text, const std::string& name)
{
    // The leading space and the closing quote sign make the key match a whole name, so "card" is
    // not found inside "set_card".
    const std::string key = " " + name + "=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return {};
    at += key.size();
    return text.substr(at, text.find('"', at) - at);
}

// An empty text or any character but a digit gives 0. answer() takes suit 0 as a pass, so a record
// that names no suit passes too.
int32_t number(const std::string& text)
{
    int32_t out = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out = out * 10 + (c - '0');
        else
            return 0;
    return out;
}

// Ids 18 and 25; neither card is in any of the three hands dealt below.
const int32_t kOpen = cd(2, 6);
const int32_t kFres = cd(2, 13);
} // namespace

BVServiceDebertz::BVServiceDebertz(BVPackPeer& service, BVPackPeerTableJoin& joins)
{
    BVPackPeerTable::Config k;
    k.handle = "debertz";
    k.room = 1;
    k.id = 1;
    k.gameId = 1;
    k.places = 3;
    k.turnTime = 20;
    k.gameTime = 300;
    k.players = {{kLeft, 1}, {kRight, 3}};
    k.convention = R"(<convention bet="10000" places="3" turntime="20" roundtime="300" kharkov="1" )"
                   R"(score_party="301" gredy="0" multi_hang="1" responsibility="1" replace="1" score_game="12" )"
                   R"(party="2" other_mine="1" mars="1"/>)";
    m_self = k.self;
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
    // Seat order: the messages list the players this way, and the client sits between the two
    // others.
    m_order = {kLeft, m_self, kRight};
    m_base = m_table->path();
    // The client is ready at its seat: the answer, then the game, the deal and the offer of the
    // open card's suit, in one frame.
    service.respond(m_base + "/game_ready", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each game is dealt afresh: the last one emptied the hands and left its points.
        m_hands[m_self] = {cd(4, 11), cd(4, 9), cd(4, 14), cd(4, 10), cd(1, 13), cd(1, 7),
                           cd(3, 6),  cd(3, 7), cd(3, 8)};
        m_hands[kLeft] = {cd(2, 7), cd(2, 8), cd(2, 9), cd(2, 10), cd(2, 11), cd(2, 12), cd(3, 9), cd(3, 10), cd(3, 11)};
        m_hands[kRight] = {cd(1, 6), cd(1, 8), cd(1, 9), cd(1, 10), cd(1, 11), cd(1, 12), cd(3, 12), cd(3, 13), cd(3, 14)};
        // Only the first six of each nine cards are shown now; named() reveals the other three
        // with the trump.
        for (int32_t uid : m_order) {
            m_dealt[uid] = {m_hands[uid].begin(), m_hands[uid].begin() + 6};
            m_game[uid] = {{"scoreparty", "0"}, {"scoreround", "0"}, {"turn", uid == m_self ? "1" : "0"},
                           {"stat", "choice"}};
        }
        std::string out = BVPackPeer::ok(c);
        out += command("/game_offer", "");
        out += command("/game_begin", "");
        out += command("/round_begin",
                       users() + "<game><debertz card_open=\"" + std::to_string(kOpen) + "\"/></game>");
        out += offer({{"suit", "0,2"}});
        return out;
    });
    service.respond(m_base + "/turn_make", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        // No game dealt yet: nothing to answer.
        if (m_dealt.empty())
            return BVPackPeer::ok(c);
        return BVPackPeer::ok(c) + answer(c.text);
    });
}

std::string BVServiceDebertz::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceDebertz::user(int32_t uid, const std::optional<Attrs>& turn) const
{
    // at() throws for a player without a deal, so nothing may be built here before the client's
    // readiness has filled both maps.
    const auto& dealt = m_dealt.at(uid);
    std::string cards;
    // A hidden card still goes out as a 0, so the client can count the others' hands.
    for (int32_t id : dealt)
        cards += (cards.empty() ? "" : ",") + std::to_string(uid == m_self ? id : 0);
    std::string out = "<user id=\"" + std::to_string(uid) + "\"><timer turntime=\"20\" roundtime=\"300\"/>";
    out += "<game" + attrs(m_game.at(uid)) + "/><cards deal=\"" + cards + "\"/>";
    if (turn)
        out += "<turn" + attrs(*turn) + "/>";
    return out + "</user>";
}

std::string BVServiceDebertz::users() const
{
    std::string out = "<users>";
    for (int32_t uid : m_order)
        out += user(uid);
    return out + "</users>";
}

// Each player's element is sent, but only the mover's carries the turn. The state shown is the one
// stored at the time of the call.
std::string BVServiceDebertz::move(int32_t uid, const Attrs& turn) const
{
    std::string out;
    for (int32_t u : m_order)
        out += user(u, u == uid ? std::optional<Attrs>(turn) : std::nullopt);
    return command("/turn_make", out);
}

std::string BVServiceDebertz::offer(const Attrs& turn) const
{
    return command("/turn_offer", user(m_self, turn));
}

std::string BVServiceDebertz::named(int32_t uid, int32_t suit)
{
    // Roles, turn and full hands are stored first, because move() and offer() below already have
    // to show them.
    for (int32_t u : m_order) {
        put(m_game[u], "stat", u == uid ? "game" : "vist");
        put(m_game[u], "turn", u == m_self ? "1" : "0");
        m_dealt[u] = m_hands[u];
    }
    std::string out = move(uid, {{"action", "suit"}, {"suit", std::to_string(suit)}, {"card_fres", std::to_string(kFres)}});
    return out + offer({{"set_card", list(m_hands[m_self])}});
}

// The server's side of the client's record: its echo, the others' answers and the next offer.
std::string BVServiceDebertz::answer(const std::string& text)
{
    const std::string action = attr(text, "action");
    if (action == "suit") {
        const int32_t suit = number(attr(text, "suit"));
        if (suit != 0)
            return named(m_self, suit);
        // A pass gives two moves in one frame: the client's own with suit 0, then the first player
        // naming suit 2.
        put(m_game[m_self], "stat", "pass");
        put(m_game[m_self], "turn", "0");
        return move(m_self, {{"action", "suit"}, {"suit", "0"}}) + named(kLeft, 2);
    }
    if (action != "set_card")
        return {};
    const int32_t card = number(attr(text, "set_card"));
    auto& mine = m_hands[m_self];
    mine.erase(std::remove(mine.begin(), mine.end(), card), mine.end());
    m_dealt[m_self] = mine;
    put(m_game[m_self], "turn", "0");
    std::string out = move(m_self, {{"action", "set_card"}, {"set_card", std::to_string(card)}});
    // The two others answer with their first card; the client takes the trick.
    for (int32_t uid : {kRight, kLeft}) {
        auto& hand = m_hands[uid];
        if (hand.empty())
            break;
        const int32_t played = hand.front();
        hand.erase(hand.begin());
        m_dealt[uid] = hand;
        // The last card closes the trick, so the client's bank, turn and score are set before that
        // move is built. With eight cards left the score is 10 * (9 - 8) = 10, and after the ninth
        // trick 90.
        if (uid == kLeft) {
            put(m_game[m_self], "bank", "1");
            put(m_game[m_self], "turn", "1");
            put(m_game[m_self], "scoreround", std::to_string(10 * (9 - static_cast<int32_t>(mine.size()))));
        }
        out += move(uid, {{"action", "set_card"}, {"set_card", std::to_string(played)}});
    }
    // The bank mark belongs to the closing move alone; it is cleared before the next offer or the
    // round's end is built.
    put(m_game[m_self], "bank", "0");
    if (!mine.empty())
        return out + offer({{"set_card", list(mine)}});
    // The round's 90 points become the party's before the final users are listed.
    put(m_game[m_self], "scoreparty", "90");
    return out + command("/round_end", users()) + command("/game_end", gameEndUsers(m_order, m_self));
}

} // namespace BV::Test
