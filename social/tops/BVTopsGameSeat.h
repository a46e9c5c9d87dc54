#pragma once
// BVTopsGameSeat: the game's tops on a table's side panel: the rating kind's combined view on
// the panel's top page, the win kind's on its second top page, each opened on the table's game
// the first time its page shows. A band over each page switches between the two (the panel's
// showTopTab and showTop2Tab). The views are the panel's Top and Top2 panes, and while the
// table page holds nothing the information tab opens on the rating tops. BVVGameTopOpener does
// the opening. Main thread.

#include "platform/scene/BVComponent.h"

#include <memory>
#include <string>

namespace BV::Game {
class BVVGameChatModal;
}

namespace BV::Social {

class BVVTop;

// On a tops view's node: opens the game's top on the view the first time the view shows.
class BVVGameTopOpener : public Platform::BVComponent {
public:
    BVVGameTopOpener() : BVComponent("BVVGameTopOpener") {}

    void sceneEnable() override;
    bool scenePerFrame() const override { return false; }
    bool opened() const { return m_opened; }

    std::weak_ptr<BVVTop> m_view;
    // The table's game; "" asks the navigator for the game on screen when the view shows.
    std::string m_game;

private:
    bool m_opened = false;
};

class BVTopsGameSeat {
public:
    // Fills every side panel of this client with the tops (once is enough; again replaces).
    static void install();
    // Builds the two views into one panel; false when the panel has no top page or the tops
    // templates are missing. A panel without a second top page gets one beside the first.
    static bool fill(Game::BVVGameChatModal& panel);
};

} // namespace BV::Social
