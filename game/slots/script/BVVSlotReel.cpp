/*
 * Draws one reel by turning the machine's events into calls on a BVSlotReelMotion and copying the
 * motion's images onto scene nodes each frame. The motion holds the positions, symbols and tints,
 * while the view holds the nodes, the rows covered by win animations and the queue of rows still
 * to expand. Handlers change the motion, and sceneUpdate then steps it, draws the outcome and
 * reports the reel's stop. m_slots, m_labels, m_backs and m_pictures run parallel to the motion's
 * images, so one index means the same row in all of them.
 */
#include "game/slots/script/BVVSlotReel.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game::Slots {

namespace Style = Views::Style;
using PicKind = BVSlotReelMotion::Picture::Kind;

namespace {
// A wait that is this close to its end is over (frames add up in floats).
constexpr float kDue = 1e-4f;

// Without a result the column is empty, which the motion gets in place of symbols.
std::vector<int32_t> columnOf(const BVMSlotSpinResultPtr& r, int32_t id)
{
    return r ? r->reelTopDown(id) : std::vector<int32_t>{};
}
} // namespace

std::shared_ptr<BVMSlotModel> BVVSlotReel::model() const
{
    auto slot = m_slot.lock();
    return slot ? slot->m_modelSlot : nullptr;
}

BVSlotReelMotion::Machine BVVSlotReel::machineOf()
{
    // The callbacks hold the model weakly, so the motion does not keep it alive; each one has an
    // answer for a model that has gone.
    std::weak_ptr<BVMSlotModel> weakModel = model();
    const int32_t id = m_id;
    BVSlotReelMotion::Machine machine;
    machine.draw = [weakModel, id]() -> int32_t {
        auto m = weakModel.lock();
        const auto* reel = m ? m->reel(id) : nullptr;
        const int32_t n = reel ? reel->symbolCount() : 0;
        // The draw starts at index 1 and leaves entry 0 out, so a reel with fewer than two symbols
        // has nothing to draw and gives 0.
        if (n < 2)
            return 0;
        auto random = Platform::BVRandom::current();
        const int32_t a = random ? random->range(1, n) : 1;
        return reel->symbols[static_cast<size_t>(a)];
    };
    machine.expandingSymbol = [weakModel] {
        auto m = weakModel.lock();
        // 0 stands for no expanding symbol, and is also the answer without a model or a result.
        return m ? m->result() ? m->result()->symbolExpanding : 0 : 0;
    };
    machine.hasPicture = [weakModel](int32_t s) {
        auto m = weakModel.lock();
        return m && m->symbolObject(s) != nullptr;
    };
    machine.warn = [](const std::string& w) { BVES::LogWarning(w); };
    // The motion is this view's own and never outlives it.
    machine.stopped = [this] { linesAllTint(); };
    return machine;
}

void BVVSlotReel::onCreate()
{
    BVVObject::onCreate();
    // The motion comes first because createRows, draw and the handlers all work on it.
    m_motion = std::make_unique<BVSlotReelMotion>(m_id, m_settings, machineOf());
    createRows();
    // Runs after createRows so that the spares are included. A missing node or part still adds a
    // null entry, which keeps the lists in step with m_slots.
    for (const auto& n : m_slots) {
        m_labels.push_back(n ? n->componentInChildren<Platform::BVLabel>(true) : nullptr);
        m_backs.push_back(n ? n->component<Platform::BVImageGraphic>() : nullptr);
        auto picture = n ? n->find("Picture") : nullptr;
        m_pictures.push_back(picture ? picture->component<Platform::BVImageGraphic>() : nullptr);
    }
    draw();
    // eStopping is not among these: onSpinStart subscribes to it for each spin.
    eventSign(BVES::eSpinStart, &BVVSlotReel::onSpinStart);
    eventSign(BVES::eSpinResult, &BVVSlotReel::onSpinResult);
    eventSign(BVES::eSpinStop, &BVVSlotReel::onSpinStop);
    eventSign(BVES::eLinesChange, &BVVSlotReel::onLinesChange);
    eventSign(BVES::eAnimActive, &BVVSlotReel::onAnimActive);
    eventSign(BVES::eAnimPassive, &BVVSlotReel::onAnimPassive);
    eventSign(BVES::eAnimStart, &BVVSlotReel::onAnimStart);
    eventSign(BVES::eAnimStop, &BVVSlotReel::onAnimStop);
    eventSign(BVES::eAnimBigwin, &BVVSlotReel::onAnimBigwin);
    eventSign(BVES::eBonusStart, &BVVSlotReel::onReelNormal);
    eventSign(BVES::eGambleStart, &BVVSlotReel::onReelNormal);
    eventSign(BVES::eMatch3InitEnd, &BVVSlotReel::onReelNormal);
    eventSign(BVES::eShowShadow, &BVVSlotReel::onShowShadow);
    eventSign(BVES::eShowExpanding, &BVVSlotReel::onShowExpanding);
    eventSign(BVES::eBonusEnd, &BVVSlotReel::onBonusEnd);
}

void BVVSlotReel::createRows()
{
    auto m = model();
    // Rows centred on the reel, top row first.
    std::vector<float> rows;
    // Three rows give mid = 1 and heights of +1, 0 and -1 pitch; four rows give 1.5, 0.5, -0.5 and
    // -1.5.
    const float mid = (static_cast<float>(m_slots.size()) - 1.0f) * 0.5f;
    for (size_t i = 0; i < m_slots.size(); ++i)
        rows.push_back((mid - static_cast<float>(i)) * m_pitch);
    m_motion->create(rows, 0.0f, columnOf(m ? m->result() : nullptr, m_id));
    // The two spares, copies of the last row.
    while (m_slots.size() < m_motion->images().size() && !m_slots.empty() && m_slots.back()) {
        auto copy = m_slots.back()->parent() ? m_slots.back()->parent()->addChild("Spare") : nullptr;
        if (!copy)
            break;
        // The copied transform is only a start, for draw() places each row anew from the motion's
        // image.
        copy->transform() = m_slots.back()->transform();
        Views::Kit::backdrop(copy, Style::surface);
        // onCreate later finds the picture by its node name and the label by its type, so a spare
        // needs both, like the rows it copies.
        addPicture(copy);
        auto label = copy->addChild("Label");
        Views::Kit::fill(label);
        Views::Kit::label(label, Style::textTitle);
        m_slots.push_back(copy);
    }
}

void BVVSlotReel::onRetire()
{
    // Mirrors the subscriptions of onCreate, plus eStopping, which may still be open if the view
    // retires in the middle of a spin. An event added there belongs here too.
    eventUnsign(BVES::eSpinStart, &BVVSlotReel::onSpinStart);
    eventUnsign(BVES::eSpinResult, &BVVSlotReel::onSpinResult);
    eventUnsign(BVES::eSpinStop, &BVVSlotReel::onSpinStop);
    eventUnsign(BVES::eLinesChange, &BVVSlotReel::onLinesChange);
    eventUnsign(BVES::eStopping, &BVVSlotReel::onStopping);
    eventUnsign(BVES::eAnimActive, &BVVSlotReel::onAnimActive);
    eventUnsign(BVES::eAnimPassive, &BVVSlotReel::onAnimPassive);
    eventUnsign(BVES::eAnimStart, &BVVSlotReel::onAnimStart);
    eventUnsign(BVES::eAnimStop, &BVVSlotReel::onAnimStop);
    eventUnsign(BVES::eAnimBigwin, &BVVSlotReel::onAnimBigwin);
    eventUnsign(BVES::eBonusStart, &BVVSlotReel::onReelNormal);
    eventUnsign(BVES::eGambleStart, &BVVSlotReel::onReelNormal);
    eventUnsign(BVES::eMatch3InitEnd, &BVVSlotReel::onReelNormal);
    eventUnsign(BVES::eShowShadow, &BVVSlotReel::onShowShadow);
    eventUnsign(BVES::eShowExpanding, &BVVSlotReel::onShowExpanding);
    eventUnsign(BVES::eBonusEnd, &BVVSlotReel::onBonusEnd);
    BVVObject::onRetire();
}

std::shared_ptr<Platform::BVImageGraphic> BVVSlotReel::addPicture(const Platform::BVNodePtr& row)
{
    auto n = row ? row->addChild("Picture") : nullptr;
    if (!n)
        return nullptr;
    Views::Kit::fill(n, Style::gap, Style::gap, Style::gap, Style::gap);
    auto i = n->addComponent<Platform::BVImageGraphic>();
    i->setPreserveAspect(true);
    // Hidden until draw() has a sprite for the row.
    n->setActive(false);
    return i;
}

Platform::BVSpritePtr BVVSlotReel::pictureOf(int32_t symbol) const
{
    auto slot = m_slot.lock();
    auto model = slot ? slot->m_modelSlot : nullptr;
    // Symbols of 0 and below have no picture.
    const auto* s = model && symbol > 0 ? model->symbolObject(symbol) : nullptr;
    return s ? pictureNamed(s->name) : nullptr;
}

Platform::BVSpritePtr BVVSlotReel::pictureNamed(const std::string& name)
{
    if (name.empty())
        return nullptr;
    // The kit refuses names that are not plain file names, and keeps (and logs once) a miss.
    auto sprite = Views::Kit::sprite("slot_paradise_" + name);
    // A missing sprite becomes null, which makes draw() write the symbol's name instead.
    return sprite && !sprite->missing ? sprite : nullptr;
}

std::vector<int32_t> BVVSlotReel::shown() const
{
    std::vector<int32_t> out;
    if (!m_motion)
        return out;
    const auto& im = m_motion->images();
    // Visible rows only; the spares behind them in the list are left out.
    for (int32_t i = 0; i < m_motion->count() && i < static_cast<int32_t>(im.size()); ++i) {
        // An overlay hides the base picture, the same choice draw() makes.
        const auto& p = im[static_cast<size_t>(i)].over ? im[static_cast<size_t>(i)].over : im[static_cast<size_t>(i)].base;
        out.push_back(p.symbol);
    }
    return out;
}

void BVVSlotReel::onSpinStart(const Common::BVEventPtr&)
{
    if (!m_motion)
        return;
    // Subscribed for one stop request only; onStopping takes it off again.
    eventSign(BVES::eStopping, &BVVSlotReel::onStopping);
    auto slot = m_slot.lock();
    auto model = slot ? slot->m_modelSlot : nullptr;
    if (node())
        node()->setActive(true);
    // A new spin drops what the last one left behind: rows still waiting to expand and rows
    // covered by win animations.
    m_expandingIn = -1.0f;
    m_expandingRows.clear();
    m_covered.clear();
    beforeSpinStart();
    // The spin starts from the previous result's column, since the new result arrives later
    // through onSpinResult.
    m_motion->spinStart(columnOf(model ? model->resultPrev() : nullptr, m_id), model && model->isStateScriptSpin());
}

void BVVSlotReel::onSpinResult(const Common::BVEventPtr& e)
{
    auto r = e ? e->dataAs<BVMSlotSpinResult>() : nullptr;
    // Each reel takes its own column from the shared result.
    if (m_motion && r)
        m_motion->result(r->reelTopDown(m_id));
}

void BVVSlotReel::onStopping(const Common::BVEventPtr& e)
{
    // Unsubscribed before anything else, so further stop requests in the same spin do not reach
    // the motion.
    eventUnsign(BVES::eStopping, &BVVSlotReel::onStopping);
    // The stop is quick unless the event says otherwise, true being the fallback.
    if (m_motion)
        stopRequested(slotUnbox<bool>(e ? e->m_data : nullptr, true));
}

// Needs m_motion, which onStopping checks before the call.
void BVVSlotReel::stopRequested(bool quick) { m_motion->stopping(quick); }

// Does nothing here; sceneUpdate calls it with the state from before the step and the frame's
// seconds.
void BVVSlotReel::afterStep(BVSlotReelMotion::State, float) {}

void BVVSlotReel::onSpinStop(const Common::BVEventPtr&)
{
    auto slot = m_slot.lock();
    auto model = slot ? slot->m_modelSlot : nullptr;
    // Tells the motion whether the model has a result to stop on.
    if (m_motion)
        m_motion->spinStop(model && model->result());
}

void BVVSlotReel::linesAllTint()
{
    auto m = model();
    // The tint depends on the model's lines, so it is worked out again after each change of lines
    // or looks and when the motion reports its stop.
    if (m_motion && m)
        m_motion->applyTint(m->isLinesAll(), m->linesCurrent());
}

void BVVSlotReel::onLinesChange(const Common::BVEventPtr&) { linesAllTint(); }

int32_t BVVSlotReel::winRows() const
{
    // Without corners at most the top three rows count: a reel of 4 rows gives 3, with corners it
    // gives 4.
    return m_motion->isCorners() ? m_motion->count() : std::min(m_motion->count(), 3);
}

void BVVSlotReel::onAnimActive(const Common::BVEventPtr&)
{
    if (!m_motion)
        return;
    for (int32_t i = 0; i < winRows(); ++i)
        m_motion->look(static_cast<size_t>(i), std::nullopt, true);
    // Comes after the looks are set, so the line tint has the last word.
    linesAllTint();
}

void BVVSlotReel::onAnimPassive(const Common::BVEventPtr&)
{
    if (!m_motion)
        return;
    for (int32_t i = 0; i < winRows(); ++i)
        m_motion->look(static_cast<size_t>(i), std::nullopt, std::nullopt);
    linesAllTint();
}

int32_t BVVSlotReel::indexOfCell(int32_t cell) const
{
    auto m = model();
    // The pair's x is a reel id. Cell events reach every reel, and -1 tells the other reels to
    // ignore them.
    auto at = m ? m->windowToPair(cell) : std::nullopt;
    // Cells count their rows from the bottom; the list from the top.
    if (!at || at->x != m_id || !m_motion || at->y < 1 || at->y > m_motion->count())
        return -1;
    // With 3 rows, y = 3 is index 0 at the top and y = 1 is index 2 at the bottom.
    return m_motion->count() - at->y;
}

void BVVSlotReel::onAnimStart(const Common::BVEventPtr& e)
{
    // The cell's win animation plays in the row's place.
    const int32_t i = indexOfCell(slotUnbox<int32_t>(e ? e->m_data : nullptr));
    if (i < 0)
        return;
    // The image is hidden in the motion, but draw() keeps a covered row's node active.
    m_motion->setShown(static_cast<size_t>(i), false);
    // Grows the list only as far as needed and never shrinks it; new entries start uncovered.
    m_covered.resize(std::max(m_covered.size(), static_cast<size_t>(i) + 1), false);
    m_covered[static_cast<size_t>(i)] = true;
}

void BVVSlotReel::onAnimStop(const Common::BVEventPtr& e)
{
    const int32_t i = indexOfCell(slotUnbox<int32_t>(e ? e->m_data : nullptr));
    if (i < 0)
        return;
    m_motion->setShown(static_cast<size_t>(i), true);
    // The list may have been cleared since the animation began, by a new spin or a big win, so the
    // index is checked again.
    if (static_cast<size_t>(i) < m_covered.size())
        m_covered[static_cast<size_t>(i)] = false;
}

void BVVSlotReel::onAnimBigwin(const Common::BVEventPtr&)
{
    if (!m_motion)
        return;
    // Brings back the rows that win animations had hidden, without waiting for their stop events.
    for (int32_t i = 0; i < m_motion->count(); ++i)
        m_motion->setShown(static_cast<size_t>(i), true);
    m_covered.clear();
    linesAllTint();
}

void BVVSlotReel::onReelNormal(const Common::BVEventPtr&)
{
    // Bonus, gamble and match-3 events share this handler.
    if (m_motion)
        m_motion->reelNormal();
}

void BVVSlotReel::onShowShadow(const Common::BVEventPtr& e)
{
    // The event carries a symbol here, while onShowExpanding receives a reel id.
    const int32_t expanding = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    auto m = model();
    auto r = m ? m->result() : nullptr;
    auto slot = m_slot.lock();
    if (!m_motion || !r || !slot)
        return;
    const auto column = r->reelTopDown(m_id);
    const auto& images = m_motion->images();
    // The column may be longer or shorter than the visible rows; the smaller of the two counts.
    for (size_t i = 0; i < column.size() && i < static_cast<size_t>(m_motion->count()); ++i) {
        if (!m_motion->isCorners() && images[i].base) {
            auto sprite = pictureFor(images[i].base);
            BVES::LogWarning("onShowShadow reel=" + std::to_string(m_id) + " i" + std::to_string(i) + " " +
                             (sprite ? sprite->name : std::to_string(images[i].base.symbol)));
        }
        // The expanding symbol is tested first, so it gets its expanding picture even if a shadow
        // exists for it. A symbol with neither keeps its base picture.
        const int32_t s = column[i];
        if (s == expanding)
            m_motion->look(i, BVSlotReelMotion::Picture{PicKind::Expanding, s}, false);
        else if (slot->symbolShadow(s))
            m_motion->look(i, BVSlotReelMotion::Picture{PicKind::Shadow, s}, false);
        else
            m_motion->look(i, std::nullopt, true);
    }
}

void BVVSlotReel::onShowExpanding(const Common::BVEventPtr& e)
{
    // The event names one reel, and the others leave it alone.
    if (!m_motion || slotUnbox<int32_t>(e ? e->m_data : nullptr) != m_id)
        return;
    auto m = model();
    auto r = m ? m->result() : nullptr;
    if (!r)
        return;
    const auto column = r->reelTopDown(m_id);
    // For the column 5, 2, 7 and the expanding symbol 2, rows 0 and 2 are queued and turn after
    // 0.4 s and 0.7 s.
    m_expandingRows.clear();
    for (size_t i = 0; i < column.size() && i < static_cast<size_t>(m_motion->count()); ++i)
        if (column[i] != r->symbolExpanding)
            m_expandingRows.push_back(static_cast<int32_t>(i));
    // 0.1 s, then 0.3 s before each row that turns; rows that hold the symbol already wait none.
    m_expandingIn = m_expandingRows.empty() ? -1.0f : 0.4f;
}

void BVVSlotReel::expandingStep()
{
    auto m = model();
    auto r = m ? m->result() : nullptr;
    // If the result has gone, the timer is left idle and the queued rows stay as they are until
    // the next spin clears them.
    if (!r || m_expandingRows.empty())
        return;
    const auto i = static_cast<size_t>(m_expandingRows.front());
    // Rows turn from the top down, one for each call.
    m_expandingRows.erase(m_expandingRows.begin());
    m_motion->look(i, BVSlotReelMotion::Picture{PicKind::Expanding, r->symbolExpanding}, false);
    if (auto slot = m_slot.lock(); slot && slot->m_sounds)
        slot->m_sounds->playOneShot("expanding");
    // Starts the timer again for the next row; after the last one it stays at -1, which means
    // idle.
    if (!m_expandingRows.empty())
        m_expandingIn = 0.3f;
}

void BVVSlotReel::onBonusEnd(const Common::BVEventPtr& e)
{
    auto result = e ? e->dataAs<BVMSlotBonusOrGambleResult>() : nullptr;
    auto m = model();
    auto r = m ? m->result() : nullptr;
    // Other bonuses, and a bonus that left no expanding symbol, change nothing on the reel.
    if (m_motion && result && result->id() == BVMSlotModel::BONUS_TYPE_EXPANDING && r && r->symbolExpanding > 0)
        m_motion->expandingCache(r->symbolExpanding);
}

void BVVSlotReel::sceneUpdate()
{
    if (!m_motion || !node() || !node()->scene())
        return;
    // The scene counts in milliseconds, the motion and the timers in seconds.
    const float seconds = static_cast<float>(node()->scene()->deltaTime()) / 1000.0f;
    // Taken before the step, so that afterStep can tell a change of state.
    const auto before = m_motion->state();
    const bool rested = m_motion->step(seconds);
    if (m_expandingIn >= 0.0f && (m_expandingIn -= seconds) < kDue) {
        // Set to idle before the call, because expandingStep may start the timer again.
        m_expandingIn = -1.0f;
        expandingStep();
    }
    afterStep(before, seconds);
    draw();
    // Sent after draw(), so listeners find the resting symbols already on the nodes.
    if (rested)
        eventSend(BVES::eReelStop, slotBox<int32_t>(m_id));
}

void BVVSlotReel::place(size_t i, const BVSlotReelMotion::Image& image, float scale)
{
    auto& t = m_slots[i]->transform();
    // Position and height take the same scale, which keeps the gap between rows constant.
    t.setAnchoredPosition({image.x, image.y * scale});
    t.setSizeDelta({0.0f, m_pitch * scale - Style::gap});
}

Platform::BVSpritePtr BVVSlotReel::pictureFor(const BVSlotReelMotion::Picture& p) const
{
    auto slot = m_slot.lock();
    Platform::BVSpritePtr s;
    if (slot && p.kind == PicKind::Shadow)
        s = slot->symbolShadow(p.symbol);
    else if (slot && p.kind == PicKind::Expanding)
        s = slot->symbolExpanding(p.symbol);
    // A shadow or expanding picture that the slot does not have falls back to the symbol's
    // ordinary one.
    return s ? s : pictureOf(p.symbol);
}

void BVVSlotReel::draw()
{
    auto m = model();
    const auto& im = m_motion->images();
    // The reel's height holds its visible rows.
    const float rowsHigh = m_pitch * static_cast<float>(std::max(m_motion->count(), 1));
    const float height = node() ? node()->localRect().height : 0.0f;
    // With a pitch of 100 and 3 rows, a height of 240 gives a scale of 0.8 and rows at 80, 0 and
    // -80. A node without a height yet is drawn unscaled.
    const float scale = height > 1.0f ? height / rowsHigh : 1.0f;
    for (size_t i = 0; i < im.size() && i < m_slots.size(); ++i) {
        const auto& n = m_slots[i];
        if (!n)
            continue;
        place(i, im[i], scale);
        // A covered row stays active although its image is hidden, see onAnimStart.
        n->setActive(im[i].active || (i < m_covered.size() && m_covered[i]));
        const auto& p = im[i].over ? im[i].over : im[i].base;
        // A symbol the model does not know gets neither picture nor name.
        const auto* s = m && p.symbol > 0 ? m->symbolObject(p.symbol) : nullptr;
        auto picture = s ? pictureFor(p) : nullptr;
        if (i < m_pictures.size() && m_pictures[i]) {
            // If takesSprite refuses, the row keeps the sprite it has, while tint and visibility
            // are still updated.
            if (picture && takesSprite(i))
                m_pictures[i]->setSprite(picture);
            m_pictures[i]->setColor(im[i].tint ? Platform::BVColor{1.0f, 1.0f, 1.0f, 0.45f}
                                               : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f});
            m_pictures[i]->node()->setActive(picture != nullptr);
        }
        if (i < m_labels.size() && m_labels[i]) {
            // The name stands in for a missing picture.
            m_labels[i]->setText(s && !picture ? s->name : std::string());
            m_labels[i]->setColor(im[i].tint ? Style::textMuted : Style::text);
        }
        if (i < m_backs.size() && m_backs[i])
            m_backs[i]->setColor(im[i].tint ? Style::surface : Style::surfaceRaised);
    }
}

} // namespace BV::Game::Slots
