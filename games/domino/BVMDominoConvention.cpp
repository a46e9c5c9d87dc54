/*
 * Describes the options of a domino table as data: which values can be chosen, searched for and
 * shown. One builder makes two sets, an adjustable one for the classical game and one with fixed
 * score and drawing for the others. The constructor picks a set by name and hands it to the base
 * class.
 */
#include "games/domino/BVMDominoConvention.h"

namespace BV::Game::Domino::Convention {

namespace {
constexpr int32_t kFixedScore = 100;

BVOptions optionsOf(bool classical)
{
    using M = BVMDominoConvention;
    using R = BVOptionRow;
    // The classical game gets a searchable number that defaults to 100, while the others get a
    // local row with the same 100. The drawing row below follows the same split with 1.
    auto score = classical ? R::number("max_score", &M::m_maxScore).defaults(kFixedScore).searched()
                           : R::local("max_score", &M::m_maxScore, kFixedScore);
    auto drawing = classical ? R::number("dobor", &M::m_dobor).defaults(1).searched() : R::local("dobor", &M::m_dobor, 1);
    // Shared by both sets. The places preset maps key "p3" to "3" and "p4" to "4", and anything
    // else to "2".
    BVOptions o{
        .infoStem = "domino.infotable.",
        .rows = {R::constant("insurance", "0"), R::constant("team_size", "1"), R::constant("teams", ""),
                 std::move(score).offers({"domino.convention.maxscore", "Up to"},
                                         {{"50", "50", "domino.convention.maxscore_50"},
                                          {"100", "100", "domino.convention.maxscore_100"},
                                          {"150", "150", "domino.convention.maxscore_150"}}),
                 std::move(drawing).offers({"domino.convention.dobor", "Drawing"},
                                           {{"0", "Off", "domino.convention.dobor_off"},
                                            {"1", "On", "domino.convention.dobor_on"}})},
        .filters = {"places"},
        .presets = {{.attr = "places", .byKey = {{{"p3"}, "3"}, {{"p4"}, "4"}}, .otherwise = "2"}},
        .info = {{.attr = "max_score",
                  .title = {"domino.info.full_info_maxscore", ""},
                  .value = BVOptionInfo::Value::Keyed,
                  .on = {"domino.info.maxscore_", ""}},
                 {.attr = "dobor",
                  .title = {"domino.info.full_info_dobor", ""},
                  .value = BVOptionInfo::Value::OnOff,
                  .on = {"domino.info.yes"},
                  .off = {"domino.info.no"}}},
        .lines = {{.attr = "max_score",
                   .text = {"domino.infotable.maxscore", "qq"},
                   .after = {"debertz.infotable.points", "qq"}},
                  {.attr = "dobor",
                   .kind = BVOptionLine::Kind::OnOff,
                   .text = {"domino.infotable.dobor_on"},
                   .after = {"domino.infotable.dobor_off"}}},
    };
    // Filters are replaced as a whole, so "places" must be repeated, while the presets are added
    // to the shared one.
    if (classical) {
        o.filters = {"places", "max_score", "dobor"};
        o.presets.push_back({.attr = "dobor", .otherwise = "1"});
        o.presets.push_back({.attr = "max_score", .otherwise = std::to_string(kFixedScore)});
    }
    return o;
}
} // namespace

const BVOptions& BVMDominoConvention::classicalOptions()
{
    // Built on first use and kept for the life of the program, so the returned reference stays
    // valid.
    static const BVOptions o = optionsOf(true);
    return o;
}

const BVOptions& BVMDominoConvention::fixedOptions()
{
    static const BVOptions o = optionsOf(false);
    return o;
}

// Only the exact classical name selects the adjustable set; any other name gets the fixed one. The
// name is copied, not moved, because the same argument list also compares it.
BVMDominoConvention::BVMDominoConvention(std::string name)
    : BVMOptionsConvention(name, "BVMDominoConvention",
                           name == "domino_classical" ? classicalOptions() : fixedOptions())
{
    m_placesList = {2, 3, 4};
}

} // namespace BV::Game::Domino::Convention
