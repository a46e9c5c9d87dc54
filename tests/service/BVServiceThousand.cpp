/*
 * Plays the server's side of one fixed card deal against a single client. The game_ready and
 * round_accept handlers lay out the hands with deal() and open the round; turn_make passes the
 * client's record to answer(), which branches on its type and returns the moves and the next offer
 * as one string. The cards are held twice, in m_hands and in the script's seats, and setHand()
 * carries them from the first to the second. The handlers share this state under m_mutex.
 */
#include "tests/service/BVServiceThousand.h"

#include "tests/service/BVServiceGameEnd.h"
#include <algorithm>
#include <string>

namespace BV::Test {

namespace {
constexpr int32_t kLeft = 1002;
constexpr int32_t kRight = 1003;

// Each suit takes a block of 13 ids, so suit 4, value 12 is 3 * 13 + 11 = 50. Value 14 has the
// same id as value 1 of the next suit, so a deal must not use both; this one keeps to 9 to 14.
int32_t cd(int32_t suit, int32_t value)
{
    return (suit - 1) * 13 + value - 1;
}

std::vector<int32_t> run(int32_t suit, int32_t from, int32_t to)
{
    std::vector<int32_t> out;
    for (int32_t v = from; v <= to; ++v)
        out.push_back(cd(suit, v));
    return out;
}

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
    // The leading space makes the name match whole: a search for bet does not stop at min_bet.
    const std::string key = " " + name + "=\"";
    auto at = text.find(key);
    if (at == std::string::npos)
        return {};
    at += key.size();
    return text.substr(at, text.find('"', at) - at);
}

// Reads digits only: an empty text, a sign or any other character makes the whole result 0.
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

// An empty place between commas gives 0 and a trailing comma adds nothing, so "50,,8," becomes 50,
// 0, 8.
std::vector<int32_t> numbers(const std::string& text)
{
    std::vector<int32_t> out;
    size_t at = 0;
    while (at < text.size()) {
        auto comma = text.find(',', at);
        out.push_back(number(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
        at = comma == std::string::npos ? text.size() : comma + 1;
    }
    return out;
}

const std::vector<int32_t> kTalon = run(4, 12, 14);
} // namespace

BVServiceThousand::BVServiceThousand(BVPackPeer& service, BVPackPeerTableJoin& joins)
{
    BVPackPeerTable::Config k;
    k.handle = "thousand";
    k.room = 1;
    k.id = 1;
    k.gameId = 4;
    k.places = 3;
    k.turnTime = 20;
    k.gameTime = 300;
    k.players = {{kLeft, 1}, {kRight, 3}};
    k.convention = R"(<convention bet="10000" places="3" chcn="2000" chpr="5" turntime="20" roundtime="300" )"
                   R"(redeal="1" bochka_bidding="1" ace_marriage="1" bidding_minus="-500" sotnya_public_talon="1" )"
                   R"(raspisat="1" raspisat_forfeit="0" triple_five_nullify="0" golden_kon="1"/>)";
    // The first deal below finds seats by m_self and writes to m_script, so both must be set
    // before it.
    m_self = k.self;
    m_table = std::make_unique<BVPackPeerTable>(service, k);
    m_table->admitOnly(joins.admission());
    joins.addTable(m_table->path());
    m_script = std::make_unique<BVPackPeerCentralized>(*m_table, std::vector<int32_t>{kLeft, m_self, kRight});
    deal();
    m_base = m_table->path();
    // The client is ready at its seat: the answer, then the game, the deal and the offer of a
    // bid to the client, in one frame.
    service.respond(m_base + "/game_ready", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each game deals afresh: the last game's emptied hands and points stay behind.
        m_roundOffered = false;
        deal();
        std::string out = BVPackPeer::ok(c);
        out += command("/game_offer", "");
        out += command("/game_begin", "");
        return out + roundBegin();
    });
    // An accept deals only after a passed round. Clearing the flag makes a repeated one a bare ok,
    // so it cannot deal over a round in play.
    service.respond(m_base + "/round_accept", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_roundOffered)
            return BVPackPeer::ok(c);
        m_roundOffered = false;
        deal();
        return BVPackPeer::ok(c) + roundBegin();
    });
    service.respond(m_base + "/turn_make", [this](const BVPackPeer::Command& c) -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(m_mutex);
        return BVPackPeer::ok(c) + answer(c.text);
    });
}

// The deal is the same each time: ids 8 to 13 and 21 to the left player, 22 to 26, 34 and 35 to
// the client, 36 to 39 and 47 to 49 to the right one. The talon's 50 to 52 complete the 24 cards.
void BVServiceThousand::deal()
{
    m_hands[0] = run(1, 9, 14);
    m_hands[0].push_back(cd(2, 9));
    m_hands[1] = run(2, 10, 14);
    for (int32_t id : run(3, 9, 10))
        m_hands[1].push_back(id);
    m_hands[2] = run(3, 11, 14);
    for (int32_t id : run(4, 9, 11))
        m_hands[2].push_back(id);
    for (int32_t uid : {kLeft, m_self, kRight}) {
        setHand(uid);
        m_script->seat(uid).erase("bidding_winner");
        m_script->seat(uid).points.clear();
    }
    m_script->seat(kLeft).set("bidding_winner", "1");
    // Must agree with the bet written in roundBegin(), whose lowest bid of 110 is this plus one
    // step.
    m_bet = 100;
}

std::string BVServiceThousand::roundBegin()
{
    return command("/round_begin", m_script->users() + "<game><thousand bet=\"100\" golden_kon=\"0\"/></game>") +
           offer(m_self, "bidding", {{"min_bet", "110"}, {"max_bet", "300"}, {"step_bet", "10"}});
}

// Call this after changing m_hands and before building a command from that seat, or the script
// keeps the old cards.
void BVServiceThousand::setHand(int32_t uid)
{
    const size_t i = uid == kLeft ? 0 : uid == kRight ? 2 : 1;
    m_script->hand(uid, list(m_hands[i]));
}

std::string BVServiceThousand::command(const std::string& suffix, const std::string& payload) const
{
    return "<cmd_stc path=\"" + m_base + suffix + "\">" + payload + "</cmd_stc>";
}

std::string BVServiceThousand::move(int32_t uid, const BVPackPeerCentralized::Attrs& turn)
{
    return command("/turn_make", m_script->movePayload(uid, turn));
}

std::string BVServiceThousand::offer(int32_t uid, const std::string& child,
                                     const BVPackPeerCentralized::Attrs& attrs) const
{
    auto user = m_script->user(uid);
    // Cuts the 7 characters of the closing user tag so that the offer becomes the last child, then
    // closes the element again. This relies on user() ending in exactly that tag.
    return command("/turn_offer", user.substr(0, user.size() - 7) + "<" + child +
                                      BVPackPeerCentralized::attrs(attrs) + "/></user>");
}

// The contract alone decides the score, not the tricks taken. With m_bet at 120 the client gets
// 120 and its id goes to gameEndUsers(); at -120, after a raspisat, it gets -120 and kLeft goes
// there instead.
std::string BVServiceThousand::roundEnd()
{
    for (int32_t uid : {kLeft, m_self, kRight})
        m_script->seat(uid).points = {{"partiya", uid == m_self ? std::to_string(m_bet) : "0"}};
    tellPoints("thousand", {{kLeft, 0}, {m_self, m_bet}, {kRight, 0}});
    return command("/round_end", m_script->users()) +
           command("/game_end", gameEndUsers({kLeft, m_self, kRight}, m_bet > 0 ? m_self : kLeft));
}

// The server's side of the client's record: its echo, the others' answers and the next offer.
std::string BVServiceThousand::answer(const std::string& text)
{
    const std::string type = attr(text, "type");
    auto& mine = m_hands[1];
    std::string out;
    if (type == "bidding") {
        const bool passed = !attr(text, "pass").empty();
        out += passed ? move(m_self, {{"type", "bidding"}, {"pass", "1"}})
                      : move(m_self, {{"type", "bidding"}, {"bet", attr(text, "bet")}});
        out += move(kRight, {{"type", "bidding"}, {"pass", "1"}});
        if (passed) {
            // The first player keeps its bid, takes the talon and hands a card to each.
            out += offer(kLeft, "talon", {{"cards", list(kTalon)}});
            // The left hand grows from 7 to 10 cards and gives its first two, 8 and 9, to the
            // client and the right player, which leaves 8 in each hand.
            auto& left = m_hands[0];
            left.insert(left.end(), kTalon.begin(), kTalon.end());
            const int32_t toClient = left[0], toRight = left[1];
            left.erase(left.begin(), left.begin() + 2);
            mine.push_back(toClient);
            m_hands[2].push_back(toRight);
            for (int32_t uid : {kLeft, m_self, kRight})
                setHand(uid);
            // The second place is 0 instead of the right player's card, so this record names only
            // the card the client received.
            out += move(kLeft, {{"type", "talon"}, {"cards", list({toClient, 0})}});
            // No game was played: no one scores, and the next deal is offered.
            for (int32_t uid : {kLeft, m_self, kRight})
                m_script->seat(uid).points = {{"partiya", "0"}};
            // Without this the client's round_accept would get a bare ok and no new deal.
            m_roundOffered = true;
            return out + command("/round_end", m_script->users()) + command("/round_offer", "");
        }
        m_bet = number(attr(text, "bet"));
        out += move(kLeft, {{"type", "bidding"}, {"pass", "1"}});
        m_script->seat(kLeft).erase("bidding_winner");
        m_script->seat(m_self).set("bidding_winner", "1");
        mine.insert(mine.end(), kTalon.begin(), kTalon.end());
        setHand(m_self);
        return out + offer(m_self, "talon", {{"cards", list(kTalon)}});
    }
    if (type == "talon") {
        const auto given = numbers(attr(text, "cards"));
        // The first card goes to the left player and the second to the right one; further cards
        // are ignored. The client's hand drops from 10 to 8.
        for (size_t k = 0; k < given.size() && k < 2; ++k) {
            mine.erase(std::remove(mine.begin(), mine.end(), given[k]), mine.end());
            m_hands[k == 0 ? 0 : 2].push_back(given[k]);
        }
        for (int32_t uid : {kLeft, m_self, kRight})
            setHand(uid);
        out += move(m_self, {{"type", "talon"}, {"cards", attr(text, "cards")}});
        // The bid just won is the floor of the contract: after 120 the offer runs from 120 to 300.
        return out + offer(m_self, "changebet",
                           {{"min_bet", std::to_string(m_bet)}, {"max_bet", "300"}, {"step_bet", "10"},
                            {"raspisat", "1"}});
    }
    if (type == "changebet") {
        // The negative bet makes roundEnd() charge the client, and no trick is played.
        if (attr(text, "raspisat") == "1") {
            m_bet = -m_bet;
            return out + move(m_self, {{"type", "changebet"}, {"raspisat", "1"}}) + roundEnd();
        }
        m_bet = number(attr(text, "bet"));
        out += move(m_self, {{"type", "changebet"}, {"bet", attr(text, "bet")}});
        return out + offer(m_self, "turn", {{"cards", list(mine)}});
    }
    if (type == "kon") {
        const int32_t card = number(attr(text, "card"));
        mine.erase(std::remove(mine.begin(), mine.end(), card), mine.end());
        setHand(m_self);
        out += move(m_self, {{"type", "kon"}, {"table_cards", std::to_string(card)}});
        // The two others answer with their first card; the client takes the trick.
        std::vector<int32_t> trick{card};
        // Each player puts down its front card whatever its suit, and table_cards grows with each
        // move: if the client opens with 22, it reads 22, then 22,36, then 22,36,8.
        for (int32_t uid : {kRight, kLeft}) {
            auto& hand = m_hands[uid == kLeft ? 0 : 2];
            if (hand.empty())
                break;
            trick.push_back(hand.front());
            hand.erase(hand.begin());
            setHand(uid);
            // Set just before the trick's last move is built and cleared after the loop, so later
            // commands are not built with it.
            if (uid == kLeft)
                m_script->seat(m_self).points = {{"get_trick", "1"}};
            out += move(uid, {{"type", "kon"}, {"table_cards", list(trick)}});
        }
        m_script->seat(m_self).points.clear();
        // The hands hold 8 cards each after the talon, so they run out together on the eighth
        // trick.
        if (mine.empty())
            return out + roundEnd();
        return out + offer(m_self, "turn", {{"cards", list(mine)}});
    }
    return out;
}

} // namespace BV::Test
