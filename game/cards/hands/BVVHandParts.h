#pragma once
// Helpers the hands and fields share: the view templates of their roles (found in the current
// sprite storage, or the kit-built ones put there on first use), integer sizes of rectangles,
// points in a node's own space, drawing order, and the bus data of a delayed layout.

#include "game/cards/hands/BVVPieceTouch.h"

#include "game/cards/views/BVVPieceParts.h"
#include "game/cards/views/BVVPieceSpriteStorage.h"

#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "platform/scene/BVTemplate.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Cards {

// The template of a hand or field role: the storage's own when it has one, else the kit-built
// one (kept in the storage from then on). `bones`: the domino set of roles.
Platform::BVTemplatePtr handPattern(BVVPieceSpriteStorage* storage, const std::string& role, bool bones);

// Integer parts of a node's own width and height (0, 0 for none).
int32_t widthOf(const Platform::BVNodePtr& node);
int32_t heightOf(const Platform::BVNodePtr& node);
// A point of the scene (its units) in the space of `node`'s children, from its centre.
Platform::BVVector2 localPoint(const Platform::BVNodePtr& node, Platform::BVVector2 scene);
// The centre of `node` in the space of `space`'s children.
Platform::BVVector2 centreIn(const Platform::BVNodePtr& node, const Platform::BVNodePtr& space);
// The size of `node` on screen in the units of `space`'s children.
Platform::BVVector2 sizeIn(const Platform::BVNodePtr& node, const Platform::BVNodePtr& space);
// Last among its siblings (drawn above them).
void toFront(const Platform::BVNodePtr& node);
// The card spot of a seat's fan: the "card" of the table's template object named like the
// seat, else the seat's own "card".
Platform::BVNodePtr fanSpot(const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat);
// "(x, y)" with two decimals.
std::string pointText(Platform::BVVector2 p);

// A piece view whose node is still in the scene.
template <class V>
bool livePiece(const std::shared_ptr<V>& v)
{
    return v && v->node() && !v->node()->isDestroyed();
}
// A node's opacity: views fade through the canvas group on their node (1 without one).
float alphaOfNode(const Platform::BVNodePtr& node);

// The pieces of a field's delayed layout come up: gone ones become empty entries; each with a
// model turns face up, comes to the front and fades in if it was hidden. Ghosts stay as they are.
template <class V>
void bringUpLaid(std::vector<std::shared_ptr<V>>& list)
{
    for (auto& v : list) {
        if (!livePiece(v)) {
            v.reset();
            continue;
        }
        if (!v->model())
            continue;
        v->setDisclosed(false);
        toFront(v->node());
        if (alphaOfNode(v->node()) == 0.0f)
            v->alphaTo(1.0f, 1.0f, 0.0f);
    }
}

// A view for the model piece `m`, made by `make(m)`, linked to it, scaled to the spot and set on
// it inside `owner`'s node; null when none can be made.
template <class O, class M, class Make>
auto adoptPiece(O& owner, const Platform::BVNodePtr& spot, const M& m, Make make) -> decltype(make(m))
{
    auto v = make(m);
    if (!v)
        return v;
    v->setModel(m);
    m->setView(v);
    toFront(v->node());
    const auto own = sizeOf(v->node());
    const auto want = spot ? sizeOf(spot) : own;
    if (own.x > 0.0f && own.y > 0.0f)
        v->scaleTo(want.x / own.x, want.y / own.y);
    reparent(v->node(), owner.node(), true);
    if (spot) {
        const auto at = localFor(v->node(), worldCentre(spot));
        v->moveTo(at.x, at.y);
    }
    return v;
}

// The views of `owner`'s model pieces (adoptPiece each); gaps and pieces that cannot be made are
// empty entries of `list`.
template <class V, class O, class Make>
void restorePieces(O& owner, const Platform::BVNodePtr& spot, std::vector<std::weak_ptr<V>>& list, Make make)
{
    for (auto& m : owner.m_model->pieces()) {
        if (!m || m->isGap()) {
            list.emplace_back();
            continue;
        }
        if (auto v = adoptPiece(owner, spot, m, make))
            list.push_back(v);
        else
            list.emplace_back();
    }
}

// A dragged piece over the places it may go (`marks`: ghosts or markers, in the space of the
// table `g`): on one, as `on(point, centre, size)` says, it turns, scales to `size` and flies onto
// it, `place` takes the mark's index and `correct` turns on. Off them, a piece that was on one turns
// back to its lifted size. Returns whether it is on a mark.
template <class V, class G, class On>
bool dragOverMarks(V& v, const std::vector<std::shared_ptr<V>>& marks, Platform::BVVector2 p, G* g,
                   Platform::BVVector2 own, Platform::BVVector2 size, bool& correct, int32_t& place, On on)
{
    for (auto& mark : marks) {
        if (!livePiece(mark))
            continue;
        const auto c = g ? centreIn(mark->node(), g->node()) : worldCentre(mark->node());
        const auto ms = g ? sizeIn(mark->node(), g->node()) : worldSize(mark->node());
        if (!on(p, c, ms))
            continue;
        place = BVVPieceTouch::indexOf(mark->node());
        if (!correct) {
            v.rotateTo(mark->node()->transform().rotation(), 0.35f, 0.0f, 3);
            if (own.x > 0.0f && own.y > 0.0f)
                v.scaleTo(size.x / own.x, size.y / own.y, 0.35f, 0.0f, 3);
            const auto at = localFor(v.node(), worldCentre(mark->node()));
            v.moveTo(at.x, at.y, 0.35f, 0.0f, 3);
        }
        correct = true;
        return true;
    }
    if (correct) {
        v.rotateTo(0.0f, 0.35f, 0.0f, 3);
        v.scaleTo(1.46f, 1.47f);
    }
    correct = false;
    return false;
}
// ---- The touches of an active hand or field (its pieces' nodes carry a BVVPieceTouch)
// The view among `pieces` whose node the touch `object` is on (null: none of them).
template <class V>
std::shared_ptr<V> pieceOfTouch(const std::vector<std::weak_ptr<V>>& pieces, BVVActiveObject* object)
{
    auto* t = dynamic_cast<BVVPieceTouch*>(object);
    auto n = t ? t->node() : nullptr;
    if (!n)
        return nullptr;
    for (auto& w : pieces)
        if (auto v = w.lock(); v && v->node() == n)
            return v;
    return nullptr;
}
// The view of kind V whose touch the table's hit test finds at a scene point (null: none).
template <class V>
std::shared_ptr<V> pieceAt(BVVGame* g, Platform::BVVector2 point)
{
    if (!g)
        return nullptr;
    auto hit = g->hitTest(point);
    auto* t = dynamic_cast<BVVPieceTouch*>(hit.get());
    auto n = t ? t->node() : nullptr;
    return n ? n->template component<V>() : nullptr;
}
// A touch point in the table view's space (from its centre); the point as it is without one.
Platform::BVVector2 inGame(BVVGame* g, Platform::BVVector2 point);
// A touch that ends over the hand or field ends for its swipe recognizer and for the piece held.
template <class R, class V>
void endTouch(const R& recognizer, const std::shared_ptr<V>& held, Platform::BVVector2 point)
{
    if (recognizer)
        recognizer->touchesEnded(point);
    if (held)
        if (auto t = BVVPieceTouch::find(held->node()))
            t->touchesEnded(point);
}

// The end of a touch on a piece of an active field or hand `o`: a piece not dropped on a mark
// goes back to its place at its template's size; one dropped on a mark is offered to the table
// there and, refused, goes back turned to `angle`; without a drop every piece comes to the front.
template <class O>
void endPieceTouch(O& o, float angle)
{
    o.m_availCards.clear();
    auto* g = o.game();
    if (!o.m_dragging || !o.m_currentIsSelected) {
        if (livePiece(o.m_currentCard) && g)
            g->restoreField();
        if (!o.m_currentIsSelected) {
            o.m_currentCard.reset();
            return;
        }
    }
    auto v = o.m_currentCard;
    auto home = [&] {
        auto spot = o.cardTemplate();
        const auto own = sizeOf(v->node());
        const auto want = spot ? sizeOf(spot) : own;
        if (own.x > 0.0f && own.y > 0.0f)
            v->scaleTo(want.x / own.x, want.y / own.y, 0.5f, 0.0f, 3);
    };
    if (livePiece(v) && !o.m_scale && !o.m_correct) {
        home();
        v->moveTo(o.m_currentOld.x, o.m_currentOld.y, 0.5f, 0.0f, 3);
    }
    if (o.m_correct && o.m_dragging) {
        if (g)
            g->restoreField();
        if (v) {
            auto from = v->model() ? v->model()->location() : nullptr;
            pieceGameOf(g).onDrag(v.get(), o.m_correctPlace, nullptr);
            // Refused: the piece goes back to its place.
            if (livePiece(v) && v->model() && v->model()->location() == from) {
                home();
                v->rotateTo(angle, 0.5f, 0.0f, 3);
                v->moveTo(o.m_currentOld.x, o.m_currentOld.y, 0.5f, 0.0f, 3);
            }
        }
    } else {
        for (auto& w : o.pieces())
            if (auto c = w.lock())
                toFront(c->node());
        if (g)
            g->restoreField();
    }
    o.m_currentIsSelected = false;
    o.m_currentCard.reset();
    o.m_interfaceState = 0;
}

// Inside the mark's rectangle.
inline bool insideMark(Platform::BVVector2 p, Platform::BVVector2 c, Platform::BVVector2 size)
{
    return std::fabs(p.x - c.x) < size.x / 2.0f && std::fabs(p.y - c.y) < size.y / 2.0f;
}

// Another player's fan, laid below the seat's badge and labels and pushed out from the seat
// towards the table's middle (the seat's alignment "L", "R", "U..." or "D..." says which way), so
// that the pieces show beside the badge rather than hidden under it.
template <class Fan>
void fanBesideBadge(Fan& fan, const Platform::BVNodePtr& seat, const std::string& align)
{
    auto n = fan.node();
    if (!n || !seat)
        return;
    n->setSiblingIndex(0);
    const auto r = seat->worldRect();
    const auto sc = seat->lossyScale();
    const float w = sc.x > 0.0f ? r.width / sc.x : 0.0f, h = sc.y > 0.0f ? r.height / sc.y : 0.0f;
    const auto at = n->transform().anchoredPosition();
    float dx = 0.0f, dy = 0.0f;
    if (align == "L")
        dx = 0.6f * w;
    else if (align == "R")
        dx = -0.6f * w;
    else if (!align.empty() && align[0] == 'U')
        dy = -0.6f * h;
    else if (!align.empty() && align[0] == 'D')
        dy = 0.6f * h;
    fan.moveTo(at.x + dx, at.y + dy);
    fan.restore();
}

// The list of a delayed layout, held weakly (a piece gone by then is an empty entry).
template <class V>
struct BVVLayoutList : BV::Common::BVObject {
    BVVLayoutList() : BVObject("BVVLayoutList") {}
    std::vector<std::weak_ptr<V>> list;
    static std::shared_ptr<BVVLayoutList> of(const std::vector<std::shared_ptr<V>>& l)
    {
        auto d = std::make_shared<BVVLayoutList>();
        for (auto& v : l)
            d->list.push_back(v);
        return d;
    }
    std::vector<std::shared_ptr<V>> get() const
    {
        std::vector<std::shared_ptr<V>> out;
        for (auto& w : list)
            out.push_back(w.lock());
        return out;
    }
};

// ---- A field's layout (cards and bones alike)
// A field restored: its old ghosts go; of its views (in order, gone ones as empty entries), each
// with a model comes to the front face up (hidden at once when `immediate`), the others are its
// ghosts again, `ghost(view, index)` marking each. Returns the list to lay.
template <class V, class Ghost>
std::vector<std::shared_ptr<V>> restoredField(const std::vector<std::weak_ptr<V>>& list, bool immediate,
                                              std::vector<std::shared_ptr<V>>& ghosts, Ghost ghost)
{
    for (auto& g : ghosts)
        if (livePiece(g))
            g->removeByOwner();
    ghosts.clear();
    std::vector<std::shared_ptr<V>> work;
    for (size_t i = 0; i < list.size(); ++i) {
        auto v = list[i].lock();
        if (!livePiece(v)) {
            work.emplace_back();
            continue;
        }
        work.push_back(v);
        if (v->model()) {
            toFront(v->node());
            v->setDisclosed(false);
            if (immediate)
                v->alphaTo(0.0f, 0.0f, 0.0f);
        } else {
            ghosts.push_back(v);
            ghost(*v, i);
        }
    }
    return work;
}
// A field lays `work` through its `animate` at once, or after `delay` seconds when the one-off bus
// event `prefix` and the next of `next()` brings it there.
template <class V, class O>
void layField(O& field, float delay, const std::vector<std::shared_ptr<V>>& work,
              void (O::*animate)(const BV::Common::BVEventPtr&), const char* prefix, int32_t (*next)())
{
    if (delay == 0.0f) {
        (field.*animate)(BV::Common::BVEvent::bvEvent(std::string(), 0, nullptr, BVVLayoutList<V>::of(work)));
        return;
    }
    const std::string name = prefix + std::to_string(next());
    field.eventSign(name, animate);
    field.eventSchedule(name, 1, 0, delayMs(delay), BVVLayoutList<V>::of(work));
}
// The pieces that event brings, come up (bringUpLaid) for the field to lay; a delayed one's
// subscription ends.
template <class V, class O>
std::vector<std::shared_ptr<V>> laidField(O& field, const BV::Common::BVEventPtr& e,
                                          void (O::*animate)(const BV::Common::BVEventPtr&))
{
    if (!e->m_name.empty())
        field.eventUnsign(e->m_name, animate);
    auto data = e->template dataAs<BVVLayoutList<V>>();
    auto list = data ? data->get() : std::vector<std::shared_ptr<V>>{};
    bringUpLaid(list);
    return list;
}

// Role names of the hands' and fields' templates.
namespace HandRole {
constexpr const char* line = "HandLinePattern";
constexpr const char* fan = "HandFanPattern";
constexpr const char* active = "HandActivePattern";
constexpr const char* activeClick = "HandActiveClickPattern";
constexpr const char* column = "HandColumnActivePattern";
constexpr const char* columnLine = "HandColumnPattern";
constexpr const char* field = "FieldPattern";
constexpr const char* fieldActive = "FieldActivePattern";
constexpr const char* fieldActiveClick = "FieldActiveClickPattern";
constexpr const char* fieldRound = "FieldRoundPattern";
} // namespace HandRole

} // namespace BV::Game::Cards
