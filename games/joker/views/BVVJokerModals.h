#pragma once
// The three windows of a Joker table, each over the shared game modal with the own seat model
// as its data: BVVJokerBet (how many tricks to bid, never the forbidden bid), BVVJokerTrump
// (which suit becomes trump, or pass) and BVVJokerJoker (how a played joker counts; the second
// joker template uses it too). Every answer goes through the seat model, which sends the
// record; an answer after the table left the state it was asked in sends nothing. The bid and
// trump windows answer by themselves at their time-out. Main thread only.

#include "game/views/BVVGameModal.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <array>
#include <cstdint>
#include <memory>

namespace BV::Game::Joker {
class BVMJokerPlaceMy;
}

namespace BV::Game::Joker::Modal {

// The windows' templates, built with the style kit and registered once per client.
class BVVJokerModalTemplates {
public:
    static void registerAll();
    static Platform::BVTemplatePtr bet();
    static Platform::BVTemplatePtr trump();
    static Platform::BVTemplatePtr joker();
    // The joker window for a joker played after the trick's first card.
    static Platform::BVTemplatePtr jokerAdd();
};

class BVVJokerBet : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVJokerBet";
    BVVJokerBet() : BVVGameModal(ClassName) {}

    void onAwake() override;
    void update(int32_t betMin, int32_t betMax, int32_t betForbidden);
    void onButtonMinusTouch();
    void onButtonPlusTouch();
    void onButtonBetTouch();
    void onButtonPassTouch();
    // Only a window with a pass button answers by itself.
    void onTimer() override;
    using BVVGameModal::onTimer;

    // The current bid and the shown bounds, read back from their labels.
    int32_t bet() const;
    int32_t betMin() const;
    int32_t betMax() const;

    int32_t m_betForbidden = -1;
    std::shared_ptr<Platform::BVLabel> m_title, m_betMinusLabel, m_betMinusStep, m_betMin, m_bet, m_betPlusLabel,
        m_betPlusStep, m_betMax, m_buttonBetLabel, m_buttonPassLabel;
    std::shared_ptr<Platform::BVButton> m_buttonMinus, m_buttonPlus, m_buttonBet, m_buttonPass;

private:
    bool m_updated = false;
    BVMJokerPlaceMy* seat() const;
    void showButtons(int32_t bid, int32_t lowest, int32_t highest);
};

class BVVJokerTrump : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVJokerTrump";
    BVVJokerTrump() : BVVGameModal(ClassName) {}

    void onAwake() override;
    void update() {}
    // The four pictures from the first to the fourth: spades, clubs, diamonds, hearts.
    void onButtonSuit1Touch() { chooseSuit(0); }
    void onButtonSuit2Touch() { chooseSuit(1); }
    void onButtonSuit3Touch() { chooseSuit(2); }
    void onButtonSuit4Touch() { chooseSuit(3); }
    void onButtonBetTouch();
    void onButtonPassTouch();
    void onTimer() override { onButtonPassTouch(); }
    using BVVGameModal::onTimer;

    // The chosen suit in the server's numbers (1 hearts .. 4 spades); 0 none yet.
    int32_t m_suit = 0;
    std::shared_ptr<Platform::BVLabel> m_title, m_buttonBetLabel, m_buttonPassLabel;
    std::array<std::shared_ptr<Platform::BVImageGraphic>, 4> m_imageSuit;
    std::shared_ptr<Platform::BVButton> m_buttonBet, m_buttonPass;

private:
    void chooseSuit(size_t picture);
    void sendTrump(int32_t suit);
};

class BVVJokerJoker : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVJokerJoker";
    explicit BVVJokerJoker(const char* className = ClassName) : BVVGameModal(className) {}

    void onAwake() override;
    void update() {}
    void onJokerTopTouch() { play(10); }
    void onJokerBottomTouch() { play(1); }
    void onJokerHighTrumpTouch() { play(15); }
    void onJokerHighSpadeTouch() { play(14); }
    void onJokerHighClubTouch() { play(13); }
    void onJokerHighDiamondTouch() { play(12); }
    void onJokerHighHeartTouch() { play(11); }
    void onJokerLowTrumpTouch() { play(6); }
    void onJokerLowSpadeTouch() { play(5); }
    void onJokerLowClubTouch() { play(4); }
    void onJokerLowDiamondTouch() { play(3); }
    void onJokerLowHeartTouch() { play(2); }

    std::shared_ptr<Platform::BVLabel> m_title, m_titleHigh, m_titleLow, m_buttonTopLabel, m_buttonBottomLabel,
        m_buttonHighLabel, m_buttonLowLabel;

private:
    // No state test: the joker already lies on the table.
    void play(int32_t code);
};

// The joker window for a joker played after the trick's first card: it only takes or gives.
class BVVJokerAdd : public BVVJokerJoker {
public:
    static constexpr const char* ClassName = "BVVJokerAdd";
    BVVJokerAdd() : BVVJokerJoker(ClassName) {}
};

} // namespace BV::Game::Joker::Modal
