/*
 * Builds one static table of option rows, hands it to the base convention, and turns the option
 * fields into text for two information lists. The list from rules() feeds all three: options()
 * makes a row of each rule, and both display methods read the same field pointer and key stem, so
 * a rule added there reaches them together. The constructor fixes the stakes and the times, while
 * overrideBet and changeDefault overwrite single fields afterwards. Money is kept in hundredths
 * and divided by 100 only when it is printed.
 */
#include "games/preference/BVMPrefConvention.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include "game/conventions/BVInfoTexts.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "model/tables/BVMTable.h"

#include <algorithm>

namespace BV::Game::Pref::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {
// The price of one chip is the bet divided by this count in whole numbers: a bet of 10000 gives
// 20, and a remainder is dropped.
constexpr int32_t kChipCount = 500;

using InfoTexts::mmss;
using InfoTexts::twoDigits;

// Hundredths as units with exactly two decimals, written invariant ("0.20").
std::string twoDecimals(int64_t hundredths)
{
    // The sign is taken off first because integer division loses it for small amounts: -5 / 100 is
    // 0, yet the text has to be "-0.05".
    const bool negative = hundredths < 0;
    const int64_t v = negative ? -hundredths : hundredths;
    return (negative ? "-" : "") + std::to_string(v / 100) + "." + twoDigits(static_cast<int32_t>(v % 100));
}

// The result is appended to both "pref.info." and "pref.infotable.". It is null for an unknown
// variant, so a caller must test it before building a string from it.
const char* variantKey(int32_t gameType)
{
    switch (gameType) {
    case 1: return "sochi";
    case 2: return "piter";
    case 3: return "rostov";
    default: return nullptr;
    }
}
} // namespace

// The order here is the order of the option rows and of the lines in both information lists. The
// entries hold member pointers, so one table serves every convention object through this->*field.
const std::vector<BVMPrefConvention::Rule>& BVMPrefConvention::rules()
{
    static const std::vector<Rule> table{
        {&BVMPrefConvention::m_whist10, "vist10", "whist10"},
        {&BVMPrefConvention::m_stalingrad, "stalingrad", "stalingrad"},
        {&BVMPrefConvention::m_exitWithout3, "exitnot3", "exit_without3"},
        {&BVMPrefConvention::m_noWhistRaspasyExit, "novistexitpass", "no_whist_raspasy_exit"},
        {&BVMPrefConvention::m_bonusForPrikup, "bonuswidow", "bonus_for_prikup"},
        {&BVMPrefConvention::m_raspasySlide, "slidepass", "raspasy_skolzyachie"},
        {&BVMPrefConvention::m_passPassWhist, "passpassvist", "pass_pass_whist"},
        {&BVMPrefConvention::m_firstTurnVsvetluy, "firstlucid", "first_turn_in_light"},
    };
    return table;
}

const BVOptions& BVMPrefConvention::options()
{
    using M = BVMPrefConvention;
    using R = BVOptionRow;
    // Built on the first call and then shared. The rows point at members and hold no values of a
    // particular table.
    static const BVOptions o = [] {
        // The four presets share this key list. With "soch" they give typegame 1, progress 0,
        // exitpass 1 and bonuswidow 0; with another key 2, 2, 2 and 1. These are the same values
        // as in the first two lines of changeDefault's table, so the two places have to change
        // together.
        const std::vector<std::string> sochi{"sochi", "soch"};
        BVOptions o{
            .rows = {R::constant("swapsides", "1"), R::constant("insurance", "0"), R::constant("team_size", "1"),
                     R::constant("teams", ""), R::number("typegame", &M::m_gameType).searched(),
                     R::number("maxbullet", &M::m_pulyaDlina).defaults(10),
                     R::number("progress", &M::m_raspasyProgress)
                         .searched()
                         .offers({"pref.convention.raspasy_progress", ""},
                                 {{"0", "-", "pref.convention.raspasy_progress_no"},
                                  {"1", "1,2,3", ""},
                                  {"2", "2,4,6", ""},
                                  {"3", "2,4,8", ""},
                                  {"4", "2,2,2", ""}}),
                     R::number("exitpass", &M::m_raspasyExit)
                         .searched()
                         .offers({"pref.convention.raspasy_exit", ""},
                                 {{"1", "6,6,6", ""}, {"2", "6,7,7", ""}, {"3", "6,7,8", ""}})},
            .filters = {"typegame", "exitpass", "progress", "bonuswidow"},
            .presets = {{.attr = "typegame", .byKey = {{sochi, "1"}}, .otherwise = "2"},
                        {.attr = "progress", .byKey = {{sochi, "0"}}, .otherwise = "2"},
                        {.attr = "exitpass", .byKey = {{sochi, "1"}}, .otherwise = "2"},
                        {.attr = "bonuswidow", .byKey = {{sochi, "0"}}, .otherwise = "1"}},
        };
        // The house rules' defaults; the variant decides the bonus for the widow (changeDefault)
        // and the presets set it, so it has none.
        const std::vector<std::pair<const char*, int32_t>> defaults{
            {"vist10", 1},    {"stalingrad", 0},   {"exitnot3", 0},   {"novistexitpass", 1},
            {"slidepass", 1}, {"passpassvist", 1}, {"firstlucid", 1}};
        // Flag rows are read through stringToBool and brought to 1 or 0, so the field never
        // receives another number from the text.
        auto asSwitch = [](const std::optional<std::string>& text) { return BVCommon::stringToBool(text) ? 1 : 0; };
        for (const auto& rule : rules()) {
            const std::string attr = rule.attr;
            if (attr == "bonuswidow") {
                o.rows.push_back(R::flag<M>(attr, rule.field)
                                     .reading(asSwitch)
                                     .searched()
                                     .offers({"pref.convention.bonus_for_prikup", ""},
                                             {{"0", "No", "pref.convention.bonus_for_prikup_no"},
                                              {"1", "Yes", "pref.convention.bonus_for_prikup_yes"}}));
                continue;
            }
            auto row = R::flag<M>(attr, rule.field).reading(asSwitch);
            // The attribute is a std::string, so it is compared with the names by text and not by
            // address. A rule that is absent from the list gets no default.
            for (const auto& [name, value] : defaults)
                if (attr == name)
                    row.byDefault = value;
            o.rows.push_back(std::move(row));
        }
        o.rows.push_back(R::number("typevist", &M::m_whistType).defaults(1));
        return o;
    }();
    return o;
}

// The body reads m_betsList.front(), so the list must hold at least one bet by then; front() of an
// empty vector is undefined.
BVMPrefConvention::BVMPrefConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMPrefConvention", options())
{
    m_placesList = {3};
    m_placeCount = 3;
    m_chipCount = kChipCount;
    // Prices are added in the order of the bets, so the same index in both lists belongs together,
    // and the first price below matches the first bet.
    for (int32_t bet : m_betsList)
        m_whistPriceList.push_back(bet / kChipCount);
    m_bet = m_betsList.front();
    m_chipPrice = m_whistPriceList.front();
    // The label, the lists and the current values describe one choice: 300 seconds for the game is
    // the "5m" and 20 seconds for a turn the "+20s". A change to one needs the others.
    m_timesList = {"5m <i>+20s</i>"};
    m_timeTurnList = {20};
    m_timeGameList = {300};
    m_timeTurn = 20;
    m_timeGame = 300;
}

// The same texts stand in the offers of the "progress" row in options() and have to be kept equal.
// Both display methods handle 0 themselves with a localized text before they call this.
std::string BVMPrefConvention::progressText(int32_t progress)
{
    switch (progress) {
    case 1: return "1,2,3";
    case 2: return "2,4,6";
    case 3: return "2,4,8";
    case 4: return "2,2,2";
    default: return {};
    }
}

// As with the progression, the "exitpass" row in options() repeats these texts.
std::string BVMPrefConvention::exitText(int32_t exit)
{
    switch (exit) {
    case 1: return "6,6,6";
    case 2: return "6,7,7";
    case 3: return "6,7,8";
    default: return {};
    }
}

std::vector<std::pair<std::string, std::string>> BVMPrefConvention::displayableFields()
{
    std::vector<std::pair<std::string, std::string>> out;
    auto add = [&out](std::string title, std::string value) {
        // Keys missing from the language table give equal titles: the first one stays.
        if (std::none_of(out.begin(), out.end(), [&](const auto& p) { return p.first == title; }))
            out.emplace_back(std::move(title), std::move(value));
    };
    add(localizable("pref.info.dlina_puli"), std::to_string(m_pulyaDlina));
    const char* variant = variantKey(m_gameType);
    // An unknown variant keeps its title and gets an empty value.
    add(localizable("pref.info.game_type"), variant ? localizable(std::string("pref.info.") + variant) : "");
    add(localizable("pref.info.raspasy_progress"),
        m_raspasyProgress == 0 ? localizable("pref.info.raspasy_progress_no") : progressText(m_raspasyProgress));
    add(localizable("pref.info.raspasy_exit"), exitText(m_raspasyExit));
    for (const auto& rule : rules()) {
        // The key is put together from the stem and the state: with m_whist10 on, the value comes
        // from "pref.info.whist10_yes", otherwise from "pref.info.whist10_no".
        const std::string stem = std::string("pref.info.") + rule.key;
        add(localizable(stem), localizable(stem + (this->*rule.field ? "_yes" : "_no")));
    }
    return out;
}

// Gives whole lines instead of pairs. The first seven stand at fixed positions, from the bet at
// index 0 to the all-pass exit at index 6; only the rules after them vary in number.
std::vector<std::string> BVMPrefConvention::displayableFields2()
{
    std::vector<std::string> out;
    out.push_back(localizable("pref.infotable.bet", "qq") + BVCommon::moneyFormatted(m_bet / 100));
    // Once the convention belongs to a table, the table's chip price is the one printed.
    const int64_t tableChipPrice = m_table ? m_table->m_chipPrice : m_chipPrice;
    out.push_back(localizable("pref.infotable.whist_price") +
                  (m_chipPrice < 100 ? twoDecimals(tableChipPrice) : BVCommon::moneyFormatted(tableChipPrice / 100)));
    out.push_back(localizable("pref.infotable.time", "qq") + mmss(m_timeGame) + " / " + mmss(m_timeTurn));
    out.push_back(localizable("pref.infotable.dlina_puli") + std::to_string(m_pulyaDlina));
    const char* variant = variantKey(m_gameType);
    // An empty line is added for an unknown variant, so that the lines after it keep their
    // positions.
    out.push_back(variant ? localizable(std::string("pref.infotable.") + variant) : std::string());
    out.push_back(localizable("pref.infotable.raspasy_progress") +
                  (m_raspasyProgress == 0 ? localizable("pref.infotable.raspasy_progress_no")
                                          : progressText(m_raspasyProgress)));
    const std::string exit = exitText(m_raspasyExit);
    out.push_back(localizable("pref.infotable.raspasy_exit") + (exit.empty() ? "" : " " + exit));
    // Unlike displayableFields, which shows a rule as on or off, this list leaves out the rules
    // that are off.
    for (const auto& rule : rules())
        if (this->*rule.field)
            out.push_back(localizable(std::string("pref.infotable.") + rule.key));
    return out;
}

// Accepts both spellings of the key and leaves everything as it was for another one. The lists of
// bets and whist prices are not touched, so the current bet need not be among them.
void BVMPrefConvention::overrideBet(const std::string& key)
{
    if (key != "piter5k" && key != "pite5k")
        return;
    m_bet = 500000;
    m_betMax = 100000000;
    // With 500 chips the price becomes 1000. The test keeps a chip count of 0 from dividing by
    // zero.
    m_chipPrice = m_chipCount != 0 ? 500000 / m_chipCount : 0;
}

void BVMPrefConvention::changeDefault(int32_t gameType)
{
    struct Defaults {
        int32_t progress, exit;
        bool whist10, stalingrad, exitWithout3, noWhistExit, bonus, slide, passPass, firstLucid;
    };
    // The values are matched to the struct by position, so a new member needs a value at the same
    // place in every line. Rostov's 4 and 1, for example, are shown as "2,2,2" and "6,6,6".
    static const Defaults table[] = {
        {0, 1, true, false, false, true, false, true, true, true},   // Sochi
        {2, 2, false, true, true, false, true, true, true, false},   // Piter
        {4, 1, true, false, false, false, true, false, true, false}, // Rostov
    };
    // This has to come before the lookup, since gameType - 1 is used as an index without another
    // check.
    if (gameType < 1 || gameType > 3)
        return;
    const auto& d = table[gameType - 1];
    m_raspasyProgress = d.progress;
    m_raspasyExit = d.exit;
    m_whist10 = d.whist10;
    m_stalingrad = d.stalingrad;
    m_exitWithout3 = d.exitWithout3;
    m_noWhistRaspasyExit = d.noWhistExit;
    m_bonusForPrikup = d.bonus;
    m_raspasySlide = d.slide;
    m_passPassWhist = d.passPass;
    m_firstTurnVsvetluy = d.firstLucid;
    // The whist type is the same for the three variants; the pool length is left as it was.
    m_whistType = 1;
}

} // namespace BV::Game::Pref::Convention
