#include "games/debertz/BVMDebertzConvention.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

namespace BV::Game::Debertz::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {
constexpr int32_t kScoreLow = 301;

std::string twoDigits(int32_t v)
{
    v = v < 0 ? 0 : v;
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string mmss(int32_t seconds)
{
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

const char* onOff(bool on)
{
    return on ? "1" : "0";
}

const char* yesNo(bool on)
{
    return on ? "debertz.info.info_yes" : "debertz.info.info_no";
}
} // namespace

BVMDebertzConvention::BVMDebertzConvention(std::string name)
    : BVMGameConvention(std::move(name), "BVMDebertzConvention")
{
    m_placesList = {2, 3};
    m_placeCount = m_placesList.front();
    m_bet = m_betsList.front();
    for (const char* key : {"places", "score_party", "kharkov", "gredy"})
        setFilter(key, {});
}

bool BVMDebertzConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    // Only the integer 1 switches a rule on.
    auto on = [&](const char* attr) { return data->attrInt(attr) == 1; };
    m_kharkov = on("kharkov");
    m_score = data->attrInt("score_party");
    m_greedy = on("gredy");
    m_multihang = on("multi_hang");
    m_responsibility = on("responsibility");
    m_replace = on("replace");
    m_scoreGame = data->attrInt("score_game");
    m_party = data->attrInt("party");
    m_mars = on("mars");
    m_otherMine = on("other_mine");
    return true;
}

// The variant, the greed and the score stay as a quick-play preset left them.
void BVMDebertzConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_multihang = m_responsibility = m_replace = true;
    m_scoreGame = 12;
    m_party = 2;
    m_mars = m_otherMine = true;
}

BVDataPtr BVMDebertzConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("swapsides", 1);
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("kharkov", onOff(m_kharkov));
    data->attrAdd("score_party", m_score);
    data->attrAdd("gredy", onOff(m_greedy));
    data->attrAdd("multi_hang", onOff(m_multihang));
    data->attrAdd("responsibility", onOff(m_responsibility));
    data->attrAdd("replace", onOff(m_replace));
    data->attrAdd("score_game", m_scoreGame);
    data->attrAdd("party", m_party);
    data->attrAdd("other_mine", onOff(m_otherMine));
    data->attrAdd("mars", onOff(m_mars));
    return data;
}

std::vector<std::pair<std::string, std::string>> BVMDebertzConvention::displayableFields()
{
    return {
        {localizable("debertz.info.kharkov"),
         localizable(m_kharkov ? "debertz.info.kharkov_kharkov" : "debertz.info.kharkov_moscow")},
        {localizable("debertz.info.big_table_upto"), std::to_string(m_score)},
        {localizable("debertz.info.gredy"), localizable(yesNo(m_greedy))},
        {localizable("debertz.info.multi_hang"), localizable(yesNo(m_multihang))},
        {localizable("debertz.info.responsibility"), localizable(yesNo(m_responsibility))},
        {localizable("debertz.info.replace"), localizable(yesNo(m_replace))},
    };
}

std::vector<std::string> BVMDebertzConvention::displayableFields2()
{
    std::vector<std::string> out;
    out.push_back(localizable("debertz.infotable.bet", "qq") + BVCommon::moneyFormatted(m_bet / 100));
    out.push_back(localizable("debertz.infotable.time", "qq") + mmss(m_timeGame) + " / " + mmss(m_timeTurn));
    out.push_back(localizable("debertz.infotable.maxscore", "qq") + std::to_string(m_score) +
                  localizable("debertz.infotable.points", "qq"));
    out.push_back(localizable(m_kharkov ? "debertz.infotable.kharkov_yes" : "debertz.infotable.kharkov_no", "qq"));
    if (m_responsibility)
        out.push_back(localizable("debertz.infotable.responsibility", "qq"));
    if (m_greedy)
        out.push_back(localizable("debertz.infotable.greedy", "qq"));
    if (m_replace)
        out.push_back(localizable("debertz.infotable.replace", "qq"));
    return out;
}

void BVMDebertzConvention::useDefault(const std::string& key)
{
    setFilter("places", {"2"});
    m_score = kScoreLow;
    setFilter("score_party", {std::to_string(kScoreLow)});
    bool kharkov = false, greedy = false;
    if (key == "kharkov" || key == "kha")
        kharkov = true;
    else if (key == "winnerall" || key == "win")
        kharkov = greedy = true;
    else if (key != "moscow" && key != "mos")
        return;
    m_kharkov = kharkov;
    setFilter("kharkov", {onOff(kharkov)});
    m_greedy = greedy;
    setFilter("gredy", {onOff(greedy)});
}

BVDataPtr BVMDebertzConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    data->attrAdd("kharkov", onOff(m_kharkov));
    data->attrAdd("score_party", m_score);
    data->attrAdd("gredy", onOff(m_greedy));
    return data;
}

} // namespace BV::Game::Debertz::Convention
