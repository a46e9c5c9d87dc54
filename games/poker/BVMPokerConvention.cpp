/*
 * Defines the poker table's options and keeps the buy-in tied to chip price times chip count. The
 * rows describe the wire attributes to the framework's base class, which reads them;
 * loadConvention then recomputes the buy-in from the two chip fields. setBets goes the same way
 * from a given price, while overrideBet goes backwards, from a quick-play buy-in to the price.
 */
#include "games/poker/BVMPokerConvention.h"

#include "core/BVData.h"

#include <algorithm>
#include <climits>

namespace BV::Game::Poker::Convention {

namespace {
constexpr int32_t kChipCount = 50;

// Widened so a bad pair cannot overflow, then held to the field's range.
int32_t buyIn(int32_t chipPrice, int32_t chipCount)
{
    // A price of 100 with 50 chips gives 5000; 50000000 with 50 would be 2500000000 and is held at
    // 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{chipPrice} * chipCount, INT32_MIN, INT32_MAX));
}
} // namespace

const BVOptions& BVMPokerConvention::options()
{
    using M = BVMPokerConvention;
    using R = BVOptionRow;
    // The framework's attributes are read again as poker always read them: an absent one is 0.
    static const BVOptions o{
        .rows = {R::number("places", &M::m_placeCount).defaults(6),
                 R::number("chcn", &M::m_chipCount).defaults(kChipCount),
                 R::number("chpr", &M::m_chipPrice).defaults(100), R::number("bet", &M::m_bet).defaults(5000),
                 R::number("fee", &M::m_fee).defaults(10), R::number("turntime", &M::m_timeTurn).defaults(20),
                 R::number("roundtime", &M::m_timeGame).defaults(0), R::constant("observe", "1"),
                 R::constant("swapsides", "1"), R::constant("insurance", "0"),
                 R::number("ante", &M::m_ante).defaults(2), R::number("minplaces", &M::m_minPlaces).defaults(2),
                 R::number("typebet", &M::m_typeBet)
                     .defaults(BVPokerBetNoLimit)
                     .searched()
                     .offers({"poker.poker_type", "Betting"}, {{"1", "Limit", "poker.poker_type_limit"},
                                                              {"2", "Pot limit", "poker.poker_type_pot"},
                                                              {"3", "No limit", "poker.poker_type_nolimit"}})},
        .filters = {"places", "typebet"},
        .presets = {{.attr = "typebet",
                     .byKey = {{{"lim"}, "1"}, {{"pot"}, "2"}, {{"unl"}, "3"}},
                     .otherwiseOwn = true},
                    {.attr = "places", .otherwise = "6", .filterOnly = true}},
        // A value that is no number refuses the element (logged, nothing changed); an absent
        // one reads as 0, as these attributes always did.
        .strictRead = &optionNumber,
        .absentReadsZero = true,
        .conditionTimes = false,
    };
    // One static instance serves all conventions, so the reference handed to the base constructor
    // stays valid.
    return o;
}

BVMPokerConvention::BVMPokerConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMPokerConvention", options())
{
    // These values repeat the defaults of the rows in options(), so change both together; m_betMax
    // and m_betsList have no row.
    m_typeBet = BVPokerBetNoLimit;
    m_placeCount = 6;
    m_ante = 2;
    m_minPlaces = 2;
    m_fee = 10;
    m_chipCount = kChipCount;
    m_chipPrice = 100;
    m_bet = 5000;
    m_betMax = 5000;
    m_betsList = {10000, 25000, 100000, 500000, 1000000, 2500000, 5000000, 10000000, 25000000, 50000000, 100000000};
}

bool BVMPokerConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMOptionsConvention::loadConvention(data))
        return false;
    // Runs after the base has filled price and count, and replaces what "bet" gave: price 200 and
    // count 50 make 10000. A refused element returns earlier and leaves the buy-in alone.
    m_bet = buyIn(m_chipPrice, m_chipCount);
    return true;
}

std::string BVMPokerConvention::betToString()
{
    std::string text = BVMOptionsConvention::betToString();
    const auto from = text.find_first_not_of(' ');
    // Text of nothing but spaces becomes empty; trailing spaces are kept.
    return from == std::string::npos ? std::string() : text.substr(from);
}

// m_bet takes the low end of the key's range and m_betMax the high end; an unknown or empty key
// gets the lowest range.
void BVMPokerConvention::overrideBet(const std::string& key)
{
    if (key == "md") {
        m_bet = 100000;
        m_betMax = 100000;
    } else if (key == "hi") {
        m_bet = 500000;
        m_betMax = 100000000;
    } else {
        m_bet = 10000;
        m_betMax = 25000;
    }
    // Integer division: with 50 chips, "md" gives 2000, "hi" 10000 and other keys 200. A count of
    // 0 gives price 0 instead of dividing by it.
    m_chipPrice = m_chipCount == 0 ? 0 : m_bet / m_chipCount;
}

void BVMPokerConvention::setBets(int32_t chpr)
{
    // The count is reset as well, so a count loaded earlier does not affect the new buy-in;
    // m_betMax is not adjusted.
    m_chipCount = kChipCount;
    m_chipPrice = chpr;
    m_bet = buyIn(chpr, kChipCount);
}

} // namespace BV::Game::Poker::Convention
