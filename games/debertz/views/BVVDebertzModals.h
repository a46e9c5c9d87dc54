#pragma once
// The dialogs of a Debertz table, each over the shared game modal with my own seat model as its
// data: BVVDebertzBet names a trump suit (one template with a pass button, one without) and
// BVVDebertzReplace offers the exchange of a card for the open trump card. Each answers through
// the seat model, which checks the phase again and builds the record; each hides on a press and
// when its period runs out, and then sends nothing. Main thread only.

#include "game/views/BVVGameModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <array>
#include <cstdint>
#include <memory>

namespace BV::Game::Debertz::Place {
class BVMDebertzPlaceMy;
}

namespace BV::Game::Debertz::Modal {

class BVVDebertzBet : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVDebertzBet";
    static constexpr const char* templateBet = "BVVDebertzBet";
    static constexpr const char* templateBetPass = "BVVDebertzBetPass";
    // The alpha of a suit that is not chosen.
    static constexpr float kDimmed = 0.4f;
    BVVDebertzBet() : BVVGameModal(ClassName) {}

    void onAwake() override;
    // s1 0: only s2 (the open card's suit), chosen; otherwise s1..s3 (s3 0: two), none chosen.
    void update(int32_t s1, int32_t s2, int32_t s3);
    void onButtonSuit1Touch() { choose(0); }
    void onButtonSuit2Touch() { choose(1); }
    void onButtonSuit3Touch() { choose(2); }
    void onButtonBetTouch();
    void onButtonPassTouch();

    int32_t m_suit = 0;
    std::array<int32_t, 3> m_suitCodes{};
    std::shared_ptr<Platform::BVLabel> m_title, m_buttonBetLabel, m_buttonPassLabel;
    std::array<std::shared_ptr<Platform::BVButton>, 3> m_buttonSuits;
    std::array<std::shared_ptr<Platform::BVImageGraphic>, 3> m_imageSuits;
    std::shared_ptr<Platform::BVButton> m_buttonBet, m_buttonPass;

private:
    void choose(size_t index);
    void showSuit(size_t index, int32_t suit);
    Place::BVMDebertzPlaceMy* seat() const;
};

class BVVDebertzReplace : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVDebertzReplace";
    BVVDebertzReplace() : BVVGameModal(ClassName) {}
    void onAwake() override;
    void onReplaceTouch();
    void onContinueTouch() { hideModal(); }
    // The planned hide has hidden it already: nothing is sent.
    void onTimer() override {}
    using BVVGameModal::onTimer;

    std::shared_ptr<Platform::BVLabel> m_title, m_message, m_buttonReplaceLabel, m_buttonContinueLabel;
    std::shared_ptr<Platform::BVButton> m_buttonReplace, m_buttonContinue;
};

// The three dialog templates, registered once with the calling client's library.
struct BVVDebertzModalTemplates {
    static void registerAll();
    static Platform::BVTemplatePtr bet();
    static Platform::BVTemplatePtr betPass();
    static Platform::BVTemplatePtr replace();
};

} // namespace BV::Game::Debertz::Modal
