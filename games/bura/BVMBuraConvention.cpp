#include "games/bura/BVMBuraConvention.h"

#include "games/bura/BVBuraRecords.h"

#include "game/conventions/BVInfoTexts.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

namespace BV::Game::Bura {

using BV::Common::BVCommon;
using BV::Common::BVData;

BVMBuraConvention::BVMBuraConvention(std::string name) : BVMGameConvention(std::move(name), "BVMBuraConvention")
{
    m_placesList = {2, 3, 4};
    m_timesList = {"1m <i>+20s</i>"};
    m_timeTurnList = {20};
    m_timeGameList = {60};
    m_filters = {{"places", {}}, {"maxscore", {}}, {"facedown", {}}};
}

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
    const auto type = gameTypeOf(m_name);
    if (!type) {
        logErr("loadConvention: \"" + m_name + "\" is not a Bura handle");
        return false;
    }
    if (!BVMGameConvention::loadConvention(data))
        return false;
    int32_t* fields[] = {&m_gameType, &m_rules, &m_maxScore, &m_facedown, &m_winbura};
    const char* names[] = {"gametype", "rules", "maxscore", "facedown", "winbura"};
    int32_t values[5];
    for (size_t i = 0; i < 5; ++i) {
        values[i] = *fields[i];
        if (!data->isAttr(names[i]))
            continue;
        const auto v = buraReadInt(data->attrStr(names[i]).value_or(""));
        if (!v) {
            logErr(std::string("loadConvention: \"") + names[i] + "\" is not a number");
            return false;
        }
        values[i] = *v;
    }
    for (size_t i = 0; i < 5; ++i)
        *fields[i] = values[i];
    m_gameType = *type;
    return true;
}

void BVMBuraConvention::useDefault()
{
    BVMGameConvention::useDefault();
    if (const auto type = gameTypeOf(m_name))
        m_gameType = *type;
    m_facedown = m_gameType;
    m_winbura = m_gameType;
    m_rules = 0;
    m_maxScore = 2;
}

BVDataPtr BVMBuraConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("gametype", m_gameType);
    data->attrAdd("rules", m_rules);
    data->attrAdd("maxscore", m_maxScore);
    data->attrAdd("facedown", m_facedown);
    data->attrAdd("winbura", m_winbura);
    data->attrAdd("custom", std::to_string(m_maxScore) + "," + std::to_string(m_facedown) + "," + std::to_string(m_winbura));
    return data;
}

std::vector<std::pair<std::string, std::string>> BVMBuraConvention::displayableFields()
{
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
    if (m_winbura == 2 && m_gameType == 2)
        out.emplace_back("bura.bura_infotable_winbura");
    return out;
}

void BVMBuraConvention::useDefault(const std::string& key)
{
    if (const auto type = gameTypeOf(m_name))
        m_gameType = *type;
    m_placeCount = key == "p3" ? 3 : 2;
    setFilter("places", {std::to_string(m_placeCount)});
    m_facedown = m_gameType;
    setFilter("facedown", {std::to_string(m_facedown)});
    m_maxScore = key == "pts6" ? 6 : key == "pts12" ? 12 : 2;
    setFilter("maxscore", {std::to_string(m_maxScore)});
}

BVDataPtr BVMBuraConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    data->attrAdd("maxscore", m_maxScore);
    data->attrAdd("facedown", m_facedown);
    return data;
}

} // namespace BV::Game::Bura
