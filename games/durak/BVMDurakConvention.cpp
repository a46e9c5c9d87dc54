#include "games/durak/BVMDurakConvention.h"

#include "games/durak/BVDurakTable.h"

#include "game/conventions/BVInfoTexts.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <charconv>

namespace BV::Game::Durak::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {

struct Handle {
    const char* name;
    const char* offline;
    int32_t gameType;
    bool team;
};

constexpr Handle kHandles[] = {
    {"durak2_podkidnoy", "durak2_offline", 1, false},
    {"durak2_perevodnoy", "durak2_perevodnoy_offline", 2, false},
    {"durak2_dozavala", "durak2_dozavala_offline", 3, false},
    {"durak2_teams", "durak2_teams_offline", 1, true},
    {"durak2_teams_p", "durak2_teams_p_offline", 2, true},
};

// Absent reads as 0; text that is not a number is refused.
bool readNumber(const BVDataPtr& data, const char* name, int32_t& out)
{
    auto text = data->attrStr(name);
    if (!text) {
        out = 0;
        return true;
    }
    const char* b = text->data();
    const char* e = b + text->size();
    auto [ptr, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && ptr == e;
}


} // namespace

BVMDurakConvention::BVMDurakConvention(std::string name) : BVMGameConvention(std::move(name), "BVMDurakConvention")
{
    m_placesList = {2, 3, 4, 5, 6};
    m_timesList = {"1m <i>+20s</i>"};
    m_timeTurnList = {20};
    m_timeGameList = {60};
    for (const char* key : {"places", "teamplay", "gametype", "deck", "addnearonly"})
        setFilter(key, {});
}

std::optional<std::pair<int32_t, bool>> BVMDurakConvention::handleRules(const std::string& handle)
{
    for (const auto& h : kHandles)
        if (handle == h.name || handle == h.offline)
            return std::make_pair(h.gameType, h.team);
    return std::nullopt;
}

bool BVMDurakConvention::loadConvention(const BVDataPtr& data)
{
    auto fixed = handleRules(m_name);
    if (!fixed) {
        logErr("loadConvention: not a Durak handle " + m_name);
        return false;
    }
    if (!data) {
        logErr("loadConvention: no convention element");
        return false;
    }
    int32_t teamplay = 0, addnearonly = 0, priority = 0, quick = 0, gameType = 0, rules = 0, deck = 0;
    const std::pair<const char*, int32_t*> numbers[] = {{"teamplay", &teamplay}, {"addnearonly", &addnearonly},
                                                        {"priority", &priority}, {"quick", &quick},
                                                        {"gametype", &gameType}, {"rules", &rules},
                                                        {"deck", &deck}};
    // Checked before the framework reads, so a bad value changes nothing.
    for (const auto& [name, field] : numbers)
        if (!readNumber(data, name, *field)) {
            logErr(std::string("loadConvention: \"") + name + "\" is not a number");
            return false;
        }
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_teamplay = teamplay == 1;
    m_addnearonly = addnearonly == 2;
    m_priority = priority == 2;
    m_quick = quick == 2;
    m_gameType = gameType;
    m_rules = rules;
    m_deck = deck;
    m_gameType = fixed->first;
    m_teamplay = fixed->second;
    return true;
}

void BVMDurakConvention::useDefault()
{
    BVMGameConvention::useDefault();
    if (auto fixed = handleRules(m_name)) {
        m_gameType = fixed->first;
        m_teamplay = fixed->second;
    }
    m_addnearonly = false;
    m_priority = false;
    m_rules = 1;
    m_deck = 1;
    m_quick = false;
}

std::string BVMDurakConvention::deckLabel() const
{
    return std::to_string(BVDurakTable::deckSizeOf(m_deck));
}

std::string BVMDurakConvention::custom() const
{
    std::string out = deckLabel();
    if (m_priority && m_addnearonly)
        out += ",c";
    else if (m_priority)
        out += ",p";
    else if (m_addnearonly)
        out += ",n";
    return out;
}

BVDataPtr BVMDurakConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("teamplay", m_teamplay ? 1 : 0);
    data->attrAdd("addnearonly", m_addnearonly ? 2 : 1);
    data->attrAdd("priority", m_priority ? 2 : 1);
    data->attrAdd("quick", m_quick ? 2 : 1);
    data->attrAdd("gametype", m_gameType);
    data->attrAdd("rules", m_rules);
    data->attrAdd("deck", m_deck);
    data->attrAdd("custom", std::optional<std::string>(custom()));
    return data;
}

void BVMDurakConvention::useDefault(const std::string& key)
{
    const bool two = key == "p2";
    m_placeCount = two ? 2 : 4;
    setFilter("places", {two ? "2" : "4"});
    m_addnearonly = false;
    setFilter("addnearonly", {"1"});
    m_deck = key == "deck52" ? 3 : key == "deck24" ? 2 : 1;
    setFilter("deck", {std::to_string(m_deck)});
    if (auto fixed = handleRules(m_name)) {
        m_gameType = fixed->first;
        setFilter("gametype", {std::to_string(m_gameType)});
        m_teamplay = fixed->second;
        setFilter("teamplay", {m_teamplay ? "1" : "0,2"});
    }
}

BVDataPtr BVMDurakConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::optional<std::string>(std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn)));
    data->attrAdd("teamplay", m_teamplay ? "1" : "0,2");
    data->attrAdd("addnearonly", m_addnearonly ? 2 : 1);
    data->attrAdd("gametype", m_gameType);
    data->attrAdd("deck", m_deck);
    return data;
}

std::vector<std::pair<std::string, std::string>> BVMDurakConvention::displayableFields()
{
    auto text = [this](const std::string& key) { return localizable(key, "qq"); };
    auto yesNo = [&](bool f) { return text(f ? "durak.durak_info_yes" : "durak.durak_info_no"); };
    return {
        {text("durak.durak_full_info_quick"), yesNo(m_quick)},
        {text("durak.durak_full_info_deck"), deckLabel()},
        {text("durak.durak_full_info_throwin"), yesNo(true)},
        {text("durak.durak_full_info_pass"), yesNo(m_gameType != 1)},
        {text("durak.durak_full_info_team"), yesNo(m_teamplay)},
        {text("durak.durak_full_info_first_beat"), text("durak.durak_full_info_first_beat_card")},
        {text("durak.durak_full_info_no_pass_on_first_turn"), yesNo(false)},
        {text("durak.durak_full_info_priority"), yesNo(m_priority)},
        {text("durak.durak_full_info_neighbours"), yesNo(m_addnearonly)},
    };
}

std::vector<std::string> BVMDurakConvention::displayableFields2()
{
    using InfoTexts::mmss;
    std::vector<std::string> out = {
        localizable("durak.durak_infotable_bet", "qq") + BVCommon::moneyFormatted(m_bet / 100),
        localizable("durak.durak_infotable_time", "qq") + mmss(m_timeGame) + " / " + mmss(m_timeTurn),
        localizable("durak.durak_infotable_" + deckLabel(), "qq"),
        localizable("durak.durak_infotable_first_beat", "qq"),
    };
    if (m_gameType != 1)
        out.push_back(localizable("durak.durak_infotable_pass"));
    if (m_teamplay)
        out.push_back(localizable("durak.durak_infotable_team"));
    if (m_priority)
        out.push_back(localizable("durak.durak_infotable_priority"));
    if (m_addnearonly)
        out.push_back(localizable("durak.durak_infotable_neighbours"));
    return out;
}

} // namespace BV::Game::Durak::Convention
