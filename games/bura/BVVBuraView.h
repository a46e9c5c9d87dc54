#pragma once
// BVVBuraView: the table view template of Bura ("BVVBuraView"): the common table view with its
// layouts, seats and in-game modals. The controller makes sure the calling client has it before
// it asks the window for its view.

namespace BV::Game::Bura {

class BVVBuraView {
public:
    static constexpr const char* templateName = "BVVBuraView";
    static void registerTemplate();
};

} // namespace BV::Game::Bura
