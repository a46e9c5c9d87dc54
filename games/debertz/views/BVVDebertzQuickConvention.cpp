/*
 * Declares the quick-play screen of Debertz as one constant table of seats, option groups and
 * resolve order, and creates the convention model that goes with it.
 */
#include "games/debertz/views/BVVDebertzQuickConvention.h"

#include "games/debertz/BVMDebertzConvention.h"

namespace BV::Game::Debertz {

const BVQuickScreen& BVVDebertzQuickConvention::screen()
{
    using Of = BVQuickGroup::Of;
    using Rule = BVQuickGroup::Rule;
    // Built on the first call and kept for the rest of the run, so the constructor can hand a
    // reference to it on to its base class.
    static const BVQuickScreen s{
        .options = &Convention::BVMDebertzConvention::options,
        .seats = {{"2", "2"}, {"3", "3"}},
        .groups = {
            {.node = "Places", .of = Of::Places, .number = {0, true, false, {}}},
            {.node = "Maxscore", .attr = "score_party", .number = {2, false, false, {}}},
            {.node = "Kharkov",
             .attr = "kharkov",
             .rule = Rule::Flag,
             .preferFor = [](const BVMGameConvention&, const std::string& key) { return key != "moscow" ? 1 : 0; }},
        },
        .resolveOrder = {"Places", "Kharkov", "Maxscore"},
    };
    return s;
}

BVMGameConventionPtr BVVDebertzQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<Convention::BVMDebertzConvention>(handle);
}

} // namespace BV::Game::Debertz
