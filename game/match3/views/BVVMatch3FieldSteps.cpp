/*
 * Plays the animation steps of a match-3 turn: swap, combinations, lightning, falls, the end of
 * the turn and the chest bonus. Most steps take a value with the stage and its combination, change
 * the cells on screen and report through an event once their effect is over; the queue in
 * m_animHandler waits for that event. Effects overlap, so lightning and falls count what is still
 * moving in m_countTweensLightning and m_countTweensFall and end at zero. Callbacks that can
 * outlive the field hold a weak token and do nothing once it is gone. Board coordinates are packed
 * as row times m_gridW plus column, with row 0 at the top.
 */
#include "game/match3/views/BVVMatch3Field.h"

#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/MState.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/BVVMatch3Explosion.h"
#include "game/match3/views/BVVMatch3Line.h"
#include "game/match3/exchange/IBVAMatch3.h"

#include "core/BVEvent.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Match3 {

namespace {

// Ease codes handed on to the move and scale calls: bullets fly evenly, cells speed up and slow
// down.
constexpr int32_t kLinear = 0;
constexpr int32_t kEaseInOut = 3;
constexpr float kPi = 3.14159265358979f;

std::shared_ptr<BVMatch3Value> valueOf(const Common::BVObjectPtr& v)
{
    return std::dynamic_pointer_cast<BVMatch3Value>(v);
}

// A missing event, data of another type and a value without a stage all come back as null, so
// callers need one test.
std::shared_ptr<BVMatch3Value> stageOf(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    return v && v->stage ? v : nullptr;
}

std::string number(int32_t n) { return std::to_string(n); }

} // namespace

// ---- Steps

void BVVMatch3Field::animSwap()
{
    sound("swap");
    auto a = cellAt(m_firstX, m_firstY);
    auto b = cellAt(m_secondX, m_secondY);
    // With a cell missing no swap will run to its end, so the end event is sent from here.
    if (!a || !b) {
        eventSend(m_events->swapEnd);
        return;
    }
    a->swapTo(m_secondX, m_secondY);
    b->swapTo(m_firstX, m_firstY);
}

void BVVMatch3Field::animCascadeStart(const Common::BVObjectPtr& v) { eventSend(m_events->animCascadeStart, v); }

// Clears a combination by comparing two boards of the stage: the one before it and the one after
// the cells were taken out. A place that holds a feature afterwards gets a new cell once the old
// one is gone.
void BVVMatch3Field::animCombType1(const Common::BVObjectPtr& v)
{
    auto value = valueOf(v);
    if (!value || !value->stage || !value->combination)
        return;
    eventSend(m_events->animCombStart, v);
    const auto& comb = *value->combination;
    const auto& start = value->stage->boardStart();
    const auto& empt = value->stage->boardEmptiness();
    for (int32_t coord : comb.coords()) {
        // Unpacks the place: on a grid 8 wide, coordinate 19 is column 3 of row 2.
        int32_t x = coord % m_gridW;
        int32_t y = coord / m_gridW;
        auto c = cellAt(x, y);
        if (!c)
            continue;
        const auto& s = start.get(x, y);
        const auto& e = empt.get(x, y);
        if (e.isFeature() && !e.isNotCell()) {
            // The old cell carries what will replace it, and its destruction creates the new cell.
            // Both are never drawn in the same place this way.
            c->setNext(e.color(), e.feature(), x, y);
            std::weak_ptr<BVVObject*> guard = token();
            c->onDestroy = [guard](BVVObject* view) {
                auto g = guard.lock();
                auto* cell = dynamic_cast<BVVMatch3Cell*>(view);
                if (!g || !*g || !cell)
                    return;
                auto* f = static_cast<BVVMatch3Field*>(*g);
                f->gridSet(cell->posNextX(), cell->posNextY(),
                           f->createCell(cell->posNextX(), cell->posNextY(), cell->colorNext(), cell->featureNext(),
                                         cell->posNextX(), cell->posNextY()));
            };
            c->disappear();
        } else if (s.isFeature() && !s.isFeatureFreezing())
            continue;
        else
            c->disappear();
    }
}

// Lines and blasts that pass over a bomb leave it standing, so that its own step can still start
// from it.
bool BVVMatch3Field::keepsCell(const BVMMatch3Combination&, const BVVMatch3Cell& cell) const
{
    return cell.isFeatureBomb();
}

// Clears a line and sends a sweep across it. The step is over when the sweep is destroyed, not
// when the cells are gone.
void BVVMatch3Field::animCombLine(const Common::BVObjectPtr& v)
{
    auto value = valueOf(v);
    if (!value || !value->stage || !value->combination)
        return;
    const auto& comb = *value->combination;
    std::string endEvent = std::string(m_events->animLineEnd) + "_" + number(comb.id());
    eventSend(m_events->animCombStart, v);
    bool bonus = m_model && m_model->isInsteadSteps();
    if (logsLines())
        logMsg(std::string("m_model.isInsteadSteps ()=") + (bonus ? "true" : "false"));
    const auto& empt = value->stage->boardEmptiness();
    for (int32_t coord : comb.coords()) {
        int32_t x = coord % m_gridW;
        int32_t y = coord / m_gridW;
        auto c = cellAt(x, y);
        if (!c)
            continue;
        const auto& e = empt.get(x, y);
        // Here the cell itself turns into the new feature instead of being replaced. During the
        // instead-steps bonus no feature is made, and the cell goes like the others.
        if (e.isFeature() && !e.isNotCell() && !bonus)
            c->setContent(e.color(), e.feature());
        else if (!keepsCell(comb, *c))
            c->disappear();
    }
    // Any cell of the line gives its row or column, and the last one is used. On a grid 8 wide, 19
    // puts a horizontal sweep on row 2 and a vertical one on column 3.
    int32_t last = comb.count() > 0 ? comb.coord(comb.count() - 1) : 0;
    bool hor = comb.isTypeHorLine();
    auto& tmpl = hor ? m_lineHor : m_lineVert;
    auto tn = tmpl ? tmpl->node() : nullptr;
    auto parent = tn ? tn->parent() : nullptr;
    auto n = tmpl ? tmpl->instantiate() : nullptr;
    if (!n || !parent) {
        // Without its sweep the step still ends, or the queue would wait for ever.
        logErr("match3 field: no line template");
        eventSend(endEvent);
        return;
    }
    n->setActive(true);
    parent->addChild(n);
    placeSweep(n, tn, hor, hor ? last / m_gridW : last % m_gridW);
    auto line = n->component<BVVMatch3Line>();
    if (!line) {
        eventSend(endEvent);
        return;
    }
    line->context(v);
    // From here on the end event depends on the sweep being destroyed, so it must not be sent
    // again below.
    line->onDestroy = endWhenGone(endEvent);
    if (auto a = n->component<Platform::BVAnimator>())
        a->play(hor ? "hor" : "vert");
}

// Clears the cells around a bomb and shows the blast at the bomb's place, which is the
// combination's first coordinate.
void BVVMatch3Field::animCombBomb(const Common::BVObjectPtr& v)
{
    auto value = valueOf(v);
    if (!value || !value->stage || !value->combination)
        return;
    const auto& comb = *value->combination;
    std::string endEvent = std::string(m_events->animExplosionEnd) + "_" + number(comb.id());
    eventSend(m_events->animCombStart, v);
    const auto& start = value->stage->boardStart();
    for (int32_t coord : comb.coords()) {
        int32_t x = coord % m_gridW;
        int32_t y = coord / m_gridW;
        const auto& s = start.get(x, y);
        // Judged by the board before the combination: other bombs and chests caught in the blast
        // stay where they are.
        if (s.isFeatureBomb() || s.isFeatureChest())
            continue;
        if (auto c = cellAt(x, y); c && !keepsCell(comb, *c))
            c->disappear();
    }
    int32_t first = comb.count() > 0 ? comb.coord(0) : 0;
    int32_t fx = first % m_gridW;
    int32_t fy = first / m_gridW;
    // The bomb itself was passed over in the loop, so it is removed here without asking
    // keepsCell().
    if (auto c = cellAt(fx, fy))
        c->disappear();
    auto tn = m_explosion ? m_explosion->node() : nullptr;
    auto parent = tn ? tn->parent() : nullptr;
    auto n = m_explosion ? m_explosion->instantiate() : nullptr;
    if (!n || !parent) {
        logErr("match3 field: no explosion template");
        eventSend(endEvent);
        return;
    }
    n->setActive(true);
    parent->addChild(n);
    BVVMatch3Cell::localSet(n, placeOf(fx, fy));
    auto blast = n->component<BVVMatch3Explosion>();
    if (!blast) {
        eventSend(endEvent);
        return;
    }
    blast->context(v);
    blast->onDestroy = endWhenGone(endEvent);
    if (auto a = n->component<Platform::BVAnimator>())
        a->play("explosion");
}

void BVVMatch3Field::logLightning(int32_t x, int32_t y)
{
    logMsg("lightning: " + number(x) + "::" + number(y));
}

// The first coordinate is the source and the others are targets. Bullets fly from the source to
// the far cells, and some of them then bounce to the near ones, so that one bullet can clear two
// cells.
void BVVMatch3Field::animCombLightning(const Common::BVObjectPtr& v)
{
    auto value = valueOf(v);
    if (!value || !value->combination) {
        eventSend(m_events->animLightningEnd);
        return;
    }
    const auto& comb = *value->combination;
    eventSend(m_events->animCombStart, v);
    m_cellsNearLightning.clear();
    m_cellsFarLightning.clear();
    std::vector<std::shared_ptr<Views::BVVObject>> bullets;
    // Every coordinate but the source counts as one hit to wait for.
    m_countTweensLightning = comb.count() - 1;
    int32_t origin = comb.count() > 0 ? comb.coord(0) : 0;
    int32_t ox = origin % m_gridW;
    int32_t oy = origin / m_gridW;
    logLightning(ox, oy);
    if (auto c = cellAt(ox, oy))
        c->disappear();

    // Gives null when there is no template or no component; the loop that sets the end actions
    // counts such a bullet as done.
    auto makeBullet = [this, ox, oy](const std::shared_ptr<BVVMatch3Cell>& to) -> std::shared_ptr<Views::BVVObject> {
        auto tn = m_bullet ? m_bullet->node() : nullptr;
        auto parent = tn ? tn->parent() : nullptr;
        auto n = m_bullet ? m_bullet->instantiate() : nullptr;
        if (!n || !parent)
            return nullptr;
        n->setActive(true);
        parent->addChild(n);
        auto b = n->component<Views::BVVObject>();
        if (b)
            launchBullet(b, placeOf(ox, oy), to, false);
        return b;
    };
    // Straight distance in cells, so two columns and one row apart is about 2.24.
    auto dist = [](int32_t ax, int32_t ay, int32_t bx, int32_t by) {
        float dx = static_cast<float>(ax - bx);
        float dy = static_cast<float>(ay - by);
        return std::sqrt(dx * dx + dy * dy);
    };
    for (int32_t i = 0; i < comb.count(); ++i) {
        int32_t cx = comb.coord(i) % m_gridW;
        int32_t cy = comb.coord(i) / m_gridW;
        float d = dist(ox, oy, cx, cy);
        auto c = cellAt(cx, cy);
        if (!c) {
            // A target with no cell on screen counts as reached.
            if (d > 0.0f)
                --m_countTweensLightning;
            continue;
        }
        // Up to 2 is near and gets no bullet yet. Beyond 4 a cell goes to the front of the list,
        // in between to the back, so the longest flights come first. Both lists are changed alike,
        // because a bullet and its cell share an index.
        if (d > 2.0f) {
            auto b = makeBullet(c);
            if (d > 4.0f) {
                m_cellsFarLightning.insert(m_cellsFarLightning.begin(), c);
                bullets.insert(bullets.begin(), b);
            } else {
                m_cellsFarLightning.push_back(c);
                bullets.push_back(b);
            }
        } else if (d > 0.0f)
            m_cellsNearLightning.push_back(c);
    }
    // A near cell can be hit on the bounce only if there is a bullet to bounce, so near cells get
    // bullets of their own until the lists balance. With 1 far and 4 near, two are moved, leaving
    // 3 bullets and 2 near cells.
    while (m_cellsFarLightning.size() < m_cellsNearLightning.size()) {
        auto c = m_cellsNearLightning.back();
        m_cellsNearLightning.pop_back();
        bullets.push_back(makeBullet(c));
        m_cellsFarLightning.push_back(c);
    }
    // Taken before any bullet lands, since landing bullets take cells off the near list. The first
    // nearCount bullets are the ones that bounce.
    size_t nearCount = m_cellsNearLightning.size();
    std::weak_ptr<BVVObject*> guard = token();
    for (size_t i = 0; i < bullets.size(); ++i) {
        auto b = bullets[i];
        if (!b) {
            lightningCountDown();
            continue;
        }
        // The action is stored in the bullet itself; a shared pointer here would make the bullet
        // keep itself alive.
        std::weak_ptr<Views::BVVObject> wb = b;
        std::weak_ptr<BVVMatch3Cell> far = m_cellsFarLightning[i];
        bool bounce = i < nearCount;
        b->onMoveEnd = [guard, wb, far, bounce](Platform::BVComponent*) {
            auto g = guard.lock();
            auto bullet = wb.lock();
            if (!g || !*g || !bullet)
                return;
            auto* f = static_cast<BVVMatch3Field*>(*g);
            bullet->onMoveEnd = nullptr;
            if (bounce)
                f->onBulletOutEnd(bullet, far.lock());
            else
                f->onBulletEnd(bullet);
        };
    }
    // A lightning that holds only its own cell launches nothing; it ends as any other does.
    if (m_countTweensLightning < 1)
        invokeLater("animLightningEnd", 0.5, [this] { animLightningEnd(); });
}

// Sends a bullet towards a cell and times the cell's disappearance to its arrival. Flight time
// grows with the distance in cells, so all bullets move at one speed.
void BVVMatch3Field::launchBullet(const std::shared_ptr<Views::BVVObject>& bullet, Platform::BVVector2 from,
                                  const std::shared_ptr<BVVMatch3Cell>& to, bool bounce)
{
    auto n = bullet->node();
    if (!n || !to)
        return;
    auto target = placeOf(to->posX(), to->posY());
    // Turns the local position back into a column and a row; rounding absorbs small offsets, so
    // 241 at a pitch of 80 is column 3. Rows grow downwards while y grows upwards, hence the
    // minus.
    int32_t fromCol = static_cast<int32_t>(std::lround(from.x / cellWidth()));
    int32_t fromRow = static_cast<int32_t>(std::lround(-from.y / cellHeight()));
    // The vector points from the target back to the source. From column 5 to column 1 in the same
    // row it is 4 and 0, giving an angle of 0 and a distance of 4.
    float dCol = static_cast<float>(fromCol - to->posX());
    float dRow = static_cast<float>(to->posY() - fromRow);
    float angle = std::atan2(dRow, dCol);
    float d = std::sqrt(dCol * dCol + dRow * dRow);
    // A bouncing bullet goes on from where it stopped; from then serves just to work out direction
    // and distance.
    if (!bounce)
        BVVMatch3Cell::localSet(n, from);
    bullet->rotateTo(angle * 180.0f / kPi);
    if (auto a = n->component<Platform::BVAnimator>())
        a->setBool("start", true);
    float width = n->transform().sizeDelta().x;
    // The bullet stops 0.4 of its width short of the cell's centre, on the side it came from.
    BVVMatch3Cell::moveLocal(*bullet,
                             {target.x + 0.4f * width * std::cos(angle), target.y + 0.4f * width * std::sin(angle)},
                             d * TIME_LIGHTNING_CELL, 0.1f, kLinear);
    // The added 0.1 matches the one given to the move, so the cell goes when the bullet gets
    // there.
    to->disappear(d * TIME_LIGHTNING_CELL + 0.1f);
}

// Ends the first flight of a bouncing bullet and sends the same bullet on to the next near cell.
void BVVMatch3Field::onBulletOutEnd(const std::shared_ptr<Views::BVVObject>& bullet,
                                    const std::shared_ptr<BVVMatch3Cell>& far)
{
    --m_countTweensLightning;
    if (m_cellsNearLightning.empty() || !far) {
        onBulletEnd(bullet);
        return;
    }
    auto nearCell = m_cellsNearLightning.front();
    // Taken off the list at once, so the next bullet to land picks another cell.
    m_cellsNearLightning.erase(m_cellsNearLightning.begin());
    std::weak_ptr<BVVObject*> guard = token();
    std::weak_ptr<Views::BVVObject> wb = bullet;
    // Replaces the end action of the first flight, so the second landing destroys the bullet
    // instead of bouncing it again.
    bullet->onMoveEnd = [guard, wb](Platform::BVComponent*) {
        auto g = guard.lock();
        auto b = wb.lock();
        if (g && *g && b) {
            b->onMoveEnd = nullptr;
            static_cast<BVVMatch3Field*>(*g)->onBulletEnd(b);
        }
    };
    launchBullet(bullet, placeOf(far->posX(), far->posY()), nearCell, true);
    if (m_countTweensLightning < 1)
        invokeLater("animLightningEnd", 0.5, [this] { animLightningEnd(); });
}

void BVVMatch3Field::onBulletEnd(const std::shared_ptr<Views::BVVObject>& bullet)
{
    if (auto n = bullet->node())
        n->destroy();
    lightningCountDown();
}

// Called for a hit that ends a bullet and for a bullet that could not be made. The end event
// follows half a second after the count runs out.
void BVVMatch3Field::lightningCountDown()
{
    --m_countTweensLightning;
    if (m_countTweensLightning < 1)
        invokeLater("animLightningEnd", 0.5, [this] { animLightningEnd(); });
}

void BVVMatch3Field::animLightningEnd() { eventSend(m_events->animLightningEnd); }

void BVVMatch3Field::animFalls(const Common::BVObjectPtr& v)
{
    auto value = valueOf(v);
    if (!value || !value->stage) {
        return;
    }
    animFallsRun(value, true, false);
}

// Drops the cells left on the board, lets new ones in from above if refills is set, and then
// updates the grid. The step ends when the last cell lands or when the timer at the bottom runs
// out, whichever comes first.
void BVVMatch3Field::animFallsRun(const std::shared_ptr<BVMatch3Value>& value, bool refills, bool shortSound)
{
    const auto& result = *value->stage;
    m_cellsFall.clear();
    m_countTweensFall = 0;
    int32_t level = result.level();
    std::string endEvent = std::string(m_events->animCascadeFallEnd) + "_" + number(level);
    const auto& empt = result.boardEmptiness();
    std::weak_ptr<BVVObject*> guard = token();
    // Makes the end action for one falling cell; isNew marks a refill, and the landing sound is
    // played if the last cell to land is one.
    auto onEnd = [guard, endEvent](bool isNew) {
        return [guard, endEvent, isNew](Platform::BVComponent* c) {
            if (auto* v = dynamic_cast<Views::BVVObject*>(c))
                v->onMoveEnd = nullptr;
            auto g = guard.lock();
            if (!g || !*g)
                return;
            auto* f = static_cast<BVVMatch3Field*>(*g);
            // After the timer has ended the step the count is 0, so cells that land late are
            // ignored and the end event is not sent twice.
            if (f->m_countTweensFall <= 0)
                return;
            if (--f->m_countTweensFall == 0) {
                // The last landing stops the timer, which would otherwise send the end event
                // again.
                f->cancelLater("animFallsTerminate");
                if (isNew)
                    f->sound("fallEnd");
                f->eventSend(endEvent);
            }
        };
    };
    auto fallTime = [](int32_t k) {
        float t = TIME_FALL_CELL * static_cast<float>(k);
        // Long falls run faster: 6 cells take 4 units of TIME_FALL_CELL, less than the 5 units
        // that 5 cells take.
        return k >= 6 ? t / 1.5f : t;
    };
    for (int32_t x = 0; x < m_gridW; ++x)
        for (int32_t y = 0; y < m_gridH; ++y) {
            if (!empt.occupied(x, y))
                continue;
            // A cell falls by the number of empty places below it. With cells in rows 0 and 1 and
            // rows 2 and 3 empty, both fall by 2.
            int32_t k = 0;
            for (int32_t yy = y + 1; yy < m_gridH; ++yy)
                if (empt.empty(x, yy))
                    ++k;
            auto c = cellAt(x, y);
            if (k <= 0 || !c)
                continue;
            c->bringToFront();
            ++m_countTweensFall;
            c->obj()->onMoveEnd = onEnd(false);
            c->move(c->obj()->x(), c->obj()->y() - static_cast<float>(k) * cellHeight(), fallTime(k), 0.0f,
                    kEaseInOut);
            // The cell learns its new place now, but the grid is left alone until later, since
            // cellAt() must still find the remaining cells at their old places.
            c->setPosition(x, y + k);
            m_cellsFall.push_back(c);
        }
    int32_t maxN = 0;
    if (refills && result.boardFill()) {
        const auto& fill = *result.boardFill();
        for (int32_t x = 0; x < m_gridW; ++x) {
            int32_t n = 0;
            for (int32_t y = 0; y < m_gridH; ++y)
                if (empt.empty(x, y))
                    ++n;
            maxN = std::max(maxN, n);
            for (int32_t i = 0; i < n; ++i) {
                const auto& f = fill.get(x, i);
                // New cells start stacked above the board. With 3 empty places they start at rows
                // -3, -2 and -1 and end at 0, 1 and 2, so all of them fall 3 rows and land
                // together.
                auto c = createCell(x, i, f.color(), f.feature(), x, i - n);
                if (!c)
                    continue;
                ++m_countTweensFall;
                c->obj()->onMoveEnd = onEnd(true);
                BVVMatch3Cell::moveLocal(*c->obj(), placeOf(x, i), fallTime(n), 0.0f, kEaseInOut);
                c->setPosition(x, i);
                m_cellsFall.push_back(c);
            }
        }
    }
    // The long sound is for a refill of 4 or more in one column; without refills maxN stays 0 and
    // the short one is played.
    sound(shortSound || maxN < 4 ? "fall" : "fallLong");
    // A moved cell leaves its old place empty: without refills nothing else would clear it,
    // and the grid would hold the cell twice.
    for (auto& c : m_cellsFall)
        for (auto& e : m_cells)
            if (e == c)
                e.reset();
    // Done after all old places are cleared: clearing compares cells, so it would wipe a new place
    // that was already set.
    for (auto& c : m_cellsFall)
        gridSet(c->posX(), c->posY(), c);
    m_lastLevel = level;
    // Ends the step if a landing is never reported, and also when nothing falls at all, since then
    // no cell has an end action to run.
    invokeLater("animFallsTerminate", m_timeFallMax, [this, endEvent] {
        m_countTweensFall = 0;
        eventSend(endEvent);
    });
}

void BVVMatch3Field::animTurnEnd()
{
    if (!m_model)
        return;
    if (m_model->step() != 0)
        MState::waitSet();
    else
        MState::nogameSet();
    // With a chest down the turn is not over: the model works out the bonus, and
    // animInsteadStepsEnd() sends the two events below when it has been played.
    if (m_model->isChestDown()) {
        MState::nogameSet();
        m_model->calcInsteadSteps();
        return;
    }
    eventSend(m_events->animTurnEnd, BVMatch3Value::ofNumber(m_model->step()));
    eventSend(m_events->animProgressMulti, BVMatch3Value::ofNumber(m_model->multi()));
}

void BVVMatch3Field::onAnimTurnEnd(const Common::BVEventPtr&)
{
    auto* ctl = controller();
    if (m_model && m_model->step() == 0 && !(ctl && ctl->isOneStep()))
        invokeLater("fallDownAll", 0.8, [this] { fallDownAll(); });
}

void BVVMatch3Field::fallDownAll()
{
    m_points = 0.0f;
    if (soundsFallAll())
        sound("fallAll");
    // One row more than the grid is high, so the top row clears the bottom edge too: 9 pitches for
    // 8 rows.
    float drop = cellHeight() * static_cast<float>(m_gridH + 1);
    for (auto& c : m_cells) {
        if (!c || c->isGone())
            continue;
        // A swap's or a fall's end action must not run again when this slide ends.
        c->moveEndClear();
        c->move(c->obj()->x(), c->obj()->y() - drop, TIME_FALL_CELL * static_cast<float>(m_gridH) * 0.8f, 0.0f,
                kEaseInOut);
        c->destroyWithDelay(0.5f);
    }
}

// ---- Chest and instead-steps bonus

void BVVMatch3Field::onModelInsteadStepsResult(const Common::BVEventPtr& e)
{
    auto stage = stageOf(e);
    if (!stage || !m_animHandler)
        return;
    // Steps still queued from the turn are dropped; the bonus starts from an empty queue.
    m_animHandler->clear();
    m_animHandler->pause(1000);
    // Waits for the chest end event, which animChestDown() sends itself when there is no chest to
    // show.
    addStep(&BVVMatch3Field::animChestDown, std::string(m_events->animChestEnd));
    m_animHandler->pause(2300);
    for (int32_t coord : stage->stage->insteadSteps()) {
        addStep(&BVVMatch3Field::animStepBomb, coord);
        m_animHandler->pause(800);
    }
    m_animHandler->pause(1500);
    // Queued after all the bombs have been sent, since it switches back on the mask that each of
    // them switches off.
    addStep(&BVVMatch3Field::animStepBombEnd);
    for (const auto& c : stage->stage->combinations()) {
        if (c.isTypeLine()) {
            addStep(&BVVMatch3Field::animCombLine, combValue(*stage, c),
                    std::string(m_events->animLineEnd) + "_" + number(c.id()));
            m_animHandler->pause(200);
        } else if (c.isTypeBomb()) {
            // A blast is not waited for here; the fixed pause after it spaces the bombs out.
            addStep(&BVVMatch3Field::animCombBomb, combValue(*stage, c));
            m_animHandler->pause(1000);
        }
    }
    addStep(&BVVMatch3Field::animInsteadStepsEnd);
}

// Looks for chests in the bottom row and announces each one if the model has a chest score.
void BVVMatch3Field::animChestDown()
{
    bool any = false;
    if (m_model)
        for (int32_t x = 0; x < m_gridW; ++x)
            if (m_model->get(x, m_gridH - 1).isFeatureChest() && m_model->isChestScore()) {
                MState::chestSet();
                eventSend(m_events->animChestTitle);
                any = true;
            }
    // No chest to show: nothing would end this step, so it ends itself.
    if (!any)
        eventSend(m_events->animChestEnd);
}

void BVVMatch3Field::onAnimChestTitle(const Common::BVEventPtr&) { shadowField(); }

// Lifts the chests out of the bottom row and removes them. Without a shade to draw above, they
// disappear where they stand.
void BVVMatch3Field::onAnimChestScore(const Common::BVEventPtr&)
{
    if (!m_model)
        return;
    for (int32_t x = 0; x < m_gridW; ++x) {
        if (!m_model->get(x, m_gridH - 1).isFeatureChest())
            continue;
        auto c = cellAt(x, m_gridH - 1);
        if (!c)
            continue;
        if (m_shadow && m_shadow->node() && m_shadow->node()->parent()) {
            // Drawn above the shade: the last child of the cells' parent.
            c->bringToFront();
            c->scale(1.4f, 1.4f, 1.0f, 0.0f, kEaseInOut);
            c->move(c->obj()->x(), c->obj()->y() + chestRise(), 0.9f, 0.0f, kEaseInOut);
        }
        c->disappear();
    }
}

void BVVMatch3Field::onAnimChestEnd(const Common::BVEventPtr&) { shadowHide(); }

void BVVMatch3Field::animStepBomb(int32_t coord)
{
    // A grid without columns would mean dividing by zero, so the place falls back to 0.
    int32_t x = m_gridW > 0 ? coord % m_gridW : 0;
    int32_t y = m_gridW > 0 ? coord / m_gridW : 0;
    auto c = cellAt(x, y);
    std::weak_ptr<BVVObject*> guard = token();
    // Puts the bomb in once the place is free. It may run later, from the old cell's destruction,
    // so it checks that the field still exists.
    auto make = [guard, x, y](int32_t color) {
        auto g = guard.lock();
        if (!g || !*g)
            return;
        auto* f = static_cast<BVVMatch3Field*>(*g);
        f->eventSend(f->m_events->animInsteadStepsBomb);
        auto bomb = f->createCell(x, y, color, 3, x, y);
        if (!bomb)
            return;
        f->gridSet(x, y, bomb);
        // The grid has the bomb at its final place already, while on screen it starts tiny at
        // m_startBombInsteadSteps and grows as it flies in.
        BVVMatch3Cell::localSet(bomb->obj()->node(), f->m_startBombInsteadSteps);
        bomb->obj()->scaleTo(0.01f, 0.01f);
        bomb->scale(1.0f, 1.0f, 0.1f, 0.2f, kEaseInOut);
        BVVMatch3Cell::moveLocal(*bomb->obj(), f->placeOf(x, y), 0.7f, 0.0f, kEaseInOut);
        f->maskEnable(false);
    };
    if (!c) {
        make(1);
        return;
    }
    // The bomb takes the colour of the cell it replaces, read now because the cell will be gone
    // when make runs. An empty place uses colour 1.
    int32_t color = c->color();
    c->onDestroy = [make, color](BVVObject*) { make(color); };
    c->disappear();
}

void BVVMatch3Field::animStepBombEnd()
{
    maskEnable(true);
    eventSend(m_events->animInsteadStepsBombEnd);
}

// Closes the bonus with the two events animTurnEnd() held back, so listeners see a normal end of
// turn.
void BVVMatch3Field::animInsteadStepsEnd()
{
    logMsg(className() + "::animInsteadStepsEnd");
    if (!m_model)
        return;
    eventSend(m_events->animTurnEnd, BVMatch3Value::ofNumber(m_model->step()));
    eventSend(m_events->animProgressMulti, BVMatch3Value::ofNumber(m_model->multi()));
}

} // namespace BV::Game::Match3
