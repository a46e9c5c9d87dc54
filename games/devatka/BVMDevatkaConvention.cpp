#include "games/devatka/BVMDevatkaConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "games/devatka/BVDevatkaRules.h"

namespace BV::Game::Devatka::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {
std::string twoDigits(int32_t v)
{
    v = v < 0 ? 0 : v;
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string mmss(int32_t seconds)
{
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}
} // namespace

BVMDevatkaConvention::BVMDevatkaConvention(std::string name)
    : BVMGameConvention(std::move(name), "BVMDevatkaConvention")
{
    m_placesList = {3, 4};
    m_placeCount = m_placesList.front();
    for (const char* key : {"places", "times", "deck"})
        setFilter(key, {});
}

bool BVMDevatkaConvention::loadConvention(const BVDataPtr& data)
{
    const bool loaded = BVMGameConvention::loadConvention(data);
    m_deck = data ? data->attrInt("deck") : 0;
    return loaded;
}

BVDataPtr BVMDevatkaConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("deck", m_deck);
    return data;
}

std::string BVMDevatkaConvention::deckText() const
{
    return std::to_string(deckSizeOf(m_deck));
}

std::vector<std::pair<std::string, std::string>> BVMDevatkaConvention::displayableFields()
{
    return {{localizable("devatka.info.deck_size"), deckText()}};
}

std::vector<std::string> BVMDevatkaConvention::displayableFields2()
{
    return {localizable("devatka.infotable.bet", "qq") + BVCommon::moneyFormatted(m_bet / 100),
            localizable("devatka.infotable.time", "qq") + mmss(m_timeGame) + " / " + mmss(m_timeTurn),
            localizable("devatka.infotable.deck_") + deckText()};
}

void BVMDevatkaConvention::useDefault(const std::string& key)
{
    setFilter("places", {"3"});
    setFilter("times", {"60+20"});
    struct Preset {
        const char* name;
        const char* shortName;
        int32_t deck;
    };
    static constexpr Preset kPresets[] = {{"deck36", "d36", 0}, {"deck40", "d40", 2}, {"deck52", "d52", 1}};
    for (const auto& p : kPresets)
        if (key == p.name || key == p.shortName) {
            m_deck = p.deck;
            setFilter("deck", {std::to_string(p.deck)});
            break;
        }
}

BVDataPtr BVMDevatkaConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    data->attrAdd("deck", m_deck);
    return data;
}

} // namespace BV::Game::Devatka::Convention
