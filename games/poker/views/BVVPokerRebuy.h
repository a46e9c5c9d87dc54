#pragma once
// BVVPokerRebuy: the question at a poker table whose own stack no longer covers a hand: buy
// chips again or leave. Its data is my seat model, its owner the table view; unanswered for its
// shown span it leaves the table. Main thread only.

#include "game/views/BVVGameModal.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

namespace BV::Game::Poker::Modal {

class BVVPokerRebuy : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVPokerRebuy";
    BVVPokerRebuy() : BVVGameModal(ClassName) {}

    // The modal's template, registered once with the calling client's library.
    static Platform::BVTemplatePtr registerTemplate();

    void onAwake() override;
    void onRebuy();
    void onExit();
    void onTimer() override { onExit(); }

    std::shared_ptr<Platform::BVLabel> m_title, m_message, m_buttonRebuyLabel, m_buttonExitLabel;
    std::shared_ptr<Platform::BVButton> m_buttonRebuy, m_buttonExit;
};

} // namespace BV::Game::Poker::Modal
