#include "tests/service/BVServiceShashki.h"

#include "core/BVData.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace BV::Test {

using namespace Shashki;

namespace {
constexpr int32_t kGameLimit = 400; // no game outlasts this many moves: a drawn game

int32_t otherSide(int32_t side)
{
    return side == kWhite ? kBlack : kWhite;
}

int32_t gameIdOf(Variant v)
{
    return v == Variant::Giveaway ? 13 : v == Variant::Corners ? 39 : 8;
}

std::string handleOf(Variant v)
{
    return v == Variant::Giveaway ? "poddavki" : v == Variant::Corners ? "ugolki" : "shashki";
}

// How well a corners move serves its side: nearer to a cell of the other side's home that none
// of its own pieces holds yet, and, as the lesser aim, deeper toward the far corner (so pieces
// in the home make room for those still coming).
int32_t advance(const Board& board, const Move& m, int32_t side, int32_t layout)
{
    const auto target = homeOf(otherSide(side), layout);
    auto score = [&](const Board& b, int32_t cell) {
        int32_t nearest = 64;
        for (int32_t t : target)
            if (t == cell || sideOf(b[static_cast<size_t>(t)]) != side)
                nearest = std::min(nearest, std::abs(t / 8 - cell / 8) + std::abs(t % 8 - cell % 8));
        const int32_t row = cell / 8, column = cell % 8;
        const int32_t depth = side == kWhite ? (7 - row) + column : row + (7 - column);
        return -16 * nearest + depth;
    };
    Board after = board;
    applyMove(after, m);
    return score(after, m.cells.back()) - score(board, m.cells.front());
}

} // namespace

std::string BVServiceShashki::defaultConvention(const std::string& handle)
{
    // The creator (the service's player) takes black, so the client plays white and moves first.
    const bool russian = variantOf(handle) == Variant::Russian;
    std::string out = std::string(R"(<convention bet="100" private="0" places="2" turntime=")") +
                      (russian ? "5" : "20") + R"(" roundtime=")" + (russian ? "600" : "60") +
                      R"(" insurance="0" team_size="1" teams="" color="2" swapsides="0")";
    if (variantOf(handle) == Variant::Corners)
        out += R"( config="1" house="0")";
    return out + "/>";
}

BVServiceShashki::BVServiceShashki(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle,
                                   Creator creator)
    : BVServiceBoardTable(service, joins, handleOf(variantOf(handle)), gameIdOf(variantOf(handle)), kOther,
                          defaultConvention(handleOf(variantOf(handle))), creator),
      m_variant(variantOf(handle))
{
}

void BVServiceShashki::restart()
{
    m_state = State{};
    m_quiet = 0;
}

BVServiceShashki::BVServiceShashki(const std::string& handle, const std::string& tablePath, std::vector<int32_t> players)
    : BVServiceBoardTable(tablePath, std::move(players), defaultConvention(handleOf(variantOf(handle)))),
      m_variant(variantOf(handle))
{
}

void BVServiceShashki::startFrom(const Board& board)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_start = board;
}

BVServiceShashki::State BVServiceShashki::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto s = m_state;
    s.clientGameMs = bankMs(s.clientColor);
    return s;
}

// The position as the client reads it: one `chip` per colour on the board, its cells listed.
std::string BVServiceShashki::boardNode() const
{
    std::string out = "<board>";
    for (int32_t color : {kWhite, kBlack, kWhiteKing, kBlackKing}) {
        std::vector<int32_t> cells;
        for (int32_t cell = 0; cell < 64; ++cell)
            if (m_state.board[static_cast<size_t>(cell)] == color)
                cells.push_back(cell);
        if (!cells.empty())
            out += "<chip set=\"" + joined(cells) + "\" color=\"" + std::to_string(color) + "\"/>";
    }
    return out + "</board>";
}

std::string BVServiceShashki::answerReady()
{
    const auto settings = readSettings();
    m_layout = settings.layout >= 1 && settings.layout <= 3 ? settings.layout : 1;
    m_house = m_variant == Variant::Corners ? std::max(0, settings.convention->attrInt("house")) : 0;
    m_state.clientColor = clientColorFor(settings, m_state.games);
    ++m_state.games;
    m_state.board = m_start ? *m_start : startBoard(m_variant, m_layout);
    m_state.toMove = kWhite;
    m_state.plies = 0;
    m_state.offered = false;
    m_state.offer.clear();
    m_state.gameEnded = false;
    m_state.result.clear();
    m_state.timedOut = false;
    m_state.gaveUp = false;
    m_state.drawAgreed = false;
    m_quiet = 0;
    startBanks();
    // The deal shows the board before the service's player makes its first move.
    std::string out = command("/game_offer", "") + command("/game_begin", "") + command("/round_begin", dealText());
    return out + afterMove();
}

// The move on the board and its relay to the table; the other side is to move next.
std::string BVServiceShashki::play(int32_t side, const Move& move)
{
    const int32_t piece = m_state.board[static_cast<size_t>(move.cells.front())];
    const bool man = piece == kWhite || piece == kBlack;
    m_quiet = !move.beat.empty() || man ? 0 : m_quiet + 1;
    applyMove(m_state.board, move);
    ++m_state.plies;
    m_state.toMove = otherSide(side);
    std::string turn = "<turn set=\"" + joined(move.cells) + "\"";
    if (!move.beat.empty())
        turn += " beat=\"" + joined(move.beat) + "\"";
    if (move.crowned)
        turn += " damka=\"1\"";
    return command("/turn_make", users(uidOf(side), turn + "/>"));
}

// From a move on: the game's end, or the service's moves up to the client's next offer.
std::string BVServiceShashki::afterMove()
{
    std::string out;
    while (true) {
        const int32_t side = m_state.toMove;
        const int32_t last = otherSide(side);
        if (m_variant == Variant::Corners && m_state.plies > 0 && cornerFilled(m_state.board, last, m_layout))
            return out + endGame(last);
        if (m_variant == Variant::Corners && m_house > 0 && m_state.plies == 2 * m_house) {
            const bool white = stillHome(m_state.board, kWhite, m_layout);
            const bool black = stillHome(m_state.board, kBlack, m_layout);
            if (white || black)
                return out + endGame(white && black ? 0 : white ? kBlack : kWhite);
        }
        const auto moves = legalMoves(m_state.board, m_variant, side);
        if (moves.empty()) {
            // Checkers: the side that cannot move loses (wins at giveaway); corners: drawn.
            if (m_variant == Variant::Corners)
                return out + endGame(0);
            return out + endGame(m_variant == Variant::Giveaway ? side : last);
        }
        const bool drawn = m_variant == Variant::Corners ? m_state.plies >= kCornersLimit
                                                         : m_quiet >= kQuietLimit || m_state.plies >= kGameLimit;
        if (drawn)
            return out + endGame(0);
        if (!botMoves(side)) {
            m_state.offer = moves;
            return out + offerClient();
        }
        // Corners: among the moves that serve best (random steps would rarely fill the corner,
        // and every game would run to the draw bound).
        std::vector<Move> choice = moves;
        if (m_variant == Variant::Corners) {
            int32_t best = std::numeric_limits<int32_t>::min();
            for (const auto& m : moves)
                best = std::max(best, advance(m_state.board, m, side, m_layout));
            choice.clear();
            for (const auto& m : moves)
                if (advance(m_state.board, m, side, m_layout) == best)
                    choice.push_back(m);
        }
        std::uniform_int_distribution<size_t> pick(0, choice.size() - 1);
        out += botOffer();
        out += play(side, choice[pick(m_random)]);
    }
}

std::string BVServiceShashki::offerClient()
{
    m_state.offered = true;
    startTurn();
    return offerText();
}

// The client's offer: one `step` per group of paths. Checkers: the path before its last jump
// as `begin`, the cells the last step may land on as `end`, one captured cell per jump as
// `del`. Corners: the piece's cell, then its neighbours and its jumps' landings as two groups.
std::string BVServiceShashki::offerText() const
{
    struct Step {
        std::string begin, del;
        std::vector<int32_t> ends, far;
    };
    std::vector<Step> steps;
    for (const auto& m : m_state.offer) {
        Step s;
        if (m_variant == Variant::Corners)
            s.begin = std::to_string(m.cells.front());
        else {
            s.begin = joined(std::vector<int32_t>(m.cells.begin(), m.cells.end() - 1));
            s.del = joined(m.beat);
        }
        auto it = std::find_if(steps.begin(), steps.end(),
                               [&](const Step& x) { return x.begin == s.begin && x.del == s.del; });
        if (it == steps.end())
            it = steps.insert(steps.end(), s);
        const int32_t a = m.cells.front(), b = m.cells.back();
        const bool neighbour = m.cells.size() == 2 && (std::abs(a - b) == 8 || (std::abs(a - b) == 1 && a / 8 == b / 8));
        auto& target = m_variant == Variant::Corners && !neighbour ? it->far : it->ends;
        if (std::find(target.begin(), target.end(), b) == target.end())
            target.push_back(m.cells.back());
    }
    std::string out = "<user id=\"" + std::to_string(uidOf(m_state.toMove)) + "\">" + timer(uidOf(m_state.toMove));
    for (const auto& s : steps) {
        std::string end = joined(s.ends);
        if (!s.far.empty())
            end += (end.empty() ? "" : ";") + joined(s.far);
        out += "<step begin=\"" + s.begin + "\" end=\"" + end + "\"";
        if (!s.del.empty())
            out += " del=\"" + s.del + "\"";
        out += "/>";
    }
    return command("/turn_offer", out + "</user>");
}

std::string BVServiceShashki::answerTurn(int32_t user, const std::string& text, bool& refused)
{
    refused = true;
    auto turn = turnOf(Common::BVData::bvDataFromString(text));
    const Move* chosen = nullptr;
    if (m_state.offered && turn && user == uidOf(m_state.toMove)) {
        std::vector<int32_t> cells, begin, end;
        if (m_variant == Variant::Corners) {
            if (cellsOf(turn->attrStr("begin").value_or(""), begin) && begin.size() == 1 &&
                cellsOf(turn->attrStr("end").value_or(""), end) && end.size() == 1)
                for (const auto& m : m_state.offer)
                    if (m.cells.front() == begin[0] && m.cells.back() == end[0])
                        chosen = &m;
        } else if (cellsOf(turn->attrStr("set").value_or(""), cells)) {
            for (const auto& m : m_state.offer)
                if (m.cells == cells)
                    chosen = &m;
        }
    }
    if (!chosen) {
        ++m_state.refused;
        return {};
    }
    refused = false;
    // A record that comes after the mover's time has gone loses on time, as the clock would.
    if (!chargeTime(m_state.toMove))
        return timeLost(m_state.toMove);
    const Move move = *chosen;
    m_state.offered = false;
    m_state.offer.clear();
    auto out = play(m_state.toMove, move);
    return out + afterMove();
}

std::string BVServiceShashki::timeLost(int32_t side)
{
    m_state.timedOut = true;
    return endGame(otherSide(side));
}

std::string BVServiceShashki::surrender(int32_t uid)
{
    m_state.gaveUp = true;
    const int32_t winner = otherSide(colorOf(uid));
    m_state.offered = false;
    m_state.offer.clear();
    m_state.gameEnded = true;
    m_state.result = winner == m_state.clientColor ? "win" : "lose";
    return endText(winner, "surrender_offer");
}

// The service's player takes a draw unless it is ahead: more pieces (a king for three men) in
// checkers, fewer in the giveaway game; in the corners game every side has all its pieces.
bool BVServiceShashki::botTakesDraw() const
{
    int32_t client = 0, bot = 0;
    for (int32_t code : m_state.board)
        if (const int32_t side = sideOf(code))
            (side == m_state.clientColor ? client : bot) += code == kWhiteKing || code == kBlackKing ? 3 : 1;
    switch (m_variant) {
    case Variant::Giveaway:
        return bot >= client;
    case Variant::Corners:
        return true;
    default:
        return bot <= client;
    }
}

std::string BVServiceShashki::agreeDraw()
{
    m_state.drawAgreed = true;
    return endGame(0);
}

// The round's end and the game's result: the winning side (0: a drawn game).
std::string BVServiceShashki::endGame(int32_t winner)
{
    m_state.offered = false;
    m_state.offer.clear();
    m_state.gameEnded = true;
    m_state.result = winner == 0 ? "draw" : winner == m_state.clientColor ? "win" : "lose";
    return endText(winner);
}

} // namespace BV::Test
