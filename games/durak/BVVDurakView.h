#pragma once
// BVVDurakView: the table view template of Durak ("BVVDurakView"): the common table view with its
// layouts, seats and in-game modals. The controller makes sure the calling client has it before
// it asks the window for its view.

namespace BV::Game::Durak {

class BVVDurakView {
public:
    static constexpr const char* templateName = "BVVDurakView";
    static void registerTemplate();
};

} // namespace BV::Game::Durak
