/*
 * Builds a table's shoe from a card count and turns the number of cards left into a smaller
 * face-down stack.
 */
#include "games/blackjack/BVMBlackjackDeck.h"

namespace BV::Game::Blackjack {

std::shared_ptr<BVMBlackjackDeck> BVMBlackjackDeck::deckBlackjack(int32_t count)
{
    auto d = std::make_shared<BVMBlackjackDeck>();
    switch (count) {
    case 24:
        d->setDeck24();
        break;
    case 36:
        d->setDeck36();
        break;
    case 54:
        d->setDeck54();
        break;
    case kShoeCards:
        d->setDeck312();
        break;
    default:
        d->setDeck52();
        break;
    }
    return d;
}

void BVMBlackjackDeck::setDeck312() { setDeck52Copies(kShoeCards / 52); }

// Integer division drops the remainder: 312 left shows 39 cards, 7 left shows none.
void BVMBlackjackDeck::fillForLeft(int32_t left)
{
    fill(left < 0 ? 0 : left / kCardsPerShown);
}

} // namespace BV::Game::Blackjack
