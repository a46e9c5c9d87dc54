#pragma once
// BVMShahmatiPanel: the side panel of a chess table (the colour each side plays, the side whose clock
// runs). Main thread only.

#include "game/board/BVMSidePanel.h"

namespace BV::Game::Shahmati {

class BVMShahmatiPanel;
using IBVVShahmatiPanel = Board::IBVVSidePanelOf<BVMShahmatiPanel>;

class BVMShahmatiPanel : public Board::BVMSidePanelOf<BVMShahmatiPanel> {
public:
    BVMShahmatiPanel() : BVMSidePanelOf("BVMShahmatiPanel") {}
};

} // namespace BV::Game::Shahmati
