#include "games/thousand/BVMTysachaConvention.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>

namespace BV::Game::Tysacha::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {
constexpr int32_t kChipCount = 2000;
constexpr int32_t kHighBet = 100000;
constexpr int32_t kHighBetMax = 100000000;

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

// The index of each rule in rules().
enum : size_t { kTysovy, kRaspisat, kShtraf, kPeresdacha, kPrikup, kZolotoy, kBochka, kMinus, kSamosval };
} // namespace

const std::vector<BVMTysachaConvention::Rule>& BVMTysachaConvention::rules()
{
    static const std::vector<Rule> table{
        {"ace_marriage", "tusovy"},         {"raspisat", "raspisat"}, {"raspisat_forfeit", "shtraf"},
        {"redeal", "peresdacha"},           {"sotnya_public_talon", "prikup"}, {"golden_kon", "zolotoy"},
        {"bochka_bidding", "bochka"},       {"bidding_minus", "minus"},        {"triple_five_nullify", "samosval"},
    };
    return table;
}

bool BVMTysachaConvention::isOn(size_t rule) const
{
    switch (rule) {
    case kTysovy: return m_tysovy;
    case kRaspisat: return m_raspisat;
    case kShtraf: return m_shtraf;
    case kPeresdacha: return m_peresdacha;
    case kPrikup: return m_prikup;
    case kZolotoy: return m_zolotoy;
    case kBochka: return m_bochka;
    case kMinus: return m_minus < 0;
    case kSamosval: return m_samosval;
    default: return false;
    }
}

BVMTysachaConvention::BVMTysachaConvention(std::string name)
    : BVMGameConvention(std::move(name), "BVMTysachaConvention")
{
    m_placesList = {3};
    m_placeCount = 3;
    m_chipCount = kChipCount;
    m_chipPrice = 0;
    m_bet = m_betsList.front();
    m_timesList = {"5m <i>+20s</i>", "3m <i>+20s</i>"};
    m_timeTurnList = {20, 20};
    m_timeGameList = {300, 180};
    m_timeTurn = 20;
    m_timeGame = 300;
    for (const char* key : {"ace_marriage", "raspisat", "raspisat_forfeit"})
        setFilter(key, {});
}

bool BVMTysachaConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    // Only the integer 1 switches a rule on ("true" does not).
    auto on = [&](const char* attr) { return data->attrInt(attr) == 1; };
    m_tysovy = on("ace_marriage");
    m_raspisat = on("raspisat");
    m_shtraf = on("raspisat_forfeit");
    m_peresdacha = on("redeal");
    m_prikup = on("sotnya_public_talon");
    m_zolotoy = on("golden_kon");
    m_bochka = on("bochka_bidding");
    m_minus = data->attrInt("bidding_minus");
    m_samosval = on("triple_five_nullify");
    return true;
}

// The write-off penalty is left alone, so that a quick-play preset chosen first survives.
void BVMTysachaConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_tysovy = m_raspisat = m_peresdacha = m_prikup = m_zolotoy = m_bochka = true;
    m_minus = kMinusOn;
    m_samosval = false;
}

BVDataPtr BVMTysachaConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("swapsides", 1);
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("redeal", onOff(m_peresdacha));
    data->attrAdd("bochka_bidding", onOff(m_bochka));
    data->attrAdd("ace_marriage", onOff(m_tysovy));
    data->attrAdd("bidding_minus", m_minus);
    data->attrAdd("sotnya_public_talon", onOff(m_prikup));
    data->attrAdd("raspisat", onOff(m_raspisat));
    data->attrAdd("raspisat_forfeit", onOff(m_shtraf));
    data->attrAdd("triple_five_nullify", onOff(m_samosval));
    data->attrAdd("golden_kon", onOff(m_zolotoy));
    return data;
}

std::vector<std::pair<std::string, std::string>> BVMTysachaConvention::displayableFields()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i < rules().size(); ++i) {
        const std::string stem = std::string("tysacha.info.") + rules()[i].key;
        std::string title = localizable(stem + "_title");
        // Keys missing from the language table give equal titles: the first one stays.
        if (std::any_of(out.begin(), out.end(), [&](const auto& p) { return p.first == title; }))
            continue;
        out.emplace_back(std::move(title), localizable(stem + (isOn(i) ? "_yes" : "_no")));
    }
    return out;
}

std::vector<std::string> BVMTysachaConvention::displayableFields2()
{
    std::vector<std::string> out;
    out.push_back(localizable("tysacha.infotable.bet", "qq") + BVCommon::moneyFormatted(m_bet / 100));
    out.push_back(localizable("tysacha.infotable.time", "qq") + mmss(m_timeGame) + " / " + mmss(m_timeTurn));
    for (size_t i = 0; i < rules().size(); ++i)
        if (isOn(i))
            out.push_back(localizable(std::string("tysacha.infotable.") + rules()[i].key));
    return out;
}

void BVMTysachaConvention::useDefault(const std::string& key)
{
    setFilter("ace_marriage", {"1"});
    setFilter("raspisat", {"1"});
    m_shtraf = key == "shtraf" || key == "shtr";
    setFilter("raspisat_forfeit", {onOff(m_shtraf)});
}

void BVMTysachaConvention::overrideBet(const std::string& key)
{
    if (key != "high" && key != "hi")
        return;
    m_bet = kHighBet;
    m_betMax = kHighBetMax;
    m_chipPrice = m_chipCount != 0 ? kHighBet / m_chipCount : 0;
}

BVDataPtr BVMTysachaConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    data->attrAdd("ace_marriage", onOff(m_tysovy));
    data->attrAdd("raspisat", onOff(m_raspisat));
    data->attrAdd("raspisat_forfeit", onOff(m_shtraf));
    return data;
}

} // namespace BV::Game::Tysacha::Convention
