#pragma once
// BVTopsGameSeat: the game's tops in a table's chat panel. A "Tops" button in the panel's head
// opens a page of the two combined tops views (rating and win kind, one shown at a time), each
// opened on the table's game the first time it shows; the button then leads back to the chat.
// BVVGameTops is that page. Main thread.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"

#include <memory>
#include <string>

namespace BV::Game {
class BVVGameChat;
}

namespace BV::Social {

class BVVTop;

class BVVGameTops : public Views::BVVObject {
public:
    BVVGameTops() : BVVObject("BVVGameTops") {}

    // The head's button: the tops page, or back to the chat.
    void toggle();
    // One of the page's two kinds (opened on the game the first time).
    void showKind(bool win);
    bool isShown() const;

    std::shared_ptr<BVVTop> m_rate, m_win;
    Platform::BVNodePtr m_rateMark, m_winMark;
    std::shared_ptr<Platform::BVLabel> m_buttonLabel;
    // The panel's title (a sibling's): it names the page shown.
    std::weak_ptr<Platform::BVLabel> m_title;
    // The panel's chat and contacts pages: siblings, not owned.
    std::weak_ptr<Platform::BVNode> m_chatPage, m_contactPage;
    // The table's game ("" when none is on screen).
    std::string m_game;

private:
    bool m_rateOpened = false, m_winOpened = false;
    bool m_contactWasShown = false;
    std::string m_chatTitle;
};

class BVTopsGameSeat {
public:
    // Hooks the page into every chat panel of this client (once is enough; again replaces).
    static void install();
    // Adds the button and the page to one panel; nothing when the panel has no head.
    static std::shared_ptr<BVVGameTops> connect(Game::BVVGameChat& modal);
};

} // namespace BV::Social
