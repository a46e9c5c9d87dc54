#pragma once
// BVVPieceDeck: what the card and bone stocks share. A piece the model draws gets its view on
// top of the stock, face down, for the target collection to fly away (after the move's delay
// when there is one); a returned piece loses its view at once; a piece view placed into the
// stock flies onto its spot, takes its size and fades out. Delayed steps are one-shot bus
// events owned by the stock, numbered per kind and client; their data holds the view weakly.
// The derived stock draws how many pieces are left (setImage). While it waits, the stock
// builds the views of the pieces it holds a few a frame, hidden under itself, so that a deal
// drawing them all in one frame only wakes views that are ready. Main thread only.

#include "game/cards/views/BVVPieceCollection.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Cards {

// A view carried by a delayed step: held weakly, so a step never keeps a destroyed view.
template <class View>
struct BVVPieceRef : BV::Common::BVObject {
    explicit BVVPieceRef(const std::shared_ptr<View>& v) : BVObject("BVVPieceRef"), view(v) {}
    std::weak_ptr<View> view;
};

template <class K>
class BVVPieceDeck : public K::Collection, public K::IDeck {
public:
    using View = typename K::View;
    using Model = typename K::Model;
    using Ref = BVVPieceRef<View>;

    explicit BVVPieceDeck(const char* className) : K::Collection(className) {}

    virtual void setImage() = 0;

    // ---- Both paths of the collection contract
    void setDelay(float delay) override { m_delay = delay; }
    void clean() override
    {
        K::Collection::clean();
        setImage();
    }
    void cleanImmediate() override { K::Collection::cleanImmediate(); }
    void restore() override {}
    void onShuffle() override { setImage(); }

    void destroy() override
    {
        if (this->ownerNode()) {
            this->eventUnsignAll();
            if (auto n = this->node())
                n->destroy();
        }
        this->m_pieceTemplate.reset();
    }

    // A few views a frame, up to the pieces the stock holds.
    void sceneUpdate() override { warm(); }
    static constexpr int32_t kWarmPerFrame = 6;
    size_t spareViews() const { return m_spare.size(); }

    float m_delay = 0.0f;
    // Draws waiting for their delay: the stack still shows their pieces.
    int32_t pendingDraws() const { return m_pendingDraws; }

protected:
    void drawPiece(const std::shared_ptr<Model>& piece)
    {
        if (!piece)
            return;
        auto v = takeView(piece);
        if (!v)
            return;
        piece->setView(v);
        if (m_delay == 0.0f) {
            v->bringToFront();
            toSpot(v, true, true);
            setImage();
            return;
        }
        toSpot(v, K::kScaleDelayedDraw, true);
        const std::string name = K::kDrawPrefix + std::to_string(++BVVPieceCounters<K>::current().deck);
        this->eventSign(name, &BVVPieceDeck::onDrawLater);
        ++m_pendingDraws;
        const int64_t ms = delayMs(m_delay);
        this->eventSchedule(name, 1, ms, ms, std::make_shared<Ref>(v));
    }

    void returnPiece(const std::shared_ptr<Model>& piece)
    {
        if (auto iv = piece ? piece->view() : nullptr) {
            if (auto v = std::dynamic_pointer_cast<View>(iv))
                v->removeByOwner();
            piece->setView(nullptr);
        }
        setImage();
    }

    void placeInto(const std::shared_ptr<typename K::IView>& piece)
    {
        auto v = std::dynamic_pointer_cast<View>(piece);
        if (!v)
            return;
        if (m_delay == 0.0f) {
            flyIn(v);
            return;
        }
        const std::string name = K::kPlacePrefix + std::to_string(++BVVPieceCounters<K>::current().deck);
        this->eventSign(name, &BVVPieceDeck::onPlaceLater);
        const int64_t ms = delayMs(m_delay);
        this->eventSchedule(name, 1, ms, ms, std::make_shared<Ref>(v));
    }

    // End of the fade of a piece placed into the stock.
    void onDestroyInStock(Views::BVVObject* piece)
    {
        this->onDestroyPiece(piece);
        setImage();
    }

private:
    void warm()
    {
        if (!this->m_model || !this->m_piecePattern)
            return;
        const size_t want = static_cast<size_t>(std::max(this->m_model->pieceCount(), 0));
        for (int32_t i = 0; i < kWarmPerFrame && m_spare.size() < want; ++i) {
            auto v = View::make(this->m_piecePattern, this->node(), nullptr);
            if (!v)
                return;
            v->node()->setActive(false);
            v->setOwner(this->ownerNode());
            m_spare.push_back(v);
        }
    }

    // A ready view when there is one (hidden under the stock), else a new one under the owner.
    std::shared_ptr<View> takeView(const std::shared_ptr<Model>& piece)
    {
        while (!m_spare.empty()) {
            auto v = m_spare.back();
            m_spare.pop_back();
            if (!v || !v->node() || v->node()->isDestroyPending())
                continue;
            v->m_model = piece;
            v->node()->setActive(true);
            return v;
        }
        return View::make(this->m_piecePattern, this->ownerNode(), piece);
    }

    // Scales the view to the spot and puts it there (under the stock, or where it is).
    void toSpot(const std::shared_ptr<View>& v, bool scale, bool underStock)
    {
        auto vn = v->node();
        auto spot = this->m_pieceTemplate.lock();
        if (underStock)
            reparent(vn, this->node(), true);
        if (!spot || !vn->parent())
            return;
        if (scale) {
            const Platform::BVVector2 want = worldSize(spot), parent = vn->parent()->lossyScale(), own = sizeOf(vn);
            if (own.x > 0 && own.y > 0 && parent.x != 0 && parent.y != 0)
                vn->transform().setLocalScale({want.x / parent.x / own.x, want.y / parent.y / own.y});
        }
        vn->transform().setAnchoredPosition(localFor(vn, worldCentre(spot)));
    }

    void onDrawLater(const BV::Common::BVEventPtr& e)
    {
        this->eventUnsign(e->m_name, &BVVPieceDeck::onDrawLater);
        --m_pendingDraws;
        auto ref = e->dataAs<Ref>();
        // A view that a collection has taken out from under the stock meanwhile (laid at once,
        // while the draw waited) stays where it went.
        if (auto v = ref ? ref->view.lock() : nullptr;
            v && v->node() && !v->node()->isDestroyPending() && v->node()->parent() == this->node()) {
            v->bringToFront();
            v->m_disclosed = true;
            K::drawBack(*v);
            // The target has taken the view in meanwhile: it starts from the stock's spot.
            toSpot(v, true, false);
        }
        setImage();
    }

    void onPlaceLater(const BV::Common::BVEventPtr& e)
    {
        this->eventUnsign(e->m_name, &BVVPieceDeck::onPlaceLater);
        auto ref = e->dataAs<Ref>();
        if (auto v = ref ? ref->view.lock() : nullptr)
            flyIn(v);
    }

    void flyIn(const std::shared_ptr<View>& v)
    {
        K::glowsOff(*v);
        reparent(v->node(), this->node(), true);
        const float time = this->m_immediate ? 0.0f : v->m_animationDuration;
        if (auto spot = this->m_pieceTemplate.lock()) {
            const auto at = spot->transform().anchoredPosition();
            v->moveTo(at.x, at.y, time, 0.0f, 3);
            const Platform::BVVector2 want = sizeOf(spot), own = sizeOf(v->node());
            if (own.x > 0 && own.y > 0)
                v->scaleTo(want.x / own.x, want.y / own.y, time, 0.0f, 3);
        }
        auto token = std::weak_ptr<Views::BVVObject*>(this->token());
        v->fadeOut(time, [token](Views::BVVObject* o) {
            if (auto t = token.lock())
                static_cast<BVVPieceDeck*>(*t)->onDestroyInStock(o);
        });
    }

    int32_t m_pendingDraws = 0;
    std::vector<std::shared_ptr<View>> m_spare;
};

} // namespace BV::Game::Cards
