/*
 * Generates, tests and plays chess moves on a 64-cell board. legalMoves gathers the moves that fit
 * how the pieces move, plays each on a copy with applyMove, and keeps those after which the
 * mover's own king is not attacked. The attacked test serves both that check and the castling
 * conditions. No state is kept between calls, and applyMove is the one function that changes a
 * position it is given. It does not test the move, so callers should pass one that legalMoves
 * returned for that same position.
 */
#include "tests/service/BVServiceShahmatiRules.h"

#include <cstdlib>

namespace BV::Test::Chess {

namespace {
constexpr int32_t kSide = 8;
constexpr std::array<std::array<int32_t, 2>, 8> kKnightSteps{
    {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}}};
constexpr std::array<std::array<int32_t, 2>, 8> kKingSteps{
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
constexpr std::array<std::array<int32_t, 2>, 4> kDiagonals{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
constexpr std::array<std::array<int32_t, 2>, 4> kLines{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// Row and column are tested apart because a cell number hides a step over the side edge: one step
// right of cell 7 would be 8, the first cell of the next row.
bool onBoard(int32_t row, int32_t col) { return row >= 0 && row < kSide && col >= 0 && col < kSide; }
int32_t at(int32_t row, int32_t col) { return row * kSide + col; }
int32_t piece(const Board& b, int32_t cell) { return b[static_cast<size_t>(cell)]; }
int32_t code(int32_t side, int32_t type) { return side * 10 + type; }
// The row direction a side's pawns move in, and the rows they start and promote on.
int32_t forward(int32_t side) { return side == kWhite ? -1 : 1; }
int32_t pawnRow(int32_t side) { return side == kWhite ? 6 : 1; }
int32_t lastRow(int32_t side) { return side == kWhite ? 0 : 7; }

// Follows each ray from the cell to the first piece it meets. That piece attacks when it belongs
// to `by` and is a queen or of the given type; whatever else stands there shields the cell along
// that ray.
bool slides(const Board& b, int32_t row, int32_t col, const std::array<std::array<int32_t, 2>, 4>& rays, int32_t by,
            int32_t type)
{
    for (const auto& [dr, dc] : rays)
        for (int32_t r = row + dr, c = col + dc; onBoard(r, c); r += dr, c += dc) {
            const int32_t p = piece(b, at(r, c));
            if (p == 0)
                continue;
            if (colorOf(p) == by && (typeOf(p) == type || typeOf(p) == kQueen))
                return true;
            break;
        }
    return false;
}

// The moves that obey how the pieces move, before the king's safety is asked.
void pseudoMoves(const Position& pos, std::vector<Move>& out)
{
    const int32_t side = pos.toMove;
    const Board& b = pos.board;
    // Records the move unless an own piece stands on the cell, and tells whether a ray may go on:
    // a capture is recorded but still returns false, so a slider stops there.
    auto add = [&](int32_t from, int32_t to) {
        const int32_t p = piece(b, to);
        if (p != 0 && colorOf(p) == side)
            return false;
        out.push_back(Move{from, to, p != 0 ? to : -1});
        return p == 0;
    };
    for (int32_t from = 0; from < kSide * kSide; ++from) {
        const int32_t p = piece(b, from);
        if (p == 0 || colorOf(p) != side)
            continue;
        const int32_t row = from / kSide, col = from % kSide;
        switch (typeOf(p)) {
        case kPawn: {
            const int32_t r = row + forward(side);
            // A set-up position may hold a pawn on its last row. It has no row ahead, and the cell
            // reads below would leave the board.
            if (!onBoard(r, col))
                break;
            auto pawnMove = [&](int32_t to, int32_t taken) {
                if (r == lastRow(side)) {
                    for (int32_t t : {kQueen, kRook, kBishop, kKnight})
                        out.push_back(Move{from, to, taken, t});
                } else {
                    out.push_back(Move{from, to, taken});
                }
            };
            if (piece(b, at(r, col)) == 0) {
                pawnMove(at(r, col), -1);
                const int32_t r2 = r + forward(side);
                // The start-row test must come first: it ensures that r2 is on the board before
                // the cell is read. A white pawn on row 1 would have r2 = -1.
                if (row == pawnRow(side) && piece(b, at(r2, col)) == 0)
                    out.push_back(Move{from, at(r2, col)});
            }
            for (int32_t c : {col - 1, col + 1}) {
                if (!onBoard(r, c))
                    continue;
                const int32_t to = at(r, c), q = piece(b, to);
                if (q != 0 && colorOf(q) != side)
                    pawnMove(to, to);
                else if (q == 0 && to == pos.enPassant)
                    out.push_back(Move{from, to, at(row, c)});
            }
            break;
        }
        case kKnight:
        case kKing:
            for (const auto& [dr, dc] : typeOf(p) == kKnight ? kKnightSteps : kKingSteps)
                if (onBoard(row + dr, col + dc))
                    add(from, at(row + dr, col + dc));
            break;
        default: {
            auto ray = [&](const std::array<std::array<int32_t, 2>, 4>& rays) {
                // The loop needs no body: add() in the condition records each step and ends the
                // ray.
                for (const auto& [dr, dc] : rays)
                    for (int32_t r = row + dr, c = col + dc; onBoard(r, c) && add(from, at(r, c)); r += dr, c += dc) {
                    }
            };
            // A queen passes both this test and the next, so it gets both sets of rays.
            if (typeOf(p) != kRook)
                ray(kDiagonals);
            if (typeOf(p) != kBishop)
                ray(kLines);
        }
        }
    }
    // Castling: king and rook unmoved (the rights say so), the cells between empty, and the
    // king neither in check nor passing or landing on an attacked cell.
    const int32_t home = side == kWhite ? 60 : 4;
    const int32_t enemy = otherSide(side);
    if (piece(b, home) != code(side, kKing) || attacked(b, home, enemy))
        return;
    struct Way {
        int32_t right, rook, kingTo, rookTo;
        std::vector<int32_t> empty;
    };
    // For white, home is 60: the short way takes the rook from 63 to 61 and the king to 62, the
    // long way the rook from 56 to 59 and the king to 58.
    const Way ways[] = {{side == kWhite ? kWhiteShort : kBlackShort, home + 3, home + 2, home + 1, {home + 1, home + 2}},
                        {side == kWhite ? kWhiteLong : kBlackLong, home - 4, home - 2, home - 1,
                         {home - 1, home - 2, home - 3}}};
    for (const auto& w : ways) {
        // The rook is looked for as well as the right, since positionOf takes the rights from the
        // text without comparing them with the board.
        if (!(pos.castling & w.right) || piece(b, w.rook) != code(side, kRook))
            continue;
        bool clear = true;
        for (int32_t cell : w.empty)
            clear = clear && piece(b, cell) == 0;
        // On the long side the cell next to the rook (57 for white) must be empty but may be
        // attacked, as the king does not cross it.
        if (!clear || attacked(b, w.rookTo, enemy) || attacked(b, w.kingTo, enemy))
            continue;
        out.push_back(Move{home, w.kingTo, -1, 0, w.rook, w.rookTo});
    }
}

// The rights that end when a move touches this cell. applyMove asks for both ends of a move, so a
// rook taken on its corner loses its right just as one that leaves it.
int32_t rightsLostAt(int32_t cell)
{
    switch (cell) {
    case 60: return kWhiteShort | kWhiteLong;
    case 63: return kWhiteShort;
    case 56: return kWhiteLong;
    case 4: return kBlackShort | kBlackLong;
    case 7: return kBlackShort;
    case 0: return kBlackLong;
    default: return 0;
    }
}
} // namespace

Position startPosition()
{
    return *positionOf("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

// Reads the board, the side, the rights and the passed cell. The move counters that follow are not
// read, so the quiet count starts at 0.
std::optional<Position> positionOf(std::string_view fen)
{
    Position pos;
    size_t i = 0;
    int32_t cell = 0;
    const std::string_view letters = "pnbrqk";
    for (; i < fen.size() && fen[i] != ' '; ++i) {
        const char ch = fen[i];
        if (ch == '/')
            continue;
        if (ch >= '1' && ch <= '8') {
            cell += ch - '0';
            continue;
        }
        // Setting this bit turns a capital into its small letter, and a capital means white. 'N'
        // becomes 'n', index 1 in the letters, so type 2 and code 12.
        const char lower = static_cast<char>(ch | 0x20);
        const size_t type = letters.find(lower);
        if (type == std::string_view::npos || cell >= kSide * kSide)
            return std::nullopt;
        pos.board[static_cast<size_t>(cell++)] = code(ch == lower ? kBlack : kWhite, static_cast<int32_t>(type) + 1);
    }
    // Here i is at the space after the board, the side letter is at i + 1, and one more character
    // must follow it.
    if (cell != kSide * kSide || i + 2 >= fen.size() || (fen[i + 1] != 'w' && fen[i + 1] != 'b'))
        return std::nullopt;
    pos.toMove = fen[i + 1] == 'w' ? kWhite : kBlack;
    i += 3;
    for (; i < fen.size() && fen[i] != ' '; ++i)
        switch (fen[i]) {
        case 'K': pos.castling |= kWhiteShort; break;
        case 'Q': pos.castling |= kWhiteLong; break;
        case 'k': pos.castling |= kBlackShort; break;
        case 'q': pos.castling |= kBlackLong; break;
        case '-': break;
        default: return std::nullopt;
        }
    // A field such as "-" leaves the passed cell at -1. "e3" gives row 5, column 4, cell 44.
    if (i + 2 < fen.size() && fen[i + 1] >= 'a' && fen[i + 1] <= 'h' && fen[i + 2] >= '1' && fen[i + 2] <= '8')
        pos.enPassant = at(kSide - (fen[i + 2] - '0'), fen[i + 1] - 'a');
    return pos;
}

// Looks outward from the cell for each kind of attacker, so the cell may be empty and a pinned
// piece still counts.
bool attacked(const Board& b, int32_t cell, int32_t by)
{
    const int32_t row = cell / kSide, col = cell % kSide;
    // A pawn of `by` attacks from the row behind the cell, seen from its own side.
    const int32_t pr = row - forward(by);
    // For cell 19 and white pawns, pr is 3 and the cells tried are 26 and 28.
    for (int32_t c : {col - 1, col + 1})
        if (onBoard(pr, c) && piece(b, at(pr, c)) == code(by, kPawn))
            return true;
    for (const auto& [dr, dc] : kKnightSteps)
        if (onBoard(row + dr, col + dc) && piece(b, at(row + dr, col + dc)) == code(by, kKnight))
            return true;
    for (const auto& [dr, dc] : kKingSteps)
        if (onBoard(row + dr, col + dc) && piece(b, at(row + dr, col + dc)) == code(by, kKing))
            return true;
    return slides(b, row, col, kDiagonals, by, kBishop) || slides(b, row, col, kLines, by, kRook);
}

// Without a king of that side the answer is false, so legalMoves then drops nothing.
bool inCheck(const Position& pos, int32_t side)
{
    for (int32_t cell = 0; cell < kSide * kSide; ++cell)
        if (piece(pos.board, cell) == code(side, kKing))
            return attacked(pos.board, cell, otherSide(side));
    return false;
}

std::vector<Move> legalMoves(const Position& pos)
{
    std::vector<Move> pseudo, out;
    pseudo.reserve(64);
    pseudoMoves(pos, pseudo);
    for (const auto& m : pseudo) {
        Position next = pos;
        applyMove(next, m);
        // applyMove has passed the turn to the other side, so the mover is taken from the
        // untouched position. This one test covers pinned pieces, unanswered checks and king steps
        // onto attacked cells.
        if (!inCheck(next, pos.toMove))
            out.push_back(m);
    }
    return out;
}

void applyMove(Position& pos, const Move& m)
{
    auto& b = pos.board;
    const int32_t p = piece(b, m.from);
    const bool reset = typeOf(p) == kPawn || m.taken >= 0;
    // The taken piece goes first: in an ordinary capture its cell is also the destination, and
    // clearing it later would erase the piece that moved.
    if (m.taken >= 0)
        b[static_cast<size_t>(m.taken)] = 0;
    b[static_cast<size_t>(m.from)] = 0;
    b[static_cast<size_t>(m.to)] = m.promotion ? code(colorOf(p), m.promotion) : p;
    if (m.rookFrom >= 0) {
        b[static_cast<size_t>(m.rookTo)] = piece(b, m.rookFrom);
        b[static_cast<size_t>(m.rookFrom)] = 0;
    }
    pos.castling &= ~(rightsLostAt(m.from) | rightsLostAt(m.to));
    // A double step changes the cell number by 16, and the middle is the cell passed over: 52 to
    // 36 gives 44.
    pos.enPassant = typeOf(p) == kPawn && std::abs(m.to - m.from) == 2 * kSide ? (m.from + m.to) / 2 : -1;
    pos.quiet = reset ? 0 : pos.quiet + 1;
    pos.toMove = otherSide(pos.toMove);
}

uint64_t perft(const Position& pos, int32_t depth)
{
    if (depth <= 0)
        return 1;
    const auto moves = legalMoves(pos);
    // The last level is counted without playing its moves. From the starting position, depth 1
    // gives 20 and depth 2 gives 400.
    if (depth == 1)
        return moves.size();
    uint64_t n = 0;
    for (const auto& m : moves) {
        Position next = pos;
        applyMove(next, m);
        n += perft(next, depth - 1);
    }
    return n;
}

bool deadPosition(const Board& b)
{
    int32_t minors = 0;
    int32_t bishopShades = 0; // bit 1: a bishop on a light cell, bit 2: on a dark one
    bool knight = false;
    for (int32_t cell = 0; cell < kSide * kSide; ++cell) {
        const int32_t t = typeOf(piece(b, cell));
        if (piece(b, cell) == 0 || t == kKing)
            continue;
        if (t == kPawn || t == kRook || t == kQueen)
            return false;
        // Minor pieces of both sides are counted together.
        ++minors;
        if (t == kKnight)
            knight = true;
        else
            bishopShades |= (cell / kSide + cell % kSide) % 2 == 0 ? 1 : 2;
    }
    // One minor piece in all, or bishops only, all on cells of one shade.
    return minors <= 1 || (!knight && bishopShades != 3);
}

// The quiet count is left out on purpose: it grows between repeats, so comparing whole positions
// with == would miss them.
bool samePlace(const Position& a, const Position& b)
{
    return a.board == b.board && a.toMove == b.toMove && a.castling == b.castling && a.enPassant == b.enPassant;
}

std::string positionText(const Board& b)
{
    std::string out;
    for (int32_t cell = 0; cell < kSide * kSide; ++cell)
        if (piece(b, cell) != 0)
            out += (out.empty() ? "" : ";") + std::to_string(cell) + "," + std::to_string(piece(b, cell));
    return out;
}

} // namespace BV::Test::Chess
