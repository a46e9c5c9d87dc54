#pragma once
// BVVGameResult and BVVGameRoundResult: the end of a game and of a round over the table: up to
// six rows ordered by winnings (round score), my own row marked, and the buttons that decide what
// the user does next. Their 10 s countdown and time-out come from the game modal base.

#include "game/views/BVVGameModal.h"

#include "game/framework/BVGameTypes.h"

#include "platform/scene/BVControls.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace BV::Game {

// One row's labels; Flag is the optional country mark.
struct BVVGameResultElement {
    std::shared_ptr<Platform::BVLabel> Pos, Nick, CashWin, GameResult, RatingChange, RatingFinal;
    // The game's points, where the game counts them.
    std::shared_ptr<Platform::BVLabel> Points;
    Platform::BVNodePtr Flag;
    std::shared_ptr<Platform::BVLabel> FlagLabel;
    Platform::BVNodePtr row;
};

struct BVVGameRoundResultElement {
    std::shared_ptr<Platform::BVLabel> Pos, Nick, RoundScore, RoundResult, GameScore, GameResult;
    Platform::BVNodePtr Flag;
    std::shared_ptr<Platform::BVLabel> FlagLabel;
    Platform::BVNodePtr row;
};

// The display order of a result's rows: by number, highest first, equal numbers as recorded.
std::vector<int32_t> resultOrder(const std::vector<int32_t>& numbers);
// "12.50", "-1.50"; with `sign`, "+" before a difference of zero or more.
std::string twoDecimals(double value, bool sign = false);

class BVVGameResult : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVGameResult";
    static constexpr int32_t rows = 6;
    enum ButtonsType : int32_t { none = 0, exitButton = 1, playAgainButton = 2, spectateButton = 3 };
    BVVGameResult() : BVVGameModal(ClassName) {}

    void onCreate() override;
    void onAwake() override;
    void onStart() override;
    void onTimer() override;
    using BVVGameModal::onTimer;

    void start(const BVMGameResultPtr& results, const std::map<int32_t, std::string>& exiters,
               const std::map<int32_t, int32_t>& flags);
    void update(bool offered);
    void activeButtons(ButtonsType top, ButtonsType bottom);
    void onButtonPlayAgainTouch();
    void onButtonSpectateTouch();
    void onButtonExitTouch();
    void onCloseTouch() { hideModal(); }
    void onBalance(const Common::BVEventPtr& e);

    BVMGameResultPtr m_results;
    std::map<int32_t, std::string> m_exiters;
    std::map<int32_t, int32_t> m_exiterFlags;
    bool m_notEnoughMoney = false;
    bool m_offer = false;
    bool m_wasOffer = false;
    bool m_joiner = false;
    std::shared_ptr<Platform::BVImageGraphic> m_gameIcon;
    std::shared_ptr<Platform::BVLabel> GameResultsLabel, PlayerLabel, WinLabel, RatingLabel;
    // Heads the points of a game that counts them (empty otherwise).
    std::shared_ptr<Platform::BVLabel> PointsLabel;
    std::shared_ptr<Platform::BVButton> exitButton1, spectateButton1, playAgainButton1, exitButton2, spectateButton2,
        playAgainButton2, playAgainButton3;
    std::shared_ptr<Platform::BVLabel> exitButton1Label, spectateButton1Label, playAgainButton1Label,
        exitButton2Label, spectateButton2Label, playAgainButton2Label, playAgainButton3Label;
    std::array<BVVGameResultElement, rows> Player;

    // The case of the button table the last update chose (1 to 9), for tests and logs.
    int32_t m_case = 0;

private:
    void fillRows();
    void foldPoints();
    void caption(const std::shared_ptr<Platform::BVLabel>& l, const std::string& key);
};

class BVVGameRoundResult : public BVVGameModal {
public:
    static constexpr const char* ClassName = "BVVGameRoundResult";
    static constexpr int32_t rows = 6;
    BVVGameRoundResult() : BVVGameModal(ClassName) {}

    void onAwake() override;
    void onStart() override;
    void onTimer() override;
    using BVVGameModal::onTimer;

    void start(const BVMGameRoundResultPtr& results, const std::map<int32_t, std::string>& exiters,
               const std::map<int32_t, int32_t>& flags);
    void update(bool offered);
    void onButtonContinueTouch();
    void onButtonExitTouch();
    void onButtonCloseTouch() { hideModal(); }
    void onCloseTouch() {}

    BVMGameRoundResultPtr m_results;
    std::map<int32_t, std::string> m_exiters;
    std::map<int32_t, int32_t> m_exiterFlags;
    bool m_offer = false;
    std::shared_ptr<Platform::BVImageGraphic> m_gameIcon;
    std::shared_ptr<Platform::BVLabel> RoundResultsLabel, PlayerLabel, RoundLabel, GameLabel;
    std::shared_ptr<Platform::BVButton> continueButton, exitButton, closeButton;
    std::shared_ptr<Platform::BVLabel> continueButtonLabel, exitButtonLabel, closeButtonLabel;
    std::array<BVVGameRoundResultElement, rows> Player;

private:
    void fillRows();
};

} // namespace BV::Game
