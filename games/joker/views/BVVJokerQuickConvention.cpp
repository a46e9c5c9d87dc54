/*
 * Describes Joker's quick-play screen as one constant table of option groups and makes the
 * convention model for a given handle.
 */
#include "games/joker/views/BVVJokerQuickConvention.h"

#include "games/joker/BVMJokerConvention.h"

namespace BV::Game::Joker {

const BVQuickScreen& BVVJokerQuickConvention::screen()
{
    using Of = BVQuickGroup::Of;
    // Built on the first call and kept until the program ends, so the reference the constructor
    // passes to the base class stays valid for every screen opened later.
    static const BVQuickScreen s{
        .options = &Convention::BVMJokerConvention::options,
        .seats = {{"2", "2"}, {"3", "3"}, {"4", "4"}},
        .groups = {
            {.node = "Places",
             .of = Of::Places,
             .number = {3, false, false, {{"duel", "2"}, {"mini", "4"}, {"classic", "4"}}}},
            {.node = "Time", .of = Of::Times, .prefer = 1},
            {.node = "Type",
             .attr = "type_game",
             .number = {0, true, false, {{"duel", "7"}, {"mini", "7"}, {"classic", "6"}}}},
        },
        .resolveOrder = {"Places", "Type", "Time"},
    };
    return s;
}

BVMGameConventionPtr BVVJokerQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<Convention::BVMJokerConvention>(handle);
}

} // namespace BV::Game::Joker
