#pragma once
// BVMShashkiPanel: the side panel of a checkers table (the colour each side plays, the side whose clock
// runs). Main thread only.

#include "game/board/BVMSidePanel.h"

namespace BV::Game::Shashki {

class BVMShashkiPanel;
using IBVVShashkiPanel = Board::IBVVSidePanelOf<BVMShashkiPanel>;

class BVMShashkiPanel : public Board::BVMSidePanelOf<BVMShashkiPanel> {
public:
    BVMShashkiPanel() : BVMSidePanelOf("BVMShashkiPanel") {}
};

} // namespace BV::Game::Shashki
