/*
 * Turns the text attributes of Bura's data nodes into checked numbers, cards and moves, and turns
 * a table into a RecoverData node and back. Integers go through buraReadInt, so one strict grammar
 * holds for them. Loading a snapshot runs in stages: the values are gathered into a Snapshot,
 * applied to a copy of the table, the plays are worked out again, and the copy replaces the
 * caller's table last. The readers judge form and ranges; whether a move fits the turn and the
 * hand is left to the table's own methods.
 */
#include "games/bura/BVBuraRecords.h"

#include <algorithm>
#include <charconv>

namespace BV::Game::Bura {

using BV::Common::BVData;
using BV::Common::BVDataPtr;

namespace {

// A seat's hand, the stock and the grid never hold more than the deck.
constexpr size_t kMaxCells = 4 * BVBuraTable::kMaxSeats;
// A combination entry: seat, code and up to four cards.
constexpr size_t kMaxEntry = 6;

// An absent attribute and one that does not parse both give none. A caller that wants a default
// for absence has to ask isAttr first, as readScores does.
std::optional<int32_t> intAttr(const BVDataPtr& node, std::string_view name)
{
    const auto v = node->attrStr(name);
    if (!v)
        return std::nullopt;
    return buraReadInt(*v);
}

// c0, c1, ... while present; none when one does not read as an int.
std::optional<BVBuraCards> cells(const BVDataPtr& node, size_t maxCount)
{
    BVBuraCards out;
    // The names must run without a gap: c0, c1, c3 yields two values, because the loop ends at the
    // first missing one.
    for (size_t i = 0;; ++i) {
        const auto v = node->attrStr("c" + std::to_string(i));
        if (!v)
            return out;
        const auto n = buraReadInt(*v);
        // The cap is tested before the push, so with maxCount 4 a node that also has c4 is
        // refused, not cut short.
        if (!n || out.size() >= maxCount)
            return std::nullopt;
        out.push_back(*n);
    }
}

// An empty list passes, which lets an empty stock or hand load. Where emptiness is an error the
// caller tests it first, as buraReadMove does.
bool isDeck(const BVBuraCards& cards)
{
    return std::all_of(cards.begin(), cards.end(), BVBuraTable::isDeckCard);
}

} // namespace

std::optional<int32_t> buraReadInt(std::string_view text)
{
    int32_t v = 0;
    const auto* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    // The end pointer check refuses trailing text such as "12x", which from_chars alone would read
    // as 12. A value past int32 sets ec to out of range and is refused too.
    if (text.empty() || r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return v;
}

std::optional<BVBuraCards> buraReadList(std::string_view text, size_t maxCount)
{
    BVBuraCards out;
    // Empty text is an empty list, not a failure; buraReadMove turns that into a refusal itself.
    if (text.empty())
        return out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // Text after the last comma is still parsed, so "7," and "7,,8" fail on their empty piece.
        // When start equals the length, substr gives an empty view and does not throw.
        const auto v = buraReadInt(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!v || out.size() >= maxCount)
            return std::nullopt;
        out.push_back(*v);
        if (comma == std::string_view::npos)
            return out;
        start = comma + 1;
    }
}

// The inverse of buraReadList: {3, -7} becomes "3,-7", and an empty list becomes empty text, which
// reads back as an empty list.
std::string buraWriteList(const std::vector<int32_t>& list)
{
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            out += ',';
        out += std::to_string(list[i]);
    }
    return out;
}

std::optional<BVBuraCards> buraReadShuffle(const BVDataPtr& node, std::string& error)
{
    if (!node || !node->isName("ShuffleDeck")) {
        error = "Fail - not a ShuffleDeck record";
        return std::nullopt;
    }
    BVBuraCards order;
    for (int32_t i = 0; i < BVBuraTable::kDeckSize; ++i) {
        const auto v = intAttr(node, "c" + std::to_string(i));
        if (!v || !BVBuraTable::isDeckCard(*v)) {
            error = "Fail - ShuffleDeck c" + std::to_string(i) + " is not a card of the deck";
            return std::nullopt;
        }
        order.push_back(*v);
    }
    // Sorting brings equal ids together for adjacent_find. It is done on a copy because the order
    // itself is the result: deal draws from its back.
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        error = "Fail - ShuffleDeck names a card twice";
        return std::nullopt;
    }
    return order;
}

// Reads the record kind, then the seat, then the cards, and stops at the first thing that does not
// fit. The cards' meaning depends on the kind: plain ids for a Turn, a seat, a code and negated
// ids for a Combo, none for a Bura.
std::optional<BVBuraMove> buraReadMove(const BVDataPtr& node, int32_t seatCount, std::string& error)
{
    BVBuraMove move;
    if (!node) {
        error = "Fail - no record";
        return std::nullopt;
    }
    if (node->isName("Turn"))
        move.kind = BVBuraMove::Turn;
    else if (node->isName("Combo"))
        move.kind = BVBuraMove::Combo;
    else if (node->isName("Bura"))
        move.kind = BVBuraMove::Bura;
    else {
        error = "Fail - unknown record " + node->name();
        return std::nullopt;
    }
    const auto player = intAttr(node, "player");
    if (!player || *player < 0 || *player >= seatCount) {
        error = "Fail - " + node->name() + " names no seat of the table";
        return std::nullopt;
    }
    move.player = *player;
    // A Bura claim carries nothing but its seat, so a cards attribute on it is not looked at.
    if (move.kind == BVBuraMove::Bura)
        return move;
    const auto text = node->attrStr("cards");
    // A hand holds at most four cards, hence 4 for a Turn; a Combo adds its seat and code in
    // front, hence 6.
    const auto list = text ? buraReadList(*text, move.kind == BVBuraMove::Turn ? 4 : kMaxEntry) : std::nullopt;
    if (!list || list->empty()) {
        error = "Fail - " + node->name() + " cards do not read as a list of cards";
        return std::nullopt;
    }
    move.cards = *list;
    if (move.kind == BVBuraMove::Turn) {
        if (!isDeck(move.cards)) {
            error = "Fail - Turn names a card outside the deck";
            return std::nullopt;
        }
        return move;
    }
    const auto combo = intAttr(node, "combo");
    // Only the card part is checked here, from index 2 on. The leading seat and code are compared
    // with player and combo later, in comboMake. Cards must be negative, so an entry {1, 2, -a,
    // -b, -c} passes when a, b and c are deck ids.
    bool cardsOk = move.cards.size() >= 3;
    for (size_t i = 2; cardsOk && i < move.cards.size(); ++i)
        cardsOk = move.cards[i] < 0 && BVBuraTable::isDeckCard(-move.cards[i]);
    if (!combo || *combo < 1 || *combo > 4 || !cardsOk) {
        error = "Fail - Combo is not a combination entry";
        return std::nullopt;
    }
    move.combo = *combo;
    return move;
}

// Writes what buraReadSnapshot needs to rebuild the table. Attribute names and the numbering of
// cN, userN and place have to stay in step with the readers below, since a renamed attribute would
// make them refuse the node or fall back to a default.
BVDataPtr buraWriteSnapshot(const BVBuraTable& table, int32_t state, const std::vector<int32_t>& userIds)
{
    auto root = BVData::bvData("RecoverData");
    root->attrAdd("state", state);
    if (table.m_gameInfo) {
        root->attrAdd("phase", table.m_phase);
        root->attrAdd("bura", table.m_buraClaim);
        root->attrAdd("empty", table.m_empty ? 1 : 0);
    }
    // The doubling flag belongs to the table, not to a round: it is written even between rounds so
    // that a controller made afresh (a reload, another seat taking over) keeps it.
    root->attrAdd("double", table.m_double ? 1 : 0);
    if (table.m_gameInfo) {
        // The stock is written in its own order, because draws come from its back: c0 is the last
        // of these cards to be drawn.
        auto deck = root->nodeAdd("deck");
        for (size_t i = 0; i < table.m_stock.size(); ++i)
            deck->attrAdd("c" + std::to_string(i), table.m_stock[i]);
        root->nodeAdd("winners");
        auto info = root->nodeAdd("gameInfo");
        info->attrAdd("current", table.m_current);
        info->attrAdd("next", table.m_next);
        // A free seat gets its userN node as well, just without cards.
        for (int32_t s = 0; s < table.seatCount(); ++s) {
            auto user = info->nodeAdd("user" + std::to_string(s));
            const auto& hand = table.m_seats[static_cast<size_t>(s)].hand;
            for (size_t i = 0; i < hand.size(); ++i)
                user->attrAdd("c" + std::to_string(i), hand[i]);
        }
        auto grid = info->nodeAdd("table");
        for (size_t i = 0; i < table.m_grid.size(); ++i)
            grid->attrAdd("c" + std::to_string(i), table.m_grid[i]);
        auto deckInfo = info->nodeAdd("deckInfo");
        deckInfo->attrAdd("kozyr", table.m_trumpId);
        deckInfo->attrAdd("length", table.m_deckcount);
        auto avail = info->nodeAdd("avail");
        // Each play is one comma list. Combination entries keep their negative ids, so the reader
        // can compare the lists as they are.
        for (size_t i = 0; i < table.m_avail.size(); ++i)
            avail->attrAdd("c" + std::to_string(i), std::optional<std::string>(buraWriteList(table.m_avail[i])));
    }
    if (state > 1) {
        for (int32_t s = 0; s < table.seatCount() && s < static_cast<int32_t>(userIds.size()); ++s) {
            // A seat without a user gets no player node, so its scores are not in the snapshot.
            if (userIds[static_cast<size_t>(s)] == 0)
                continue;
            const auto& seat = table.m_seats[static_cast<size_t>(s)];
            auto p = root->nodeAdd(BVData::bvData("player"));
            p->attrAdd("id", userIds[static_cast<size_t>(s)]);
            // Places count from 1 while seats count from 0; readScores takes the 1 off again.
            p->attrAdd("place", s + 1);
            // Between rounds, or once a round is over, no player is marked active, even though
            // m_next still names a seat.
            const bool active = table.m_gameInfo && !table.isRoundEnd() && s == table.m_next;
            p->attrAdd("state", active ? 1 : 0);
            p->attrAdd("score", seat.scoreGame);
            p->attrAdd("points", seat.scoreRound);
        }
    }
    return root;
}

namespace {

// A snapshot read whole before anything of the table changes, so a bad one leaves it as it was.
struct Snapshot {
    int32_t phase = 0, bura = 0, empty = 0, current = 0, next = 0, kozyr = 0;
    BVBuraCards stock, grid;
    // None stands for a missing userN node, which is not the same as a node without cards:
    // takeOver skips the scores of a seat that has none here.
    std::vector<std::optional<BVBuraCards>> hands;
    // Every card the snapshot places, sorted.
    BVBuraCards seen;
    BVBuraAvail avail;
    std::vector<std::optional<std::pair<int32_t, int32_t>>> scores;
};

// The phase, the claim and the turn positions, each in its range for `seats`.
bool readNumbers(const BVDataPtr& root, const BVDataPtr& info, int32_t seats, Snapshot& s, std::string& error)
{
    const auto phase = intAttr(root, "phase");
    const auto bura = intAttr(root, "bura");
    const auto empty = intAttr(root, "empty");
    const auto current = intAttr(info, "current");
    const auto next = intAttr(info, "next");
    // The phase may equal the seat count, since it counts the players who have already played to
    // the trick. The claim may be -1, meaning that nobody has claimed.
    if (!phase || !bura || !empty || !current || !next || *phase < 0 || *phase > seats || *bura < -1 || *bura >= seats ||
        *current < 0 || *current >= seats || *next < 0 || *next >= seats) {
        error = "RecoverData numbers out of range";
        return false;
    }
    s.phase = *phase;
    s.bura = *bura;
    s.empty = *empty;
    s.current = *current;
    s.next = *next;
    return true;
}

// The trump, the stock, the grid and the hands: cards of the deck, none named twice.
bool readCards(const BVDataPtr& root, const BVDataPtr& info, int32_t seats, Snapshot& s, std::string& error)
{
    const auto deckNode = root->node("deck");
    const auto gridNode = info->node("table");
    const auto deckInfo = info->node("deckInfo");
    const auto kozyr = deckInfo ? intAttr(deckInfo, "kozyr") : std::nullopt;
    // A trump of 0 means there is no trump card and is let through; any other value must be a deck
    // card.
    if (!kozyr || (*kozyr != 0 && !BVBuraTable::isDeckCard(*kozyr))) {
        error = "RecoverData trump card is not a card of the deck";
        return false;
    }
    // A missing deck or table node counts as an empty one, while a present node with a bad value
    // is an error.
    const auto stock = deckNode ? cells(deckNode, BVBuraTable::kDeckSize) : std::optional<BVBuraCards>(BVBuraCards{});
    const auto grid = gridNode ? cells(gridNode, kMaxCells) : std::optional<BVBuraCards>(BVBuraCards{});
    // The grid may hold zeros, the cells nobody has filled yet. The stock may not, as each of its
    // entries is a card to be drawn.
    if (!stock || !grid || !isDeck(*stock) ||
        !std::all_of(grid->begin(), grid->end(), [](int32_t c) { return c == 0 || BVBuraTable::isDeckCard(c); })) {
        error = "RecoverData stock or table holds what is not a card";
        return false;
    }
    // Collects the placed cards from stock, grid and hands in one list, so that a card named in
    // two different places is caught as well as one named twice in the same place.
    BVBuraCards seen = *stock;
    for (int32_t c : *grid)
        if (c != 0)
            seen.push_back(c);
    s.hands.assign(static_cast<size_t>(seats), std::nullopt);
    for (int32_t k = 0; k < seats; ++k) {
        const auto h = info->node("user" + std::to_string(k));
        if (!h)
            continue;
        auto cards = cells(h, 4);
        if (!cards || !isDeck(*cards)) {
            error = "RecoverData user" + std::to_string(k) + " holds what is not a card";
            return false;
        }
        seen.insert(seen.end(), cards->begin(), cards->end());
        s.hands[static_cast<size_t>(k)] = std::move(cards);
    }
    // The face-up trump stays out of the stock until the stock runs out.
    if (s.empty == 0 && *kozyr != 0)
        seen.push_back(*kozyr);
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) {
        error = "RecoverData names a card twice";
        return false;
    }
    s.kozyr = *kozyr;
    s.stock = *stock;
    s.grid = *grid;
    // Kept sorted because takeOver searches it with binary_search.
    s.seen = std::move(seen);
    return true;
}

// The plays the snapshot lists: read only to be compared with the rules' own.
bool readAvail(const BVDataPtr& info, Snapshot& s, std::string& error)
{
    const auto a = info->node("avail");
    if (!a)
        return true;
    // At most 64 entries are taken, so a long list cannot make the load grow without bound. A node
    // with no avail at all leaves the list empty.
    for (size_t i = 0;; ++i) {
        const auto v = a->attrStr("c" + std::to_string(i));
        if (!v)
            return true;
        auto entry = buraReadList(*v, kMaxEntry);
        if (!entry || entry->empty() || s.avail.size() >= 64) {
            error = "RecoverData avail entry does not read";
            return false;
        }
        s.avail.push_back(std::move(*entry));
    }
}

// Scores of the player children, by place; a child with no place of this table is passed over.
bool readScores(const BVDataPtr& root, int32_t seats, Snapshot& s, std::string& error)
{
    // Seats without a player child stay none and keep the scores the table already has. If two
    // children name the same place, the later one wins.
    s.scores.assign(static_cast<size_t>(seats), std::nullopt);
    for (int32_t i = 0; i < root->nodeCount(); ++i) {
        const auto p = root->node(i);
        if (!p || !p->isName("player"))
            continue;
        const auto place = intAttr(p, "place");
        if (!place || *place < 1 || *place > seats)
            continue;
        // An absent score counts as 0, but one that is there and does not parse refuses the whole
        // snapshot.
        const auto score = p->isAttr("score") ? intAttr(p, "score") : std::optional<int32_t>(0);
        const auto points = p->isAttr("points") ? intAttr(p, "points") : std::optional<int32_t>(0);
        if (!score || !points) {
            error = "RecoverData player scores do not read";
            return false;
        }
        s.scores[static_cast<size_t>(*place - 1)] = std::make_pair(*score, *points);
    }
    return true;
}

// The snapshot's game on `t`: numbers, cards, the seated hands and their scores.
void takeOver(BVBuraTable& t, const Snapshot& s, bool dbl)
{
    t.m_gameInfo = true;
    t.m_phase = s.phase;
    // A claim matters only under the rule that lets Bura win the round. Elsewhere a stored claim
    // is dropped, since isRoundEnd would take it as the end of the round.
    t.m_buraClaim = t.m_winByBura == 2 ? s.bura : -1;
    t.m_empty = s.empty != 0;
    t.m_double = dbl;
    t.m_current = s.current;
    t.m_next = s.next;
    t.m_stock = s.stock;
    t.m_grid = s.grid;
    // The trump must be in place before the hands are sorted further down with trumpSuit().
    t.m_trumpPiece = s.kozyr;
    t.m_trumpId = s.kozyr;
    t.m_deckcount = static_cast<int32_t>(t.m_stock.size());
    for (int32_t k = 0; k < t.seatCount(); ++k) {
        auto& seat = t.m_seats[static_cast<size_t>(k)];
        seat.hand.clear();
        const auto& h = s.hands[static_cast<size_t>(k)];
        // The old hand is already cleared at this point, so a seat missing from the snapshot ends
        // up without cards but with its former scores.
        if (!h)
            continue;
        if (const auto& sc = s.scores[static_cast<size_t>(k)]) {
            seat.scoreGame = sc->first;
            seat.scoreRound = sc->second;
        }
        seat.hand = *h;
        BVBuraTable::sortHand(seat.hand, t.trumpSuit());
    }
    // Won tricks are not in the snapshot: a pile keeps only cards that the snapshot does not place.
    for (auto& seat : t.m_seats)
        std::erase_if(seat.trick, [&](int32_t c) { return std::binary_search(s.seen.begin(), s.seen.end(), c); });
}

} // namespace

// The return value tells success, not the error text: a load that succeeds may still leave a note
// there about differing plays.
bool buraReadSnapshot(const BVDataPtr& node, BVBuraTable& table, int32_t& state, std::string& error)
{
    if (!node) {
        error = "no snapshot";
        return false;
    }
    const auto root = node->isName("RecoverData") ? node : node->node("RecoverData");
    if (!root) {
        error = "no RecoverData in " + node->toString();
        return false;
    }
    const auto readState = intAttr(root, "state");
    if (!readState || (*readState != 0 && *readState != 2 && *readState != 4 && *readState != 5)) {
        error = "RecoverData state is not 0, 2, 4 or 5";
        return false;
    }
    // With gameInfo present, a missing flag loads as not doubled; without gameInfo, a missing flag
    // leaves the table's own value alone.
    const auto dbl = root->isAttr("double") ? intAttr(root, "double") : std::optional<int32_t>(0);
    if (!dbl) {
        error = "RecoverData double does not read";
        return false;
    }
    const auto info = root->node("gameInfo");
    if (!info) {
        // Not ready: only the flag that outlives rounds is taken over.
        if (root->isAttr("double"))
            table.m_double = *dbl != 0;
        error = "no gameInfo in " + root->toString();
        return false;
    }
    const int32_t seats = table.seatCount();
    Snapshot s;
    // The order counts: readCards uses the empty flag that readNumbers has stored. The chain stops
    // at the first failure, so error keeps the reason of the reader that refused.
    if (!readNumbers(root, info, seats, s, error) || !readCards(root, info, seats, s, error) ||
        !readAvail(info, s, error) || !readScores(root, seats, s, error))
        return false;
    // Work goes on in a copy that starts from the caller's table, so settings and seat occupation,
    // which the snapshot does not carry, are kept.
    BVBuraTable t = table;
    takeOver(t, s, *dbl != 0);
    // The plays follow from the cards; a list written by another client is not taken on trust,
    // or a crafted snapshot could allow any move.
    t.setAvail();
    // The comparison includes the order of the entries, so setAvail's listing order is part of
    // what clients must share.
    if (t.m_avail != s.avail)
        error = "RecoverData avail differs from the plays of its cards; the rules' plays are used";
    table = std::move(t);
    state = *readState;
    return true;
}

} // namespace BV::Game::Bura
