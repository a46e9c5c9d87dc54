/*
 * Works out the moves a side may make on a 64-cell board, plays a chosen one, and turns cell lists
 * into text and back. The two checkers variants share one generator, which tries every piece for
 * captures with a recursive search and falls back to plain moves; the corners game has its own,
 * built on steps and breadth-first jump chains. A generated move describes the board it was made
 * from, so it has to be applied to that same position. Starting positions and the corners win and
 * house checks rest on one description of the home cells. Nothing is kept between calls.
 */
#include "tests/service/BVServiceShashkiRules.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <queue>

namespace BV::Test::Shashki {

namespace {
constexpr int32_t kSide = 8;
constexpr std::array<std::array<int32_t, 2>, 4> kDiagonals{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
constexpr std::array<std::array<int32_t, 2>, 4> kSides{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

bool onBoard(int32_t row, int32_t col)
{
    return row >= 0 && row < kSide && col >= 0 && col < kSide;
}

int32_t at(int32_t row, int32_t col)
{
    return row * kSide + col;
}

int32_t otherSide(int32_t side)
{
    return side == kWhite ? kBlack : kWhite;
}

// The row where a man of the side is crowned.
int32_t lastRow(int32_t side)
{
    return side == kWhite ? 0 : kSide - 1;
}

bool isKing(int32_t color)
{
    return color == kWhiteKing || color == kBlackKing;
}

// The search of one piece's capture sequences. The piece has left its start cell; captured
// pieces stay on the board until the move ends, so they block and are never jumped twice.
struct Captures {
    const Board& board;
    int32_t side;
    int32_t start;
    std::vector<Move>* out;

    // The board still shows the moving piece on its start cell, so that cell is let through
    // explicitly; otherwise a capture could not pass over it or land on it again.
    bool free(int32_t cell) const { return cell == start || board[static_cast<size_t>(cell)] == kEmpty; }
    // A piece already taken is no longer a foe, yet it is not free either, so a ray that meets it
    // ends there.
    bool foe(int32_t cell, const std::vector<int32_t>& taken) const
    {
        return sideOf(board[static_cast<size_t>(cell)]) == otherSide(side) &&
               std::find(taken.begin(), taken.end(), cell) == taken.end();
    }

    // The jumps from `cell`: each the captured cell and the cells the piece may land on.
    std::vector<std::pair<int32_t, std::vector<int32_t>>> jumps(int32_t cell, bool king,
                                                                const std::vector<int32_t>& taken) const
    {
        std::vector<std::pair<int32_t, std::vector<int32_t>>> found;
        const int32_t row = cell / kSide, col = cell % kSide;
        for (const auto& [dr, dc] : kDiagonals) {
            int32_t r = row + dr, c = col + dc;
            // A king slides to the first cell that is not free, while a man looks at the adjacent
            // cell alone. Either way r and c then name the one cell on this diagonal that could be
            // captured.
            if (king)
                while (onBoard(r, c) && free(at(r, c))) {
                    r += dr;
                    c += dc;
                }
            if (!onBoard(r, c) || !foe(at(r, c), taken))
                continue;
            const int32_t victim = at(r, c);
            std::vector<int32_t> landings;
            // A king on 56 that takes a piece on 42 may land on 35, 28, 21, 14 or 7, up to the
            // first blocked cell; a man gets just the first of them. With no free cell behind the
            // victim there is no jump.
            for (r += dr, c += dc; onBoard(r, c) && free(at(r, c)); r += dr, c += dc) {
                landings.push_back(at(r, c));
                if (!king)
                    break;
            }
            if (!landings.empty())
                found.emplace_back(victim, std::move(landings));
        }
        return found;
    }

    // Depth first over one shared path, which each level restores before it returns. A path is
    // stored when no further jump exists, so a capture cannot be broken off early. The recursion
    // ends because each jump adds a victim that cannot be taken again.
    void search(int32_t cell, bool king, Move& path)
    {
        const auto found = jumps(cell, king, path.beat);
        if (found.empty()) {
            if (!path.beat.empty())
                out->push_back(path);
            return;
        }
        for (const auto& [victim, landings] : found) {
            path.beat.push_back(victim);
            // A king may stop on any cell behind the captured piece, unless from some of them
            // it can capture again: then it must land on one of those.
            std::vector<int32_t> going;
            // The victim is already in path.beat here, so this look ahead cannot count a jump back
            // over it as a continuation.
            for (int32_t l : landings) {
                // A man reaching the last row is tested as a king at once. White man 17 takes 10
                // and lands on 3; from there, as a king, it can take a black piece on 21 and land
                // on 30 or 39 if the way is free.
                const bool crowns = !king && l / kSide == lastRow(side);
                if (!jumps(l, king || crowns, path.beat).empty())
                    going.push_back(l);
            }
            for (int32_t l : going.empty() ? landings : going) {
                const bool crowns = !king && l / kSide == lastRow(side);
                // Once the piece is a king, crowns stays false for later jumps, so the earlier
                // flag is carried along, then put back for the next landing.
                const bool wasCrowned = path.crowned;
                path.cells.push_back(l);
                path.crowned = wasCrowned || crowns;
                search(l, king || crowns, path);
                path.cells.pop_back();
                path.crowned = wasCrowned;
            }
            path.beat.pop_back();
        }
    }
};

std::vector<Move> checkersMoves(const Board& board, int32_t side)
{
    std::vector<Move> captures, plain;
    for (int32_t cell = 0; cell < kSide * kSide; ++cell) {
        const int32_t color = board[static_cast<size_t>(cell)];
        if (sideOf(color) != side)
            continue;
        const bool king = isKing(color);
        Captures search{board, side, cell, &captures};
        Move path;
        path.cells = {cell};
        search.search(cell, king, path);
        // Captures gathers the results of all pieces so far. After the first one, plain moves no
        // longer matter, and those collected from earlier cells are dropped at the return.
        if (!captures.empty())
            continue;
        const int32_t row = cell / kSide, col = cell % kSide;
        for (const auto& [dr, dc] : kDiagonals) {
            if (!king && dr != (side == kWhite ? -1 : 1))
                continue;
            for (int32_t r = row + dr, c = col + dc; onBoard(r, c) && board[static_cast<size_t>(at(r, c))] == kEmpty;
                 r += dr, c += dc) {
                plain.push_back(Move{{cell, at(r, c)}, {}, !king && r == lastRow(side)});
                if (!king)
                    break;
            }
        }
    }
    return captures.empty() ? plain : captures;
}

std::vector<Move> cornersMoves(const Board& board, int32_t side)
{
    std::vector<Move> out;
    // The start cell is refused as a landing, so a chain never comes back to it as a move, and the
    // walk back through the map below has a definite end.
    auto empty = [&](int32_t cell, int32_t start) { return cell != start && board[static_cast<size_t>(cell)] == kEmpty; };
    for (int32_t start = 0; start < kSide * kSide; ++start) {
        if (sideOf(board[static_cast<size_t>(start)]) != side)
            continue;
        const int32_t row = start / kSide, col = start % kSide;
        for (const auto& [dr, dc] : kSides)
            if (onBoard(row + dr, col + dc) && empty(at(row + dr, col + dc), start))
                out.push_back(Move{{start, at(row + dr, col + dc)}, {}, false});
        // Jump chains, breadth first: each cell reached by the fewest jumps, once.
        std::map<int32_t, int32_t> from;
        std::queue<int32_t> next;
        next.push(start);
        while (!next.empty()) {
            const int32_t cell = next.front();
            next.pop();
            const int32_t r = cell / kSide, c = cell % kSide;
            for (const auto& [dr, dc] : kSides) {
                if (!onBoard(r + 2 * dr, c + 2 * dc))
                    continue;
                const int32_t over = at(r + dr, c + dc), land = at(r + 2 * dr, c + 2 * dc);
                const bool piece = over != start && board[static_cast<size_t>(over)] != kEmpty;
                if (!piece || !empty(land, start) || from.count(land))
                    continue;
                // The map holds the cell each landing was reached from and also marks it as
                // visited. With jumps 56 to 40 to 42, from[42] is 40 and from[40] is 56, which
                // gives the cells 56, 40, 42; the shorter chain 56, 40 is a move of its own.
                from[land] = cell;
                next.push(land);
                Move m;
                for (int32_t x = land; x != start; x = from[x])
                    m.cells.insert(m.cells.begin(), x);
                m.cells.insert(m.cells.begin(), start);
                out.push_back(std::move(m));
            }
        }
    }
    return out;
}
} // namespace

Variant variantOf(const std::string& handle)
{
    if (handle == "poddavki")
        return Variant::Giveaway;
    if (handle == "ugolki")
        return Variant::Corners;
    return Variant::Russian;
}

int32_t sideOf(int32_t color)
{
    if (color == kWhite || color == kWhiteKing)
        return kWhite;
    if (color == kBlack || color == kBlackKing)
        return kBlack;
    return 0;
}

// Any layout other than 2 or 3 gets the three by three corner. Turning about the centre maps cell
// n to 63 - n, so white's 56, 48 and 40 become black's 7, 15 and 23.
std::vector<int32_t> homeOf(int32_t side, int32_t layout)
{
    // White's corner, row by row from the back row; black's is the same turned about the centre.
    std::vector<std::pair<int32_t, int32_t>> rows; // row, cells from column 0
    if (layout == 2)
        rows = {{7, 4}, {6, 4}, {5, 4}};
    else if (layout == 3)
        rows = {{7, 4}, {6, 3}, {5, 2}, {4, 1}};
    else
        rows = {{7, 3}, {6, 3}, {5, 3}};
    std::vector<int32_t> cells;
    for (const auto& [row, count] : rows)
        for (int32_t col = 0; col < count; ++col)
            cells.push_back(side == kWhite ? at(row, col) : kSide * kSide - 1 - at(row, col));
    std::sort(cells.begin(), cells.end());
    return cells;
}

Board startBoard(Variant variant, int32_t layout)
{
    Board b{};
    if (variant == Variant::Corners) {
        for (int32_t side : {kWhite, kBlack})
            for (int32_t cell : homeOf(side, layout))
                b[static_cast<size_t>(cell)] = side;
        return b;
    }
    for (int32_t cell = 0; cell < kSide * kSide; ++cell) {
        const int32_t row = cell / kSide, col = cell % kSide;
        // Men stand where row plus column is odd, such as cell 1 or 56; rows 3 and 4 stay empty.
        if ((row + col) % 2 == 0)
            continue;
        if (row < 3)
            b[static_cast<size_t>(cell)] = kBlack;
        else if (row >= kSide - 3)
            b[static_cast<size_t>(cell)] = kWhite;
    }
    return b;
}

std::vector<Move> legalMoves(const Board& board, Variant variant, int32_t side)
{
    return variant == Variant::Corners ? cornersMoves(board, side) : checkersMoves(board, side);
}

// Legality is not checked here; the caller passes a move taken from legalMoves.
void applyMove(Board& board, const Move& move)
{
    if (move.cells.size() < 2)
        return;
    // The piece is read before its cell is cleared and written last, because a capture may end on
    // the cell it began from; clearing afterwards would lose the piece.
    int32_t piece = board[static_cast<size_t>(move.cells.front())];
    board[static_cast<size_t>(move.cells.front())] = kEmpty;
    for (int32_t cell : move.beat)
        board[static_cast<size_t>(cell)] = kEmpty;
    if (move.crowned)
        piece = piece == kWhite ? kWhiteKing : piece == kBlack ? kBlackKing : piece;
    board[static_cast<size_t>(move.cells.back())] = piece;
}

bool cornerFilled(const Board& board, int32_t side, int32_t layout)
{
    for (int32_t cell : homeOf(otherSide(side), layout))
        if (sideOf(board[static_cast<size_t>(cell)]) != side)
            return false;
    return true;
}

bool stillHome(const Board& board, int32_t side, int32_t layout)
{
    for (int32_t cell : homeOf(side, layout))
        if (sideOf(board[static_cast<size_t>(cell)]) == side)
            return true;
    return false;
}

std::string joined(const std::vector<int32_t>& cells)
{
    std::string out;
    for (int32_t c : cells)
        out += (out.empty() ? "" : ",") + std::to_string(c);
    return out;
}

bool cellsOf(const std::string& text, std::vector<int32_t>& out)
{
    out.clear();
    size_t from = 0;
    // The bound includes text.size() so that an empty text or a trailing comma still gives one
    // empty item, which is refused: in "21," the second pass starts at 3, the size.
    while (from <= text.size()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        int32_t v = -1;
        const char* b = text.data() + from;
        const char* e = text.data() + comma;
        auto [end, ec] = std::from_chars(b, e, v);
        // The number must fill the whole item, so "21x" or a space fails, as does a value that
        // overflows or lies outside the board.
        if (b == e || ec != std::errc() || end != e || v < 0 || v >= kSide * kSide) {
            out.clear();
            return false;
        }
        out.push_back(v);
        from = comma + 1;
    }
    return !out.empty();
}

} // namespace BV::Test::Shashki
