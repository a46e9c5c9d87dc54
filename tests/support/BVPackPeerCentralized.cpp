/*
 * Turns per-seat attribute lists into the XML of server commands and pushes it through the table.
 * Edits such as hand() and turnTo() only change the seats; a command renders them as they stand
 * when it is called. children() is the shared core: user() wraps it in timers and an optional
 * turn, while context() stores it bare in the table's config. The list of users decides who is
 * rendered by users() and in what order; the seat map only holds their data.
 */
#include "tests/support/BVPackPeerCentralized.h"

#include <algorithm>

namespace BV::Test {

namespace {
// Works one character at a time, so the ampersands it writes are not escaped again: a"b<c becomes
// a&quot;b&lt;c.
std::string escaped(const std::string& v)
{
    std::string out;
    for (char c : v) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// As many 0s as the list has entries.
std::string hidden(const std::string& cards)
{
    if (cards.empty())
        return {};
    // There is one entry more than there are commas: "12,7,31" gives "0,0,0".
    std::string out = "0";
    for (char c : cards)
        if (c == ',')
            out += ",0";
    return out;
}
} // namespace

void BVPackPeerCentralized::Seat::set(const std::string& name, const std::string& value)
{
    // A known name is overwritten in its place, so updating a value does not change the attribute
    // order.
    for (auto& [n, v] : game)
        if (n == name) {
            v = value;
            return;
        }
    game.emplace_back(name, value);
}

void BVPackPeerCentralized::Seat::flag(const std::string& name, bool on)
{
    // A flag that was cleared and is set again moves to the end of the list.
    if (on)
        set(name, "1");
    else
        erase(name);
}

void BVPackPeerCentralized::Seat::erase(const std::string& name)
{
    game.erase(std::remove_if(game.begin(), game.end(), [&](const auto& p) { return p.first == name; }), game.end());
}

BVPackPeerCentralized::BVPackPeerCentralized(BVPackPeerTable& table, std::vector<int32_t> users)
    : m_viewer(table.config().self), m_table(table), m_users(std::move(users))
{
    // Gives each user an empty seat, so turnTo() reaches it and children() writes a game element
    // before anything is set.
    for (int32_t uid : m_users)
        m_seats[uid];
}

void BVPackPeerCentralized::hand(int32_t uid, const std::string& cards)
{
    auto& s = m_seats[uid];
    s.cards = cards;
    // Kept apart from the text: an empty hand still writes a cards element, with an empty list.
    s.hasCards = true;
}

void BVPackPeerCentralized::turnTo(const std::vector<int32_t>& uids)
{
    for (auto& [uid, s] : m_seats)
        s.flag("turn", std::find(uids.begin(), uids.end(), uid) != uids.end());
}

std::string BVPackPeerCentralized::attrs(const Attrs& list)
{
    std::string out;
    for (const auto& [n, v] : list)
        out += " " + n + "=\"" + escaped(v) + "\"";
    return out;
}

std::string BVPackPeerCentralized::children(int32_t uid) const
{
    auto it = m_seats.find(uid);
    // An unknown user gives nothing at all, while an untouched seat gives a bare game element.
    if (it == m_seats.end())
        return {};
    const auto& s = it->second;
    std::string out = "<game" + attrs(s.game) + "/>";
    if (!s.points.empty())
        out += "<points" + attrs(s.points) + "/>";
    if (s.hasCards) {
        const bool seen = uid == m_viewer || std::find(m_shown.begin(), m_shown.end(), uid) != m_shown.end();
        out += "<cards onhands=\"" + (seen ? s.cards : hidden(s.cards)) + "\"/>";
    }
    return out;
}

std::string BVPackPeerCentralized::user(int32_t uid, const std::optional<Attrs>& turn) const
{
    const auto k = m_table.config();
    std::string out = "<user id=\"" + std::to_string(uid) + "\"><timer turntime=\"" + std::to_string(k.turnTime) +
                      "\" roundtime=\"" + std::to_string(k.gameTime) + "\"/>" + children(uid);
    // Empty attributes still write a bare turn element; only nullopt leaves it out.
    if (turn)
        out += "<turn" + attrs(*turn) + "/>";
    return out + "</user>";
}

std::string BVPackPeerCentralized::users() const
{
    std::string out = "<users>";
    for (int32_t uid : m_users)
        out += user(uid);
    return out + "</users>";
}

bool BVPackPeerCentralized::deal()
{
    return m_table.push("/round_begin", dealPayload());
}

bool BVPackPeerCentralized::offer(int32_t uid, const Attrs& turn)
{
    return m_table.push("/turn_offer", offerPayload(uid, turn));
}

bool BVPackPeerCentralized::offers(const std::vector<std::pair<int32_t, std::optional<Attrs>>>& list)
{
    std::string out = "<users>";
    for (const auto& [uid, turn] : list)
        out += user(uid, turn);
    return m_table.push("/turn_offer", out + "</users>");
}

std::string BVPackPeerCentralized::movePayload(int32_t uid, const Attrs& turn) const
{
    // Unlike users(), the elements stand without a surrounding "users" element. If uid is not
    // seated, no turn is written.
    std::string out;
    for (int32_t u : m_users)
        out += user(u, u == uid ? std::optional<Attrs>(turn) : std::nullopt);
    return out;
}

bool BVPackPeerCentralized::move(int32_t uid, const Attrs& turn)
{
    return m_table.push("/turn_make", movePayload(uid, turn));
}

bool BVPackPeerCentralized::roundEnd()
{
    return m_table.push("/round_end", users());
}

void BVPackPeerCentralized::context(const Attrs& board)
{
    // Edits a copy and sets it back, which keeps the other settings; nothing is pushed here.
    auto k = m_table.config();
    k.userChildren.clear();
    for (int32_t uid : m_users)
        k.userChildren[uid] = children(uid);
    k.gameChildren = "<board" + attrs(board) + "/>";
    m_table.setConfig(k);
}

} // namespace BV::Test
