#pragma once
// BVVNardi: the backgammon table view over the shared table view. Entering as player or
// watcher builds the board view, the table's two dice and the side panel (leaving takes them
// down); it shows the dice and the doubling cube, carries the automatic-answer toggle (shown
// while I play), and opens the first-roll window and the doubling and confirm questions the
// model and controller ask for. Modals it opens hold the view weakly. Main thread only.

#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/IBVVNardi.h"
#include "game/views/BVVGame.h"

#include "platform/scene/BVControls.h"

#include <memory>

namespace BV::Game {
class BVVGamePlace;
}

namespace BV::Game::Board {
class BVVBoardDice;
}

namespace BV::Game::Nardi {

class BVVNardiBoard;
class BVVNardiFirstDice;
class BVVNardiPanel;
class BVVNardiVote;

class BVVNardi : public BVVGame, public IBVVNardi {
public:
    static constexpr const char* templateName = "BVVNardi";
    static constexpr const char* enterEvent = "nardiEnter";
    // The longest a question waits for my answer, and the take-or-drop and message windows' time.
    static constexpr double voteLongest = 60.0;
    static constexpr double offerPeriod = 10.0;

    BVVNardi() : BVVGame("BVVNardi") {}
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVNardi
    void firstDiceWindowOfferToThePlace(const BVMGamePlacePtr& place) override;
    void firstDiceWindowOfferToTheMyPlace(const BVMGamePlacePtr& place) override;
    void firstDiceWindowTurnToThePlaceWithRetry(int32_t value, const BVMGamePlacePtr& place, bool retry) override;
    void firstDiceWindowTurnToTheMyPlaceWithRetry(int32_t value, const BVMGamePlacePtr& place, bool retry) override;
    void showVoteWindowWithRequestDoubledStakesOrRollForPlace(const BVMGamePlacePtr& place) override;
    void showVoteWindowWithOfferDoubledStakesForPlace(const BVMGamePlacePtr& place, int32_t stake) override;
    void showMessageWindowWithDoubledStakesData(const BVMGamePlacePtr& place, int32_t stake) override;
    void showVoteWindowWithRequestConfirmStepForPlace(const BVMGamePlacePtr& place) override;
    std::optional<bool> autoAnswer() const override;
    void rollDices(int32_t dices) override;
    void hideDices() override;
    void updateDoublingCube() override;
    void hideDoubligCube() override {}
    void showDoublingCube() {}

    // ---- Table view hooks
    void onSetModel(const BVMGamePtr& model) override;
    void onDestroy() override;
    void onEnterAsPlayer() override;
    void onEnterAsWatcher() override;
    void onLeaveAsWaiter() override { leave(); }
    void onLeaveAsPlayer() override;
    void onLeaveAsWatcher() override;
    void onRoundBegin(bool begin) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;
    std::shared_ptr<BVVGameModal> modalRoundEnd(const BVMGameRoundResultPtr&) override { return nullptr; }

    // The seat view on the left (mine, or the lower left) and on the right, or none.
    std::shared_ptr<BVVGamePlace> placeLeft() const;
    std::shared_ptr<BVVGamePlace> placeRight() const;
    // The left seat's colour to the board and the panel, the right seat's to the panel.
    void setColor();
    std::shared_ptr<BVVNardiFirstDice> createFirstDiceWindow();
    void onNardiEnter(const Common::BVEventPtr& e);

    std::shared_ptr<BVMNardi> m_nardi;
    std::shared_ptr<BVVNardiBoard> m_board;
    std::shared_ptr<BVVNardiPanel> m_panel;
    std::shared_ptr<Board::BVVBoardDice> m_dice1, m_dice2;
    std::shared_ptr<BVVNardiFirstDice> m_firstDice;
    std::shared_ptr<Platform::BVToggle> m_auto;
    std::shared_ptr<Platform::BVLabel> m_autoYes, m_autoNo, m_autoA;
    Platform::BVNodePtr m_autoHolder;
    Platform::BVTemplatePtr m_boardTemplate, m_diceTemplate, m_panelTemplate, m_firstDiceTemplate,
        m_requestTemplate, m_messageTemplate, m_confirmTemplate;

protected:
    void onStart() override;

private:
    void onEnter();
    void leave();
    void makeDice();
    void showKnownDice();
    void showAutoLabels();
    // A question of `type` to my seat for `period` seconds; a period that came out 0 (the seat is
    // out of time) answers at once as its time-out would.
    void openVote(const Platform::BVTemplatePtr& tmpl, const BVMGamePlacePtr& seat, int32_t type, double period);
    bool isLeftSeat(const BVMGamePlacePtr& seat) const;
    Platform::BVNodePtr layoutChild(const std::string& name) const;
    std::weak_ptr<BVMNardi> m_table;
};

} // namespace BV::Game::Nardi
