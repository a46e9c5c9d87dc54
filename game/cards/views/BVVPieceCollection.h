#pragma once
// BVVPieceCollection: the base of every view that shows a group of piece views (stocks, fields,
// hands, piles). It keeps the views it shows (held weakly: a view destroyed elsewhere counts
// as an empty entry), declares the steps through which a move reaches it (set a delay,
// remove, place, display; only display lays out), sets the property families on its pieces
// at once or after a delay, and tears them down with a fade (clean) or at once.
//
// A delayed change is a one-shot bus schedule owned by this view under a fresh numbered name;
// it dies with the view. Its data holds the batch weakly: a batch spent by a group move, or
// gone, counts as empty. Main thread only.

#include "game/cards/views/BVVPieceParts.h"

#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "core/BVRuntime.h"
#include "ui/view/BVVObject.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Cards {

// The numbers of a kind's delayed steps, one counter a name prefix family, per client.
template <class K>
struct BVVPieceCounters {
    int32_t collection = 0;
    int32_t deck = 0;
    int32_t trash = 0;
    static BVVPieceCounters& current()
    {
        return *BV::Common::BVRuntime::current().slotOr<BVVPieceCounters>(
            [] { return std::make_shared<BVVPieceCounters>(); });
    }
};

template <class K>
class BVVPieceCollection : public Views::BVVObject, public K::ICollection {
public:
    using View = typename K::View;
    using ViewPtr = std::shared_ptr<View>;
    using IView = typename K::IView;
    using Set = typename K::Set;
    using SetPtr = std::shared_ptr<Set>;
    using ModelCollection = typename K::ModelCollection;

    explicit BVVPieceCollection(const char* className) : BVVObject(className) {}

    // ---- Steps of a move, as the kind names them in the views derived from it
    virtual void placePiece(const std::shared_ptr<IView>& piece, int32_t position) {}
    virtual void removePiece(const std::shared_ptr<IView>& piece) {}
    virtual void displayPieces(float delay) {}
    void setDelay(float delay) override {}
    virtual void destroy() {}
    void restore() override {}

    // ---- Tear-down
    // Every piece fades out over its own time and is then destroyed; the list empties at once.
    void clean() override
    {
        auto token = std::weak_ptr<BVVObject*>(this->token());
        for (auto& weak : m_pieces) {
            auto v = weak.lock();
            if (!v)
                continue;
            v->fadeOut(v->m_animationDuration, [token](BVVObject* o) {
                if (auto t = token.lock())
                    static_cast<BVVPieceCollection*>(*t)->onDestroyPiece(o);
            });
        }
        m_pieces.clear();
    }
    void cleanImmediate() override
    {
        const auto pieces = m_pieces;
        m_pieces.clear();
        for (auto& weak : pieces)
            if (auto v = weak.lock())
                unlinkAndRemove(*v);
    }
    // End of a piece's fade: the owner removes the view and model and view forget each other.
    void onDestroyPiece(BVVObject* object)
    {
        if (auto* v = dynamic_cast<View*>(object))
            unlinkAndRemove(*v);
    }

    // ---- Property families (K::Family names them)
    // No batch: every real piece; with `modify`: the batch's pieces get the value and every
    // other real piece the opposite; then the batch's pieces shown here get the value.
    void property(int32_t family, const SetPtr& set, bool value, bool modify)
    {
        if (K::overridable(family))
            propertyOverridable(family, set, value, modify);
        else
            ruleOf(family, set, value, modify);
    }
    void propertyDelayed(int32_t family, const SetPtr& set, bool value, bool modify, float delay)
    {
        auto& ctr = BVVPieceCounters<K>::current().collection;
        ++ctr;
        const std::string name = K::prefix(family, set != nullptr) + std::to_string(ctr);
        auto step = std::make_shared<Step>();
        step->family = family;
        step->hasSet = set != nullptr;
        step->set = set;
        step->value = value;
        step->modify = modify;
        eventSign(name, &BVVPieceCollection::onPropertyStep);
        const int64_t ms = delayMs(delay);
        eventSchedule(name, 1, ms, ms, step);
    }
    // The highlight families go through here, so a derived view that replaces them also serves
    // their delayed changes.
    virtual void propertyOverridable(int32_t family, const SetPtr& set, bool value, bool modify)
    {
        ruleOf(family, set, value, modify);
    }
    // The family's own rule, without the overridable step.
    void ruleOf(int32_t family, const SetPtr& set, bool value, bool modify) { ruleImpl(family, set, value, modify); }

    // The views shown, in display order; an entry may be empty.
    std::vector<std::weak_ptr<View>>& pieces() { return m_pieces; }
    std::vector<ViewPtr> livePieces() const
    {
        std::vector<ViewPtr> out;
        for (auto& w : m_pieces)
            if (auto v = w.lock())
                out.push_back(v);
        return out;
    }

    Platform::BVNodePtr ownerNode() const { return m_owner.lock(); }
    void setOwner(const Platform::BVNodePtr& n) { m_owner = n; }

    Platform::BVTemplatePtr m_piecePattern;
    std::weak_ptr<Platform::BVNode> m_view;
    std::weak_ptr<Platform::BVNode> m_pieceTemplate;
    bool m_immediate = false;
    std::shared_ptr<ModelCollection> m_model;

protected:
    std::vector<std::weak_ptr<View>> m_pieces;

    // Destroys the view through its owner, then cuts the links between it and its model.
    static void unlinkAndRemove(View& v)
    {
        v.removeByOwner();
        if (auto m = v.model()) {
            if (m->view().get() == static_cast<typename K::IView*>(&v))
                m->setView(nullptr);
        }
        v.setModel(nullptr);
    }

private:
    struct Step : BV::Common::BVObject {
        Step() : BVObject("BVVPropertyStep") {}
        int32_t family = 0;
        bool hasSet = false;
        // Held until the change fires: callers pass a set made for the call (an offer's cards),
        // which nothing else keeps.
        SetPtr set;
        bool value = false;
        bool modify = false;
    };

    void onPropertyStep(const BV::Common::BVEventPtr& e)
    {
        eventUnsign(e->m_name, &BVVPieceCollection::onPropertyStep);
        auto step = e->dataAs<Step>();
        if (!step)
            return;
        SetPtr set = step->set;
        if (step->hasSet && !set)
            set = K::emptySet();
        property(step->family, step->hasSet ? set : nullptr, step->value, step->modify);
    }

    static bool real(const View& v) { return v.model() && !v.model()->isGap(); }

    void ruleImpl(int32_t family, const SetPtr& set, bool value, bool modify)
    {
        const auto shown = livePieces();
        if (!set) {
            for (auto& v : shown)
                if (real(*v))
                    K::apply(*v, family, value);
            return;
        }
        const auto& inSet = set->pieces();
        if (modify)
            for (auto& v : shown)
                if (real(*v)) {
                    const bool listed = std::find(inSet.begin(), inSet.end(), v->model()) != inSet.end();
                    K::apply(*v, family, listed ? value : !value);
                }
        for (auto& piece : inSet) {
            if (!piece)
                continue;
            auto iv = piece->view();
            if (!iv)
                continue;
            for (auto& v : shown)
                if (static_cast<typename K::IView*>(v.get()) == iv.get())
                    K::apply(*v, family, value);
        }
    }

    std::weak_ptr<Platform::BVNode> m_owner;
};

// ---- What every kind's families and moves share

// The name prefix of a delayed step of the families every kind has (active, shadowed, disclosed,
// freezed); nullptr for the kind's own (its highlights).
template <class K>
const char* sharedFamilyPrefix(int32_t family, bool withSet)
{
    if (family == K::Active)
        return "vcollectionActive_";
    if (family == K::Shadowed)
        return "vcollectionShadowed_";
    if (family == K::Disclosed)
        return withSet ? "vcollectionDisclosed_" : "vcollectionDisclosede_";
    if (family == K::Freezed)
        return "vcollectionFreezed_";
    return nullptr;
}

// Sets one of the families every kind has on the view; false for the kind's own.
template <class K>
bool applySharedFamily(typename K::View& v, int32_t family, bool value)
{
    if (family == K::Active)
        v.m_active = value;
    else if (family == K::Shadowed)
        v.setShadowed(value);
    else if (family == K::Disclosed)
        v.setDisclosed(value);
    else if (family == K::Freezed)
        v.freezed = value;
    else
        return false;
    return true;
}

// A single piece's move: the source hears the delay, takes the piece out and lays out; the
// target hears delay 0, takes it in and lays out with the delay.
template <class K>
void movePieceView(const std::shared_ptr<typename K::IView>& view, const std::shared_ptr<typename K::ICollection>& from,
                   const std::shared_ptr<typename K::ICollection>& to, int32_t position, float delay)
{
    if (auto f = std::dynamic_pointer_cast<BVVPieceCollection<K>>(from)) {
        f->setDelay(delay);
        f->removePiece(view);
        f->displayPieces(delay);
    }
    if (auto t = std::dynamic_pointer_cast<BVVPieceCollection<K>>(to)) {
        t->setDelay(0.0f);
        t->placePiece(view, position);
        t->displayPieces(delay);
    }
}

} // namespace BV::Game::Cards
