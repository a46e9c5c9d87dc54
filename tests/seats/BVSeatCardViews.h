#pragma once
// BVSeatCardViews: the card views of one seat's client at a harness table, on a scene of its
// own: the stock, the discard pile and the trump indicator from the toolkit, and plain line
// views (BVTestCardLine) standing in for the fields and hands. check() reads back, after a
// step, that every card the model holds is drawn exactly once, in the view of the collection
// the model says. Made, used and destroyed inside the seat's runtime scope.

#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVCardTrump.h"

#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/BVMCardTrump.h"
#include "platform/scene/BVScene.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

// A row of cards in list order, as a field or hand would lay them, without sorting or fanning.
class BVTestCardLine : public Game::Cards::Card::BVVCardCollection {
public:
    BVTestCardLine() : BVVCardCollection("BVTestCardLine") {}
    void placeCard(const std::shared_ptr<Game::Cards::Card::IBVVCard>& card, int32_t position) override;
    void removeCard(const std::shared_ptr<Game::Cards::Card::IBVVCard>& card) override;
    void displayCards(float delay) override;
    // Views for the model's cards that have none (a layout from a stored state makes none).
    void restore() override;
    float m_delay = 0.0f;
    void setDelay(float delay) override { m_delay = delay; }
};

class BVSeatCardViews {
public:
    using Collection = Game::Cards::Card::BVMCardCollection;
    BVSeatCardViews();
    ~BVSeatCardViews();

    // Views for the collections that have none yet (seats bring their hands later).
    // `piles`: the discard pile first, then any trick piles (which keep no views either).
    void attach(const std::shared_ptr<Game::Cards::Card::BVMCardDeck>& deck,
                const std::vector<std::shared_ptr<Game::Cards::Card::BVMCardTrash>>& piles,
                const std::shared_ptr<Game::Cards::Card::BVMCardTrump>& trump,
                const std::vector<std::shared_ptr<Collection>>& lines, int trumpShows = -1);
    // What the table view does when the game lays a stored state out: fields and hands again
    // from their models.
    void restoreLines()
    {
        for (auto& v : lineViews)
            v->restore();
    }
    // One frame of the seat's scene (tweens and fades advance on the seat's clock).
    void frame() { scene.frame(); }
    // What is drawn other than the models say, or empty. `stockLasts`: the trump card shows.
    std::string check(const std::shared_ptr<Game::Cards::Card::BVMCardDeck>& deck,
                      const std::vector<std::shared_ptr<Game::Cards::Card::BVMCardTrash>>& piles,
                      const std::vector<std::shared_ptr<Collection>>& lines, int stockLasts = -1) const;

    Platform::BVScene scene;
    Platform::BVNodePtr storage, table;
    std::shared_ptr<Game::Cards::Card::BVVCardDeck> deckView;
    std::vector<std::shared_ptr<Game::Cards::Card::BVVCardTrash>> pileViews;
    std::shared_ptr<Game::Cards::Card::BVVCardTrump> trumpView;
    std::vector<std::shared_ptr<BVTestCardLine>> lineViews;
};

// A table node with the layout rectangles the card views stand in: "Deck", "Trash" and
// "Trump", each with its "card" spot, and a row of "Line<i>" rectangles.
Platform::BVNodePtr makeCardTable(const Platform::BVNodePtr& parent);

} // namespace BV::Test
