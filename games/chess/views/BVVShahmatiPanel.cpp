/*
 * Builds the side panel's template from the two king pictures, the piece back and the clock light,
 * and returns the registered one on later calls.
 */
#include "games/chess/views/BVVShahmatiPanel.h"

namespace BV::Game::Shahmati {

Platform::BVTemplatePtr BVVShahmatiPanel::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        return Board::buildSidePanelNode<BVVShahmatiPanel>(templateName, "chess_king_white", "chess_king_black",
                                                           "chess_piece_back", "chess_clock_light");
    });
}

} // namespace BV::Game::Shahmati
