#pragma once
// BVMCardDeck: the stock of a card game with its 24, 36, 52 or 54 card template (see
// BVMPieceDeck for refills and the shuffle).

#include "game/cards/BVMCardCollection.h"
#include "game/cards/BVMPieceDeck.h"

#include <vector>

namespace BV::Game::Cards::Card {

class BVMCardDeck : public BVMPieceDeck<BVCardKind, BVMCardCollection> {
public:
    explicit BVMCardDeck(const char* className = "BVMCardDeck") : BVMPieceDeck(className) {}

    // 24, 36 and 54 choose those templates; any other count the 52.
    static std::shared_ptr<BVMCardDeck> deck(int32_t count);
    static std::shared_ptr<BVMCardDeck> deck(int32_t count, std::optional<std::string_view> cards);

    void setDeck24();
    void setDeck36();
    void setDeck52();
    void setDeck54();
    // `copies` full 52-card decks one after another (a shoe); clamped to 1..kMaxDeckCopies.
    static constexpr int32_t kMaxDeckCopies = 8;
    void setDeck52Copies(int32_t copies);
    const List& deck() const { return pieceTemplate(); }
    void setDeck(List deck) { setPieceTemplate(std::move(deck)); }
    // New cards for the first count ids (no more than the array holds).
    static List createDeckWithArray(const std::vector<int32_t>& ids, int32_t count);
};

} // namespace BV::Game::Cards::Card
