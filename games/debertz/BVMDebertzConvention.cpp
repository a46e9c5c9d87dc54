/*
 * Declares the Debertz options as one table of rows and hands it to the generic options
 * convention, which does the work from there. Each flag or number row ties a wire attribute to a
 * member through a member pointer. The filters, presets, information and text lines name their
 * options by attribute string, so renaming one means changing it in each of those lists; the
 * compiler will not notice a mismatch.
 */
#include "games/debertz/BVMDebertzConvention.h"

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

namespace BV::Game::Debertz::Convention {

namespace {
// For a rule shown in both positions, with a yes or no text beside its title. The kharkov entry is
// written out in the table because it shows the variant's name instead.
BVOptionInfo yesNoInfo(const char* attr, const char* title)
{
    return {.attr = attr,
            .title = {title},
            .value = BVOptionInfo::Value::OnOff,
            .on = {"debertz.info.info_yes"},
            .off = {"debertz.info.info_no"}};
}

// The create page's yes-and-no choice of a rule.
std::vector<BVOptionChoice> yesNoChoices(const std::string& stem)
{
    return {{"1", "Yes", "debertz.convention." + stem + "_yes"}, {"0", "No", "debertz.convention." + stem + "_no"}};
}

// For a rule that is mentioned only when it is on; there is no text for the off position, unlike
// the kharkov line, whose second text stands for off.
BVOptionLine whenOn(const char* attr, const char* text)
{
    return {.attr = attr, .kind = BVOptionLine::Kind::WhenOn, .text = {text, "qq"}};
}
} // namespace

// The rows for kharkov, score_party and gredy carry no defaults(), which is how a preset's choice
// outlives useDefault(). The rows with defaults(1) differ from their members, which start as
// false, so a new object and one with defaults applied do not hold the same rules.
const BVOptions& BVMDebertzConvention::options()
{
    using M = BVMDebertzConvention;
    using R = BVOptionRow;
    // The spellings of each quick-play key. "win" gives kharkov 1 and gredy 1, "kha" gives 1 and
    // 0, "mos" gives 0 and 0. Another key matches no list and, with no otherwise value on those
    // two presets, leaves both options alone. These vectors are built on each call, but only the
    // first call uses them, to fill the static table.
    const std::vector<std::string> kharkov{"kharkov", "kha"}, winnerAll{"winnerall", "win"}, moscow{"moscow", "mos"};
    static const BVOptions o{
        .infoStem = "debertz.infotable.",
        .rows = {R::constant("swapsides", "1"), R::constant("insurance", "0"), R::constant("team_size", "1"),
                 R::constant("teams", ""),
                 R::flag("kharkov", &M::m_kharkov)
                     .searched()
                     .offers({"debertz.convention.kharkov", "Kharkov rules"},
                             {{"1", "Yes", "debertz.convention.kharkov_yes"}, {"0", "No", "debertz.convention.kharkov_no"}}),
                 R::number("score_party", &M::m_score)
                     .searched()
                     .offers({"debertz.convention.upto", "Up to"},
                             {{"301", "301", "debertz.convention.upto_301"}, {"501", "501", "debertz.convention.upto_501"}}),
                 R::flag("gredy", &M::m_greedy).searched().offers({"debertz.convention.greedy", "Greedy"},
                                                                   yesNoChoices("greedy")),
                 R::flag("multi_hang", &M::m_multihang)
                     .defaults(1)
                     .offers({"debertz.convention.multi_hang", "Multi-hang"}, yesNoChoices("multi_hang")),
                 R::flag("responsibility", &M::m_responsibility)
                     .defaults(1)
                     .offers({"debertz.convention.responsibility", "Responsibility"}, yesNoChoices("responsibility")),
                 R::flag("replace", &M::m_replace)
                     .defaults(1)
                     .offers({"debertz.convention.replace", "Replace"}, yesNoChoices("replace")),
                 R::number("score_game", &M::m_scoreGame).defaults(12), R::number("party", &M::m_party).defaults(2),
                 R::flag("other_mine", &M::m_otherMine).defaults(1), R::flag("mars", &M::m_mars).defaults(1)},
        .filters = {"places", "score_party", "kharkov", "gredy"},
        .presets = {{.attr = "places", .otherwise = "2", .filterOnly = true},
                    {.attr = "score_party", .otherwise = "301"},
                    {.attr = "kharkov", .byKey = {{kharkov, "1"}, {winnerAll, "1"}, {moscow, "0"}}},
                    {.attr = "gredy", .byKey = {{kharkov, "0"}, {winnerAll, "1"}, {moscow, "0"}}}},
        .info = {{.attr = "kharkov",
                  .title = {"debertz.info.kharkov"},
                  .value = BVOptionInfo::Value::OnOff,
                  .on = {"debertz.info.kharkov_kharkov"},
                  .off = {"debertz.info.kharkov_moscow"}},
                 {.attr = "score_party", .title = {"debertz.info.big_table_upto"}},
                 yesNoInfo("gredy", "debertz.info.gredy"), yesNoInfo("multi_hang", "debertz.info.multi_hang"),
                 yesNoInfo("responsibility", "debertz.info.responsibility"),
                 yesNoInfo("replace", "debertz.info.replace")},
        .lines = {{.attr = "score_party",
                   .text = {"debertz.infotable.maxscore", "qq"},
                   .after = {"debertz.infotable.points", "qq"}},
                  {.attr = "kharkov",
                   .kind = BVOptionLine::Kind::OnOff,
                   .text = {"debertz.infotable.kharkov_yes", "qq"},
                   .after = {"debertz.infotable.kharkov_no", "qq"}},
                  whenOn("responsibility", "debertz.infotable.responsibility"), whenOn("gredy", "debertz.infotable.greedy"),
                  whenOn("replace", "debertz.infotable.replace")},
    };
    // The table is built once and lives until the program ends, so the base may hold on to the
    // reference.
    return o;
}

// options() is static and so can be called before the object exists. The base is constructed ahead
// of the option members, whose initialisers run afterwards and would overwrite anything written to
// them earlier.
BVMDebertzConvention::BVMDebertzConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMDebertzConvention", options())
{
    m_placesList = {2, 3};
    // The first entry is the starting seat count, here 2, so the order of the list matters.
    m_placeCount = m_placesList.front();
    // The list of bets is not filled here; it must already hold an entry, since front() on an
    // empty list is undefined.
    m_bet = m_betsList.front();
}

} // namespace BV::Game::Debertz::Convention
