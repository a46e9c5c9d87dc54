/*
 * Ties table touches to card and bone pieces and to the hands or fields that lay them out. A
 * piece's touch is a component on its own node, created lazily and reused, so the place number and
 * owner stay with that node. Receivers are registered in the game's lists on attach and taken out
 * on detach, which has to run before the target dies because the target is held as a raw pointer.
 * The free functions at the end resolve the table view and its answers.
 */
#include "game/cards/hands/BVVPieceTouch.h"

#include "game/cards/BVMBone.h"
#include "game/cards/BVMCard.h"
#include "game/cards/views/BVVBone.h"
#include "game/cards/views/BVVCard.h"

#include <algorithm>

namespace BV::Game::Cards {

using Platform::BVNodePtr;

std::shared_ptr<BVVPieceTouch> BVVPieceTouch::find(const BVNodePtr& piece)
{
    return piece ? piece->component<BVVPieceTouch>() : nullptr;
}

std::shared_ptr<BVVPieceTouch> BVVPieceTouch::of(const BVNodePtr& piece, BVVGame* game)
{
    if (!piece)
        return nullptr;
    auto t = find(piece);
    if (!t)
        t = piece->addComponent<BVVPieceTouch>();
    // A null game keeps the owner set earlier, which lets setIndex pass nullptr without unhooking
    // the piece from its table.
    if (game)
        t->m_owner = game;
    return t;
}

Views::BVVObject* BVVPieceTouch::piece() const
{
    auto n = node();
    if (!n)
        return nullptr;
    // The returned pointer is borrowed from the node's component, so don't keep it longer than
    // that component lives.
    if (auto c = n->component<Card::BVVCard>())
        return c.get();
    if (auto b = n->component<Bone::BVVBone>())
        return b.get();
    return nullptr;
}

int32_t BVVPieceTouch::indexOf(const BVNodePtr& piece)
{
    auto t = find(piece);
    return t ? t->m_index : 0;
}

void BVVPieceTouch::setIndex(const BVNodePtr& piece, int32_t index)
{
    if (auto t = of(piece, nullptr))
        t->m_index = index;
}

bool BVVPieceTouch::hitTest(BVVPoint3 point)
{
    auto n = node();
    if (!n)
        return false;
    if (auto c = n->component<Card::BVVCard>(); c && !c->m_active)
        return false;
    if (auto b = n->component<Bone::BVVBone>(); b && !b->m_active)
        return false;
    return BVVActiveObject::hitTest(point);
}

std::shared_ptr<BVVTouchReceiver> BVVTouchReceiver::attach(const BVNodePtr& view, IBVVTouchTarget* target,
                                                           BVVGame* game, bool touches, bool field)
{
    if (!view)
        return nullptr;
    auto r = view->addComponent<BVVTouchReceiver>();
    r->m_target = target;
    r->m_owner = game;
    if (game) {
        if (touches)
            game->activeAdd(r);
        if (field)
            game->m_fieldObjects.push_back(r);
    }
    return r;
}

void BVVTouchReceiver::detach()
{
    // Cleared before the early return, so forwarding stops even when there is no game or node
    // left.
    m_target = nullptr;
    auto* game = m_owner;
    auto n = node();
    if (!game || !n)
        return;
    // The node may hold more than one receiver: exactly this one goes.
    for (auto& c : n->components())
        if (c.get() == this) {
            game->activeDel(std::static_pointer_cast<BVVTouchReceiver>(c));
            break;
        }
    // Expired entries are dropped in the same pass.
    std::erase_if(game->m_fieldObjects, [this](const std::weak_ptr<BVVGameObject>& w) {
        auto o = w.lock();
        return !o || o.get() == this;
    });
}

BVVGame* gameOf(const BVNodePtr& game)
{
    // A field made on the table's layer finds the table view above it.
    for (auto n = game; n; n = n->parent())
        if (auto g = n->component<BVVGame>())
            return g.get();
    return nullptr;
}

IBVVPieceGame& pieceGameOf(BVVGame* game)
{
    // One shared instance serves every table without its own answers, and a null game too, since
    // dynamic_cast of null gives null.
    static IBVVPieceGame plain;
    auto* p = dynamic_cast<IBVVPieceGame*>(game);
    return p ? *p : plain;
}

} // namespace BV::Game::Cards
