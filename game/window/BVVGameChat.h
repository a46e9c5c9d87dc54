#pragma once
// BVVGameChat: the small modal of the game screen; it closes on its close button and on the
// back key. The table's chat and contacts live in the game view's side panel
// (BVVGameChatModal), not here. Main thread only.

#include "ui/modals/BVVModal.h"

namespace BV::Game {

class BVVGameChat : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVGameChat";
    BVVGameChat() : BVVModal(ClassName) {}

    void onCloseTouch();
    void onHardBackButtonPress() override { onCloseTouch(); }
};

} // namespace BV::Game
