/*
 * Declares the option rows of a Bura table once and derives the variant from the table's handle
 * instead of the data. Loading checks the handle, lets the base class read the rows, then writes
 * the variant over whatever was read. The two default setters do the same and copy the variant
 * number into face-down play, so the handle also decides that switch. The display lists turn the
 * current values into text keys and change nothing.
 */
#include "games/bura/BVMBuraConvention.h"

#include "games/bura/BVBuraRecords.h"

#include "game/conventions/BVInfoTexts.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

namespace BV::Game::Bura {

using BV::Common::BVCommon;

// The rows are built on the first call and shared by later ones, so they hold member pointers and
// never the values of one convention.
const BVOptions& BVMBuraConvention::options()
{
    using M = BVMBuraConvention;
    using R = BVOptionRow;
    static const BVOptions o{
        .rows = {R::constant("insurance", "0"), R::constant("team_size", "1"), R::constant("teams", ""),
                 R::number("gametype", &M::m_gameType), R::number("rules", &M::m_rules).defaults(0),
                 R::number("maxscore", &M::m_maxScore)
                     .defaults(2)
                     .searched()
                     .offers({"bura.bura_convention_maxscore", "Penalty limit"},
                             {{"2", "2", ""}, {"6", "6", ""}, {"12", "12", ""}}),
                 R::number("facedown", &M::m_facedown)
                     .searched()
                     .offers({"bura.bura_convention_facedown", "Face down"},
                             {{"1", "Off", "bura.bura_convention_facedown_off"},
                              {"2", "On", "bura.bura_convention_facedown_on"}}),
                 R::number("winbura", &M::m_winbura),
                 R::computed("custom",
                             [](const BVMGameConvention& c) {
                                 // The callback gets the base type, so the cast holds only while
                                 // these rows are used by this class. A limit of 6 with face-down
                                 // 2 and win-by-bura 1 gives "6,2,1".
                                 const auto& m = static_cast<const M&>(c);
                                 return std::to_string(m.m_maxScore) + "," + std::to_string(m.m_facedown) + "," +
                                        std::to_string(m.m_winbura);
                             })},
        .filters = {"places", "maxscore", "facedown"},
        .presets = {{.attr = "places", .byKey = {{{"p3"}, "3"}}, .otherwise = "2"},
                    {.attr = "maxscore", .byKey = {{{"pts6"}, "6"}, {{"pts12"}, "12"}}, .otherwise = "2"}},
        .strictRead = &buraReadInt,
    };
    return o;
}

BVMBuraConvention::BVMBuraConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMBuraConvention", options())
{
    m_placesList = {2, 3, 4};
    m_timesList = {"1m <i>+20s</i>"};
    m_timeTurnList = {20};
    m_timeGameList = {60};
}

// Handles are compared whole, so a longer name that merely starts with "bura" gives none.
std::optional<int32_t> BVMBuraConvention::gameTypeOf(const std::string& handle)
{
    if (handle == "bkozel2" || handle == "bkozel2_offline")
        return 1;
    if (handle == "bura" || handle == "bura_offline")
        return 2;
    return std::nullopt;
}

bool BVMBuraConvention::loadConvention(const BVDataPtr& data)
{
    // An unknown handle is refused before the base class reads a row, so the fields keep their
    // values.
    const auto type = gameTypeOf(m_name);
    if (!type) {
        logErr("loadConvention: \"" + m_name + "\" is not a Bura handle");
        return false;
    }
    if (!BVMOptionsConvention::loadConvention(data))
        return false;
    // Set after the read, because the gametype row writes the same field and the handle must win.
    m_gameType = *type;
    return true;
}

void BVMBuraConvention::useDefault()
{
    BVMOptionsConvention::useDefault();
    if (const auto type = gameTypeOf(m_name))
        m_gameType = *type;
    // The variant number doubles as the switch value, where 2 is on: handle "bura" turns both
    // switches on, "bkozel2" turns both off.
    m_facedown = m_gameType;
    m_winbura = m_gameType;
}

std::vector<std::pair<std::string, std::string>> BVMBuraConvention::displayableFields()
{
    // Only 2 reads as yes.
    auto yesNo = [](int32_t v) { return std::string(v == 2 ? "bura.bura_info_yes" : "bura.bura_info_no"); };
    return {{"bura.bura_full_info_maxscore", "bura.bura_convention_maxscore_" + std::to_string(m_maxScore)},
            {"bura.bura_full_info_facedown", yesNo(m_facedown)},
            {"bura.bura_full_info_winbura", yesNo(m_winbura)}};
}

std::vector<std::string> BVMBuraConvention::displayableFields2()
{
    std::vector<std::string> out{
        "bura.bura_infotable_bet " + BVCommon::moneyFormatted(m_bet / 100),
        "bura.bura_infotable_time " + InfoTexts::mmss(m_timeGame) + " / " + InfoTexts::mmss(m_timeTurn),
        "bura.bura_infotable_maxscore " + std::to_string(m_maxScore) + " bura.bura_infotable_points",
        m_facedown == 2 ? "bura.bura_infotable_facedown_on" : "bura.bura_infotable_facedown_off",
    };
    // The line needs variant 2 as well, so a bkozel2 table does not show it even with the switch
    // at 2.
    if (m_winbura == 2 && m_gameType == 2)
        out.emplace_back("bura.bura_infotable_winbura");
    return out;
}

// Face-down play follows the variant, so it is no row preset.
void BVMBuraConvention::useDefault(const std::string& key)
{
    if (const auto type = gameTypeOf(m_name))
        m_gameType = *type;
    BVMOptionsConvention::useDefault(key);
    m_facedown = m_gameType;
    // Face-down is among the quick-play filters but has no preset, so its filter is set here: "2"
    // for a "bura" handle.
    setFilter("facedown", {std::to_string(m_facedown)});
}

} // namespace BV::Game::Bura
