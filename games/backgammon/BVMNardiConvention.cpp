#include "games/backgammon/BVMNardiConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>

namespace BV::Game::Nardi::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {

std::string twoDigits(int32_t v)
{
    v = v < 0 ? 0 : v;
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string mmss(int32_t seconds) { return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60); }

const char* onOff(bool v) { return v ? "1" : "0"; }

bool isKey(const std::string& key, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return key == n; });
}

} // namespace

BVMNardiConvention::BVMNardiConvention(std::string name)
    : BVMGameConvention(std::move(name), "BVMNardiConvention")
{
    m_placesList = {2};
    m_placeCount = 2;
    m_filters.clear();
    setFilter("places", {"2"});
    for (const char* key : {"times", "mars", "upstake", "maxscore", "type"})
        setFilter(key, {});
}

bool BVMNardiConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_color = data->attrInt("color") == 1 ? 1 : 2;
    m_colorChange = data->attrBool("swapsides");
    if (isLong()) {
        m_mars = data->attrBool("mars");
    } else if (isShort()) {
        m_winsNumber = data->attrInt("maxscore");
        m_dave = data->attrBool("upstake");
        m_type = data->attrInt("type") == 2;
    }
    return true;
}

std::string BVMNardiConvention::betRangeWithMars() const
{
    auto position = [this](int32_t value) -> int64_t {
        auto it = std::find(m_betsList.begin(), m_betsList.end(), value);
        return it == m_betsList.end() ? -1 : it - m_betsList.begin();
    };
    const int64_t count = static_cast<int64_t>(m_betsList.size());
    const int64_t maxAt = position(m_betMax);
    // The double of an amount goes in when it is not the maximum, the list does not hold it
    // next, and it stays within the maximum.
    auto withDouble = [&](std::string& out, int32_t amount, int64_t at) {
        const int64_t doubled = int64_t{amount} * 2;
        const bool nextIsDouble = at >= 0 && at + 1 < count && m_betsList[static_cast<size_t>(at + 1)] == doubled;
        if (amount != m_betMax && !nextIsDouble && doubled <= m_betMax)
            out += "," + std::to_string(doubled);
    };
    std::string out = std::to_string(m_bet);
    const int64_t betAt = position(m_bet);
    withDouble(out, m_bet, betAt);
    for (int64_t i = betAt + 1; i <= maxAt && i < count; ++i) {
        const int32_t entry = m_betsList[static_cast<size_t>(i)];
        out += "," + std::to_string(entry);
        withDouble(out, entry, i);
    }
    return out;
}

BVDataPtr BVMNardiConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("color", m_color == 1 ? 1 : 2);
    data->attrAdd("swapsides", onOff(m_colorChange));
    if (isLong()) {
        data->attrAdd("mars", onOff(m_mars));
    } else {
        data->attrAdd("maxscore", m_winsNumber);
        data->attrAdd("upstake", onOff(m_dave));
        data->attrAdd("type", m_type ? 2 : 1);
    }
    if (filter && isLong() && m_mars)
        if (auto filters = data->node("filters"))
            filters->attrSet("bets", betRangeWithMars());
    return data;
}

void BVMNardiConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_colorChange = false;
    m_mars = false;
    m_color = 1;
    m_winsNumber = 1;
    m_dave = false;
    m_type = true;
}

void BVMNardiConvention::useDefault(const std::string& key)
{
    // The times.
    if (key == "quick") {
        m_timeTurn = 20;
        m_timeGame = 60;
        setFilter("times", {"60+20"});
    } else if (key == "slow") {
        m_timeTurn = 50;
        m_timeGame = 180;
        setFilter("times", {"180+50"});
    } else {
        const int32_t game = m_timeGameList.empty() ? m_timeGame : m_timeGameList.front();
        const int32_t turn = m_timeTurnList.empty() ? m_timeTurn : m_timeTurnList.front();
        setFilter("times", {std::to_string(game) + "+" + std::to_string(turn)});
    }
    // The mars group.
    m_color = 1;
    m_colorChange = false;
    if (isKey(key, {"mars", "qmars"})) {
        m_mars = true;
        setFilter("mars", {"1"});
    } else if (key == "nomars") {
        m_mars = false;
        setFilter("mars", {"0"});
    } else {
        m_mars = false;
        setFilter("mars", {"1", "0"});
    }
    // The doubling group.
    m_color = 1;
    if (isKey(key, {"dave", "qdave"})) {
        m_colorChange = true;
        m_winsNumber = 7;
        m_dave = true;
        setFilter("maxscore", {"7"});
        setFilter("upstake", {"1"});
    } else {
        m_colorChange = false;
        m_winsNumber = 1;
        m_dave = false;
        setFilter("maxscore", {"1"});
        setFilter("upstake", {"0"});
    }
    // The type.
    m_type = isKey(key, {"type", "qtype"});
    setFilter("type", {m_type ? "2" : "1"});
}

BVDataPtr BVMNardiConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    if (isLong()) {
        data->attrAdd("mars", onOff(m_mars));
    } else {
        data->attrAdd("maxscore", m_winsNumber);
        data->attrAdd("upstake", onOff(m_dave));
        data->attrAdd("type", m_type ? 2 : 1);
    }
    return data;
}

std::vector<std::pair<std::string, std::string>> BVMNardiConvention::displayableFields()
{
    auto yesNo = [this](bool v) { return localizable(v ? "nardi.nardi_info_yes" : "nardi.nardi_info_no", "qq"); };
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back(localizable("nardi.nardi_full_info_color", "qq"),
        localizable(m_color == 1 ? "nardi.nardi_info_white" : "nardi.nardi_info_black", "qq"));
    out.emplace_back(localizable("nardi.nardi_full_info_swap", "qq"), yesNo(m_colorChange));
    if (isLong()) {
        out.emplace_back(localizable("nardi.nardid_full_info_mars", "qq"), yesNo(m_mars));
    } else {
        out.emplace_back(localizable("nardi.nardik_full_info_dave", "qq"), yesNo(m_dave));
        out.emplace_back(localizable("nardi.nardik_full_info_wins", "qq"), std::to_string(m_winsNumber));
        out.emplace_back(localizable("nardi.nardi_convention_type", "qq"),
            localizable(m_type ? "nardi.nardi_convention_type_on" : "nardi.nardi_convention_type_off", "qq"));
    }
    return out;
}

std::vector<std::string> BVMNardiConvention::displayableFields2()
{
    std::vector<std::string> out;
    out.push_back(localizable("nardi.nardi_infotable_bet", "qq") + BVCommon::moneyFormatted(m_bet / 100));
    out.push_back(localizable("nardi.nardi_infotable_time", "qq") + mmss(m_timeGame) + " / " + mmss(m_timeTurn));
    if (m_colorChange)
        out.push_back(localizable("nardi.nardi_infotable_swap"));
    if (isLong()) {
        if (m_mars)
            out.push_back(localizable("nardi.nardi_infotable_mars"));
    } else {
        out.push_back(localizable("nardi.nardi_infotable_wins" + std::to_string(m_winsNumber), "qq"));
        if (m_dave)
            out.push_back(localizable("nardi.nardi_infotable_dave"));
        out.push_back(localizable(m_type ? "nardi.nardi_convention_type_on" : "nardi.nardi_convention_type_off"));
    }
    return out;
}

std::string BVMNardiConvention::betToString()
{
    auto text = BVMGameConvention::betToString();
    if (m_chipCount != 50 && m_mars)
        text += ", " + localizable("nardi.nardi_convention_mars2", "qq");
    return text;
}

} // namespace BV::Game::Nardi::Convention
