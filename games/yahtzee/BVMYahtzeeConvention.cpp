/*
 * Declares the table's options as one static BVOptions, shared by all conventions of this game,
 * and sets the high-stakes bet. The "double" row is bound to m_double by a member pointer, so
 * renaming or retyping the field affects the row.
 */
#include "games/yahtzee/BVMYahtzeeConvention.h"

namespace BV::Game::Yahtzee::Convention {

namespace {
constexpr int32_t kHighBet = 500000;
constexpr int32_t kHighBetMax = 100000000;
} // namespace

const BVOptions& BVMYahtzeeConvention::options()
{
    using M = BVMYahtzeeConvention;
    // "places" has no `otherwise`, unlike the other two presets, so a key outside "p2", "p3" and
    // "hi" finds no seat count here.
    static const BVOptions o{
        .rows = {BVOptionRow::constant("insurance", "0"), BVOptionRow::constant("team_size", "1"),
                 BVOptionRow::constant("teams", ""),
                 BVOptionRow::flag("double", &M::m_double)
                     .defaults(1)
                     .searched()
                     .offers({"yahtzee.convention.double", "Doubling"}, {{"1", "Yes", "yahtzee.convention.double_yes"},
                                                                         {"0", "No", "yahtzee.convention.double_no"}})},
        .filters = {"places", "times", "double"},
        .presets = {{.attr = "times", .otherwise = "60+20", .filterOnly = true},
                    {.attr = "double", .otherwise = "1"},
                    {.attr = "places", .byKey = {{{"p2"}, "2"}, {{"p3", "hi"}, "3"}}}},
    };
    return o;
}

BVMYahtzeeConvention::BVMYahtzeeConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMYahtzeeConvention", options())
{
    m_placesList = {2, 3};
}

void BVMYahtzeeConvention::overrideBet(const std::string& key)
{
    if (key != "hi")
        return;
    m_bet = kHighBet;
    m_betMax = kHighBetMax;
    // The price is the bet shared over the chips, in whole numbers: 1000 chips give 500. A zero
    // count gives price 0 instead of a division by zero.
    m_chipPrice = m_chipCount == 0 ? 0 : kHighBet / m_chipCount;
}

} // namespace BV::Game::Yahtzee::Convention
