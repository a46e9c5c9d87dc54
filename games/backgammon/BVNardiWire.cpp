/*
 * Translates between the server's text and the board's cells. Text is split into items, the
 * numbers are read strictly, and each wire cell is mapped by colour and game kind, then checked
 * against the board's size. Piles and offered steps skip what does not read and collect the
 * reasons, while a list of made steps stops at its first bad item. The outgoing direction has two
 * small mappings, one for a move's start and one for its end.
 */
#include "games/backgammon/BVNardiWire.h"

#include <charconv>

namespace BV::Game::Nardi {

std::optional<int32_t> readInt(std::string_view text)
{
    // std::from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text has to be one number that fits 32 bits: "5x", " 5", a lone "+" and an empty
    // text give none, not 0.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return v;
}

// The pieces are views into the given text, which has to outlive them. An empty text gives no
// pieces, but empty pieces inside a text are kept: "8," gives "8" and "".
std::vector<std::string_view> splitText(std::string_view text, char sep)
{
    std::vector<std::string_view> out;
    if (text.empty())
        return out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return out;
}

// The wire counts from the mover's side at its ends, so the same number means different cells. In
// the short game 25 is the mover's bar, 26 for white and 27 for black. For black 0 is the tray,
// cell 25, while for white it stays 0. In the long game 25 passes through unchanged.
std::optional<int32_t> wireToCell(int32_t wire, int32_t color, bool isShort)
{
    if (wire < 0 || wire > 25)
        return std::nullopt;
    if (color == kWhite) {
        if (isShort && wire == 25)
            return kWhiteBar;
    } else if (color == kBlack) {
        if (isShort && wire == 25)
            return kBlackBar;
        if (wire == 0)
            return kBlackTray;
    }
    return wire;
}

int32_t cellToWireFrom(int32_t cell, bool isShort)
{
    // Both bars become 25, so the colour is lost here; the receiver has to know whose move it is.
    return isShort && (cell == kWhiteBar || cell == kBlackBar) ? 25 : cell;
}

int32_t cellToWireTo(int32_t cell) { return cell == kBlackTray ? 0 : cell; }

std::optional<std::pair<int32_t, int32_t>> readBrick(std::string_view text)
{
    auto v = readInt(text);
    if (!v)
        return std::nullopt;
    // The tens are the first die and the units the second: 63 gives 6 and 3. The range test
    // refuses 60 and 71, and negative numbers too, since their quotient or remainder is below 1.
    const int32_t a = *v / 10;
    const int32_t b = *v % 10;
    if (a < 1 || a > 6 || b < 1 || b > 6)
        return std::nullopt;
    return std::make_pair(a, b);
}

namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A wire number mapped to a cell of the board, or none with the reason.
std::optional<int32_t> cellOf(std::string_view text, int32_t color, bool isShort, int32_t cells, std::string& error)
{
    auto wire = readInt(text);
    if (!wire) {
        error = quoted(text.substr(0, 20)) + " is not a cell";
        return std::nullopt;
    }
    auto cell = wireToCell(*wire, color, isShort);
    // The size test comes after the mapping, because a bar is 26 or 27 while its wire number is
    // 25; a board of 26 cells refuses it. The message quotes the wire number, as the server sent
    // it.
    if (!cell || *cell >= cells) {
        error = "cell " + std::to_string(*wire) + " is off the board";
        return std::nullopt;
    }
    return cell;
}

} // namespace

// Reads "cell:count" items, such as "24:2,13:5". A bad item adds an error and is skipped while the
// others are kept, so a result can be partial. A count of 0 is accepted, and a cell named twice
// yields two piles.
std::vector<BVNardiPile> readPiles(std::string_view text, int32_t color, bool isShort, int32_t cells,
    std::vector<std::string>& errors)
{
    std::vector<BVNardiPile> out;
    int32_t items = 0;
    for (auto item : splitText(text, ',')) {
        // A side has a pile on a cell at most: more items than cells are not read.
        if (items++ >= cells) {
            errors.push_back("more than " + std::to_string(cells) + " items; the rest is not read");
            break;
        }
        auto parts = splitText(item, ':');
        std::string error;
        if (parts.size() != 2) {
            errors.push_back(quoted(item.substr(0, 40)) + " is not cell:count");
            continue;
        }
        auto cell = cellOf(parts[0], color, isShort, cells, error);
        auto count = readInt(parts[1]);
        if (!cell)
            errors.push_back(error);
        else if (!count || *count < 0 || *count > kCheckers)
            errors.push_back("count " + quoted(parts[1].substr(0, 20)) + " on cell " + std::string(parts[0]) + " is not 0..15");
        else
            out.push_back({*cell, *count});
    }
    return out;
}

// Each item is a start followed by its possible ends. For white in the short game "25,20:1,22"
// gives start 26 with end 20 as a hit and end 22 as a plain step. A bad start drops the whole
// item, a bad end only itself, so a start may be left with no ends.
std::vector<BVNardiOffered> readStepList(std::string_view text, int32_t myColor, bool isShort, int32_t cells,
    std::vector<std::string>& errors)
{
    std::vector<BVNardiOffered> out;
    for (auto item : splitText(text, ';')) {
        auto parts = splitText(item, ',');
        std::string error;
        auto origin = parts.empty() ? std::nullopt : cellOf(parts[0], myColor, isShort, cells, error);
        if (!origin) {
            errors.push_back("step item " + quoted(item.substr(0, 40)) + ": " + (parts.empty() ? "empty" : error));
            continue;
        }
        BVNardiOffered offered{*origin, {}};
        for (size_t i = 1; i < parts.size(); ++i) {
            auto cellText = parts[i];
            bool hit = false;
            // The long game's text is not split at the colon, so an end that carries a flag there
            // is refused as not a cell.
            if (isShort) {
                // The server always writes the short game's flag; a destination without it is
                // a plain step.
                auto flagged = splitText(parts[i], ':');
                auto flag = flagged.size() == 2 ? readInt(flagged[1]) : std::optional<int32_t>(0);
                if (flagged.size() > 2 || !flag) {
                    errors.push_back("step " + quoted(parts[i].substr(0, 40)) + " of item " + quoted(item.substr(0, 40)) + " does not read");
                    continue;
                }
                cellText = flagged[0];
                hit = *flag != 0;
            }
            auto end = cellOf(cellText, myColor, isShort, cells, error);
            if (!end) {
                errors.push_back("step item " + quoted(item.substr(0, 40)) + ": " + error);
                continue;
            }
            offered.ends.emplace_back(*end, hit);
        }
        out.push_back(std::move(offered));
    }
    return out;
}

// Stops at the first bad item and returns the steps before it, so a caller has to look at the
// error before using the list as a whole turn. The error is written only on failure and is not
// cleared here, so it has to come in empty.
std::vector<BVNardiStep> readSteps(std::string_view text, int32_t color, bool isShort, bool withHit, int32_t cells,
    std::string& error)
{
    std::vector<BVNardiStep> out;
    for (auto item : splitText(text, ';')) {
        // A turn moves four checkers at most; a list past the board's cells is no turn.
        if (out.size() >= static_cast<size_t>(cells)) {
            error = "more than " + std::to_string(cells) + " items";
            return out;
        }
        auto parts = splitText(item, ',');
        if (parts.size() != 2) {
            error = "item " + quoted(item.substr(0, 40)) + " is not two cells";
            return out;
        }
        auto toText = parts[1];
        bool hit = false;
        if (withHit) {
            auto flagged = splitText(parts[1], ':');
            auto flag = flagged.size() == 2 ? readInt(flagged[1]) : std::optional<int32_t>(0);
            if (flagged.size() > 2 || !flag) {
                error = "item " + quoted(item.substr(0, 40)) + " has no readable hit flag";
                return out;
            }
            toText = flagged[0];
            hit = *flag > 0;
        }
        std::string why;
        auto from = cellOf(parts[0], color, isShort, cells, why);
        // The end is read only after the start has succeeded, so the message keeps the start's
        // reason when both are bad.
        auto to = from ? cellOf(toText, color, isShort, cells, why) : std::nullopt;
        if (!from || !to) {
            error = "item " + quoted(item.substr(0, 40)) + ": " + why;
            return out;
        }
        // The end is stored as a board cell and also as its raw wire number: black's "3,0" gives
        // 3, 25 and 0. The second reading cannot come back empty, as cellOf has just read the same
        // text.
        out.push_back({*from, *to, *readInt(toText), hit});
    }
    return out;
}

} // namespace BV::Game::Nardi
