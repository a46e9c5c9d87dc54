#pragma once
// BVMBlackjackDeck: the shoe of a blackjack table. The server shuffles and deals; the shoe only
// mirrors, one face-down card for every eight left, how many cards remain, and hands out the
// cards the server names. Its six-deck template is 1..52 six times over.

#include "game/cards/BVMCardDeck.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Blackjack {

class BVMBlackjackDeck : public Cards::Card::BVMCardDeck {
public:
    static constexpr int32_t kShoeCards = 312;
    // Cards the server reports per card the shoe shows.
    static constexpr int32_t kCardsPerShown = 8;

    BVMBlackjackDeck() : BVMCardDeck("BVMBlackjackDeck") {}

    // 24, 36, 54 and 312 choose those templates; any other count the 52.
    static std::shared_ptr<BVMBlackjackDeck> deckBlackjack(int32_t count);
    void setDeck312();
    // Shows `left` / 8 face-down cards (a negative count reads as none).
    void fillForLeft(int32_t left);
};

} // namespace BV::Game::Blackjack
