/*
 * Replaces a machine's not yet created reels with ones whose rows keep their own anchored
 * rectangles, can stretch over two rows for a double symbol, and take part in the freeze displays.
 * takeOver has to run before the reels are created; createRows then records the rest rectangle of
 * each row and spare, and place slides those rectangles by what the motion core reports. Double
 * cells, bonus counts and columns are read from the model's current result, while picture changes
 * go into the motion and reach the nodes through draw. Sound, speed-up and shadow delays are three
 * countdown fields that handlers set, afterStep runs down and a spin start clears.
 */
#include "game/slots/script/BVVSlotReelCorners.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game::Slots {

namespace Style = Views::Style;
using PicKind = BVSlotReelMotion::Picture::Kind;

namespace {
// A wait that is this close to its end is over (frames add up in floats).
constexpr float kDue = 1e-4f;
} // namespace

// Swaps components on the same nodes, so the row nodes and their children are reused. A reel that
// is already created is left as it is, because its rows and motion have been set up by then.
void BVVSlotReelCorners::takeOver(BVWSlot& machine)
{
    for (auto& r : machine.m_reels) {
        auto node = r ? r->node() : nullptr;
        if (!node || r->isCreate())
            continue;
        auto c = node->addComponent<BVVSlotReelCorners>();
        c->m_id = r->m_id;
        c->m_settings = r->m_settings;
        c->m_slots = r->m_slots;
        c->m_pitch = r->m_pitch;
        c->m_slot = r->m_slot;
        const auto n = static_cast<float>(c->m_slots.size());
        for (size_t k = 0; k < c->m_slots.size(); ++k) {
            auto& row = c->m_slots[k];
            if (!row)
                continue;
            // Rows split the reel's height evenly from the top. With four rows, row 0 gets anchors
            // 0.75 to 1 and row 3 gets 0 to 0.25.
            const float top = (n - static_cast<float>(k)) / n;
            row->transform().setAnchors({0.0f, top - 1.0f / n}, {1.0f, top});
            row->transform().setSizeDelta({0.0f, 0.0f});
            row->transform().setAnchoredPosition({0.0f, 0.0f});
            // The pictures cross-fade in a freeze.
            if (auto picture = row->find("Picture")) {
                if (auto old = picture->component<Platform::BVImageGraphic>())
                    picture->removeComponent(old);
                picture->addComponent<BVVSlotImage>()->setPreserveAspect(true);
            }
        }
        // The old component goes only after its fields are copied. Writing through the reference
        // then makes the machine's own list point at the new reel.
        node->removeComponent(r);
        r = c;
    }
}

void BVVSlotReelCorners::onCreate()
{
    auto slot = m_slot.lock();
    // Set ahead of the base creation because isDoubleRow, which the motion calls back into,
    // answers false while this flag is off.
    m_isSymbolsDouble = slot && slot->isSymbolsDouble();
    BVVSlotReel::onCreate();
    eventSign(BVES::eReelSpeedIncrease, &BVVSlotReelCorners::onSpeedIncrease);
    eventSign(BVES::eSpinStart, &BVVSlotReelCorners::onSpinStartCorners);
    eventSign(BVES::eFreeze, &BVVSlotReelCorners::onFreeze);
    eventSign(BVES::eFreezeOther, &BVVSlotReelCorners::onFreezeOther);
}

void BVVSlotReelCorners::onRetire()
{
    eventUnsign(BVES::eReelSpeedIncrease, &BVVSlotReelCorners::onSpeedIncrease);
    eventUnsign(BVES::eSpinStart, &BVVSlotReelCorners::onSpinStartCorners);
    eventUnsign(BVES::eFreeze, &BVVSlotReelCorners::onFreeze);
    eventUnsign(BVES::eFreezeOther, &BVVSlotReelCorners::onFreezeOther);
    BVVSlotReel::onRetire();
}

// True for the lower row of a double, so the heading row is row - 1. With four rows, a double
// listed at cell 2 from the bottom gives true for row 2 (4 - 2 = 2) and is headed by row 1. Row 0
// is refused since no row stands above it to head one.
bool BVVSlotReelCorners::isDoubleRow(int32_t row) const
{
    auto m = model();
    auto r = m ? m->result() : nullptr;
    if (!m_isSymbolsDouble || !r || !r->isDouble() || !m_motion)
        return false;
    // A double is listed at its lower cell (rows counted from the bottom there); the row that
    // heads it is the one above.
    const int32_t count = m_motion->count();
    return row >= 1 && row < count && r->isPosDouble(m->pairToPos(m_id, count - row));
}

// Centre of a rectangle measured from the reel's centre, upwards positive. In a reel 400 high with
// four rows, row 0 (anchors 0.75 to 1) gives (0.875 - 0.5) * 400 = 150 and row 1 gives 50. The
// motion's count is preferred over m_slots.size() because m_slots also holds the two spares once
// createRows has run, which would make the fallback height too large.
float BVVSlotReelCorners::yOf(const RectSlot& r) const
{
    const float height = node() ? node()->localRect().height : 0.0f;
    // Before the first layout the rows stand on the template's pitch.
    const size_t rows = m_motion && m_motion->count() > 0 ? static_cast<size_t>(m_motion->count()) : m_slots.size();
    const float h = height > 1.0f ? height : m_pitch * static_cast<float>(std::max<size_t>(rows, 1));
    return ((r.anchorMin.y + r.anchorMax.y) * 0.5f - 0.5f) * h + (r.offsetMin.y + r.offsetMax.y) * 0.5f;
}

// Where image i stands when the reel is at rest. With start 150 and pitch 100, four rows rest at
// 150, 50, -50 and -150, then the spares at 350 and 250. The farther spare comes first, which must
// match the order in which createRows appends them.
float BVVSlotReelCorners::restY(size_t i) const
{
    const auto count = static_cast<size_t>(m_motion->count());
    const float start = m_motion->startY(), pitch = m_motion->betweenY();
    if (i < count)
        return start - pitch * static_cast<float>(i);
    return i == count ? start + 2.0f * pitch : start + pitch;
}

// Gives the motion the first row's centre and the distance between rows in the reel's real units.
// With centres at 150 and 50 it passes 150 and 100. It needs two recorded rectangles, so it does
// nothing before createRows has filled m_rects.
void BVVSlotReelCorners::boundSet()
{
    if (m_rects.size() < 2 || !m_motion)
        return;
    const float start = yOf(m_rects[0]);
    m_motion->bounds(start, start - yOf(m_rects[1]));
}

void BVVSlotReelCorners::createRows()
{
    auto m = model();
    const int32_t id = m_id;
    BVSlotReelMotion::Corners corners;
    // The motion is this view's own and never outlives it.
    corners.doubleAt = [this](int32_t row) { return isDoubleRow(row); };
    m_motion->setCorners(std::move(corners));

    // Measured before the spares join m_slots, so the motion receives places for the visible rows
    // only.
    std::vector<RectSlot> rects;
    for (const auto& n : m_slots) {
        const auto& t = n->transform();
        rects.push_back({t.offsetMin(), t.offsetMax(), t.anchorMin(), t.anchorMax()});
    }
    std::vector<float> rows;
    for (const auto& r : rects)
        rows.push_back(yOf(r));

    // The first pictures: the current result's column, or a window of the strip where no
    // symbol follows itself.
    std::vector<int32_t> column;
    auto r = m ? m->result() : nullptr;
    if (r)
        column = r->reelTopDown(id);
    else if (const auto* reel = m ? m->reel(id) : nullptr; reel && reel->symbolCount() > 1) {
        const int32_t n = reel->symbolCount();
        const auto at = [&](int32_t i) { return reel->symbols[static_cast<size_t>(((i % n) + n) % n)]; };
        auto random = Platform::BVRandom::current();
        int32_t b = n - 8 > 1 && random ? random->range(1, n - 8) : 1;
        // When a symbol equals the one before it on the strip, the symbol three further on is
        // taken and the window jumps along with it. From b = 5, a repeat at index 7 takes index 10
        // instead, and the next row reads index 11.
        for (size_t k = 0; k < m_slots.size(); ++k) {
            const int32_t i = b + static_cast<int32_t>(k);
            int32_t s = at(i);
            if (s == at(i - 1)) {
                s = at(i + 3);
                b += 3;
            }
            column.push_back(s);
        }
    }
    m_motion->create(rows, 0.0f, column);

    // The spares: copies of row 0 one and two anchor pitches above it; the nearer one on top.
    if (m_slots.size() >= 2 && m_slots[0] && m_slots[0]->parent()) {
        // The step is the anchor distance between rows 0 and 1. With four rows it is 0.25, so the
        // spares get anchors 1.25 to 1.5 and then 1 to 1.25, above the reel's top edge.
        const float c = rects[0].anchorMin.y - rects[1].anchorMin.y;
        std::vector<Platform::BVNodePtr> spares;
        // Counting down appends the farther spare first, the order that restY relies on.
        for (int32_t k = 2; k >= 1; --k) {
            auto copy = m_slots[0]->parent()->addChild("Spare" + std::to_string(k));
            copy->transform() = m_slots[0]->transform();
            auto& t = copy->transform();
            t.setAnchors({t.anchorMin().x, t.anchorMin().y + c * static_cast<float>(k)},
                         {t.anchorMax().x, t.anchorMax().y + c * static_cast<float>(k)});
            Views::Kit::backdrop(copy, Style::surface);
            addPicture(copy);
            auto label = copy->addChild("Label");
            Views::Kit::fill(label);
            Views::Kit::label(label, Style::textBody);
            m_slots.push_back(copy);
        }
        m_slots.back()->setSiblingIndex(static_cast<int32_t>(m_slots.back()->parent()->children().size()) - 1);
    }
    // Offsets whose both components are below 0.1 read as none; then every rectangle is kept.
    m_rects.clear();
    // The offsets are cleaned on the node before being recorded, so m_rects matches what the node
    // holds and place adds its shift to the cleaned values.
    for (const auto& n : m_slots) {
        auto& t = n->transform();
        const auto lo = BVSlotReelMotion::cornerOffset(t.offsetMin().x, t.offsetMin().y);
        const auto hi = BVSlotReelMotion::cornerOffset(t.offsetMax().x, t.offsetMax().y);
        t.setOffsetMin({lo.first, lo.second});
        t.setOffsetMax({hi.first, hi.second});
        m_rects.push_back({t.offsetMin(), t.offsetMax(), t.anchorMin(), t.anchorMax()});
    }
    m_onTop.assign(m_slots.size(), false);
}

// The scale is ignored because boundSet already put the motion into the reel's own units.
void BVVSlotReelCorners::place(size_t i, const BVSlotReelMotion::Image& image, float)
{
    if (i >= m_rects.size())
        return;
    const auto& r = m_rects[i];
    auto& t = m_slots[i]->transform();
    // A row keeps its rectangle and slides by its distance from its rest place.
    const float shift = image.y - restY(i);
    // A tall image reaches down by one row height while its top edge stays. Row 1 of four goes
    // from anchors 0.5 to 0.75 to anchors 0.25 to 0.75 and covers row 2.
    auto low = r.anchorMin;
    if (image.tall)
        low.y -= r.anchorMax.y - r.anchorMin.y;
    t.setAnchors(low, r.anchorMax);
    t.setOffsetMin({r.offsetMin.x, r.offsetMin.y + shift});
    t.setOffsetMax({r.offsetMax.x, r.offsetMax.y + shift});
    // The node is raised only on the frame it turns tall. Without m_onTop it would be moved to the
    // end of its siblings on every frame.
    if (image.tall && !m_onTop[i] && m_slots[i]->parent())
        m_slots[i]->setSiblingIndex(static_cast<int32_t>(m_slots[i]->parent()->children().size()) - 1);
    m_onTop[i] = image.tall;
}

Platform::BVSpritePtr BVVSlotReelCorners::spriteDouble(int32_t symbol) const
{
    auto slot = m_slot.lock();
    if (!slot)
        return nullptr;
    return BVSlotReelMotion::doublePicture([&slot](int32_t id) { return slot->symbolDouble(id); }, symbol);
}

// When the machine is gone or has no double picture for the symbol, the base picture is used, so a
// double never leaves the row without a choice.
Platform::BVSpritePtr BVVSlotReelCorners::pictureFor(const BVSlotReelMotion::Picture& p) const
{
    auto slot = m_slot.lock();
    Platform::BVSpritePtr s;
    if (slot && p.kind == PicKind::Double)
        s = spriteDouble(p.symbol);
    return s ? s : BVVSlotReel::pictureFor(p);
}

// Holds back draw from replacing a sprite in mid-fade. The spares carry a plain image, the cast
// yields null for them, and they accept a sprite at any time.
bool BVVSlotReelCorners::takesSprite(size_t i) const
{
    auto image = i < m_pictures.size() ? std::dynamic_pointer_cast<BVVSlotImage>(m_pictures[i]) : nullptr;
    return !image || !image->m_isGoto;
}

void BVVSlotReelCorners::fadeTo(size_t i, const Platform::BVSpritePtr& sprite)
{
    auto image = i < m_pictures.size() ? std::dynamic_pointer_cast<BVVSlotImage>(m_pictures[i]) : nullptr;
    if (image && sprite)
        image->gotoSprite(sprite, 1.2f);
}

std::string BVVSlotReelCorners::handle() const
{
    auto slot = m_slot.lock();
    return slot ? slot->m_handle : std::string();
}

// Compares the counts for reels 2 and 1: counts of 1 and 2 give true, 1 and 1 give false. Without
// a result it is false.
bool BVVSlotReelCorners::bonusOnReel2() const
{
    auto m = model();
    auto r = m ? m->result() : nullptr;
    return r && r->countBonus(2) > r->countBonus(1);
}

// Measures again at every spin, since the reel's height may have been unknown or different when
// the rows were created.
void BVVSlotReelCorners::beforeSpinStart() { boundSet(); }

// A negative wait means nothing is pending. Clearing matters here because a shadow wait left from
// a freeze would otherwise change pictures in the new spin.
void BVVSlotReelCorners::onSpinStartCorners(const Common::BVEventPtr&)
{
    // A spin start restores the template's speed (the motion does); nothing delayed is left.
    m_soundIn = -1.0f;
    m_speedIn = -1.0f;
    m_shadowIn = -1.0f;
}

// The motion core's cornerStop decides the wait and the sound from the machine's handle, the quick
// flag and the counts for the reel before. Reel 1 has no reel before it and passes zeros.
void BVVSlotReelCorners::stopRequested(bool quick)
{
    auto m = model();
    auto r = m ? m->result() : nullptr;
    const int32_t before = m_id - 1;
    const auto stop = BVSlotReelMotion::cornerStop(handle(), m_id, m_settings.stoppingDelay, quick, bonusOnReel2(),
                                                   r && before >= 1 ? r->countJackpot(before) : 0,
                                                   r && before >= 1 ? r->countBonus(before) : 0);
    m_motion->stoppingAfter(quick, stop.wait);
    m_soundIn = stop.soundAt;
}

// Runs after the frame's step, so a speed-up that falls due here acts from the next step on. State
// changes are found by comparing with the state before the step, which makes each of them act
// once.
void BVVSlotReelCorners::afterStep(BVSlotReelMotion::State before, float seconds)
{
    using State = BVSlotReelMotion::State;
    // Each wait counts down in game time and runs its call once.
    auto due = [seconds](float& wait) {
        if (wait < 0.0f)
            return false;
        wait -= seconds;
        if (wait >= kDue)
            return false;
        // Reset before the caller acts, so the wait cannot fire again on the next frame.
        wait = -1.0f;
        return true;
    };
    if (due(m_soundIn))
        if (auto slot = m_slot.lock(); slot && slot->m_sounds)
            slot->m_sounds->playOneShot("reel_bonus_stopping");
    if (due(m_speedIn))
        m_motion->increaseSpeed();
    if (due(m_shadowIn))
        toShadowHideSlots();
    if (before != State::None && m_motion->state() == State::None && m_motion->indexDouble() >= 0) {
        auto m = model();
        auto r = m ? m->result() : nullptr;
        BVES::Log("BVVSlotReelCorners id=" + std::to_string(m_id) + " double first=" +
                  std::to_string(r ? r->posDouble(0) : 0) + " j=" + std::to_string(m_motion->indexDouble()));
    }
    // On roridu, reel 2 overshooting with a bonus symbol hurries the reels after it.
    if (before != State::Postspin && m_motion->state() == State::Postspin && m_id == 2 &&
        slotMachine(handle()).reelStops == BVSlotReelStops::BonusHurry && bonusOnReel2())
        eventSend(BVES::eReelSpeedIncrease, slotBox<int32_t>(m_id));
}

// The event carries the id of the reel that sent it. Sent by reel 2, it speeds up reel 3 at once,
// reel 4 after 0.4 seconds and reel 5 after 0.6; the sender and the reels before it ignore it.
void BVVSlotReelCorners::onSpeedIncrease(const Common::BVEventPtr& e)
{
    const int32_t k = m_id - slotUnbox<int32_t>(e ? e->m_data : nullptr);
    if (k == 1)
        m_motion->increaseSpeed();
    else if (k > 1)
        m_speedIn = static_cast<float>(k) * 0.2f;
}

void BVVSlotReelCorners::onFreeze(const Common::BVEventPtr& e)
{
    const int32_t s = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    auto m = model();
    auto r = m ? m->result() : nullptr;
    if (!m_motion || !r || !r->isDouble() || s <= 0)
        return;
    m_motion->expandingCache(s);
    auto at = m->windowToPair(r->posDouble(0));
    if (!at)
        return;
    // The row that heads the first double (its listed cell is the lower one).
    const int32_t head = m_motion->count() - at->y - 1;
    auto slot = m_slot.lock();
    const BVSlotReelMotion::Picture expanding{PicKind::Expanding, s};
    for (int32_t i = 0; i < m_motion->count(); ++i) {
        // Reel 1 keeps the heading row and reel 4 the row above it. With four rows and the double
        // listed at cell 2, that is row 1 on reel 1 and row 0 on reel 4. If the head is row 0,
        // reel 4 has no such row and keeps none.
        const bool kept = (m_id == 1 && i == head) || (m_id == 4 && i == head - 1);
        if (m_id == 1 && i == head) {
            // The fade starts before draw runs, so takesSprite can keep draw from switching the
            // sprite at once.
            fadeTo(static_cast<size_t>(i), pictureFor(expanding));
            m_motion->look(static_cast<size_t>(i), expanding, false);
        } else
            m_motion->look(static_cast<size_t>(i), std::nullopt, !kept);
    }
    draw();
}

void BVVSlotReelCorners::onFreezeOther(const Common::BVEventPtr&)
{
    auto m = model();
    auto r = m ? m->result() : nullptr;
    auto slot = m_slot.lock();
    if (!m_motion || !r || !r->isDouble() || !slot)
        return;
    auto at = m->windowToPair(r->posDouble(0));
    if (!at)
        return;
    // The symbol in reel 1's heading cell, one above the listed lower cell. It is compared with
    // this reel's column to choose the rows that expand.
    const int32_t a = r->symbol(m->pairToPos(1, at->y + 1));
    const auto column = r->reelTopDown(m_id);
    const auto expanding = m_motion->spriteExpanding();
    for (size_t i = 0; i < column.size() && i < static_cast<size_t>(m_motion->count()); ++i) {
        const int32_t s = column[i];
        if (s == a) {
            // Reel 1 does not fade here, as onFreeze has already turned its heading row.
            if (m_id != 1 && expanding) {
                fadeTo(i, pictureFor(expanding));
                m_motion->look(i, expanding, false);
            } else
                m_motion->look(i, std::nullopt, false);
        } else if (static_cast<int32_t>(i) == m_motion->indexDouble())
            m_motion->look(i, std::nullopt, false);
        else if (slot->symbolShadow(s))
            m_motion->look(i, BVSlotReelMotion::Picture{PicKind::Shadow, s}, false);
        else
            m_motion->look(i, std::nullopt, true);
    }
    m_shadowIn = 0.8f;
    draw();
}

// Images past the visible column are the spares, so with four visible rows the change starts at
// index 4. Each takes the shadow picture of its own drawn symbol.
void BVVSlotReelCorners::toShadowHideSlots()
{
    auto m = model();
    auto r = m ? m->result() : nullptr;
    const size_t rows = r ? r->reelTopDown(m_id).size() : 0;
    for (size_t i = rows; i < m_motion->images().size(); ++i)
        m_motion->picture(i, {PicKind::Shadow, m_motion->drawSymbol()});
}

} // namespace BV::Game::Slots
