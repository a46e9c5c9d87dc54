#pragma once
// BVVGameChat: the small chat modal of the game screen; it closes on its close button and on
// the back key. Its chat and contact views come in later: chatConnect is where they will hook
// in, and m_chatGame / m_contactGame hold their places.

#include "platform/scene/BVNode.h"
#include "ui/modals/BVVModal.h"

namespace BV::Game {

class BVVGameChat : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVGameChatModal";
    BVVGameChat() : BVVModal(ClassName) {}

    void onCloseTouch();
    void onHardBackButtonPress() override { onCloseTouch(); }
    // Connects the chat and contact views of the table (none yet).
    void chatConnect() {}

    Platform::BVNodePtr m_chatGame;
    Platform::BVNodePtr m_contactGame;
    bool m_contactGameIsShow = false;
};

} // namespace BV::Game
