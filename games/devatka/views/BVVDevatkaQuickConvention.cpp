/*
 * Describes the Devatka quick-play screen as a static table and creates the convention model
 * behind it. The table is built on the first call and shared afterwards, so the constructor can
 * pass it to its base before the object exists.
 */
#include "games/devatka/views/BVVDevatkaQuickConvention.h"

#include "games/devatka/BVMDevatkaConvention.h"

namespace BV::Game::Devatka {

const BVQuickScreen& BVVDevatkaQuickConvention::screen()
{
    using Of = BVQuickGroup::Of;
    static const BVQuickScreen s{
        .options = &Convention::BVMDevatkaConvention::options,
        .seats = {{"3", "3"}, {"4", "4"}},
        .groups = {
            {.node = "Places", .of = Of::Places, .number = {0, true, false, {}}},
            {.node = "Time", .of = Of::Times, .prefer = 1},
            {.node = "Deck", .attr = "deck", .number = {3, false, false, {{"d36", "0"}, {"d52", "1"}, {"d40", "2"}}}},
        },
        .resolveOrder = {"Places", "Deck", "Time"},
    };
    return s;
}

BVMGameConventionPtr BVVDevatkaQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<Convention::BVMDevatkaConvention>(handle);
}

} // namespace BV::Game::Devatka
