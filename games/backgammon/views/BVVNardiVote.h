#pragma once
// BVVNardiVote: the backgammon table's questions, one class behind four window templates:
// double or roll and take or drop (the short game's doubling), confirm or cancel a finished
// move, and the message to a watcher that a seat doubled. The data is my seat (the doubling
// seat for the message). A button answers and hides; the end of the show time answers as
// button 2 does (roll, drop, commit). Main thread only.

#include "game/views/BVVGameModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Nardi {

class BVVNardiVote : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVNardiVote";
    // The class name of the message form, which a newer message replaces.
    static constexpr const char* MessageClassName = "BVVNardikMessage";

    static constexpr int32_t BVNardiWindowTypeNone = 0;
    static constexpr int32_t BVNardikWindowTypeRequestDoubledStakes = 1;
    static constexpr int32_t BVNardikWindowTypeMessageDoubledStakes = 2;
    static constexpr int32_t BVNardikWindowTypeOfferDoubledStakes = 3;
    static constexpr int32_t BVNardikWindowTypeRequestConfirmStep = 4;

    explicit BVVNardiVote(const char* className = ClassName) : BVVGameModal(className) {}

    // The doubling request template (double or roll; take or drop), the confirm template and
    // the message template.
    static Platform::BVTemplatePtr requestTemplate();
    static Platform::BVTemplatePtr confirmTemplate();
    static Platform::BVTemplatePtr messageTemplate();

    void voteWindowWithRequestDoubledStakesOrRollWithStake(int32_t stake);
    void voteWindowWithRequestConfirmStep(int32_t stake);
    void voteWindowWithOfferDoubledStakesWithStake();
    void messageWindowWithDoubledStakesWithStake(int32_t stake);

    void onButton1Touch();
    void onButton2Touch();
    void onButton3Touch();
    void onTimer() override;
    // Take or drop counts its own time, not the turn clock's: its countdown says what happens
    // when it runs out.
    void onTimer(int64_t time, int64_t period) override;
    using BVVGameModal::onTimer;
    // A question is answered by its buttons, not by the back key.
    void onHardBackButtonPress() override {}

    std::shared_ptr<Platform::BVLabel> m_title, m_message, m_timer;
    std::shared_ptr<Platform::BVButton> m_button1, m_button2, m_button3;
    std::shared_ptr<Platform::BVLabel> m_button1Label, m_button2Label, m_button3Label;
    int32_t m_voteType = BVNardiWindowTypeNone;

private:
    void answer(int32_t button);
};

// The message form has a class name of its own, so that a newer message finds the open one.
class BVVNardikMessage : public BVVNardiVote {
public:
    BVVNardikMessage() : BVVNardiVote(MessageClassName) {}
};

} // namespace BV::Game::Nardi
