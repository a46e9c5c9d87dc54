/*
 * Declares the house rules as option rows bound to member fields and sets the table's defaults.
 * The rule list and the rows are built on first use and shared by the convention objects, which
 * works because a row holds a member pointer and not a value. The constructor hands the rows to
 * the base class, then sets seats, chips, bet and clocks. isOn goes from a rule's index to its
 * attribute, from there to the row, and reads this object's value.
 */
#include "games/thousand/BVMTysachaConvention.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

namespace BV::Game::Tysacha::Convention {

namespace {
constexpr int32_t kChipCount = 2000;
constexpr int32_t kHighBet = 100000;
constexpr int32_t kHighBetMax = 100000000;

// A rule the screens offer: "No" and "Yes" (the value `on`) under its title.
BVOptionRow offered(BVOptionRow&& r, const std::string& stem, const char* title, const std::string& on = "1")
{
    // The wire value of the Yes choice is "1" for the flags and "-500" for bidding_minus, whose
    // row counts any negative number as on.
    const std::string s = "tysacha.convention." + stem;
    return std::move(r).offers({s + "_title", title}, {{"0", "No", s + "_no"}, {on, "Yes", s + "_yes"}});
}
} // namespace

// The order matters: isOn takes an index into this table, and the table information is appended in
// the same sequence. Index 1 is raspisat, index 5 is golden_kon.
const std::vector<BVMTysachaConvention::Rule>& BVMTysachaConvention::rules()
{
    static const std::vector<Rule> table{
        {"ace_marriage", "tusovy"},         {"raspisat", "raspisat"}, {"raspisat_forfeit", "shtraf"},
        {"redeal", "peresdacha"},           {"sotnya_public_talon", "prikup"}, {"golden_kon", "zolotoy"},
        {"bochka_bidding", "bochka"},       {"bidding_minus", "minus"},        {"triple_five_nullify", "samosval"},
    };
    return table;
}

const BVOptions& BVMTysachaConvention::options()
{
    using M = BVMTysachaConvention;
    using R = BVOptionRow;
    static const BVOptions o = [] {
        BVOptions o{
            .infoStem = "tysacha.infotable.",
            .rows = {R::constant("swapsides", "1"), R::constant("insurance", "0"), R::constant("team_size", "1"),
                     R::constant("teams", ""),
                     offered(R::flag("redeal", &M::m_peresdacha).defaults(1), "peresdacha", "redeal"),
                     offered(R::flag("bochka_bidding", &M::m_bochka).defaults(1), "bochka", "bochka_bidding"),
                     offered(R::flag("ace_marriage", &M::m_tysovy).defaults(1).searched(), "tusovy", "Ace marriage"),
                     offered(R::number("bidding_minus", &M::m_minus)
                                 .defaults(kMinusOn)
                                 .onWhen([](int32_t v) { return v < 0; }),
                             "minus", "bidding_minus", std::to_string(kMinusOn)),
                     offered(R::flag("sotnya_public_talon", &M::m_prikup).defaults(1), "prikup", "sotnya_public_talon"),
                     offered(R::flag("raspisat", &M::m_raspisat).defaults(1).searched(), "raspisat", "Write a round off"),
                     offered(R::flag("raspisat_forfeit", &M::m_shtraf).searched(), "shtraf", "Write-off penalty"),
                     offered(R::flag("triple_five_nullify", &M::m_samosval).defaults(0), "samosval",
                             "triple_five_nullify"),
                     offered(R::flag("golden_kon", &M::m_zolotoy).defaults(1), "zolotoy", "golden_kon")},
            .filters = {"ace_marriage", "raspisat", "raspisat_forfeit"},
            .presets = {{.attr = "ace_marriage", .otherwise = "1", .filterOnly = true},
                        {.attr = "raspisat", .otherwise = "1", .filterOnly = true},
                        {.attr = "raspisat_forfeit", .byKey = {{{"shtraf", "shtr"}, "1"}}, .otherwise = "0"}},
            .uniqueTitles = true,
        };
        // One loop feeds both the information and the lines, so a rule added to rules() gets its
        // text keys here, while isOn still needs a row for it above. For golden_kon the title key
        // becomes tysacha.info.zolotoy_title.
        for (const auto& rule : rules()) {
            const std::string stem = std::string("tysacha.info.") + rule.key;
            o.info.push_back({.attr = rule.attr,
                              .title = {stem + "_title"},
                              .value = BVOptionInfo::Value::OnOff,
                              .on = {stem + "_yes"},
                              .off = {stem + "_no"}});
            o.lines.push_back({.attr = rule.attr,
                               .kind = BVOptionLine::Kind::WhenOn,
                               .text = {std::string("tysacha.infotable.") + rule.key}});
        }
        return o;
    }();
    return o;
}

bool BVMTysachaConvention::isOn(size_t rule) const
{
    // An index past the table, or an attribute without a row, reads as off.
    const auto* r = rule < rules().size() ? row(rules()[rule].attr) : nullptr;
    return r && r->isOn(*this);
}

BVMTysachaConvention::BVMTysachaConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMTysachaConvention", options())
{
    m_placesList = {3};
    m_placeCount = 3;
    m_chipCount = kChipCount;
    m_chipPrice = 0;
    // front() needs a non-empty list, so the bets have to be in place before this line runs.
    m_bet = m_betsList.front();
    // The three lists run in parallel: entry 0 is five minutes plus 20 seconds, held as 300 and
    // 20, and entry 1 is three minutes, held as 180 and 20. The two single fields below repeat
    // entry 0.
    m_timesList = {"5m <i>+20s</i>", "3m <i>+20s</i>"};
    m_timeTurnList = {20, 20};
    m_timeGameList = {300, 180};
    m_timeTurn = 20;
    m_timeGame = 300;
}

void BVMTysachaConvention::overrideBet(const std::string& key)
{
    if (key != "high" && key != "hi")
        return;
    m_bet = kHighBet;
    m_betMax = kHighBetMax;
    // A full stack is worth the bet: 100000 / 2000 = 50 per chip. A chip count of zero gives the
    // price 0 instead of a division by zero.
    m_chipPrice = m_chipCount != 0 ? kHighBet / m_chipCount : 0;
}

} // namespace BV::Game::Tysacha::Convention
