/*
 * Builds the side panel's node with the board games' shared panel builder and the checkers
 * pictures, at most once per template library: a later call gets the template already there.
 */
#include "games/checkers/views/BVVShashkiPanel.h"

namespace BV::Game::Shashki {

Platform::BVTemplatePtr BVVShashkiPanel::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        return Board::buildSidePanelNode<BVVShashkiPanel>(templateName, "checkers_man_white", "checkers_man_black",
                                                          "checkers_piece_back", "checkers_clock_light");
    });
}

} // namespace BV::Game::Shashki
