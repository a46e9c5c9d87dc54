#include "game/slots/server/machine/BVVSlotReelCorners.h"

#include "game/slots/server/machine/BVWSlot.h"

#include <cmath>

namespace BV::Slot::Slots {

using PicKind = Game::Slots::BVSlotReelMotion::Picture::Kind;

void BVVSlotReelCorners::onCreate()
{
    BVVSlotReel::onCreate();
    m_indexSymbolDouble = -1;
    auto slot = m_slot.lock();
    m_isSymbolsDouble = slot && slot->isSymbolsDouble();
}

Platform::BVSpritePtr BVVSlotReelCorners::spriteDouble(int32_t symbol) const
{
    auto slot = m_slot.lock();
    if (!slot)
        return nullptr;
    auto s = slot->symbolDouble(symbol);
    return s ? s : slot->symbolDouble(2);
}

Platform::BVSpritePtr BVVSlotReelCorners::spriteOf(const Game::Slots::BVSlotReelMotion::Picture& p) const
{
    auto slot = m_slot.lock();
    const int32_t expanding = m_model ? m_model->symbolExpanding() : 0;
    // Around an expanding symbol the others show their shadows, where the machine has them.
    if (slot && expanding > 0 && (p.kind == PicKind::Normal || p.kind == PicKind::Small) && p.symbol != expanding)
        if (auto shadow = slot->symbolShadow(p.symbol))
            return shadow;
    return BVVSlotReel::spriteOf(p);
}

void BVVSlotReelCorners::onRested()
{
    unstretch();
    auto r = m_model ? m_model->result() : nullptr;
    if (!m_isSymbolsDouble || !r || !m_motion)
        return;
    for (int32_t row = 1; row <= m_motion->count(); ++row) {
        const int32_t pos = m_model->pairToPos(m_id, row);
        if ((r->isDouble() && r->isPosDouble(pos)) || (r->isTripple() && r->isPosTriple(pos))) {
            m_indexSymbolDouble = row - 1; // at rest the list starts at the top row
            m_doubleRows = r->isTripple() ? 3 : 2;
            m_doubleSymbol = m_motion->symbol(row);
        }
    }
    if (m_indexSymbolDouble >= 0)
        m_doubleY = m_motion->images()[static_cast<size_t>(m_indexSymbolDouble)].y;
}

void BVVSlotReelCorners::unstretch()
{
    if (m_indexSymbolDouble >= 0 && static_cast<size_t>(m_indexSymbolDouble) < m_slots.size()) {
        auto& t = m_slots[static_cast<size_t>(m_indexSymbolDouble)]->node()->transform();
        t.setSizeDelta({t.sizeDelta().x, m_cellHeight * rowScale()});
    }
    m_indexSymbolDouble = -1;
    m_doubleRows = 1;
}

void BVVSlotReelCorners::afterShow()
{
    if (m_indexSymbolDouble < 0 || !m_motion)
        return;
    const auto& images = m_motion->images();
    const size_t idx = static_cast<size_t>(m_indexSymbolDouble);
    if (idx >= images.size() || idx >= m_slots.size()) {
        m_indexSymbolDouble = -1;
        return;
    }
    // Leaving the bottom the motion moves a cell up by the whole list: it is ordinary again.
    const float y = images[idx].y;
    const float pitch = m_motion->betweenY();
    if (y > m_doubleY + pitch) {
        unstretch();
        return;
    }
    m_doubleY = y;
    const float scale = rowScale();
    const float extra = pitch * scale * static_cast<float>(m_doubleRows - 1);
    auto& cell = m_slots[idx];
    auto& t = cell->node()->transform();
    t.setSizeDelta({t.sizeDelta().x, m_cellHeight * scale + extra});
    t.setAnchoredPosition({t.anchoredPosition().x, y * scale - extra / 2.0f});
    if (auto s = spriteDouble(m_doubleSymbol))
        cell->setSprite(s);
    cell->node()->setActive(true);
    // The rows it spans below are under it.
    for (int32_t k = 1; k < m_doubleRows; ++k)
        m_slots[(idx + static_cast<size_t>(k)) % m_slots.size()]->node()->setActive(false);
}

} // namespace BV::Slot::Slots
