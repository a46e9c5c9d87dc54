#pragma once
// BVVNardiPanel: the side panel of the backgammon table: the colour each side plays and the
// light of the side whose clock runs, drawn from the panel model. The table view owns it.
// Main thread only.

#include "games/backgammon/BVMNardiPanel.h"
#include "game/board/views/BVVSidePanel.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Nardi {

class BVVNardiPanel : public Board::BVVSidePanelOf<BVMNardiPanel, IBVVNardiPanel> {
public:
    static constexpr const char* templateName = "BVVNardiPanel";

    BVVNardiPanel() : BVVSidePanelOf("BVVNardiPanel") {}
    static Platform::BVTemplatePtr registerTemplate();
};

} // namespace BV::Game::Nardi
