#include "tests/service/BVServiceJoker.h"

#include "tests/service/BVServiceGameEnd.h"
#include <algorithm>

namespace BV::Test {

namespace {
constexpr int32_t kLeft = 1004;
constexpr int32_t kRight = 1005;
// Server ids: hearts 1..9, diamonds 10..18, clubs 19..27, spades 28..36, six to ace; the sixes
// of clubs and spades (19, 28) are the jokers, which this deal leaves out.
constexpr int32_t kTrump = 5; // the ten of hearts

std::string list(const std::vector<int32_t>& ids)
{
    std::string out;
    for (int32_t id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// An attribute of the record as the client wrote it, or the empty text.
std::string attr(const std::string& text, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return {};
    at += key.size();
    return text.substr(at, text.find('"', at) - at);
}

int32_t number(const std::string& text)
{
    int32_t out = 0;
    bool minus = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 0 && c == '-')
            minus = true;
        else if (c >= '0' && c <= '9')
            out = out * 10 + (c - '0');
        else
            return 0;
    }
    return minus ? -out : out;
}

int32_t suitOf(int32_t id)
{
    return (id - 1) / 9;
}

std::string timer()
{
    return "<timer turntime=\"20\" roundtime=\"60\"/>";
}
} // namespace

BVServiceJoker::BVServiceJoker(BVPackPeer& service, BVPackPeerTableJoin& joins)
{
    BVPackPeerTable::Config k;
    k.handle = "joker";
    k.room = 1;
    k.id = 1;
    k.gameId = 16;
    k.places = 3;
    k.turnTime = 20;
    k.gameTime = 60;
    k.players = {{kLeft, 1}, {kRight, 3}};
    k.convention = R"(<convention bet="10000" places="3" turntime="20" roundtime="60" type_game="6"/>)";
    m_self = k.self;
    m_users = {kLeft, m_self, kRight};
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
    // The client holds the three aces but spades; the others a card of each of those suits.
    m_hands[m_self] = {9, 18, 27};
    m_hands[kLeft] = {1, 11, 21};
    m_hands[kRight] = {2, 10, 20};
    m_base = m_table->path();
    // The client is ready at its seat: the answer, then the game, the deal and the trump phase's
    // offer, in one frame.
    service.respond(m_base + "/game_ready", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string out = BVPackPeer::ok(c);
        out += command("/game_offer", "");
        out += command("/game_begin", "");
        out += command("/round_begin", deal());
        out += offer(m_self, 2, "");
        return out;
    });
    service.respond(m_base + "/turn_make", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        return BVPackPeer::ok(c) + answer(c.text);
    });
}

std::string BVServiceJoker::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceJoker::deal() const
{
    std::string users = "<users>";
    for (int32_t uid : m_users) {
        users += "<user id=\"" + std::to_string(uid) + "\">" + timer();
        users += uid == m_self ? "<cards items=\"" + list(m_hands.at(uid)) + "\"/>" : "<cards count=\"3\"/>";
        users += "</user>";
    }
    return users + "</users><game state=\"round_run\"><joker state=\"2\" need_trump=\"0\" trump=\"" +
           std::to_string(kTrump) + "\"/></game>";
}

std::string BVServiceJoker::offer(int32_t uid, int32_t state, const std::string& turn) const
{
    return command("/turn_offer", "<user id=\"" + std::to_string(uid) + "\">" + timer() + "<state on=\"" +
                                      std::to_string(state) + "\"/>" + turn + "</user>");
}

std::string BVServiceJoker::move(int32_t mover, const std::string& turn,
                                 const std::map<int32_t, std::string>& places) const
{
    std::string payload;
    for (int32_t uid : m_users) {
        auto it = places.find(uid);
        payload += "<user id=\"" + std::to_string(uid) + "\">" + timer();
        if (it != places.end())
            payload += "<place " + it->second + "/>";
        if (uid == mover)
            payload += "<turn " + turn + "/>";
        payload += "</user>";
    }
    return command("/turn_make", payload);
}

int32_t BVServiceJoker::follow(int32_t uid, int32_t led)
{
    auto& hand = m_hands[uid];
    if (hand.empty())
        return 0;
    auto it = std::find_if(hand.begin(), hand.end(), [&](int32_t id) { return suitOf(id) == suitOf(led); });
    if (it == hand.end())
        it = hand.begin();
    const int32_t card = *it;
    hand.erase(it);
    return card;
}

std::string BVServiceJoker::roundEnd() const
{
    // The client's score: ten a trick, fifty more when it took what it bid; the first player
    // bid one and took none.
    const int32_t mine = 10 * m_taken + (m_taken == m_bid ? 50 : 0);
    std::string users = "<users>";
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t uid : m_users) {
        const bool self = uid == m_self;
        const std::string score = self ? std::to_string(mine) : uid == kLeft ? "-10" : "0";
        points.emplace_back(uid, self ? mine : uid == kLeft ? -10 : 0);
        users += "<user id=\"" + std::to_string(uid) + "\"><scores items=\"0," + score + "\"/><place trick=\"" +
                 std::to_string(self ? m_taken : 0) + "\"/></user>";
    }
    tellPoints("joker", points);
    return command("/round_end", users + "</users>") + command("/game_end", gameEndUsers(m_users, m_self));
}

// The server's side of the client's record: its echo, the others' answers and the next offer.
std::string BVServiceJoker::answer(const std::string& text)
{
    const int32_t state = number(attr(text, "state"));
    std::string out;
    if (state == 2) {
        // The trump stands; the first player bids one, then the client.
        out += offer(kLeft, 3, "<turn bids=\"0,1,2,3\"/>");
        out += move(kLeft, "bid=\"1\"");
        return out + offer(m_self, 3, "<turn bids=\"0,1,2,3\"/>");
    }
    if (state == 3) {
        m_bid = number(attr(text, "bid"));
        out += move(m_self, "bid=\"" + std::to_string(m_bid) + "\"");
        // The third player's bid may not make the three tricks add up.
        const int32_t right = (1 + m_bid == 3) ? 1 : 0;
        out += offer(kRight, 3, "<turn bids=\"0,1,2,3\"/>");
        out += move(kRight, "bid=\"" + std::to_string(right) + "\"");
        // The first player leads hearts; the client must follow.
        out += offer(kLeft, 4, "");
        m_lead = follow(kLeft, 1);
        out += move(kLeft, "card=\"" + std::to_string(m_lead) + "\"");
        auto& mine = m_hands[m_self];
        std::vector<int32_t> allowed;
        for (int32_t id : mine)
            if (suitOf(id) == suitOf(m_lead))
                allowed.push_back(id);
        return out + offer(m_self, 4, "<turn cards=\"" + list(allowed.empty() ? mine : allowed) + "\"/>");
    }
    if (state != 4)
        return out;
    const int32_t card = number(attr(text, "card"));
    auto& mine = m_hands[m_self];
    mine.erase(std::remove(mine.begin(), mine.end(), card), mine.end());
    out += move(m_self, "card=\"" + std::to_string(card) + "\"");
    // The first trick the first player led, the third player completes; the client leads the
    // others, which both answer.
    const int32_t ledCard = m_lead ? m_lead : card;
    const std::vector<int32_t> answers = m_lead ? std::vector<int32_t>{kRight} : std::vector<int32_t>{kRight, kLeft};
    m_lead = 0;
    ++m_taken;
    for (size_t k = 0; k < answers.size(); ++k) {
        const int32_t uid = answers[k];
        const int32_t c = follow(uid, ledCard);
        if (k + 1 < answers.size()) {
            out += move(uid, "card=\"" + std::to_string(c) + "\"");
            continue;
        }
        // The third card completes the trick; the client's ace takes it.
        std::map<int32_t, std::string> places;
        for (int32_t u : m_users)
            places[u] = u == m_self ? "trick=\"" + std::to_string(m_taken) + "\" is_loop_winner=\"1\"" : "trick=\"0\"";
        out += move(uid, "card=\"" + std::to_string(c) + "\" bullet_end=\"1\"", places);
    }
    if (mine.empty())
        return out + roundEnd();
    return out + offer(m_self, 4, "<turn cards=\"" + list(mine) + "\"/>");
}

} // namespace BV::Test
