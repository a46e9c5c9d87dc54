#pragma once
// IBVVPoker: the poker table view as the table model, the seat models and the controller's
// queued steps drive it, with the table's toggles and its animation queue. The view is the
// client's own (no process-wide accessor): the models reach it through the game's view.

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Game::Poker {

class BVVAnimHandler;
namespace Place {
class IBVMPokerPlace;
}

class IBVVPoker {
public:
    virtual ~IBVVPoker() = default;

    virtual void cleanChips() = 0;
    virtual void cleanChipsAnimated() = 0;
    virtual void cleanTableLabels() = 0;
    virtual void cleanTableHighlights() = 0;
    virtual void buttonMove() = 0;
    virtual void getCardsFromDeckToPlaces() = 0;
    virtual void getCardsFromDeckToField() = 0;
    virtual void openCardsOnPlaces() = 0;
    virtual void cardsPropertyShadowedOnFinish() = 0;
    virtual void tipsHide() = 0;
    virtual void moveChipsToField() = 0;
    // chips in hundredths, delay in seconds.
    virtual void placeChipsOnFieldWithDelay(int64_t chips, float delay) = 0;
    virtual void placeChipsOnField() = 0;
    virtual void drawWinPlace(Place::IBVMPokerPlace* place) = 0;
    virtual void drawWinEnd(const std::vector<Place::IBVMPokerPlace*>& winners) = 0;
    // Queued by the show: my best combination marked after table cards are dealt; every seat's
    // drawing before the winners.
    virtual void setCardsProperties() {}
    virtual void drawPlacesBeforeWin() {}

    // ---- The table's controls the models read
    virtual bool toggleAutoRebuy() const = 0;
    virtual bool toggleMaxLimit() const = 0;
    virtual void showModalRebuy() = 0;
    virtual void potSet(bool zero) = 0;
    // The table's animation queue; none while the view has not woken.
    virtual std::shared_ptr<BVVAnimHandler> animHandler() const = 0;
};

} // namespace BV::Game::Poker
