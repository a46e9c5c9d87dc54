/*
 * Describes the domino quick-play screen as data (players, score and drawing groups and the order
 * they resolve in) and supplies the convention model behind it.
 */
#include "games/domino/views/BVVDominoQuickConvention.h"

#include "games/domino/BVMDominoConvention.h"

namespace BV::Game::Domino {

const BVQuickScreen& BVVDominoQuickConvention::screen()
{
    using Of = BVQuickGroup::Of;
    using Rule = BVQuickGroup::Rule;
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid for the screens constructed from it.
    static const BVQuickScreen s{
        .options = &Convention::BVMDominoConvention::classicalOptions,
        .seats = {{"2", "2"}, {"3", "3"}, {"4", "4"}},
        .groups = {
            {.node = "Places", .of = Of::Places, .number = {3, false, false, {{"p2", "2"}, {"p3", "3"}}}},
            {.node = "Maxscore", .attr = "max_score", .number = {3, false, false, {}}},
            {.node = "Dobor", .attr = "dobor", .rule = Rule::Preferred, .prefer = 1},
        },
        .resolveOrder = {"Places", "Dobor", "Maxscore"},
    };
    return s;
}

BVMGameConventionPtr BVVDominoQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<Convention::BVMDominoConvention>(handle);
}

} // namespace BV::Game::Domino
