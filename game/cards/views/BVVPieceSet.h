#pragma once
// BVVPieceSet: animates a batch of pieces that the model moved together (a deal to one seat, a
// bout to the discard pile) as one group between two collection views: the target hears the
// delay once, every piece is taken out of the source and placed, and each side lays out once.
// The batch owns its group view; the group view holds the batch weakly. Main thread only.

#include "game/cards/views/BVVPieceParts.h"

#include "core/BVObject.h"
#include "core/BVRuntime.h"

#include <memory>

namespace BV::Game::Cards {

template <class K>
class BVVPieceSet : public BV::Common::BVObject, public K::ISetView {
public:
    using Set = typename K::Set;
    using ICollection = typename K::ICollection;
    using Collection = typename K::Collection;

    explicit BVVPieceSet(const char* className) : BVObject(className) {}

    void move(const std::shared_ptr<ICollection>& from, const std::shared_ptr<ICollection>& to) override
    {
        if (m_delay == 0.0f)
            move(from, to, 0.0f);
    }
    void move(const std::shared_ptr<ICollection>& from, const std::shared_ptr<ICollection>& to, float delay) override
    {
        auto source = std::dynamic_pointer_cast<Collection>(from);
        auto target = std::dynamic_pointer_cast<Collection>(to);
        auto batch = m_model.lock();
        if (!target || !batch)
            return;
        target->setDelay(delay);
        // The batch's list is read again at every step.
        for (size_t i = 0; i < batch->pieces().size(); ++i) {
            const auto piece = batch->pieces()[i];
            if (!piece)
                continue;
            auto v = piece->view();
            if (!v)
                v = viewFor(piece, source.get(), *target);
            if (!v)
                continue;
            if (source) {
                source->setDelay(delay);
                source->removePiece(v);
            }
            target->placePiece(v, batch->position(piece));
        }
        if (source)
            source->displayPieces(delay);
        target->displayPieces(delay);
    }
    void setModel(const std::shared_ptr<Set>& set) override { m_model = set; }

    float m_delay = 0.0f;
    std::weak_ptr<Set> m_model;

private:
    // A batch piece without a view gets one where the source shows its pieces (a stock draws
    // it as it draws any), so that every piece the target holds is drawn.
    std::shared_ptr<typename K::IView> viewFor(const std::shared_ptr<typename K::Model>& piece, Collection* from,
                                               Collection& to) const
    {
        if (auto* deck = dynamic_cast<typename K::Deck*>(from)) {
            K::notifyDraw(*deck, piece);
            return piece->view();
        }
        auto* at = from ? from : &to;
        auto pattern = at->m_piecePattern ? at->m_piecePattern : K::defaultPattern();
        auto v = K::View::make(pattern, at->ownerNode(), piece);
        if (!v)
            return nullptr;
        piece->setView(v);
        if (piece->id() != 0)
            v->setDisclosed(false);
        if (auto spot = at->m_pieceTemplate.lock() ? at->m_pieceTemplate.lock() : at->node())
            v->node()->transform().setAnchoredPosition(localFor(v->node(), worldCentre(spot)));
        return v;
    }
};

} // namespace BV::Game::Cards
