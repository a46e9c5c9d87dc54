#pragma once
// BVMPieceContainer: an ordered list of pieces with placeholders, positioned insertion that
// pads with placeholders, and the reader and writer of the comma list of ids.
// The kinds name these operations after their pieces (cardAdd, boneAdd) and forward here;
// subclasses override the piece* operations.

#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Cards {

template <class K>
class BVMPieceContainer : public BV::Game::BVMGameObject {
public:
    using Piece = typename K::Piece;
    using PiecePtr = std::shared_ptr<Piece>;
    using List = std::vector<PiecePtr>;

    explicit BVMPieceContainer(const char* className) : BVMGameObject(className) {}

    // The list itself, placeholders included.
    const List& pieces() const { return m_pieces; }

    virtual int32_t pieceCount() const { return static_cast<int32_t>(m_pieces.size()); }
    virtual int32_t pieceCountNoGap() const;
    // Out of range: logged, null.
    virtual PiecePtr pieceAt(int32_t i) const;
    virtual PiecePtr pieceFirst() const;
    virtual PiecePtr pieceLast() const;
    // Placeholders counted; -1 when absent.
    virtual int32_t piecePos(const PiecePtr& piece) const;
    virtual void pieceAdd(const PiecePtr& piece);
    // The first occurrence; no placeholder stays behind.
    virtual void pieceDel(const PiecePtr& piece);
    // Below the count replaces, at the count appends, beyond it pads with placeholders.
    // A position outside 0..kMaxPieceSlot is logged and changes nothing.
    virtual void pieceSet(const PiecePtr& piece, int32_t pos);

    // Appends a new piece per entry through pieceAdd; none appends nothing. A list with an
    // entry that names no piece of the kind is logged and appends nothing; false then.
    bool fromString(std::optional<std::string_view> list);
    // The ids of the entries that are not placeholders, joined by ",".
    std::string toString() const;

    bool isSlotValid(int32_t pos) const;

protected:
    void logOutOfBounds(const char* operation, const std::string& detail) const;

    List m_pieces;
};

} // namespace BV::Game::Cards
