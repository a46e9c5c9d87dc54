// The Durak record readers over arbitrary peer text: each line is one relayed record ("ShuffleDeck",
// "Turn", "Take", "Phase", "Pass" or a "RecoverData" snapshot) applied to a dealt table. Whatever
// arrives, the table must keep every card of its deck exactly once, keep its roles on its seats,
// and a snapshot it writes must read back into the same state.
#include "games/durak/BVDurakRecords.h"

#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace BV::Game::Durak;
using BV::Common::BVData;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Cards in play, on the field and discarded, each at most once and from this deck. After a
// snapshot the discards are not known, so only "at most once" holds.
void checkCards(const BVDurakTable& t)
{
    std::vector<int32_t> seen = t.m_deck;
    if (t.m_gameInfo && !t.m_empty)
        seen.push_back(t.m_kozyrpiece);
    for (const auto& s : t.m_seats)
        seen.insert(seen.end(), s.hand.begin(), s.hand.end());
    for (int32_t c : t.m_field)
        if (c)
            seen.push_back(c);
    seen.insert(seen.end(), t.m_trash.begin(), t.m_trash.end());
    std::sort(seen.begin(), seen.end());
    check(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
    const auto& deck = t.deckTemplate();
    for (int32_t c : seen)
        check(std::find(deck.begin(), deck.end(), c) != deck.end());
    check(t.m_field.size() % 2 == 0);
    for (int32_t p : {t.m_current, t.m_next, t.m_priority, t.m_prepriority})
        check(p >= 0 && p < t.placeCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BV::Common::BVRuntime runtime;
    BV::Common::BVRuntime::Scope scope(runtime);
    if (size < 2)
        return 0;
    BVDurakTable t;
    t.setTable(2 + data[0] % 5, 1 + (data[0] / 5) % 3);
    t.gameTypeSet(1 + data[1] % 3);
    t.teamsSet(t.placeCount() == 4 && (data[1] & 8));
    t.prioritySet(data[1] & 16);
    t.addnearonlySet(data[1] & 32);
    t.quickSet(data[1] & 64);
    auto order = t.deckTemplate();
    std::rotate(order.begin(), order.begin() + data[1] % order.size(), order.end());
    if (data[1] & 128)
        BVDurakRecords::applyRecord(t, *BVDurakRecords::shuffle(order)); // else records come before the deal

    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        auto record = BVData::bvDataFromString(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!record)
            continue;
        if (record->isName("RecoverData")) {
            std::string error;
            BVDurakRecords::loadRecoverData(t, *record, error);
        } else {
            BVDurakRecords::applyRecord(t, *record);
        }
        checkCards(t);
        for (int32_t p = 0; p < t.placeCount(); ++p)
            for (const auto& m : t.legalMoves(p))
                check(t.isLegal(m));
    }
    if (t.m_gameInfo) {
        auto text = BVDurakRecords::saveRecoverData(t)->toString();
        auto back = BVData::bvDataFromString(text);
        check(back != nullptr);
        BVDurakTable copy = t;
        std::string error;
        check(BVDurakRecords::loadRecoverData(copy, *back, error));
        check(BVDurakRecords::sameRecoverData(*BVDurakRecords::saveRecoverData(copy), *back));
    }
    return 0;
}
