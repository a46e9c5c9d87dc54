/*
 * Runs a single exchange at a two-seat table: a fixed deal with an opening move and an offer, then
 * one record from the client. check() judges that record against the hand; a sound one is echoed
 * and followed by the round's end, a malformed one is answered with an error. The hand is set once
 * and no move changes it, so each record is judged against the same seven bones.
 */
#include "tests/service/BVServiceDomino.h"

#include <algorithm>
#include <string>
#include <vector>

namespace BV::Test {

namespace {
constexpr int32_t kLeft = 1004;

bool isPip(char c)
{
    return c >= '0' && c <= '6';
}

// The record's attributes in order.
std::vector<std::pair<std::string, std::string>> attrsOf(const std::string& text)
{
    // Reads name and value pairs between "<turn" and the next '>'. A turn with end1="33"
    // cross="33" gives (end1, 33) and (cross, 33); a text without the element and an element
    // without attributes both give an empty list.
    std::vector<std::pair<std::string, std::string>> out;
    auto at = text.find("<turn");
    if (at == std::string::npos)
        return out;
    const auto end = text.find('>', at);
    at += 5;
    while (at < end) {
        // A match beyond the closing '>' belongs to a later element and ends the reading.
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
} // namespace

BVServiceDomino::BVServiceDomino(BVPackPeer& service, BVPackPeerTableJoin& joins)
{
    BVPackPeerTable::Config k;
    k.handle = "domino_osel";
    k.room = 1;
    k.id = 1;
    k.gameId = 22;
    k.places = 2;
    k.turnTime = 20;
    k.gameTime = 180;
    k.players = {{kLeft, 1}};
    k.convention = R"(<convention bet="100" private="0" places="2" turntime="20" roundtime="180"/>)";
    m_self = k.self;
    m_hand = "33,44,05,12,26,15,06";
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
    m_base = m_table->path();
    service.respond(m_base + "/game_ready", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string deal = "<users>";
        // The other player's seven bones go out as zeros; only the client sees its own.
        for (int32_t uid : {kLeft, m_self})
            deal += "<user id=\"" + std::to_string(uid) + "\"><timer turntime=\"20\" roundtime=\"180\"/>" +
                    "<game score=\"0\"/><cards deal=\"" + (uid == m_self ? m_hand : "0,0,0,0,0,0,0") + "\"/></user>";
        deal += "</users><game state=\"round_run\"/>";
        std::string out = BVPackPeer::ok(c);
        out += command("/game_offer", "");
        out += command("/game_begin", "");
        out += command("/round_begin", deal);
        out += command("/turn_make", users(kLeft, R"(<turn end1="34"/>)"));
        out += command("/turn_offer", "<user id=\"" + std::to_string(m_self) +
                                          R"("><timer turntime="20" roundtime="180"/>)" +
                                          R"(<turn set1="33" set2="..;44"/></user>)");
        return out;
    });
    service.respond(m_base + "/turn_make", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An empty reason means the record is sound. The reason's text is not sent, and a refusal
        // changes nothing here, so another record can follow.
        const auto reason = check(c.text, m_hand);
        if (!reason.empty())
            return BVPackPeer::error(c, 400);
        const auto at = c.text.find("<turn");
        // The client's element is cut out unchanged, its closing "/>" included, so the echo
        // carries the attributes as they were written.
        const auto turn = c.text.substr(at, c.text.find("/>", at) + 2 - at);
        std::string out = BVPackPeer::ok(c);
        out += command("/turn_make", users(m_self, turn));
        // The closing scores are fixed: 12 for the client whatever it laid, and 0 for the other
        // player.
        std::string end = "<users>";
        for (int32_t uid : {kLeft, m_self})
            end += "<user id=\"" + std::to_string(uid) + "\"><timer turntime=\"20\" roundtime=\"180\"/><game score=\"" +
                   (uid == m_self ? "12" : "0") + "\"/></user>";
        return out + command("/round_end", end + "</users>");
    });
}

std::string BVServiceDomino::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceDomino::users(int32_t mover, const std::string& turn) const
{
    std::string out;
    for (int32_t uid : {kLeft, m_self})
        out += "<user id=\"" + std::to_string(uid) + R"("><timer turntime="20" roundtime="180"/>)" +
               (uid == mover ? turn : "") + "</user>";
    return out;
}

// Stops at the first fault and names it. With 33 in the hand, end1="33" cross="33" passes: the
// bone is held, it is the one end, and both numbers read 33.
std::string BVServiceDomino::check(const std::string& record, const std::string& hand)
{
    const auto attrs = attrsOf(record);
    auto get = [&](const std::string& name) -> const std::string* {
        for (const auto& [n, v] : attrs)
            if (n == name)
                return &v;
        return nullptr;
    };
    int32_t ends = 0;
    std::string laid;
    for (const auto& [n, v] : attrs) {
        if (n.rfind("end", 0) == 0) {
            if (v.size() != 2 || !isPip(v[0]) || !isPip(v[1]))
                return n + " is no bone: " + v;
            // Commas around both the list and the bone make only whole entries match. A bone may
            // be written either way round, so "50" is found as "05".
            if (!hand.empty() && ("," + hand + ",").find("," + v + ",") == std::string::npos &&
                ("," + hand + ",").find(std::string(",") + v[1] + v[0] + ",") == std::string::npos)
                return n + " is not in the hand: " + v;
            ++ends;
            laid = v;
        } else if (n.rfind("lock", 0) == 0) {
            // The digits after "lock" pick the end it needs, so lock2 asks for end2. The whole
            // record is searched, so their order does not matter.
            if (!get("end" + n.substr(4)) || v != "1")
                return n + " without its end";
        } else if (n == "countadd") {
            if (v.empty() || !std::all_of(v.begin(), v.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                return "countadd " + v;
        } else if (n != "cross") {
            return "unknown attribute " + n;
        }
    }
    if (const auto* cross = get("cross")) {
        // Two digits ("00") or plain decimal ("0"): the number of the double laid either way.
        const bool form = (cross->size() == 1 || cross->size() == 2) &&
                          std::all_of(cross->begin(), cross->end(), isPip);
        // The form is tested first because stoi throws on text that is no number. "00" and "0"
        // both read as 0, while "3" does not name the double 33.
        const int32_t n = form ? std::stoi(*cross) : -1;
        const bool isDouble = laid.size() == 2 && laid[0] == laid[1];
        // The double test comes before stoi(laid), which would throw when no end was laid.
        if (ends != 1 || !isDouble || n != std::stoi(laid))
            return "cross " + *cross + " does not name the double laid";
    }
    // A turn without attributes is sound as well, and so is one that only counts drawn bones.
    return ends > 0 || get("countadd") || attrs.empty() ? "" : "a record without an end";
}

} // namespace BV::Test
