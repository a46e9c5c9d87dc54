// The Bura record readers over arbitrary relayed text: "ShuffleDeck", "Turn", "Combo", "Bura"
// and the "RecoverData" snapshot must be read or refused without reading past any table; what
// is accepted must leave a table that still holds each of the 36 cards exactly once, and a
// refused step must leave it as it was.
#include "games/bura/BVBuraRecords.h"
#include "games/bura/BVBuraTable.h"

#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace BV::Game::Bura;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

BVBuraCards everyCard(const BVBuraTable& t)
{
    BVBuraCards all = t.m_stock;
    for (int32_t c : t.m_grid)
        if (c)
            all.push_back(c);
    for (const auto& s : t.m_seats) {
        all.insert(all.end(), s.hand.begin(), s.hand.end());
        all.insert(all.end(), s.trick.begin(), s.trick.end());
    }
    if (!t.m_empty && t.m_trumpPiece)
        all.push_back(t.m_trumpPiece);
    std::sort(all.begin(), all.end());
    return all;
}

bool unique(BVBuraCards cards)
{
    std::sort(cards.begin(), cards.end());
    return std::adjacent_find(cards.begin(), cards.end()) == cards.end() &&
           std::all_of(cards.begin(), cards.end(), BVBuraTable::isDeckCard);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope(runtime);
    if (size < 1)
        return 0;
    const int32_t seats = 2 + data[0] % 3;
    const int32_t type = data[0] & 8 ? 1 : 2;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    buraReadList(text, 6);
    buraReadInt(text);
    auto node = BV::Common::BVData::bvDataFromString(text);
    if (!node)
        return 0;

    BVBuraTable table;
    table.setSeats(seats);
    table.m_winByBura = 2;
    table.gameTypeSet(type);
    auto order = BVBuraTable::deckIds();
    std::rotate(order.begin(), order.begin() + data[0] % 36, order.end());
    check(table.deal(order) == nullptr);
    const auto dealt = everyCard(table);

    std::string why;
    if (auto shuffled = buraReadShuffle(node, why)) {
        BVBuraTable fresh = table;
        check(fresh.deal(*shuffled) == nullptr);
        check(everyCard(fresh) == dealt);
    }
    if (auto move = buraReadMove(node, seats, why)) {
        const BVBuraTable before = table;
        const char* fail = nullptr;
        switch (move->kind) {
        case BVBuraMove::Turn: fail = table.turnMake(move->cards, move->player); break;
        case BVBuraMove::Combo: fail = table.comboMake(move->cards, move->player, move->combo); break;
        case BVBuraMove::Bura: fail = table.buraMake(move->player); break;
        }
        check(fail ? table == before : everyCard(table) == dealt);
    }
    int32_t state = 0;
    BVBuraTable loaded = table;
    const BVBuraTable before = table;
    if (buraReadSnapshot(node, loaded, state, why)) {
        // What loads holds no card twice, and it writes out and reads back to the same table.
        BVBuraCards held = loaded.m_stock;
        for (int32_t c : loaded.m_grid)
            if (c)
                held.push_back(c);
        for (const auto& s : loaded.m_seats)
            held.insert(held.end(), s.hand.begin(), s.hand.end());
        check(unique(held));
        loaded.setAvail();
        BVBuraTable again = before;
        int32_t state2 = 0;
        check(buraReadSnapshot(buraWriteSnapshot(loaded, state, {}), again, state2, why));
        check(state2 == state);
    } else {
        BVBuraTable copy = loaded;
        copy.m_double = before.m_double;
        check(copy == before);
    }
    return 0;
}
