/*
 * Declares which convention attributes the quick-play screen switches and makes the model behind
 * it. The constructor hands screen() to the base class, so the table is a function-local static,
 * built on first use and shared by all instances.
 */
#include "games/thousand/views/BVVTysachaQuickConvention.h"

#include "games/thousand/BVMTysachaConvention.h"

namespace BV::Game::Tysacha {

const BVQuickScreen& BVVTysachaQuickConvention::screen()
{
    using Rule = BVQuickGroup::Rule;
    // The penalty's preference depends on the entry: preferFor gives 1 for "shtraf" and 0 for
    // other keys, while the other two groups prefer 1 whatever the key.
    static const BVQuickScreen s{
        .options = &Convention::BVMTysachaConvention::options,
        .seats = {},
        .groups = {
            {.node = "Tuzovy", .attr = "ace_marriage", .rule = Rule::Flag, .prefer = 1},
            {.node = "Raspisat", .attr = "raspisat", .rule = Rule::Flag, .prefer = 1},
            {.node = "Shtraf",
             .attr = "raspisat_forfeit",
             .rule = Rule::Flag,
             .preferFor = [](const BVMGameConvention&, const std::string& key) { return key == "shtraf" ? 1 : 0; }},
        },
        .resolveOrder = {"Raspisat", "Tuzovy", "Shtraf"},
    };
    return s;
}

BVMGameConventionPtr BVVTysachaQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<Convention::BVMTysachaConvention>(handle);
}

} // namespace BV::Game::Tysacha
