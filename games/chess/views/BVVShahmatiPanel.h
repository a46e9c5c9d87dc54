#pragma once
// BVVShahmatiPanel: the side panel of the chess table (the colour each side plays and the light
// of the side whose clock runs), drawn from the panel model. The table view owns it.
// Main thread only.

#include "games/chess/BVMShahmatiPanel.h"
#include "game/board/views/BVVSidePanel.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shahmati {

class BVVShahmatiPanel : public Board::BVVSidePanelOf<BVMShahmatiPanel, IBVVShahmatiPanel> {
public:
    static constexpr const char* templateName = "BVVShahmatiPanel";

    BVVShahmatiPanel() : BVVSidePanelOf("BVVShahmatiPanel") {}
    static Platform::BVTemplatePtr registerTemplate();
};

} // namespace BV::Game::Shahmati
