#include "games/checkers/views/BVVShashkiCell.h"

#include "games/checkers/views/BVVShashkiShashka.h"

namespace BV::Game::Shashki {

Platform::BVTemplatePtr BVVShashkiCell::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        return Board::buildSquareCellNode<BVVShashkiCell>(templateName, BVVShashkiShashka::registerTemplate(),
                                                          {{"skin", "checkers_cell_select"},
                                                           {"skin_select", "checkers_cell_select"},
                                                           {"skin_path", "checkers_cell_path"},
                                                           {"skin_path_select", "checkers_cell_path"}});
    });
}

void BVVShashkiCell::onAwake()
{
    BVVSquareCell::onAwake();
    // A legal destination also shows the cell's own light.
    skinFind("skin", "skin");
    skinAdd("skin", "none_select");
    // Added after the first state was shown, the light would show on every cell until the
    // cell's first change: show the plain state again.
    stateChange(stateCurrent());
}

} // namespace BV::Game::Shashki
