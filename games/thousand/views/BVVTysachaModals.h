#pragma once
// The dialogs of a Thousand table, each over the shared game modal and with my own seat model
// as its data: BVVTysachaBet (one class for the bid template and the bet-change template, told
// apart by the write-off button), BVVTysachaPass (the seat can only pass) and BVVTysachaRedeal
// (ask for a redeal or go on). Each answers through the seat model, which checks the stage
// again and builds the record; each closes at once on a button and answers by itself when its
// period runs out. Main thread only.

#include "game/views/BVVGameModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Tysacha::Place {
class BVMTysachaPlaceMy;
}

namespace BV::Game::Tysacha::Modal {

class BVVTysachaBet : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVTysachaBet";
    static constexpr const char* templateMake = "BVVTysachaBetMake";
    static constexpr const char* templateChange = "BVVTysachaBetChange";
    BVVTysachaBet() : BVVGameModal(ClassName) {}

    void onAwake() override;
    void update(int32_t betStep, int32_t betMin, int32_t betMax);
    void onButtonMinusTouch();
    void onButtonPlusTouch();
    void onButtonBetTouch();
    void onButtonPassTouch();
    void onButtonRaspisatTouch();
    void onTimer() override;
    using BVVGameModal::onTimer;

    // The bid shown, the lowest and the highest, read back from their labels.
    int32_t bet() const;
    int32_t betMin() const;
    int32_t betMax() const;
    bool isBetChange() const { return m_buttonRaspisat != nullptr; }

    int32_t m_betStep = 0;
    std::shared_ptr<Platform::BVLabel> m_title, m_betMinusLabel, m_betMinusStep, m_betMin, m_bet, m_betPlusLabel,
        m_betPlusStep, m_betMax, m_buttonBetLabel, m_buttonPassLabel, m_buttonRaspisatLabel;
    std::shared_ptr<Platform::BVButton> m_buttonMinus, m_buttonPlus, m_buttonBet, m_buttonPass, m_buttonRaspisat;

private:
    bool m_updated = false;
    Place::BVMTysachaPlaceMy* seat() const;
    int32_t stage() const;
    // Each stepping button shows only while its step stays inside the range; a step below 1
    // would never move the bid, so it shows neither.
    void showSteps(int32_t bid);
};

class BVVTysachaPass : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVTysachaPass";
    BVVTysachaPass() : BVVGameModal(ClassName) {}
    void onAwake() override;
    void update() {}
    void onButtonPassTouch();
    void onTimer() override { onButtonPassTouch(); }
    using BVVGameModal::onTimer;

    std::shared_ptr<Platform::BVLabel> m_title, m_message, m_buttonPassLabel;
    std::shared_ptr<Platform::BVButton> m_buttonPass;
};

class BVVTysachaRedeal : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVTysachaRedeal";
    BVVTysachaRedeal() : BVVGameModal(ClassName) {}
    void onAwake() override;
    void update() {}
    void onPeresdatTouch();
    void onProdolzitTouch();
    // Without an answer the round goes on without a redeal.
    void onTimer() override { onProdolzitTouch(); }
    using BVVGameModal::onTimer;

    std::shared_ptr<Platform::BVLabel> m_title, m_message, m_buttonRedealLabel, m_buttonContinueLabel;
    std::shared_ptr<Platform::BVButton> m_buttonRedeal, m_buttonContinue;
};

// The four dialog templates, registered once with the calling client's library.
struct BVVTysachaModalTemplates {
    static void registerAll();
    static Platform::BVTemplatePtr betMake();
    static Platform::BVTemplatePtr betChange();
    static Platform::BVTemplatePtr pass();
    static Platform::BVTemplatePtr redeal();
};

} // namespace BV::Game::Tysacha::Modal
