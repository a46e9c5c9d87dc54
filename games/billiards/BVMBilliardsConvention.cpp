/*
 * Describes the conditions a billiards table is played under and picks the cue strength limits
 * that go with them. The options table declares the attributes, filters and presets, while the
 * constructor fills the choice lists. Loading takes the limits from the "custom" text or, without
 * one, from the game time; strengthMin and strengthMax then parse that text on each call. The
 * context class at the end keeps the board node of a table's data.
 */
#include "games/billiards/BVMBilliardsConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>

namespace BV::Game::Billiards {

using BV::Common::BVCommon;

namespace {

constexpr int32_t kDefaultMin = 6;
constexpr int32_t kDefaultMax = 100;

// The search starts at index 1, so ",65" with its empty minimum does not count as limits and both
// defaults apply.
bool hasLimits(const std::string& custom)
{
    // A "," after the first character: "min,max".
    return custom.size() > 1 && custom.find(',', 1) != std::string::npos;
}

} // namespace

const BVOptions& BVMBilliardsConvention::options()
{
    using M = BVMBilliardsConvention;
    using R = BVOptionRow;
    const std::vector<BVOptionChoice> yesNo{{"1", "Yes", "billiards.convention.yes"},
                                            {"0", "No", "billiards.convention.no"}};
    // Built on the first call and shared by every convention, so its rows name members instead of
    // holding values.
    static const BVOptions o{
        .rows = {R::constant("insurance", "0"), R::constant("team_size", "1"), R::constant("teams", ""),
                 R::flag("swapsides", &M::m_swapSides)
                     .defaults(1)
                     .reading([](const std::optional<std::string>& text) {
                         return BVCommon::stringToBool(text) ? 1 : 0;
                     })
                     .offers({"billiards.convention.swapsides", "Swap sides"}, yesNo),
                 R::number("cursor", &M::m_cursor).defaults(1),
                 R::number("safety", &M::m_safety).defaults(0).offers({"billiards.convention.safety", "Safety"}, yesNo),
                 R::computed("custom", [](const BVMGameConvention& c) { return static_cast<const M&>(c).m_custom; })},
        .filters = {"times", "swapsides", "safety"},
        .presets = {{.attr = "safety", .otherwise = "0", .filterOnly = true},
                    {.attr = "times",
                     .byKey = {{{"s20", "ss20"}, "20+20"}, {{"s60", "ss60"}, "60+20"}, {{"s180", "ss180"}, "180+50"}}}},
        // A value that is no number refuses the element (logged, nothing changed); an absent
        // one reads as 0, as these attributes always did.
        .strictRead = &optionNumber,
        .absentReadsZero = true,
        // A quick-play search sends no conditions of its own.
        .conditionBet = false,
        .conditionTimes = false,
    };
    return o;
}

// options() is static, so it can be handed to the base before this object's own members exist.
BVMBilliardsConvention::BVMBilliardsConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMBilliardsConvention", options())
{
    // The time, turn, game and custom lists run in parallel: index 1 pairs the "1m" label with 20
    // turn seconds, 60 game seconds and "6,100". Keep their order and length in step.
    m_placesList = {2};
    m_placeCount = 2;
    m_betsList = {10000, 50000, 100000, 500000, 1000000, 2500000, 10000000, 25000000, 50000000, 100000000};
    m_timesList = {"20s <i>+20s</i>", "1m <i>+20s</i>", "3m <i>+50s</i>"};
    m_timeTurnList = {20, 20, 50};
    m_timeGameList = {20, 60, 180};
    m_timeTurn = 50;
    m_timeGame = 180;
    // Tests m_name because the name parameter has been given away with std::move.
    if (m_name == "snooker")
        m_customList = {"6,65", "6,100", "6,100"};
    else
        m_customList = {"6,100", "6,100", "6,100"};
    m_custom = m_customList.back();
}

bool BVMBilliardsConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMOptionsConvention::loadConvention(data))
        return false;
    if (auto custom = data->attrStr("custom")) {
        m_custom = *custom;
    } else {
        // Without a "custom" attribute the game time selects the limits: in snooker 20 finds index
        // 0 and "6,65", while an unlisted 45 falls back to index 2 and "6,100".
        auto at = std::find(m_timeGameList.begin(), m_timeGameList.end(), m_timeGame);
        size_t index = at == m_timeGameList.end() ? 2 : static_cast<size_t>(at - m_timeGameList.begin());
        m_custom = index < m_customList.size() ? m_customList[index] : std::string{};
    }
    return true;
}

void BVMBilliardsConvention::useDefault()
{
    BVMOptionsConvention::useDefault();
    // Set after the base call so that these values win over its defaults; they match index 2 of
    // the lists, as does the custom text.
    m_timeTurn = 50;
    m_timeGame = 180;
    m_custom = m_customList.size() > 2 ? m_customList[2] : std::string{};
}

void BVMBilliardsConvention::useDefault(const std::string& key)
{
    BVMOptionsConvention::useDefault(key);
    setFilter("swapsides", {"0", "1"});
}

int32_t BVMBilliardsConvention::strengthMin() const
{
    if (!hasLimits(m_custom))
        return kDefaultMin;
    // For "6,65" the comma is at index 1, so this reads "6" and strengthMax reads "65".
    return BVCommon::stringToInt(std::string_view(m_custom).substr(0, m_custom.find(',', 1)));
}

int32_t BVMBilliardsConvention::strengthMax() const
{
    if (!hasLimits(m_custom))
        return kDefaultMax;
    return BVCommon::stringToInt(std::string_view(m_custom).substr(m_custom.find(',', 1) + 1));
}

BVMBilliardsContext::BVMBilliardsContext() : BVMGameContext("BVMBilliardsContext") {}

BVMBilliardsContext::BVMBilliardsContext(const BVMTablePtr& table, const BVDataPtr& data)
    : BVMGameContext("BVMBilliardsContext")
{
    // Loading starts here because a virtual call made from the base constructor could not reach
    // this class's doLoad.
    load(table, data);
}

void BVMBilliardsContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    m_dataBilliards = data ? data->node("data.game.board") : nullptr;
}

} // namespace BV::Game::Billiards
