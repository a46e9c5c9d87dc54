#include "tests/service/BVServiceShahmati.h"

#include "core/BVData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace BV::Test {

using namespace Chess;

namespace {
// A whole decimal number and nothing else; none for a missing or malformed field.
std::optional<int32_t> numberOf(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    int32_t v = 0;
    const char* b = text->data();
    const char* e = b + text->size();
    auto [end, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || end != e)
        return std::nullopt;
    return v;
}

// The moving pieces of an offer in cell order, each with its move id (1, 2, ...).
std::map<int32_t, int32_t> pieceIds(const std::vector<Move>& moves)
{
    std::map<int32_t, int32_t> ids;
    for (const auto& m : moves)
        ids.emplace(m.from, 0);
    int32_t next = 0;
    for (auto& [cell, id] : ids)
        id = ++next;
    return ids;
}

// A destination as the wire writes it: the cell, whether its piece is taken, and the cell of
// a pawn taken in passing.
std::string destination(const Move& m)
{
    if (m.taken >= 0 && m.taken != m.to)
        return std::to_string(m.to) + ",0,0," + std::to_string(m.taken);
    return std::to_string(m.to) + (m.taken == m.to ? ",1,0" : ",0,0");
}
} // namespace

std::string BVServiceShahmati::defaultConvention()
{
    // The creator (the service's player) takes black, so the client plays white and moves first.
    return R"(<convention bet="100" private="0" places="2" turntime="5" roundtime="600" insurance="0" )"
           R"(team_size="1" teams="" color="2" swapsides="0"/>)";
}

BVServiceShahmati::BVServiceShahmati(BVPackPeer& service, BVPackPeerTableJoin& joins, Creator creator)
    : BVServiceBoardTable(service, joins, "shahmati", 9, kOther, defaultConvention(), creator)
{
}

void BVServiceShahmati::restart()
{
    m_state = State{};
    m_history.clear();
}

BVServiceShahmati::BVServiceShahmati(const std::string& tablePath, std::vector<int32_t> users)
    : BVServiceBoardTable(tablePath, std::move(users), defaultConvention())
{
}

void BVServiceShahmati::startFrom(const Position& position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_start = position;
}

BVServiceShahmati::State BVServiceShahmati::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

std::string BVServiceShahmati::boardNode() const
{
    return "<board set=\"" + positionText(m_state.position.board) + "\"/>";
}

std::string BVServiceShahmati::answerReady()
{
    const auto settings = readSettings();
    m_state.clientColor = clientColorFor(settings, m_state.games);
    ++m_state.games;
    m_state.position = m_start ? *m_start : startPosition();
    m_state.plies = 0;
    m_state.boards.clear();
    m_state.offered = false;
    m_state.offer.clear();
    m_state.gameEnded = false;
    m_state.result.clear();
    m_state.ending.clear();
    m_history = {m_state.position};
    startBanks();
    // The deal shows the board before the service's player makes its first move.
    std::string out = command("/game_offer", "") + command("/game_begin", "") + command("/round_begin", dealText());
    return out + afterMove();
}

// The move on the board and its report to the table; the other side is to move next.
std::string BVServiceShahmati::play(const Move& move)
{
    const int32_t side = m_state.position.toMove;
    const int32_t id = pieceIds(legalMoves(m_state.position))[move.from];
    applyMove(m_state.position, move);
    m_history.push_back(m_state.position);
    m_state.boards.push_back(m_state.position.board);
    ++m_state.plies;
    std::string turn = "<turn id=\"" + std::to_string(id) + ",0," + std::to_string(move.from) + "\" end=\"" +
                       destination(move) + "\"";
    if (move.promotion)
        turn += " change=\"" + std::to_string(side * 10 + move.promotion) + "\"";
    if (move.rookFrom >= 0)
        turn += " castle=\"" + std::to_string(move.rookFrom) + "," + std::to_string(move.rookTo) + "\"";
    return command("/turn_make", users(uidOf(side), turn + "/>"));
}

// From a move on: the game's end, or the service's moves up to the client's next offer.
std::string BVServiceShahmati::afterMove()
{
    std::string out;
    while (true) {
        const auto& pos = m_state.position;
        const int32_t side = pos.toMove;
        const auto moves = legalMoves(pos);
        if (moves.empty())
            return out + (inCheck(pos, side) ? endGame(otherSide(side), "mate") : endGame(0, "stalemate"));
        if (pos.quiet >= 100)
            return out + endGame(0, "fifty");
        if (std::count_if(m_history.begin(), m_history.end(), [&](const Position& p) { return samePlace(p, pos); }) >= 3)
            return out + endGame(0, "repetition");
        if (deadPosition(pos.board))
            return out + endGame(0, "dead");
        if (m_state.plies >= kGameLimit)
            return out + endGame(0, "limit");
        if (!botMoves(side)) {
            m_state.offer = moves;
            m_state.offered = true;
            startTurn();
            return out + offerText();
        }
        std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
        out += botOffer();
        out += play(moves[pick(m_random)]);
    }
}

// The client's offer: one `turn` per piece that can move, its destinations in `end`, the
// king's castling cells as `left` (the queen's side) and `right`, and the promotion choices of
// a pawn that reaches the last rank.
std::string BVServiceShahmati::offerText() const
{
    const int32_t side = m_state.position.toMove;
    std::string out = "<user id=\"" + std::to_string(uidOf(side)) + "\">" + timer(uidOf(side));
    for (const auto& [from, id] : pieceIds(m_state.offer)) {
        std::string end, left, right;
        bool promotes = false;
        std::vector<int32_t> listed;
        for (const auto& m : m_state.offer) {
            if (m.from != from || std::find(listed.begin(), listed.end(), m.to) != listed.end())
                continue;
            listed.push_back(m.to);
            promotes = promotes || m.promotion != 0;
            if (m.rookFrom >= 0)
                (m.to < m.from ? left : right) = std::to_string(m.to) + ",0";
            else
                end += (end.empty() ? "" : ";") + destination(m);
        }
        out += "<turn id=\"" + std::to_string(id) + ",0," + std::to_string(from) + "\" end=\"" + end + "\"";
        if (!left.empty())
            out += " left=\"" + left + "\"";
        if (!right.empty())
            out += " right=\"" + right + "\"";
        if (promotes) {
            const std::string c = std::to_string(side);
            out += " change=\"" + c + "5;" + c + "4;" + c + "3;" + c + "2\"";
        }
        out += "/>";
    }
    return command("/turn_offer", out + "</user>");
}

std::string BVServiceShahmati::answerTurn(int32_t user, const std::string& text, bool& refused)
{
    refused = true;
    auto turn = turnOf(Common::BVData::bvDataFromString(text));
    const int32_t side = m_state.position.toMove;
    const Move* chosen = nullptr;
    if (m_state.offered && turn && user == uidOf(side)) {
        const auto id = numberOf(turn->attrStr("id"));
        const auto begin = numberOf(turn->attrStr("begin"));
        const auto end = numberOf(turn->attrStr("end"));
        const auto change = turn->attrStr("change");
        const auto code = numberOf(change);
        const auto ids = pieceIds(m_state.offer);
        const auto piece = begin ? ids.find(*begin) : ids.end();
        // A pawn on the last rank without a choice becomes a queen; a choice is one of the
        // mover's queen, rook, bishop or knight, and only on such a move.
        const int32_t type = !change ? kQueen : code && *code / 10 == side ? *code % 10 : -1;
        if (piece != ids.end() && id == piece->second && end)
            for (const auto& m : m_state.offer)
                if (m.from == *begin && m.to == *end && (m.promotion ? m.promotion == type : !change))
                    chosen = &m;
    }
    if (!chosen) {
        ++m_state.refused;
        return {};
    }
    refused = false;
    const Move move = *chosen;
    m_state.offered = false;
    m_state.offer.clear();
    if (!chargeTime(side))
        return endGame(otherSide(side), "time");
    auto out = play(move);
    return out + afterMove();
}

std::string BVServiceShahmati::timeLost(int32_t side)
{
    return endGame(otherSide(side), "time");
}

std::string BVServiceShahmati::surrender(int32_t uid)
{
    return endGame(otherSide(colorOf(uid)), "surrender");
}

// The service's player takes a draw unless its pieces are worth more than the client's.
bool BVServiceShahmati::botTakesDraw() const
{
    static constexpr std::array<int32_t, 7> value{0, 1, 3, 3, 5, 9, 0};
    int32_t client = 0, bot = 0;
    for (int32_t code : m_state.position.board)
        if (code != 0 && typeOf(code) >= 0 && typeOf(code) < 7)
            (Chess::colorOf(code) == m_state.clientColor ? client : bot) += value[static_cast<size_t>(typeOf(code))];
    return bot <= client;
}

std::string BVServiceShahmati::agreeDraw()
{
    return endGame(0, "agreed");
}

// The round's end and the game's result: the winning side (0: a drawn game).
std::string BVServiceShahmati::endGame(int32_t winner, const std::string& ending)
{
    m_state.offered = false;
    m_state.offer.clear();
    m_state.gameEnded = true;
    m_state.ending = ending;
    m_state.result = winner == 0 ? "draw" : winner == m_state.clientColor ? "win" : "lose";
    return endText(winner, ending == "surrender" ? "surrender_offer" : "");
}

} // namespace BV::Test
