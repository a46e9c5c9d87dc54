/*
 * Connects a holder's item with a cell that is built late. The item is stored in the holder's
 * context first; cull reports from CullListner then queue work for the end of the frame, which
 * builds the cell, fills it, or switches its node. onAwake makes the subscription, and both
 * onRetire and the destructor end it.
 */
#include "ui/view/BVVScrollCell.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

namespace BV::Views {

void BVVScrollCell::onRetire()
{
    m_list.reset();
    BVVObject::onRetire();
}

BVVScrollCellHolder::~BVVScrollCellHolder()
{
    // Covers a holder destroyed without onRetire; after onRetire this finds nothing left to
    // remove.
    unhookCull();
}

void BVVScrollCellHolder::setScroll(const Platform::BVNodePtr& scroll)
{
    m_scroll = scroll;
    // Kept in world units, as the corners it is compared with.
    m_scrollRect = scroll ? scroll->worldRect() : Platform::BVRect{};
}

// Stores the item without touching the cell. m_wasSet tells an item set to null from one that was
// never set.
void BVVScrollCellHolder::doSetItem(Common::BVObjectPtr ctx)
{
    m_wasSet = true;
    context(std::move(ctx));
}

void BVVScrollCellHolder::setItem(Common::BVObjectPtr ctx)
{
    doSetItem(ctx);
    if (m_cell)
        onSetItem(ctx);
}

// Reads the stored context, not its argument, so doSetItem must have run before. When a cell is
// first filled, its setItem runs before its setList.
void BVVScrollCellHolder::onSetItem(Common::BVObjectPtr)
{
    if (!m_cell)
        return;
    m_cell->setItem(context());
    m_cell->setList(m_list);
    m_cell->setHolder(this);
}

// Returns the existing cell if there is one. On failure m_cell stays empty, so a later report can
// try again.
std::shared_ptr<BVVScrollCell> BVVScrollCellHolder::createCell()
{
    if (m_cell)
        return m_cell;
    if (!Prefab) {
        logErr("createCell: no cell template");
        return nullptr;
    }
    auto n = Prefab->build();
    if (!n)
        return nullptr;
    auto cell = n->component<BVVScrollCell>();
    if (!cell)
        cell = n->componentInChildren<BVVScrollCell>(true);
    if (!cell) {
        logErr("createCell: the template has no cell");
        return nullptr;
    }
    if (auto me = node())
        me->addChild(n);
    m_cell = cell;
    m_cell->setHolder(this);
    // Passes on an item that was set before the cell existed.
    if (m_wasSet)
        onSetItem(context());
    return m_cell;
}

// One corner inside the list's rectangle is enough. The lower edges count and the upper ones do
// not: with x 0 and width 100, a corner at 0 is inside and one at 100 is outside.
bool BVVScrollCellHolder::isVisible()
{
    auto n = node();
    auto scroll = m_scroll.lock();
    if (!scroll || !isAwake() || !n)
        return false;
    // Taken now, not when the holder was made: the screen's layout may have moved the list since.
    m_scrollRect = scroll->worldRect();
    auto c = n->worldCorners();
    for (size_t i = 0; i < 4; ++i) {
        m_holderRect[i] = c[i];
        const auto& p = c[i];
        if (m_scrollRect.x <= p.x && p.x < m_scrollRect.x + m_scrollRect.width && m_scrollRect.y <= p.y &&
            p.y < m_scrollRect.y + m_scrollRect.height)
            return true;
    }
    return false;
}

// Without a scene the work is dropped, not run at once.
void BVVScrollCellHolder::atEndOfFrame(std::function<void(BVVScrollCellHolder&)> fn)
{
    auto n = node();
    auto* scene = n ? n->scene() : nullptr;
    if (!scene)
        return;
    std::weak_ptr<BVVObject*> guard = token();
    scene->atEndOfFrame([guard, fn = std::move(fn)] {
        auto g = guard.lock();
        if (g && *g)
            fn(static_cast<BVVScrollCellHolder&>(**g));
    });
}

void BVVScrollCellHolder::onCullStateChanged(bool notVisible)
{
    auto n = node();
    // Reports are ignored while the holder or its parent is inactive, so the cell keeps its state
    // then.
    if (!n || !n->activeInHierarchy() || !n->parent() || !n->parent()->activeInHierarchy())
        return;
    if (notVisible) {
        if (m_cell)
            atEndOfFrame([](BVVScrollCellHolder& h) {
                if (h.m_cell)
                    if (auto cn = h.m_cell->node())
                        cn->setActive(false);
            });
        return;
    }
    if (!m_cell) {
        atEndOfFrame([](BVVScrollCellHolder& h) {
            // Looked at again because two reports in one frame can both queue a creation.
            if (!h.m_cell)
                h.createCell();
        });
        return;
    }
    atEndOfFrame([](BVVScrollCellHolder& h) {
        if (!h.m_cell)
            return;
        if (auto cn = h.m_cell->node())
            cn->setActive(true);
        // The item may have been replaced through doSetItem while the cell was off, so it is
        // applied again.
        if (h.m_wasSet)
            h.onSetItem(h.context());
    });
}

void BVVScrollCellHolder::onAwake()
{
    BVVObject::onAwake();
    if (!CullListner)
        return;
    std::weak_ptr<BVVObject*> guard = token();
    // Remembers the graphic actually subscribed to, so unhookCull removes the key from that one
    // even if CullListner is changed later.
    m_cullHooked = CullListner;
    m_cullKey = CullListner->onCullStateChanged.add([guard](bool culled) {
        auto g = guard.lock();
        if (g && *g)
            static_cast<BVVScrollCellHolder*>(*g)->onCullStateChanged(culled);
    });
    CullListner->setCulled(true);
}

void BVVScrollCellHolder::unhookCull()
{
    if (auto g = m_cullHooked.lock())
        g->onCullStateChanged.remove(m_cullKey);
    m_cullHooked.reset();
}

void BVVScrollCellHolder::onRetire()
{
    unhookCull();
    BVVObject::onRetire();
}

} // namespace BV::Views
