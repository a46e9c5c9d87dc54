#pragma once
// BVMPieceDeck: the stock of a game: the current pieces and a template (the full set in a
// fixed order) from which a shuffled deal is built. One seat shuffles (shuffleTry) and sends
// the "ShuffleDeck" node; every seat rebuilds the same stock from it (fillFromNode).
// Random draws come from the deck's random source (BVCommon::getRnd unless one is set), so
// tests and replays can seed it. Base is the kind's named collection.

#include "core/BVData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace BV::Game::Cards {

// (min, max) -> a uniform integer in [min, max].
using BVRandom = std::function<int32_t(int32_t min, int32_t max)>;

template <class K, class Base>
class BVMPieceDeck : public Base {
public:
    using typename Base::PiecePtr;
    using typename Base::List;

    explicit BVMPieceDeck(const char* className) : Base(className) {}

    const List& pieceTemplate() const { return m_deck; }
    void setPieceTemplate(List deck) { m_deck = std::move(deck); }
    bool isShuffle() const { return m_isShuffle; }
    void setRandom(BVRandom random) { m_random = std::move(random); }

    // Appends without sorting; with m_nullify face down; the stock view hears of it unless a
    // refill runs.
    void pieceAdd(const PiecePtr& piece) override;
    // Removes; the stock view hears of the draw.
    void pieceDel(const PiecePtr& piece) override;

    // true accepts the deal; the plain deck accepts every deal.
    virtual bool shuffleCheck(const BV::Common::BVDataPtr& node) { return true; }

    // ---- Refills: the old pieces are dropped without notice; one onShuffle at the end.
    // size face-down pieces (a negative size is none; beyond kMaxPieceSlot logged, nothing).
    void fill(int32_t size);
    void fillFromArray(const List& pieces);
    // One piece per template entry from "c0".."c(n-1)"; a missing attribute is face down.
    // A value that names no piece of the kind is logged and leaves the stock as it was.
    bool fillFromNode(const BV::Common::BVDataPtr& node);
    // Like fillFromNode but the attributes are template indexes; no node: all face down.
    bool shuffleMake(const BV::Common::BVDataPtr& node);

    // The "ShuffleDeck" node of a deal in the given order of template indexes (at least n
    // entries, the first n a permutation of 0..n-1), or a random one without an order; null
    // when shuffleCheck refuses the deal or the order is not a permutation (logged).
    BV::Common::BVDataPtr shuffleTry(std::optional<std::string_view> order);

protected:
    List m_deck;

private:
    void refill(const List& pieces);
    int32_t random(int32_t min, int32_t max) const;

    bool m_isShuffle = false;
    BVRandom m_random;
};

} // namespace BV::Game::Cards
