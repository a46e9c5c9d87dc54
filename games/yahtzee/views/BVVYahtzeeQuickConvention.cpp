/*
 * Describes the quick-play page as data, a seats group and a flag group for "double", and supplies
 * the model whose options it offers.
 */
#include "games/yahtzee/views/BVVYahtzeeQuickConvention.h"

#include "games/yahtzee/BVMYahtzeeConvention.h"

namespace BV::Game::Yahtzee {

const BVQuickScreen& BVVYahtzeeQuickConvention::screen()
{
    using Of = BVQuickGroup::Of;
    using Rule = BVQuickGroup::Rule;
    // Static, because the constructor hands this reference to the base class and it must stay
    // valid afterwards.
    static const BVQuickScreen s{
        .options = &Convention::BVMYahtzeeConvention::options,
        .seats = {{"2", "2"}, {"3", "3"}},
        .groups = {
            {.node = "Places", .of = Of::Places, .number = {0, true, false, {}}},
            {.node = "Double", .attr = "double", .rule = Rule::Flag},
        },
    };
    return s;
}

BVMGameConventionPtr BVVYahtzeeQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<Convention::BVMYahtzeeConvention>(handle);
}

} // namespace BV::Game::Yahtzee
