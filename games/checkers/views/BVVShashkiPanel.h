#pragma once
// BVVShashkiPanel: the side panel of the checkers table (the colour each side plays and the light
// of the side whose clock runs), drawn from the panel model. The table view owns it.
// Main thread only.

#include "games/checkers/BVMShashkiPanel.h"
#include "game/board/views/BVVSidePanel.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Shashki {

class BVVShashkiPanel : public Board::BVVSidePanelOf<BVMShashkiPanel, IBVVShashkiPanel> {
public:
    static constexpr const char* templateName = "BVVShashkiPanel";

    BVVShashkiPanel() : BVVSidePanelOf("BVVShashkiPanel") {}
    static Platform::BVTemplatePtr registerTemplate();
};

} // namespace BV::Game::Shashki
