#pragma once
// BVVBlackjackButtons: the bar of nine action buttons under the blackjack table: repeat, clear
// and deal while bets are taken; hit, stand, double, insurance and split while the hands are
// played; new game after the result. The buttons show and enable from what the server offers
// the user's own seats, and a press becomes a turn record for the controller. Every press
// that sends disables the bar first; the next offer or a refusal gives it back. Main thread.

#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Casino {
class BVGameButton;
}
class BVMBlackjackPlace;

namespace BV::Game::Blackjack {

class BVMBlackjack;

class BVVBlackjackButtons : public Views::BVVObject {
public:
    BVVBlackjackButtons() : BVVObject("BVVBlackjackButtons") {}

    std::shared_ptr<BVMBlackjack> m_model;
    std::shared_ptr<Casino::BVGameButton> m_repeat, m_clear, m_deal, m_hit, m_stand, m_double, m_insurance,
        m_newGame, m_split;

    void onCreate() override;
    void onRetire() override;

    // ---- Presses (bound to the buttons)
    void repeatBets();
    void clearBets();
    void deal();
    void hit();
    void stand();
    void doubleDown();
    void insurance();
    void split();
    void newGame();

    void disableButtons();

    void onTurnOfferMy(const Common::BVEventPtr& e);
    void onErrorTurn(const Common::BVEventPtr& e);
    void onChangeState(const Common::BVEventPtr& e);

private:
    // The user's own blackjack seat with that id; none otherwise.
    BVMBlackjackPlace* mySeat(int32_t placeId) const;
    BVMBlackjackPlace* seat(int32_t placeId) const;
    void clearBet(int32_t placeId);
    void repeatBet(int32_t placeId);
    void prevBetAdd(int32_t placeId);
    void dealToPlace(int32_t placeId);
    void sendAction(const char* action, int32_t placeId);
    // The bet group shown, enabled by the offers; the play group and new game hidden.
    void showBetGroup();
    void hideBetGroup();
    void showPlayGroup(bool hit, bool stand, bool dbl, bool insurance, bool split);
    void hidePlayGroup();
    static void set(const std::shared_ptr<Casino::BVGameButton>& b, bool shown, bool enabled);
    static void show(const std::shared_ptr<Casino::BVGameButton>& b, bool shown);
};

} // namespace BV::Game::Blackjack
