/*
 * Turns the server's chess strings into checked plain values. The readers split their text at
 * separators, pass the fields through number, cellOf or isPieceCode, and build the result from
 * what these accept. readPosition and readOfferTurn drop a bad list entry and go on, while
 * readReport gives up at the first bad field. Errors go back to the caller as text.
 */
#include "games/chess/BVShahmatiWire.h"

#include "core/BVData.h"

#include <charconv>

namespace BV::Game::Shahmati {

namespace {

// Keeps empty fields: "a,,b" gives three and an empty text gives one, so element 0 exists in every
// result. The pieces are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return out;
        start = at + 1;
    }
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A whole decimal integer; none for anything else (a stray letter, a fraction, an empty field).
std::optional<int32_t> number(std::string_view s)
{
    s = trim(s);
    // std::from_chars takes no leading plus, so " +7 " reads as 7 only because of this step.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // An overflow sets ec, and "7.5" stops at the point, short of the end; both give none.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<int32_t> cellOf(std::string_view s)
{
    auto v = number(s);
    return v && isCell(*v) ? v : std::nullopt;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

} // namespace

bool isCell(int32_t cell) { return cell >= 0 && cell < kCellCount; }

bool isPieceCode(int32_t code)
{
    // Code 25 splits into colour 2 and type 5; 17 fails on its type 7 and 107 on its colour 10.
    const int32_t color = code / 10;
    const int32_t type = code % 10;
    return (color == 1 || color == 2) && type >= BVShahmataPawn && type <= BVShahmataKing;
}

// "0,24" becomes a piece of type 4 and colour 2 on cell 0. Repeated cells are not looked for: two
// entries for one cell are both returned.
std::vector<BVShahmatiPlacedPiece> readPosition(std::string_view set, std::vector<std::string>& errors)
{
    std::vector<BVShahmatiPlacedPiece> out;
    if (trim(set).empty())
        return out;
    int32_t bad = 0;
    for (auto entry : split(set, ';')) {
        // A trailing semicolon leaves an empty entry, which is no error.
        if (trim(entry).empty())
            continue;
        // A cell holds one piece: reading on past the board would only build what is refused.
        // One more than it holds tells the caller that the position does not fit.
        if (out.size() > static_cast<size_t>(kCellCount) || bad >= kCellCount) {
            // The limit is tested before an entry is read, so a 65th good piece still gets in and
            // the entry after it ends the reading.
            errors.push_back("more than " + std::to_string(kCellCount) + " pieces or bad entries; the rest is not read");
            return out;
        }
        auto fields = split(entry, ',');
        auto cell = fields.size() == 2 ? cellOf(fields[0]) : std::nullopt;
        auto code = fields.size() == 2 ? number(fields[1]) : std::nullopt;
        if (!cell || !code || !isPieceCode(*code)) {
            errors.push_back("the position entry " + quoted(entry.substr(0, 40)) + " is no cell 0-63 with a piece code");
            ++bad;
            continue;
        }
        out.push_back({*cell, *code % 10, *code / 10});
    }
    return out;
}

std::optional<BVShahmatiOfferTurn> readOfferTurn(const BVDataPtr& turn, std::vector<std::string>& errors)
{
    // Kept as named strings because the fields split from them below are views into them.
    const std::string idText = turn->attrStr("id").value_or("");
    const std::string endText = turn->attrStr("end").value_or("");
    auto id = split(idText, ',');
    // Field 0 is the move id and field 2 the piece's cell; field 1 must be there but is not read.
    if (id.size() < 3) {
        errors.push_back("the offer's id " + quoted(idText) + " has fewer than three fields");
        return std::nullopt;
    }
    BVShahmatiOfferTurn out;
    auto pathId = number(id[0]);
    auto begin = cellOf(id[2]);
    if (!pathId || !begin) {
        errors.push_back("the offer's id " + quoted(idText) + " names no move id and cell");
        return std::nullopt;
    }
    out.pathId = *pathId;
    // The key the piece views look up: the cell as plain digits, whatever the server padded.
    out.begin = std::to_string(*begin);
    for (auto entry : split(endText, ';')) {
        if (trim(entry).empty())
            continue;
        auto fields = split(entry, ',');
        auto cell = cellOf(fields[0]);
        std::optional<int32_t> elsewhere = fields.size() > 3 ? cellOf(fields[3]) : std::nullopt;
        if (!cell || fields.size() < 2 || (fields.size() > 3 && !elsewhere)) {
            errors.push_back("the destination " + quoted(entry) + " of cell " + out.begin + " does not read");
            continue;
        }
        // The fourth field wins over the second: "20,1,0,28" moves to 20 and takes on 28, "20,1"
        // takes on 20, and "20,0" takes nothing.
        BVShahmatiDestination d{*cell, std::nullopt};
        if (elsewhere)
            d.taken = elsewhere;
        else if (trim(fields[1]) != "0")
            d.taken = *cell;
        out.ends.push_back(d);
    }
    // Each of these attributes adds one more destination, read from its first field, that takes
    // nothing.
    for (const char* side : {"left", "right"}) {
        auto text = turn->attrStr(side);
        if (!text)
            continue;
        if (auto cell = cellOf(split(*text, ',')[0]))
            out.ends.push_back({*cell, std::nullopt});
        else
            errors.push_back(std::string("the offer's ") + side + " " + quoted(*text) + " names no cell");
    }
    if (auto change = turn->attrStr("change")) {
        // Copied into strings, since the views would not outlive this call. The choices are not
        // checked here, and an empty attribute gives a list with one empty string, not none.
        std::vector<std::string> list;
        for (auto c : split(*change, ';'))
            list.emplace_back(c);
        out.changes = std::move(list);
    }
    return out;
}

std::optional<BVShahmatiReport> readReport(const BVDataPtr& turn, std::string& error)
{
    const std::string idText = turn->attrStr("id").value_or("");
    const std::string endText = turn->attrStr("end").value_or("");
    auto id = split(idText, ',');
    auto fields = split(endText, ',');
    BVShahmatiReport r;
    auto from = id.size() >= 3 ? cellOf(id[2]) : std::nullopt;
    auto to = cellOf(fields[0]);
    if (!from || !to) {
        error = "the report's id " + quoted(idText) + " or end " + quoted(endText) + " names no cell";
        return std::nullopt;
    }
    r.from = *from;
    r.to = *to;
    // A report that gives the destination alone counts as a move without a capture.
    if (fields.size() > 1) {
        auto capture = number(fields[1]);
        if (!capture) {
            error = "the report's end " + quoted(endText) + " does not say what it takes";
            return std::nullopt;
        }
        r.capture = *capture != 0;
    }
    // 0 here means that nothing is taken elsewhere, so cell 0 cannot be named; a pawn taken en
    // passant never stands on that corner.
    if (fields.size() > 3) {
        auto taken = number(fields[3]);
        if (!taken || (*taken != 0 && !isCell(*taken))) {
            error = "the report's end " + quoted(endText) + " takes off the board";
            return std::nullopt;
        }
        if (*taken != 0)
            r.taken = *taken;
    }
    if (auto change = turn->attrStr("change")) {
        auto code = number(*change);
        if (!code || !isPieceCode(*code)) {
            error = "the report's change " + quoted(*change) + " is no piece code";
            return std::nullopt;
        }
        r.change = *code;
    }
    if (auto castle = turn->attrStr("castle")) {
        // Exactly two cells are accepted, from and to: "7,5" moves the rook from 7 to 5.
        auto cells = split(*castle, ',');
        auto a = cells.size() == 2 ? cellOf(cells[0]) : std::nullopt;
        auto b = cells.size() == 2 ? cellOf(cells[1]) : std::nullopt;
        if (!a || !b) {
            error = "the report's castle " + quoted(*castle) + " names no two cells";
            return std::nullopt;
        }
        r.castle = std::make_pair(*a, *b);
    }
    return r;
}

} // namespace BV::Game::Shahmati
