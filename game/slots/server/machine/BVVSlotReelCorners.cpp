/*
 * Adds symbols that span several rows, and the freeze show, to the plain reel's motion. When the
 * reel rests, onRested() finds the cell that anchors a spanning symbol; afterShow() then stretches
 * it again on each pass, because the base has just written ordinary places and pictures. The
 * stretch is kept in m_indexSymbolDouble, m_doubleRows, m_doubleSymbol and m_doubleY, which belong
 * together and mean something only while the index is not -1. Freezing works through lookRow(),
 * which counts rows from 1, while the cell list counts from 0.
 */
#include "game/slots/server/machine/BVVSlotReelCorners.h"

#include "core/BVEvent.h"
#include "game/casino/BVKitShared.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/engine/BVEngineTime.h"

#include <cmath>

namespace BV::Slot::Slots {

using PicKind = Game::Slots::BVSlotReelMotion::Picture::Kind;

void BVVSlotReelCorners::onCreate()
{
    BVVSlotReel::onCreate();
    m_indexSymbolDouble = -1;
    auto slot = m_slot.lock();
    // Read once at creation. Without it onRested() leaves before looking for an anchor, so no cell
    // is ever stretched.
    m_isSymbolsDouble = slot && slot->isSymbolsDouble();
    using Game::Slots::BVES;
    eventSign(BVES::eFreeze, Common::BVAction::fn([this](const Common::BVEventPtr& e) {
        freeze(Game::Slots::slotUnbox<int32_t>(e ? e->m_data : nullptr));
    }));
    eventSign(BVES::eFreezeOther, Common::BVAction::fn([this](const Common::BVEventPtr&) { freezeOthers(); }));
}

void BVVSlotReelCorners::freeze(int32_t symbol)
{
    m_frozenSymbol = symbol;
    auto r = m_model ? m_model->result() : nullptr;
    auto at = r && r->isDouble() ? m_model->windowToPair(r->posDouble(0)) : std::nullopt;
    if (!at || !m_motion)
        return;
    const int32_t row = at->y;
    for (int32_t i = 0; i < m_motion->count(); ++i) {
        // With row 1, reel 1 keeps index 1 (window row 2) and reel 4 keeps index 0 (window row 1).
        // On other reels nothing matches, so the whole column is tinted.
        const bool kept = (m_id == 1 && i == row) || (m_id == 4 && i == row - 1);
        lookRow(i + 1, {}, !kept);
    }
    // Reel 1's kept cell fades to the expanding picture where it can.
    if (m_id == 1)
        fadeTo(row, symbol);
    show();
}

// A cell that cross-fades (a slot image) goes over to the symbol's expanding picture in 1.2 s,
// which it then keeps until the next spin; any other cell stays as it is.
void BVVSlotReelCorners::fadeTo(int32_t index, int32_t symbol)
{
    auto slot = m_slot.lock();
    auto picture = slot ? slot->symbolExpanding(symbol) : nullptr;
    // The range is checked before the casts below: a negative index would turn into a huge
    // unsigned one.
    if (index < 0 || static_cast<size_t>(index) >= m_slots.size() || !picture)
        return;
    auto image = std::dynamic_pointer_cast<Game::Slots::BVVSlotImage>(m_slots[static_cast<size_t>(index)]);
    auto time = Platform::BVEngineTime::current();
    if (!image || !time)
        return;
    image->gotoSprite(picture, 1.2f);
    std::weak_ptr<BVVSlotReelCorners> weak = Game::Casino::sharedOf(this);
    // The index is part of the timer's name, so fades of different cells on this reel are told
    // apart. The look is stored only when the fade is over.
    time->invoke(weak, "freezeFade" + std::to_string(index), 1.2, [weak, index, symbol] {
        if (auto me = weak.lock(); me && !me->isRetire())
            me->lookRow(index + 1, {PicKind::Expanding, symbol}, false);
    });
}

void BVVSlotReelCorners::freezeOthers()
{
    auto r = m_model ? m_model->result() : nullptr;
    auto at = r && r->isDouble() ? m_model->windowToPair(r->posDouble(0)) : std::nullopt;
    auto slot = m_slot.lock();
    if (!at || !m_motion || !slot)
        return;
    const auto& first = r->reel(1);
    const int32_t y = at.value_or(Game::Slots::BVMSlotSymbolCoord{}).y;
    // The symbol on reel 1 at the double's row is the one to keep on this reel; 0 stands in when
    // the row lies outside the column.
    const int32_t a = y >= 0 && static_cast<size_t>(y) < first.size() ? first[static_cast<size_t>(y)] : 0;
    for (int32_t row = 1; row <= m_motion->count(); ++row) {
        const int32_t s = m_motion->symbol(row);
        if (s == a) {
            lookRow(row, {}, false);
            // Reel 1 is left out because freeze() already started its fade. Before any freeze
            // m_frozenSymbol is 0 and nothing fades.
            if (m_id != 1 && m_frozenSymbol > 0)
                fadeTo(row - 1, m_frozenSymbol);
        } else if (row - 1 == m_indexSymbolDouble)
            lookRow(row, {}, false);
        else if (slot->symbolShadow(s))
            lookRow(row, {PicKind::Shadow, s}, false);
        else
            lookRow(row, {}, true);
    }
    show();
}

Platform::BVSpritePtr BVVSlotReelCorners::spriteDouble(int32_t symbol) const
{
    auto slot = m_slot.lock();
    if (!slot)
        return nullptr;
    return Game::Slots::BVSlotReelMotion::doublePicture([&slot](int32_t id) { return slot->symbolDouble(id); },
                                                        symbol);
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
    // The old stretch goes first, while its index is still known; the search below then starts
    // from -1.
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
    // Gives afterShow() a starting place to compare with, so the first pass after the stop is not
    // taken for a jump to the top.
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
    // Rolling lowers y, so a rise of more than one pitch means the cell wrapped. With pitch 100
    // and last place -300, -310 is ordinary rolling, while 200 is above -200 and ends the stretch.
    if (y > m_doubleY + pitch) {
        unstretch();
        return;
    }
    m_doubleY = y;
    const float scale = rowScale();
    // With pitch 100, scale 1.5 and two rows the cell grows by 150 and its place drops by 75, so a
    // cell with a centred pivot keeps its top edge.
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
