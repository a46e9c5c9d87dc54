#include "tests/service/BVServiceDevatka.h"

#include "tests/service/BVServiceGameEnd.h"
#include <algorithm>
#include <string>

namespace BV::Test {

namespace {
constexpr int32_t kLeft = 1002;
constexpr int32_t kRight = 1003;

std::string list(const std::vector<int32_t>& ids, bool hidden = false)
{
    std::string out;
    for (int32_t id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(hidden ? 0 : id);
    return out;
}

// The played card of the client's record, 0 when it names none.
int32_t played(const std::string& text)
{
    const std::string key = " set=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return 0;
    int32_t out = 0;
    for (at += key.size(); at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        out = out * 10 + (text[at] - '0');
    return out;
}

std::string timer()
{
    return "<timer turntime=\"20\" roundtime=\"300\"/>";
}
} // namespace

BVServiceDevatka::BVServiceDevatka(BVPackPeer& service, BVPackPeerTableJoin& joins)
{
    BVPackPeerTable::Config k;
    k.handle = "devatka";
    k.room = 1;
    k.id = 1;
    k.gameId = 3;
    k.places = 3;
    k.turnTime = 20;
    k.gameTime = 300;
    k.players = {{kLeft, 1}, {kRight, 3}};
    k.convention = R"(<convention bet="10000" places="3" turntime="20" roundtime="300" deck="0"/>)";
    m_self = k.self;
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
    m_base = m_table->path();
    service.respond(m_base + "/game_ready", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each game is dealt afresh (the last one emptied the hands). Nines open the rows; the
        // others follow up and down (card ids: spades 1-13, clubs 14-26, diamonds 27-39, hearts
        // 40-52, two to ace).
        m_hands[0] = {8, 9, 32, 37};   // nine and ten of spades, seven and queen of diamonds
        m_hands[1] = {34, 35, 33, 36}; // nine, ten, eight and jack of diamonds
        m_hands[2] = {21, 47, 31, 38}; // nine of clubs, nine of hearts, six and king of diamonds
        std::string users = "<users>";
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t uid = i == 0 ? kLeft : i == 1 ? m_self : kRight;
            users += "<user id=\"" + std::to_string(uid) + "\">" + timer() + "<cards deal=\"" +
                     list(m_hands[i], uid != m_self) + "\"/></user>";
        }
        std::string out = BVPackPeer::ok(c);
        out += command("/game_offer", "");
        out += command("/game_begin", "");
        out += command("/round_begin", users + "</users><game state=\"round_run\"/>");
        out += offer({m_hands[1].front()});
        return out;
    });
    service.respond(m_base + "/turn_make", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        return BVPackPeer::ok(c) + answer(c.text);
    });
}

std::string BVServiceDevatka::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceDevatka::report(int32_t uid, int32_t card) const
{
    std::string payload;
    for (int32_t u : {kLeft, m_self, kRight}) {
        payload += "<user id=\"" + std::to_string(u) + "\">" + timer();
        if (u == uid)
            payload += "<turn set=\"" + std::to_string(card) + "\"/>";
        payload += "</user>";
    }
    return command("/turn_make", payload);
}

std::string BVServiceDevatka::offer(const std::vector<int32_t>& cards) const
{
    return command("/turn_offer", "<user id=\"" + std::to_string(m_self) + "\">" + timer() + "<turn set=\"" +
                                      list(cards) + "\"/></user>");
}

// The server's side of the client's card: its echo, one card of each other player, then the
// next offer or the round end.
std::string BVServiceDevatka::answer(const std::string& text)
{
    auto& mine = m_hands[1];
    const int32_t card = played(text);
    auto at = std::find(mine.begin(), mine.end(), card);
    if (at == mine.end())
        return {};
    mine.erase(at);
    std::string out = report(m_self, card);
    for (int32_t i : {2, 0}) {
        auto& hand = m_hands[i];
        if (hand.empty())
            continue;
        out += report(i == 0 ? kLeft : kRight, hand.front());
        hand.erase(hand.begin());
    }
    if (!mine.empty())
        return out + offer(mine);
    std::string users = "<users>";
    for (int32_t i = 0; i < 3; ++i)
        users += "<user id=\"" + std::to_string(i == 0 ? kLeft : i == 1 ? m_self : kRight) + "\"/>";
    return out + command("/round_end", users + "</users>") +
           command("/game_end", gameEndUsers({kLeft, m_self, kRight}, m_self));
}

} // namespace BV::Test
