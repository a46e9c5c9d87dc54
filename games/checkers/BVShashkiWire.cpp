/*
 * Turns the text attributes of offers, relayed moves and board layouts into checked values. The
 * three readers share one chain: text fetches an attribute, split cuts it, cellOf accepts or
 * refuses each number. A bad offer step or board entry is skipped with a reason while the rest is
 * read on, but a relayed move is refused whole, since its steps depend on each other. Counts are
 * bounded by the board's size.
 */
#include "games/checkers/BVShashkiWire.h"

#include <charconv>

namespace BV::Game::Shashki {

namespace {
// The longest list of cells that names each cell once: 64 numbers of up to two digits, their
// separators and some room for spaces.
constexpr size_t kListMost = static_cast<size_t>(kCellCount) * 4;
// The steps an offer may hold: a path through the board for each cell of it.
constexpr size_t kOfferMost = static_cast<size_t>(kCellCount) * static_cast<size_t>(kCellCount);

// Strips spaces and tabs only; a line break stays and makes the cell number unreadable. The result
// is a view into the same text, so that text has to outlive it.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<int32_t> cellOf(std::string_view s)
{
    s = trimmed(s);
    int32_t v = -1;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole item must be used up: "12" and " 12 " read as 12, while "12a" stops early and is
    // refused, as are "-1" and "64".
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0 || v >= kCellCount)
        return std::nullopt;
    return v;
}

// Empty pieces are kept, so "5," gives "5" and "", and the empty text gives one empty piece. The
// pieces are views, so callers keep the text in a named string while they use them.
std::vector<std::string_view> split(std::string_view text, char sep)
{
    std::vector<std::string_view> out;
    size_t at = 0;
    for (;;) {
        const size_t next = text.find(sep, at);
        out.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos)
            return out;
        at = next + 1;
    }
}

std::string text(const Common::BVDataPtr& node, const char* attr)
{
    return node ? node->attrStr(attr).value_or("") : std::string();
}
} // namespace

std::optional<std::vector<int32_t>> cellList(std::string_view text, char sep)
{
    std::vector<int32_t> cells;
    // Blank text must be caught before the split, whose single empty piece cellOf would refuse. An
    // empty entry inside a list, as in "5,,7", still refuses the whole list.
    if (trimmed(text).empty())
        return cells;
    for (auto item : split(text, sep)) {
        auto cell = cellOf(item);
        if (!cell)
            return std::nullopt;
        cells.push_back(*cell);
    }
    return cells;
}

// Built from the numbers and not from the received text, so " 4, 07" and "4,7" give the same key
// "4,7".
std::string pathKey(const std::vector<int32_t>& cells)
{
    std::string key;
    for (int32_t c : cells)
        key += (key.empty() ? "" : ",") + std::to_string(c);
    return key;
}

bool isPieceColour(int32_t colour) { return colour == 1 || colour == 2 || colour == 4 || colour == 8; }

std::vector<OfferEntry> readOffer(const Common::BVDataPtr& user, bool corners, std::vector<std::string>& errors)
{
    std::vector<OfferEntry> out;
    if (!user)
        return out;
    for (int32_t i = 0; i < user->nodeCount(); ++i) {
        auto step = user->node(i);
        // Nodes of other names are passed over without an error.
        if (!step || !step->isName("step"))
            continue;
        // Each step may add a path of up to a board's cells for each of up to a board's cells:
        // an offer past that is more than a board can offer.
        if (out.size() >= kOfferMost || errors.size() >= static_cast<size_t>(kCellCount)) {
            // The count is tested between steps, so the last step read may carry the result past
            // kOfferMost. The errors counted include those the caller's list already held.
            errors.push_back("the offer holds more than a board can offer; the rest is not read");
            return out;
        }
        const std::string beginText = text(step, "begin"), endText = text(step, "end"), delText = text(step, "del");
        // The texts are cut to 80 characters so that an overlong attribute cannot flood the
        // message.
        const std::string what = "step begin=\"" + beginText.substr(0, 80) + "\" end=\"" + endText.substr(0, 80) +
                                 "\" del=\"" + delText.substr(0, 80) + "\"";
        // Tested before any list is built. Naming all 64 cells once takes 118 digits and 63
        // commas, 181 characters, well within the limit of 256.
        if (beginText.size() > kListMost || endText.size() > kListMost || delText.size() > kListMost) {
            errors.push_back(what + ": longer than a board's cells");
            continue;
        }
        auto begin = cellList(beginText);
        if (!begin || begin->empty() || (corners && begin->size() != 1)) {
            errors.push_back(what + ": the begin is not a path of cells");
            continue;
        }
        const std::string key = pathKey(*begin);
        if (corners) {
            std::vector<int32_t> ends;
            bool ok = true;
            // In corners the ends come in groups: "32,24;41" gives the three cells 32, 24 and 41.
            // They are collected first, so one bad cell drops the whole step and leaves no part of
            // it in the result. An empty group adds nothing.
            for (auto group : split(endText, ';')) {
                auto cells = cellList(group);
                if (!cells) {
                    ok = false;
                    break;
                }
                ends.insert(ends.end(), cells->begin(), cells->end());
            }
            if (!ok) {
                errors.push_back(what + ": an end is not a cell");
                continue;
            }
            for (int32_t e : ends)
                out.push_back({key, e, std::nullopt});
            continue;
        }
        auto ends = cellList(endText);
        auto dels = cellList(delText);
        if (!ends || ends->empty() || !dels) {
            errors.push_back(what + ": the ends or captures are not cells");
            continue;
        }
        // Without captures only the final landings are offered, each after the full begin path.
        if (dels->empty()) {
            for (int32_t e : *ends)
                out.push_back({key, e, std::nullopt});
            continue;
        }
        // One capture for each jump: those to the begin's later cells, then the last.
        if (dels->size() < begin->size()) {
            errors.push_back(what + ": fewer captures than jumps");
            continue;
        }
        // Begin "42,28", end "14", del "35,21" gives two entries: after "42" go to 28 taking 35,
        // then after "42,28" go to 14 taking 21. The earlier jumps are added again for each end,
        // so with two ends the first entry appears twice.
        for (int32_t e : *ends) {
            for (size_t k = 0; k + 1 < begin->size(); ++k)
                out.push_back({pathKey({begin->begin(), begin->begin() + static_cast<long>(k) + 1}), (*begin)[k + 1],
                               (*dels)[k]});
            out.push_back({key, e, dels->back()});
        }
    }
    return out;
}

// A null turn reads as empty texts and so gives an empty list, not an error; callers tell refusal
// from nothing to play by the missing value.
std::optional<std::vector<RelayStep>> readRelay(const Common::BVDataPtr& turn, bool moverWhite, std::string& error)
{
    std::vector<RelayStep> out;
    const std::string setText = text(turn, "set"), beatText = text(turn, "beat");
    auto cells = cellList(setText);
    auto beats = cellList(beatText);
    if (!cells || !beats) {
        error = "turn set=\"" + setText.substr(0, 80) + "\" beat=\"" + beatText.substr(0, 80) + "\": not a list of cells";
        return std::nullopt;
    }
    // A move visits each cell of the board once at most.
    if (cells->size() > static_cast<size_t>(kCellCount) || beats->size() > static_cast<size_t>(kCellCount)) {
        error = "turn set=\"" + setText.substr(0, 80) + "...\": more cells than the board has";
        return std::nullopt;
    }
    if (cells->size() < 2)
        return out;
    bool crown = turn && turn->isAttr("damka");
    const int32_t lastRow = moverWhite ? 0 : kBoardSide - 1;
    // Each pair of neighbouring cells is one move, followed by its own capture. Set "42,28,14"
    // with beat "35,21" gives move 42 to 28, capture 35, move 28 to 14, capture 21. Captures
    // beyond the number of moves are not used.
    for (size_t i = 0; i + 1 < cells->size(); ++i) {
        const int32_t to = (*cells)[i + 1];
        out.push_back({RelayStep::Move, (*cells)[i], to});
        if (i < beats->size())
            out.push_back({RelayStep::Capture, (*beats)[i], 0});
        // The row is the cell divided by 8: landing on 5 is row 0, which crowns white, and 61 is
        // row 7, which crowns black. Clearing the flag keeps a later landing on that row from
        // crowning again.
        if (crown && to / kBoardSide == lastRow) {
            out.push_back({RelayStep::Crown, to, 0});
            crown = false;
        }
    }
    return out;
}

// Cells are not compared with each other, so a cell named twice comes back as two pieces. Exactly
// 65 pieces end the reading without an error text, so the caller has to check the size as well.
std::vector<Chip> readBoard(const Common::BVDataPtr& board, std::vector<std::string>& errors)
{
    std::vector<Chip> out;
    if (!board)
        return out;
    int32_t bad = 0;
    for (int32_t i = 0; i < board->nodeCount(); ++i) {
        auto chip = board->node(i);
        if (!chip || !chip->isName("chip"))
            continue;
        if (bad >= kCellCount) {
            errors.push_back("more than " + std::to_string(kCellCount) + " bad entries; the rest is not read");
            return out;
        }
        const std::string colourText = text(chip, "color").substr(0, 20), setText = text(chip, "set");
        const int32_t colour = chip->attrInt("color");
        if (!isPieceColour(colour)) {
            errors.push_back("chip color=\"" + colourText + "\" set=\"" + setText.substr(0, 80) + "\": not a piece colour");
            ++bad;
            continue;
        }
        if (trimmed(setText).empty())
            continue;
        // Numbering starts again for each chip element, and a refused entry still uses up its
        // number: "1,x,5" gives cell 1 number 0 and cell 5 number 2.
        int32_t number = 0;
        for (auto item : split(setText, ',')) {
            // The board holds a piece a cell: reading on past that would only build what is
            // refused. One more than it holds tells the caller that the layout does not fit.
            if (out.size() > static_cast<size_t>(kCellCount) || bad >= kCellCount) {
                errors.push_back("more than " + std::to_string(kCellCount) + " pieces or bad entries; the rest is not read");
                return out;
            }
            auto cell = cellOf(item);
            if (!cell) {
                errors.push_back("chip color=\"" + colourText + "\": \"" + std::string(item.substr(0, 40)) + "\" is not a cell");
                ++number;
                ++bad;
                continue;
            }
            out.push_back({*cell, colour, number++});
        }
    }
    return out;
}

} // namespace BV::Game::Shashki
