#pragma once
// BVMPiece: what a card and a domino bone share: the id, the link to the view that draws it,
// the placeholder flag, the collection it was last moved into, and the move family.
//
// K is the kind (BVCardKind, BVBoneKind): it names the piece, collection, batch and view
// types. Pieces are held by std::shared_ptr (the kind's factories make them so); a piece
// holds its collection and its view weakly, so neither link keeps the other alive.
// Main thread only.

#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace BV::Game::Cards {

template <class K>
class BVMPiece : public BV::Game::BVMActiveObject {
public:
    using Piece = typename K::Piece;
    using Collection = typename K::Collection;
    using Set = typename K::Set;
    using View = typename K::View;
    using PiecePtr = std::shared_ptr<Piece>;
    using CollectionPtr = std::shared_ptr<Collection>;
    using SetPtr = std::shared_ptr<Set>;

    explicit BVMPiece(const char* className) : BVMActiveObject(className) {}

    // The piece's own id; the object id of the model base stays 0.
    int32_t id() const override { return m_id; }
    bool isGap() const { return m_gap; }

    std::shared_ptr<View> view() const { return m_view.lock(); }
    // Set by the view made for this piece, cleared by the collection's clean.
    void setView(const std::shared_ptr<View>& view) { m_view = view; }
    CollectionPtr location() const { return m_location.lock(); }

    // Face down (id 0), then the view clears itself.
    void clean();

    // ---- Moves. The view follows the model: it is moved into the target's view at the slot
    // the target gave the piece. Delays are seconds.
    void move(const CollectionPtr& from, const CollectionPtr& to) { moveTo(from, to, {}, {}); }
    void move(const CollectionPtr& from, const CollectionPtr& to, int32_t position) { moveTo(from, to, position, {}); }
    void move(const CollectionPtr& from, const CollectionPtr& to, float delay) { moveTo(from, to, {}, delay); }
    void move(const CollectionPtr& from, const CollectionPtr& to, int32_t position, float delay)
    {
        moveTo(from, to, position, delay);
    }
    // From the collection the piece was last moved into (none before its first move).
    void move(const CollectionPtr& to) { moveTo(location(), to, {}, {}); }
    void move(const CollectionPtr& to, int32_t position) { moveTo(location(), to, position, {}); }
    void move(const CollectionPtr& to, float delay) { moveTo(location(), to, {}, delay); }
    void move(const CollectionPtr& to, int32_t position, float delay) { moveTo(location(), to, position, delay); }
    // The collections only; the batch's group view animates the whole batch afterwards.
    void instantMove(const CollectionPtr& from, const CollectionPtr& to, const SetPtr& set)
    {
        instantMoveTo(from, to, {}, set);
    }
    void instantMove(const CollectionPtr& from, const CollectionPtr& to, int32_t position, const SetPtr& set)
    {
        instantMoveTo(from, to, position, set);
    }

    // Free slot of the owning game; the toolkit never reads it.
    BV::Common::BVObjectPtr m_context;

protected:
    int32_t m_id = 0;
    bool m_gap = false;

private:
    void moveTo(const CollectionPtr& from, const CollectionPtr& to, std::optional<int32_t> position,
                std::optional<float> delay);
    void instantMoveTo(const CollectionPtr& from, const CollectionPtr& to, std::optional<int32_t> position,
                       const SetPtr& set);
    // This piece as held by its owner, or null (logged) when it is not held by a shared pointer.
    PiecePtr me();
    // Checks that a move can go through before anything is touched.
    bool movable(const CollectionPtr& to, std::optional<int32_t> position);

    std::weak_ptr<View> m_view;
    std::weak_ptr<Collection> m_location;
};

} // namespace BV::Game::Cards
