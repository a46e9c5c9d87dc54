/*
 * Registers the template that builds the table's side panel from its checker, rim and clock light
 * names, returning the registered one when asked again.
 */
#include "games/backgammon/views/BVVNardiPanel.h"

namespace BV::Game::Nardi {

Platform::BVTemplatePtr BVVNardiPanel::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        return Board::buildSidePanelNode<BVVNardiPanel>(templateName, "nardi_checker_white", "nardi_checker_black",
                                                        "nardi_checker_rim", "nardi_clock_light");
    });
}

} // namespace BV::Game::Nardi
