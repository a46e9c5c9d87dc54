/*
 * Translates between BVData records and the Durak rules table, in both directions. The builders
 * turn moves and deals into records; applyRecord takes a received record, has it parsed by
 * readMove or readShuffle, hands the result to the table and reports the outcome as a step. A
 * whole game travels as a RecoverData node: saveRecoverData writes it, and loadRecoverData reads
 * it into a Snapshot, checks that and replaces the table only if everything holds. sameRecoverData
 * compares two such nodes. Writers and readers share attribute names and index order, so a change
 * to one side needs the same change on the other.
 */
#include "games/durak/BVDurakRecords.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace BV::Game::Durak::BVDurakRecords {

namespace {

// Lists are stored as numbered attributes counted from zero: prefix 'c' and index 3 give "c3".
std::string indexed(char prefix, int32_t i)
{
    std::string name(1, prefix);
    name += std::to_string(i);
    return name;
}

// The whole text as a decimal integer, nothing else.
std::optional<int32_t> strictInt(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    int32_t v = 0;
    const char* b = text->data();
    const char* e = b + text->size();
    auto [ptr, ec] = std::from_chars(b, e, v);
    // from_chars skips no spaces and takes no plus sign, and it stops at the first foreign
    // character, so "12x" leaves ptr short of e. A number too big for int32_t sets ec. Both are
    // refused.
    if (ec != std::errc() || ptr != e)
        return std::nullopt;
    return v;
}

// Both bounds are inclusive. A missing attribute, malformed text and a value out of range all come
// back as none, so callers can't tell them apart.
std::optional<int32_t> intIn(const BVData& node, std::string_view name, int32_t lo, int32_t hi)
{
    auto v = strictInt(node.attrStr(name));
    if (!v || *v < lo || *v > hi)
        return std::nullopt;
    return v;
}

// "c0".."c(n-1)" of a node, n its attribute count; zero allowed only where asked.
std::optional<std::vector<int32_t>> cardList(const BVData* node, bool zeroAllowed)
{
    std::vector<int32_t> out;
    // A missing node counts as an empty list; none is returned only for a bad entry.
    if (!node)
        return out;
    // The attribute count drives the loop, so a gap or a foreign attribute fails the list: with
    // c0, c1 and c3 the count is 3 and c2 is not found.
    const int32_t n = node->attrCount();
    out.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        auto v = strictInt(node->attrStr(indexed('c', i)));
        if (!v || *v < (zeroAllowed ? 0 : 1) || *v > 52)
            return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

void addCards(BVData& node, const std::vector<int32_t>& cards)
{
    // The index is the position in the list, so the order of stock and field survives the round
    // trip.
    for (size_t i = 0; i < cards.size(); ++i)
        node.attrAdd(indexed('c', static_cast<int32_t>(i)), cards[i]);
}

// Slots 4 and 6 become "4,6", the form readSlots takes apart.
std::string slotList(const std::vector<int32_t>& slots)
{
    std::string out;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i)
            out += ',';
        out += std::to_string(slots[i]);
    }
    return out;
}

std::optional<std::vector<int32_t>> readSlots(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    std::vector<int32_t> out;
    std::string_view rest(*text);
    while (true) {
        const size_t comma = rest.find(',');
        // Without a further comma, substr takes the whole rest, which is then the last piece. An
        // empty piece, as in "4,,6", refuses the whole list.
        auto v = strictInt(std::string(rest.substr(0, comma)));
        if (!v || *v < 0 || *v > 199)
            return std::nullopt;
        out.push_back(*v);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

// Takes either the RecoverData node itself or a record that has one as a child, and gives null for
// neither. The pointer does not own the node, so data must outlive its use.
const BVData* recoverNode(const BVData& data)
{
    if (data.isName("RecoverData"))
        return &data;
    return data.node("RecoverData").get();
}

void note(const BVDurakTable& table, const std::string& text)
{
    // The log callback is optional; without one the text is dropped.
    if (table.m_log)
        table.m_log(text);
}

} // namespace

// ---- Moves

BVDataPtr turn(int32_t card, int32_t place, int32_t player)
{
    auto d = BVData::bvData("Turn");
    d->attrAdd("card", card);
    d->attrAdd("place", place);
    d->attrAdd("player", player);
    // Even slots hold attacks and odd ones covers. Slots 0, 2 and so on to 10 get the mark; 5 and
    // 12 go without the attribute, which readMove reads as false.
    if (place % 2 == 0 && place <= 10)
        d->attrAdd("adding", "yes");
    return d;
}

namespace {
BVDataPtr byPlayer(const char* name, int32_t player)
{
    auto d = BVData::bvData(name);
    d->attrAdd("player", player);
    return d;
}
} // namespace

BVDataPtr take(int32_t player) { return byPlayer("Take", player); }
BVDataPtr phase(int32_t player) { return byPlayer("Phase", player); }
BVDataPtr pass(int32_t player) { return byPlayer("Pass", player); }

BVDataPtr move(const BVDurakMove& m)
{
    switch (m.kind) {
    case BVDurakMove::Turn: return turn(m.card, m.place, m.player);
    case BVDurakMove::Take: return take(m.player);
    case BVDurakMove::Phase: return phase(m.player);
    case BVDurakMove::Pass: return pass(m.player);
    }
    // Reached only by a kind outside the four enumerators, so a caller with such a value gets null
    // instead of a record.
    return nullptr;
}

// Checks form and ranges only; the table is asked just for its seat count. Whether the move is
// legal is decided later by the table method that applyRecord calls. On failure the error text is
// set and none is returned.
std::optional<BVDurakMove> readMove(const BVData& record, const BVDurakTable& table, std::string& error)
{
    BVDurakMove m;
    if (record.isName("Turn"))
        m.kind = BVDurakMove::Turn;
    else if (record.isName("Take"))
        m.kind = BVDurakMove::Take;
    else if (record.isName("Phase"))
        m.kind = BVDurakMove::Phase;
    else if (record.isName("Pass"))
        m.kind = BVDurakMove::Pass;
    else {
        error = "Fail - Unknown record " + record.name();
        return std::nullopt;
    }
    // Players in records count from 0, so a table of four seats takes 0 to 3.
    auto player = intIn(record, "player", 0, table.placeCount() - 1);
    if (!player) {
        error = "Fail - Bad player in " + record.name();
        return std::nullopt;
    }
    m.player = *player;
    // Only a Turn carries a card and a slot; for the other kinds these fields keep the defaults of
    // BVDurakMove.
    if (m.kind == BVDurakMove::Turn) {
        auto card = intIn(record, "card", 1, 52);
        auto place = intIn(record, "place", 0, 199);
        if (!card || !place) {
            error = "Fail - Bad card or place in Turn";
            return std::nullopt;
        }
        m.card = *card;
        m.place = *place;
        m.adding = record.attrStr("adding") == std::optional<std::string>("yes");
    }
    return m;
}

std::optional<std::vector<int32_t>> readShuffle(const BVData& record, int32_t size, std::string& error)
{
    if (!record.isName("ShuffleDeck")) {
        error = "Fail - Not a deal";
        return std::nullopt;
    }
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(size));
    // Exactly size cards are read, c0 up to c(size-1), and attributes beyond them are not looked
    // at. A repeated card is not noticed here; beginGame may still refuse the order.
    for (int32_t i = 0; i < size; ++i) {
        auto v = intIn(record, indexed('c', i), 1, 52);
        if (!v) {
            error = "Fail - Bad card in deal at " + std::to_string(i);
            return std::nullopt;
        }
        order.push_back(*v);
    }
    return order;
}

BVDataPtr shuffle(const std::vector<int32_t>& order)
{
    auto d = BVData::bvData("ShuffleDeck");
    addCards(*d, order);
    return d;
}

BVDurakStep applyRecord(BVDurakTable& table, const BVData& record)
{
    BVDurakStep step;
    if (record.isName("ShuffleDeck")) {
        // The kind is set before any check, so a refused deal is still reported as a Deal, with
        // the reason in error.
        step.kind = BVDurakStep::Deal;
        // A second shuffle (two seats shuffling at once) must not deal twice.
        if (table.m_controllerState == 2) {
            step.error = "Deal ignored: a game runs";
            return step;
        }
        auto order = readShuffle(record, table.deckSize(), step.error);
        if (!order)
            return step;
        if (!table.beginGame(*order)) {
            step.error = "Fail - Deal refused";
            return step;
        }
        // Set only after beginGame took the order, since this is the value the guard above tests:
        // a refused deal must not block the next one.
        table.m_controllerState = 2;
        step.accepted = step.save = true;
        return step;
    }
    // A record with another name is not an error: the step goes back as constructed, with no error
    // text, and the table is untouched.
    if (!record.isName("Turn") && !record.isName("Take") && !record.isName("Phase") && !record.isName("Pass"))
        return step;
    auto move = readMove(record, table, step.error);
    if (!move) {
        // The name was right but the content was not; the reason from readMove is in step.error
        // and no table method has run.
        step.kind = BVDurakStep::Ignored;
        return step;
    }
    switch (move->kind) {
    case BVDurakMove::Turn:
        step.kind = BVDurakStep::Turn;
        step.accepted = step.save = table.turnRecord(*move);
        break;
    case BVDurakMove::Take:
        step.kind = BVDurakStep::Take;
        // takeMake, phaseMake and passMake count players from 1 while the record counts from 0, so
        // player 0 is passed as 1. turnRecord above gets the move unshifted.
        step.accepted = step.save = table.takeMake(move->player + 1);
        break;
    case BVDurakMove::Phase:
        step.kind = BVDurakStep::Phase;
        step.accepted = step.save = table.phaseMake(move->player + 1);
        break;
    case BVDurakMove::Pass: {
        step.kind = BVDurakStep::Pass;
        const auto result = table.passMake(move->player + 1);
        step.accepted = result != BVDurakPass::Refused;
        // Read after passMake, and independent of accepted: m_gameInfo is the flag that decides
        // whether saveRecoverData writes a game at all.
        step.save = table.m_gameInfo;
        step.done = result == BVDurakPass::Done;
        // A pass can be Done without ending the game, and then the state stays as it is. With
        // state 5 the guard against a second deal no longer applies, so a new ShuffleDeck is
        // taken.
        if (step.done && table.isGameEnd()) {
            table.m_controllerState = 5;
            step.gameEnd = true;
        }
        break;
    }
    }
    return step;
}

// ---- Snapshot

void saveRecoverData(const BVDurakTable& t, BVData& r, const std::vector<BVDurakOccupant>& occupants)
{
    // The team flag is written even when no game stands. Such a snapshot has no gameInfo node, and
    // loadRecoverData refuses it.
    r.attrAdd("team", t.m_team ? 1 : 0);
    if (t.m_gameInfo) {
        r.attrAdd("phase", t.m_phase);
        r.attrAdd("passes", t.m_passes);
        r.attrAdd("throwin", t.m_maxPiecesInTurn);
        r.attrAdd("passedPlayers", t.m_passedPlayers);
        r.attrAdd("takes", t.m_takes);
        r.attrAdd("empty", t.m_empty ? 1 : 0);
        r.attrAdd("ctr", t.m_ctr);
        r.attrAdd("showstart", t.m_showstart);
        addCards(*r.nodeAdd("deck"), t.m_deck);
        auto winners = r.nodeAdd("winners");
        // One counter runs through both values of a pair: winners (2, 1) and (0, 2) become w0=2,
        // w1=1, w2=0, w3=2. readWinners relies on this step of two.
        int32_t w = 0;
        for (const auto& [pos, rank] : t.m_winners) {
            winners->attrAdd(indexed('w', w++), pos);
            winners->attrAdd(indexed('w', w++), rank);
        }
        auto info = r.nodeAdd("gameInfo");
        info->attrAdd("current", t.m_current);
        info->attrAdd("next", t.m_next);
        info->attrAdd("priority", t.m_priority);
        info->attrAdd("prepriority", t.m_prepriority);
        // The node name carries the seat index, and readCards asks for the same names. An empty
        // hand is written as a node without attributes.
        for (int32_t p = 0; p < t.placeCount(); ++p)
            addCards(*info->nodeAdd("user" + std::to_string(p)), t.m_seats[p].hand);
        addCards(*info->nodeAdd("table"), t.m_field);
        auto deckInfo = info->nodeAdd("deckInfo");
        deckInfo->attrAdd("kozyr", t.m_kozyrpiece);
        // Not read back: tableFrom counts the stock again from the deck list.
        deckInfo->attrAdd("length", t.m_deckcount);
        auto avail = info->nodeAdd("avail");
        // Cards and slot lists alternate under one running index: card 17 with slots 4 and 6 gives
        // c0="17" and c1="4,6".
        int32_t j = 0;
        for (const auto& [card, slots] : t.m_avail) {
            avail->attrAdd(indexed('c', j++), card);
            avail->attrAdd(indexed('c', j++), std::optional<std::string>(slotList(slots)));
        }
    }
    // The seated players go in once a deal has been applied, also after the game ended. Neither
    // loadRecoverData nor sameRecoverData looks at these nodes.
    if (t.m_controllerState > 1)
        for (const auto& o : occupants) {
            auto player = r.nodeAdd(BVData::bvData("player"));
            player->attrAdd("id", o.userId);
            player->attrAdd("place", o.placeId);
            player->attrAdd("misser", o.misser ? 1 : 0);
        }
}

BVDataPtr saveRecoverData(const BVDurakTable& t, const std::vector<BVDurakOccupant>& occupants)
{
    auto r = BVData::bvData("RecoverData");
    // The state stands only in this form of the snapshot, and sameRecoverData skips it, so a
    // snapshot with it can equal one written without.
    r->attrAdd("state", t.m_controllerState);
    saveRecoverData(t, *r, occupants);
    return r;
}

namespace {

// A snapshot read whole before anything of the table changes, so a bad one leaves it as it was.
struct Snapshot {
    int32_t team = 0, phase = 0, passes = 0, passed = 0, takes = 0, empty = 0, ctr = 0, showstart = 0;
    int32_t current = 0, next = 0, priority = 0, prepriority = 0, kozyr = 0;
    // Stays empty when the snapshot has no such attribute; the table then keeps the limit it has
    // after beginGame.
    std::optional<int32_t> throwin;
    std::vector<int32_t> deck, field;
    // Sized for the largest table; seats beyond the last one in play stay empty.
    std::array<std::vector<int32_t>, kMaxSeats> hands;
    BVDurakTable::Avail avail;
    std::vector<std::pair<int32_t, int32_t>> winners;
};

// The counters and turn positions; every one must stand and lie in its range.
bool readCounters(const BVData& rd, const BVData& info, int32_t last, Snapshot& s)
{
    // The one counter without a range: any integer will do, and tableFrom takes nonzero as true.
    auto team = strictInt(rd.attrStr("team"));
    auto phase = intIn(rd, "phase", 0, 3);
    auto passes = intIn(rd, "passes", 0, kMaxSeats);
    auto passed = intIn(rd, "passedPlayers", 0, 63);
    auto takes = intIn(rd, "takes", 0, 1);
    auto empty = intIn(rd, "empty", 0, 1);
    auto ctr = intIn(rd, "ctr", 1, kMaxSeats + 1);
    auto showstart = intIn(rd, "showstart", -1, 65);
    auto current = intIn(info, "current", 0, last);
    auto next = intIn(info, "next", 0, last);
    auto priority = intIn(info, "priority", 0, last);
    auto prepriority = intIn(info, "prepriority", 0, last);
    const BVData* deckInfo = info.node("deckInfo").get();
    std::optional<int32_t> kozyr;
    // Without a deckInfo node the trump stays unset, and the test below refuses the snapshot.
    if (deckInfo)
        kozyr = intIn(*deckInfo, "kozyr", 1, 52);
    if (!team || !phase || !passes || !passed || !takes || !empty || !ctr || !showstart || !current || !next ||
        !priority || !prepriority || !kozyr)
        return false;
    // Absence is accepted, but an attribute that is present must lie in 1 to 36. The inner
    // assignment stores the value and tests it in one go.
    if (rd.isAttr("throwin") && !(s.throwin = intIn(rd, "throwin", 1, 36)))
        return false;
    s.team = *team;
    s.phase = *phase;
    s.passes = *passes;
    s.passed = *passed;
    s.takes = *takes;
    s.empty = *empty;
    s.ctr = *ctr;
    s.showstart = *showstart;
    s.current = *current;
    s.next = *next;
    s.priority = *priority;
    s.prepriority = *prepriority;
    s.kozyr = *kozyr;
    return true;
}

// The stock, the field and every hand.
bool readCards(const BVData& rd, const BVData& info, int32_t last, Snapshot& s)
{
    auto deck = cardList(rd.node("deck").get(), false);
    // Zeros are allowed here alone, as the mark of an attack not yet covered; in the stock or a
    // hand a zero refuses the snapshot.
    auto field = cardList(info.node("table").get(), true);
    if (!deck || !field)
        return false;
    for (int32_t p = 0; p <= last; ++p) {
        auto hand = cardList(info.node("user" + std::to_string(p)).get(), false);
        if (!hand)
            return false;
        s.hands[p] = std::move(*hand);
    }
    s.deck = std::move(*deck);
    s.field = std::move(*field);
    return true;
}

// The field lies in pairs, attack then cover; an attack is never empty.
bool fieldInPairs(std::vector<int32_t>& field)
{
    // A last attack may come without its cover, so the pair is completed: [12] becomes [12, 0].
    // [12, 0, 0, 7] fails at index 2, where a cover has no attack. An empty field passes.
    if (field.size() % 2)
        field.push_back(0);
    for (size_t k = 0; k < field.size(); k += 2)
        if (field[k] == 0)
            return false;
    return true;
}

// Every card at most once and of this deck; the trump under the stock is not listed.
bool cardsOnce(const BVDurakTable& table, const Snapshot& s)
{
    // Indexed directly by card id, 1 to 52. Nothing is range-checked here, so readCounters and
    // readCards must have accepted the values first.
    std::array<bool, 53> seen{};
    std::array<bool, 53> inDeck{};
    for (int32_t id : table.deckTemplate())
        inDeck[id] = true;
    auto use = [&](int32_t id) {
        // Zero is an empty cover and may occur any number of times.
        if (id == 0)
            return true;
        if (!inDeck[id] || seen[id])
            return false;
        seen[id] = true;
        return true;
    };
    bool ok = inDeck[s.kozyr];
    for (int32_t id : s.deck)
        ok = ok && use(id);
    for (int32_t id : s.field)
        ok = ok && use(id);
    for (const auto& hand : s.hands)
        for (int32_t id : hand)
            ok = ok && use(id);
    // While empty is 0 the trump card still lies under the stock, so finding it in the stock list,
    // on the field or in a hand is a contradiction. Once empty is 1 it may turn up like any other
    // card.
    return ok && !(s.empty == 0 && seen[s.kozyr]);
}

// The cards that may still be played and the slots each may go to.
bool readAvail(const BVData& info, Snapshot& s)
{
    const BVData* a = info.node("avail").get();
    // A missing node leaves the map empty and is no failure.
    if (!a)
        return true;
    // Stops at the first missing even index. A card without a slot list after it fails, because
    // readSlots refuses a missing text.
    for (int32_t i = 0; a->isAttr(indexed('c', i)); i += 2) {
        auto card = intIn(*a, indexed('c', i), 1, 52);
        auto slots = readSlots(a->attrStr(indexed('c', i + 1)));
        if (!card || !slots)
            return false;
        s.avail[*card] = std::move(*slots);
    }
    return true;
}

// The players out of the game so far, each with the rank it went out at.
bool readWinners(const BVData& rd, int32_t last, Snapshot& s)
{
    const BVData* w = rd.node("winners").get();
    if (!w)
        return true;
    for (int32_t i = 0; w->isAttr(indexed('w', i)); i += 2) {
        auto pos = intIn(*w, indexed('w', i), 0, last);
        // The second value of the pair must be there too: w0 without w1 refuses the snapshot.
        auto rank = intIn(*w, indexed('w', i + 1), 1, kMaxSeats);
        if (!pos || !rank)
            return false;
        s.winners.emplace_back(*pos, *rank);
    }
    return true;
}

// A fresh game on `table` as the snapshot left it.
BVDurakTable tableFrom(const BVDurakTable& table, Snapshot& s)
{
    BVDurakTable t = table;
    // Runs on a copy that keeps what the snapshot doesn't carry, such as who occupies the seats.
    // It must come before the assignments below, or it would reset restored values.
    t.beginGame();
    t.m_team = s.team != 0;
    t.m_phase = s.phase;
    t.m_passes = s.passes;
    t.m_passedPlayers = s.passed;
    t.m_takes = s.takes;
    t.m_ctr = s.ctr;
    t.m_empty = s.empty != 0;
    t.m_showstart = s.showstart;
    if (s.throwin)
        t.m_maxPiecesInTurn = *s.throwin;
    t.m_current = s.current;
    t.m_next = s.next;
    t.m_priority = s.priority;
    t.m_prepriority = s.prepriority;
    // The lists are moved out, so the snapshot can't be used for a second table.
    t.m_deck = std::move(s.deck);
    t.m_field = std::move(s.field);
    note(t, "FIELD SET " + std::to_string(t.m_field.size()));
    t.m_kozyrpiece = s.kozyr;
    t.m_kozyrsuite = BVDurakTable::suitOf(s.kozyr);
    t.m_deckcount = static_cast<int32_t>(t.m_deck.size());
    t.m_avail = std::move(s.avail);
    for (int32_t p = 0; p < kMaxSeats; ++p) {
        auto& seat = t.m_seats[p];
        seat.hand = std::move(s.hands[p]);
        // Sorting needs the trump suit, so m_kozyrsuite has to be set before this loop.
        BVDurakTable::sortHand(seat.hand, t.m_kozyrsuite);
        // Cleared for all seats first; the winners below then put their rank back.
        seat.scoreGame = 0;
    }
    for (const auto& [pos, rank] : s.winners) {
        t.m_winners.emplace_back(pos, rank);
        t.m_seats[pos].scoreGame = rank;
        // An empty seat keeps the rank but not the state, which is for seats with a player in
        // them.
        if (t.m_seats[pos].occupied)
            t.m_seats[pos].state = BVMGamePlaceStateMiss;
    }
    return t;
}

} // namespace

bool loadRecoverData(BVDurakTable& table, const BVData& data, std::string& error)
{
    note(table, "BVMDurak apply actual recover data");
    const BVData* rd = recoverNode(data);
    const BVData* info = rd ? rd->node("gameInfo").get() : nullptr;
    if (!info) {
        error = "BVMDurak fail recover data 1 " + data.toString();
        return false;
    }
    if (!rd->isAttr("ctr")) {
        error = "BVMDurak fail recover data 2 " + data.toString();
        return false;
    }
    const int32_t last = table.placeCount() - 1;
    Snapshot s;
    const char* failed = nullptr;
    // The order matters: the readers establish the ranges that cardsOnce needs for its indexing,
    // and fieldInPairs pads the field before its cards are counted. The first failure ends the
    // chain, and its number tells which step refused.
    if (!readCounters(*rd, *info, last, s))
        failed = "BVMDurak fail recover data 3";
    else if (!readCards(*rd, *info, last, s))
        failed = "BVMDurak fail recover data 4";
    else if (!fieldInPairs(s.field))
        failed = "BVMDurak fail recover data 5";
    else if (!cardsOnce(table, s))
        failed = "BVMDurak fail recover data 6";
    else if (!readAvail(*info, s))
        failed = "BVMDurak fail recover data 7";
    else if (!readWinners(*rd, last, s))
        failed = "BVMDurak fail recover data 8";
    if (failed) {
        error = failed;
        return false;
    }
    // The first change to the caller's table; every failure returned before this line.
    table = tableFrom(table, s);
    // Moves waiting in the queue are applied to the restored table. scoreRound is taken from the
    // hand sizes afterwards, so it counts the hands as the replay left them.
    table.replayQueue();
    for (auto& seat : table.m_seats)
        seat.scoreRound = static_cast<int32_t>(seat.hand.size());
    return true;
}

bool sameRecoverData(const BVData& a, const BVData& b)
{
    const BVData* ra = recoverNode(a);
    const BVData* rb = recoverNode(b);
    if (!ra || !rb)
        return ra == rb;
    auto attrs = [](const BVData& d) {
        std::vector<std::pair<std::string, std::optional<std::string>>> out;
        for (int32_t i = 0; i < d.attrCount(); ++i)
            if (d.attrName(i) != "state")
                out.emplace_back(d.attrName(i), d.attrValue(i));
        // Sorting makes the order in which the attributes were written irrelevant. Values are
        // compared as text.
        std::sort(out.begin(), out.end());
        return out;
    };
    if (attrs(*ra) != attrs(*rb))
        return false;
    // Only these children are compared, so differing player nodes don't make two snapshots
    // unequal.
    for (const char* child : {"deck", "winners", "gameInfo"}) {
        auto ca = ra->node(child);
        auto cb = rb->node(child);
        // A child present on one side only is a difference; one missing on both sides is skipped.
        if (!ca != !cb)
            return false;
        if (!ca)
            continue;
        // The stock's shown length counts the trump card under it on a playing client but
        // not on one that recovered: it is not game state.
        auto textOf = [](const BVDataPtr& node) {
            // The attribute is deleted from a clone, so the caller's record stays whole.
            auto copy = node->clone();
            copy->attrDel("deckInfo.length");
            return copy->toString();
        };
        if (textOf(ca) != textOf(cb))
            return false;
    }
    return true;
}

} // namespace BV::Game::Durak::BVDurakRecords
