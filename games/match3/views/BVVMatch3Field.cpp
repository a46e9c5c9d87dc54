/*
 * Turns the engine's results into a queue of animation steps and plays them on a grid of cell
 * views. A tap or drag picks two cells, doSwapCells gives them to the engine, and the engine's
 * events come back to handlers that append steps to m_animHandler. A step queued with an event
 * name holds the queue until that event is sent, so the step and the code that queued it must
 * build the same name. MState decides whether input is accepted, and m_cells, stored row by row,
 * is the shared record of which view stands where. initField has to run first, since it finds the
 * host and the engine, sizes the grid and signs the events.
 */
#include "games/match3/views/BVVMatch3Field.h"

#include "games/match3/engine/BVMMatch3Model.h"
#include "games/match3/exchange/BVEM.h"
#include "games/match3/exchange/MState.h"
#include "games/match3/views/BVVMatch3Cell.h"
#include "games/match3/views/BVVMatch3Explosion.h"
#include "games/match3/views/BVVMatch3Line.h"
#include "games/match3/views/IBVVMatch3FieldHost.h"
#include "games/match3/window/IBVAMatch3.h"

#include "core/BVEvent.h"
#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Match3 {

namespace {

constexpr int32_t kLinear = 0;
constexpr int32_t kEaseInOut = 3;
constexpr float kPi = 3.14159265358979f;

std::shared_ptr<BVMatch3Value> valueOf(const Common::BVObjectPtr& v)
{
    return std::dynamic_pointer_cast<BVMatch3Value>(v);
}

// Returns null unless the event carries a value with a stage, so the model handlers can use stage
// without testing it again.
std::shared_ptr<BVMatch3Value> stageOf(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    return v && v->stage ? v : nullptr;
}

std::string number(int32_t n) { return std::to_string(n); }

} // namespace

// ---- The host's plain moves

bool IBVVMatch3FieldHost::swapBalls(BVMMatch3Model& engine, int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    // The engine call a host makes unless it supplies its own; doSwapCells uses the same one when
    // there is no host.
    return engine.swapBallsWithDifficulty(fx, fy, sx, sy);
}

void IBVVMatch3FieldHost::cellDel(BVMMatch3Model& engine, int32_t x, int32_t y) { engine.cellDel(x, y); }

// ---- Links

std::shared_ptr<BVVMatch3Field> BVVMatch3Field::self() const
{
    auto n = node();
    if (!n)
        return nullptr;
    // The node holds the shared pointers of its components, so the view finds its own there. Null
    // means that it is not on a node, and addStep then drops the step.
    for (auto& c : n->components())
        if (c.get() == static_cast<const Platform::BVComponent*>(this))
            return std::dynamic_pointer_cast<BVVMatch3Field>(c);
    return nullptr;
}

IBVAMatch3* BVVMatch3Field::controller() const { return m_host ? m_host->match3Controller() : nullptr; }

void BVVMatch3Field::sound(const std::string& name) const
{
    if (m_host)
        m_host->playSound(name);
}

BVWMatch3* BVVMatch3Field::match3Window() { return m_host ? m_host->match3Window() : nullptr; }

// The token is a weak pointer to a pointer to the view. Both levels are tested when the delay is
// over, so fn does not run for a view that has gone in the meantime. Without an engine time or a
// node nothing is scheduled and fn is not called.
void BVVMatch3Field::invokeGuarded(const Platform::BVNodePtr& n, std::weak_ptr<BVVObject*> guard,
                                   const std::string& name, double delay, std::function<void()> fn)
{
    auto time = Platform::BVEngineTime::current();
    if (!time || !n)
        return;
    time->invoke(n, name, delay, [guard = std::move(guard), fn = std::move(fn)] {
        auto g = guard.lock();
        if (g && *g)
            fn();
    });
}

// The call is filed under this view's node and the given name; cancelLater needs the same name to
// find it.
void BVVMatch3Field::invokeLater(const std::string& name, double delay, std::function<void()> fn)
{
    invokeGuarded(node(), token(), name, delay, std::move(fn));
}

void BVVMatch3Field::cancelLater(const std::string& name)
{
    auto time = Platform::BVEngineTime::current();
    if (auto n = node(); time && n)
        time->cancelInvoke(n, name);
}

// Builds an onDestroy callback that ends a waiting step when its sweep or blast is destroyed. It
// captures the field's token and not this, because the field may be gone before the effect is.
Views::BVVObject::Callback BVVMatch3Field::endWhenGone(std::string endEvent)
{
    std::weak_ptr<BVVObject*> guard = token();
    return [guard, endEvent = std::move(endEvent)](BVVObject*) {
        auto g = guard.lock();
        if (g && *g)
            (*g)->eventSend(endEvent);
    };
}

// Wraps the method and its value in an action for the queue. With waitFor set, the queue stays on
// this step until that event arrives. The view is passed along as the owner of the step.
void BVVMatch3Field::addStep(void (BVVMatch3Field::*m)(const Common::BVObjectPtr&), Common::BVObjectPtr value,
                             std::optional<std::string> waitFor)
{
    auto me = self();
    if (!m_animHandler || !me)
        return;
    m_animHandler->add(Casino::BVAnimObjectAction::of(me, m), std::move(value), std::move(waitFor),
                       Casino::BVAnimOwner(me));
}

void BVVMatch3Field::addStep(void (BVVMatch3Field::*m)(), std::optional<std::string> waitFor)
{
    auto me = self();
    if (!m_animHandler || !me)
        return;
    m_animHandler->add(Casino::BVAnimVoidAction::of(me, m), nullptr, std::move(waitFor), Casino::BVAnimOwner(me));
}

void BVVMatch3Field::addStep(void (BVVMatch3Field::*m)(int32_t), int32_t value, std::optional<std::string> waitFor)
{
    auto me = self();
    if (!m_animHandler || !me)
        return;
    m_animHandler->add(Casino::BVAnimIntAction::of(me, m), value, std::move(waitFor), Casino::BVAnimOwner(me));
}

// One stage can hold several combinations, but a step plays one. Each step therefore gets a value
// of its own that points to the common stage and names its combination.
std::shared_ptr<BVMatch3Value> BVVMatch3Field::combValue(const BVMatch3Value& stage, const BVMMatch3Combination& comb)
{
    auto v = std::make_shared<BVMatch3Value>();
    v->stage = stage.stage;
    v->combination = comb;
    return v;
}

// ---- Grid

Platform::BVVector2 BVVMatch3Field::placeOf(int32_t x, int32_t y) const
{
    // Rows count downwards while the interface's y axis points up, hence the minus. Cell (2, 3)
    // lies at 2 widths and -3 heights; a negative row lies above the board, which is where refills
    // start.
    return {static_cast<float>(x) * cellWidth(), -static_cast<float>(y) * cellHeight()};
}

// Gives null for a place off the board, an empty place and a view that is already gone, so callers
// test the result. The index is row by row: in a grid 7 wide, (2, 3) is entry 2 + 3 * 7 = 23.
std::shared_ptr<BVVMatch3Cell> BVVMatch3Field::cellAt(int32_t x, int32_t y) const
{
    if (!m_hasGrid || x < 0 || y < 0 || x >= m_gridW || y >= m_gridH)
        return nullptr;
    auto& c = m_cells[static_cast<size_t>(x + y * m_gridW)];
    return c && !c->isGone() ? c : nullptr;
}

// Writes the grid entry and the cell's own position together so that they agree. A null cell
// empties the place. The place the cell came from is not cleared; animFallsRun does that itself.
void BVVMatch3Field::gridSet(int32_t x, int32_t y, const std::shared_ptr<BVVMatch3Cell>& cell)
{
    if (!m_hasGrid || x < 0 || y < 0 || x >= m_gridW || y >= m_gridH)
        return;
    m_cells[static_cast<size_t>(x + y * m_gridW)] = cell;
    if (cell)
        cell->setPosition(x, y);
}

void BVVMatch3Field::placeNode(const Platform::BVNodePtr& n, int32_t x, int32_t y)
{
    BVVMatch3Cell::localSet(n, placeOf(x, y));
}

// Moves the sweep along one axis and keeps the template's value on the other: a horizontal sweep
// for row 3 gets y = -3 cell heights and the template's x.
void BVVMatch3Field::placeSweep(const Platform::BVNodePtr& n, const Platform::BVNodePtr& tmpl, bool hor, int32_t index)
{
    auto pos = tmpl->transform().anchoredPosition();
    if (hor)
        pos.y = -static_cast<float>(index) * cellHeight();
    else
        pos.x = static_cast<float>(index) * cellWidth();
    n->transform().setAnchoredPosition(pos);
}

// Makes a cell view under the template's parent. (x, y) is the place the cell belongs to, (atX,
// atY) the place where it is first drawn, and they differ for refills. The cell is not entered in
// m_cells here; callers do that through gridSet. Null comes back when the template, its parent or
// the cell component is missing.
std::shared_ptr<BVVMatch3Cell> BVVMatch3Field::createCell(int32_t x, int32_t y, int32_t color, int32_t feature,
                                                          int32_t atX, int32_t atY)
{
    if (!m_cell) {
        logErr("match3 field: no cell template");
        return nullptr;
    }
    auto tn = m_cell->node();
    auto parent = tn ? tn->parent() : nullptr;
    auto n = m_cell->instantiate();
    if (!n || !parent)
        return nullptr;
    // initField switches the cell template off once the board is built, so a later copy has to be
    // switched on explicitly.
    n->setActive(true);
    parent->addChild(n);
    auto cell = n->component<BVVMatch3Cell>();
    if (!cell)
        return nullptr;
    // A name of its own, so that a path names one gem.
    n->setName("cell_" + std::to_string(cell->uniqueId()));
    cell->fieldSet(this);
    placeNode(n, atX, atY);
    cell->setContent(color, feature);
    cell->setPosition(x, y);
    return cell;
}

void BVVMatch3Field::setCell(BVVMatch3Cell* cell, int32_t x, int32_t y)
{
    if (!cell)
        return;
    // The grid stores shared pointers, so the owning one is looked up through the cell's node. A
    // cell without a node leaves keep null, and gridSet then empties the place.
    std::shared_ptr<BVVMatch3Cell> keep;
    if (auto n = cell->node())
        keep = n->component<BVVMatch3Cell>();
    gridSet(x, y, keep);
}

BVVMatch3Cell* BVVMatch3Field::getCell(int32_t x, int32_t y) { return cellAt(x, y).get(); }

void BVVMatch3Field::retireCells()
{
    for (auto& c : m_cells)
        if (c && !c->isGone()) {
            // The callback goes first: animCombType1 and animStepBomb use onDestroy to create a
            // replacement cell, and clearing the board must not bring new cells into being.
            c->onDestroy = nullptr;
            c->retire(true);
            if (auto n = c->node(); n && !n->isDestroyPending())
                n->destroy();
        }
    for (auto& c : m_cells)
        c.reset();
}

void BVVMatch3Field::resetCounters()
{
    m_isFirst = m_isSecond = false;
    m_countTweensFall = 0;
    m_nbSwaps = 0;
    m_cellsFall.clear();
    // The time limit for one fall, used by animFallsRun. A board 7 high gets 8 times
    // TIME_FALL_CELL, and 7 is also the height assumed without an engine.
    m_timeFallMax = TIME_FALL_CELL * static_cast<float>((m_model ? m_model->height() : 7) + 1);
}

// Only the cell template can be switched on here; the sweeps, the explosion and the bullet are
// switched off whatever the argument says.
void BVVMatch3Field::templatesActive(bool on)
{
    for (Views::BVVObject* t : {static_cast<Views::BVVObject*>(m_cell.get()), static_cast<Views::BVVObject*>(m_lineHor.get()),
                                static_cast<Views::BVVObject*>(m_lineVert.get()),
                                static_cast<Views::BVVObject*>(m_explosion.get()), m_bullet.get()})
        if (t)
            if (auto n = t->node())
                n->setActive(on && t == m_cell.get());
}

void BVVMatch3Field::shadowHide()
{
    if (m_shadow)
        if (auto n = m_shadow->node())
            n->setActive(false);
}

// ---- Life

void BVVMatch3Field::initField()
{
    // Starting from a cleared view lets initField be called again: the old cells are retired and
    // the events unsigned before both are set up anew.
    clear();
    if (!m_host) {
        auto n = node();
        // Walks up from the parent, not from this node, and takes the nearest component that
        // implements the host interface. A host already set is kept.
        for (auto p = n ? n->parent() : nullptr; p && !m_host; p = p->parent())
            for (auto& c : p->components())
                if (auto* h = dynamic_cast<IBVVMatch3FieldHost*>(c.get())) {
                    m_host = h;
                    break;
                }
    }
    m_model = m_host ? m_host->match3Model() : nullptr;
    if (auto n = node()) {
        m_animHandler = n->component<Casino::BVVAnimHandler>();
        if (!m_animHandler)
            m_animHandler = n->addComponent<Casino::BVVAnimHandler>();
        m_mask = n->componentInParent<Platform::BVRectMask>();
        if (!m_mask)
            m_mask = n->componentInChildren<Platform::BVRectMask>(true);
    }
    shadowHide();
    if (!m_model) {
        logErr("match3 field: no engine to show");
        return;
    }
    if (m_cell)
        if (auto tn = m_cell->node())
            tn->setActive(true);
    // The size, the array and m_hasGrid have to be in place before buildCells, because gridSet
    // ignores writes while m_hasGrid is false.
    m_gridW = m_model->width();
    m_gridH = m_model->height();
    m_cells.assign(static_cast<size_t>(m_gridW * m_gridH), nullptr);
    m_hasGrid = true;
    buildCells();
    templatesActive(false);
    resetCounters();
    // Events are signed last, so a handler finds the cells and counters of the new board.
    signEvents();
}

void BVVMatch3Field::buildCells()
{
    for (int32_t y = 0; y < m_gridH; ++y)
        for (int32_t x = 0; x < m_gridW; ++x) {
            const auto& e = m_model->get(x, y);
            gridSet(x, y, createCell(x, y, e.color(), e.feature(), x, y));
        }
}

void BVVMatch3Field::clear()
{
    // Retiring walks m_cells, so the array is emptied afterwards. With m_hasGrid false, a late
    // cellAt call returns null and does not index the empty array.
    retireCells();
    m_cells.clear();
    m_hasGrid = false;
    m_points = 0.0f;
    unsignEvents();
}

void BVVMatch3Field::onRetire()
{
    unsignEvents();
    BVVObject::onRetire();
}

// The pairs of event and handler match those in unsignEvents. A handler added here must be added
// there too, or it would stay signed after clear and be signed a second time by the next
// initField.
void BVVMatch3Field::signEvents()
{
    eventSign(m_events->modelSwap, &BVVMatch3Field::onModelSwap);
    eventSign(m_events->modelCascadeResultFirst, &BVVMatch3Field::onModelCascadeResultFirst);
    eventSign(m_events->modelCascadeResult, &BVVMatch3Field::onModelCascadeResult);
    eventSign(m_events->modelTurnEnd, &BVVMatch3Field::onModelTurnEnd);
    eventSign(m_events->modelInsteadStepsResult, &BVVMatch3Field::onModelInsteadStepsResult);
    eventSign(m_events->animTurnEnd, &BVVMatch3Field::onAnimTurnEnd);
    eventSign(m_events->animChestTitle, &BVVMatch3Field::onAnimChestTitle);
    eventSign(m_events->animChestScore, &BVVMatch3Field::onAnimChestScore);
    eventSign(m_events->animChestEnd, &BVVMatch3Field::onAnimChestEnd);
}

void BVVMatch3Field::unsignEvents()
{
    eventUnsign(m_events->modelSwap, &BVVMatch3Field::onModelSwap);
    eventUnsign(m_events->modelCascadeResultFirst, &BVVMatch3Field::onModelCascadeResultFirst);
    eventUnsign(m_events->modelCascadeResult, &BVVMatch3Field::onModelCascadeResult);
    eventUnsign(m_events->modelTurnEnd, &BVVMatch3Field::onModelTurnEnd);
    eventUnsign(m_events->modelInsteadStepsResult, &BVVMatch3Field::onModelInsteadStepsResult);
    eventUnsign(m_events->animTurnEnd, &BVVMatch3Field::onAnimTurnEnd);
    eventUnsign(m_events->animChestTitle, &BVVMatch3Field::onAnimChestTitle);
    eventUnsign(m_events->animChestScore, &BVVMatch3Field::onAnimChestScore);
    eventUnsign(m_events->animChestEnd, &BVVMatch3Field::onAnimChestEnd);
}

// ---- Small operations

float BVVMatch3Field::cellWidth() const { return static_cast<float>(m_cellWidth); }
float BVVMatch3Field::cellHeight() const { return static_cast<float>(m_cellHeight); }

void BVVMatch3Field::normal()
{
    for (auto& c : m_cells)
        if (c && !c->isGone())
            c->normal();
}

void BVVMatch3Field::shadowField()
{
    if (!m_shadow)
        return;
    auto n = m_shadow->node();
    if (!n)
        return;
    n->setActive(true);
    // The shade is faded through a canvas group, which is added on first use. Alpha is set to 0
    // before the fade, so a shade left at full strength by an earlier chest starts invisible
    // again.
    if (!n->component<Platform::BVCanvasGroup>())
        n->addComponent<Platform::BVCanvasGroup>();
    n->component<Platform::BVCanvasGroup>()->setAlpha(0.0f);
    m_shadow->alphaTo(1.0f, 0.4f, 0.0f);
}

// The mask and its image are switched together. animStepBomb turns them off so that a bomb flying
// to its place is not clipped, and animStepBombEnd turns them on again.
void BVVMatch3Field::maskEnable(bool en)
{
    if (!m_mask)
        return;
    m_mask->setEnabled(en);
    if (auto n = m_mask->node())
        if (auto img = n->component<Platform::BVImageGraphic>())
            img->setEnabled(en);
}

// ---- Taps and drags

void BVVMatch3Field::click(int32_t x, int32_t y)
{
    // Taps count only while the round waits for a move, so none can start a second move while one
    // is being played.
    if (!MState::isWait() || !m_model || !m_hasGrid)
        return;
    if (logsClicks())
        logMsg("click x=" + number(x) + " y=" + number(y) + " m_isFirst=" + (m_isFirst ? "true" : "false"));
    const auto& e = m_model->get(x, y);
    int32_t b = m_host ? m_host->boosterOn() : 0;
    if (b > 0) {
        // Chests and frozen cells take no booster. The return comes before boosterUse, so the
        // booster is not spent.
        if (e.isFeatureChest() || e.isFeatureFreezing())
            return;
        normal();
        if (b == 1) {
            // The order matters: the state closes input first, then the flag is cleared, then the
            // engine is asked. onModelSwap sets the flag if the engine announces the move during
            // that call.
            MState::swapSet();
            m_moveAnnounced = false;
            m_host->cellDel(*m_model, x, y);
            // An engine that took no move (no booster left) leaves the round waiting, not stuck.
            if (!m_moveAnnounced)
                MState::waitSet();
            m_host->boosterUse(1);
            return;
        }
        if (b >= 2 && b <= 4) {
            auto f = b == 2 ? BVMMatch3Cell::HorLine : b == 3 ? BVMMatch3Cell::Bomb : BVMMatch3Cell::Lightning;
            // Boosters 2, 3 and 4 turn the tapped gem into a horizontal line, a bomb or a
            // lightning and keep its colour. Engine and view are both updated, since no event
            // redraws the cell here. The round goes on waiting, as no move was made.
            m_model->setCell(x, y, e.color(), f);
            if (auto c = cellAt(x, y))
                c->setContent(e.color(), static_cast<int32_t>(f));
            m_host->boosterUse(b);
            return;
        }
    }
    if (m_isFirst) {
        if (m_isSecond || e.isFeatureFreezing())
            return;
        // A second tap on the selected cell cancels the selection, so the next tap picks a first
        // cell again.
        if (x == m_firstX && y == m_firstY) {
            if (auto c = cellAt(x, y))
                c->normal();
            m_isFirst = m_isSecond = false;
            return;
        }
        // With booster 5 the second cell need not be a neighbour. The engine is told before
        // doSwapCells, because the swap is requested inside that call.
        if (b == 5) {
            m_secondX = x;
            m_secondY = y;
            m_isSecond = true;
            m_model->setBoosterSwapFar(true);
            doSwapCells();
            m_host->boosterUse(5);
            return;
        }
        if (m_model->isNeighbours(m_firstX, m_firstY, x, y)) {
            m_secondX = x;
            m_secondY = y;
            m_isSecond = true;
            doSwapCells();
            return;
        }
    } else if (e.isFeatureFreezing())
        return;
    // Reached by a first tap and also by a second tap on a cell that is no neighbour, which then
    // becomes the new first one: after (2, 3), a tap on (5, 3) selects (5, 3). normal() runs
    // before select, so the old highlight goes.
    m_firstX = x;
    m_firstY = y;
    m_isFirst = true;
    m_isSecond = false;
    normal();
    if (auto c = cellAt(x, y))
        c->select(true);
}

void BVVMatch3Field::swapCells(int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    // Only a move the round waits for; a drag finishing late must not start a second move.
    if (!MState::isWait() || !m_model || !m_hasGrid)
        return;
    if (fx < 0 || fy < 0 || sx < 0 || sy < 0 || fx >= m_gridW || sx >= m_gridW || fy >= m_gridH || sy >= m_gridH)
        return;
    m_firstX = fx;
    m_firstY = fy;
    m_secondX = sx;
    m_secondY = sy;
    doSwapCells();
}

void BVVMatch3Field::doSwapCells()
{
    // The state is set first to shut out further input. The queue must be cleared before the
    // engine is asked, because the engine's events fill it with the steps of this move and a later
    // clear would throw them away.
    MState::swapSet();
    m_isFirst = m_isSecond = false;
    if (m_animHandler)
        m_animHandler->clear();
    m_nbSwaps = 0;
    normal();
    auto* ctl = controller();
    // In one-step play a player with less money than the bet gets the refusal animation, and the
    // engine is not asked. nbSwapIncrement sends moneyLessBet once the two cells are back.
    bool refused = ctl && ctl->isOneStep() && ctl->isMoneyLessBet();
    if (refused || !(m_host ? m_host->swapBalls(*m_model, m_firstX, m_firstY, m_secondX, m_secondY)
                               : m_model->swapBallsWithDifficulty(m_firstX, m_firstY, m_secondX, m_secondY)))
        animUnswap();
}

void BVVMatch3Field::animUnswap()
{
    sound("unswap");
    auto a = cellAt(m_firstX, m_firstY);
    auto b = cellAt(m_secondX, m_secondY);
    if (!a || !b) {
        // Nothing to play: the round waits for the next move at once.
        MState::waitSet();
        return;
    }
    a->unswapTo(m_secondX, m_secondY);
    b->unswapTo(m_firstX, m_firstY);
}

void BVVMatch3Field::nbSwapIncrement(bool unswap)
{
    // Two cells move in a swap, so the first call merely counts and the second one finishes. A
    // refused swap reopens input; an accepted one sends swapEnd, which releases the waiting
    // animSwap step. The counter is set back in doSwapCells, without which the next swap would
    // finish on its first cell.
    ++m_nbSwaps;
    if (m_nbSwaps < 2)
        return;
    if (unswap) {
        MState::waitSet();
        auto* ctl = controller();
        if (ctl && ctl->isOneStep() && ctl->isMoneyLessBet())
            eventSend(m_events->moneyLessBet);
    } else
        eventSend(m_events->swapEnd);
}

// ---- Queueing a move

void BVVMatch3Field::pointsAtSwap()
{
    // In one-step play the points start again at each swap. Otherwise they add up over the moves
    // until fallDownAll or clear sets them to 0.
    auto* ctl = controller();
    if (ctl && ctl->isOneStep())
        m_points = 0.0f;
}

void BVVMatch3Field::onModelSwap(const Common::BVEventPtr& e)
{
    auto stage = stageOf(e);
    if (!stage)
        return;
    // Tells click that the engine accepted the move.
    m_moveAnnounced = true;
    pointsAtSwap();
    // Deleting a single cell has no second cell to trade places with, so no swap step is queued
    // and the combinations follow directly.
    if (!m_model->isCellDel())
        addStep(&BVVMatch3Field::animSwap, std::string(m_events->swapEnd));
    animCombsAdd(stage);
}

void BVVMatch3Field::onModelCascadeResultFirst(const Common::BVEventPtr& e)
{
    auto stage = stageOf(e);
    if (!stage)
        return;
    logMsg("onModelCascadeResultFirst level=" + number(stage->stage->level()));
    // The combinations of the first cascade were queued by onModelSwap, so just the falls are
    // added. Later cascades bring both in one event, see onModelCascadeResult.
    animFallsAdd(stage);
}

void BVVMatch3Field::onModelCascadeResult(const Common::BVEventPtr& e)
{
    auto stage = stageOf(e);
    if (!stage)
        return;
    animCombsAdd(stage);
    animFallsAdd(stage);
}

// Queued and not run at once, so the turn ends on screen after the steps already waiting.
void BVVMatch3Field::onModelTurnEnd(const Common::BVEventPtr&) { addStep(&BVVMatch3Field::animTurnEnd); }

// Goes over the combinations four times, so lightnings play first, then plain matches, lines and
// bombs, whatever their order in the list. Lines and bombs wait for an end event that carries the
// combination's id, for example the line event with "_4" for id 4. A plain match has no end event
// and is followed by a fixed pause.
void BVVMatch3Field::animCombsAdd(const std::shared_ptr<BVMatch3Value>& stage)
{
    const auto& result = *stage->stage;
    addStep(&BVVMatch3Field::animCascadeStart, stage);
    // From the second level on, a short pause separates a cascade from the falls before it.
    if (result.level() > 1 && m_animHandler)
        m_animHandler->pause(200);
    const auto& combs = result.combinations();
    for (const auto& c : combs)
        if (c.isTypeLightning()) {
            addStep(&BVVMatch3Field::animCombLightning, combValue(*stage, c), std::string(m_events->animLightningEnd));
            pointsAdd(c);
        }
    for (const auto& c : combs)
        if (c.isType1()) {
            addStep(&BVVMatch3Field::animCombType1, combValue(*stage, c));
            if (m_animHandler)
                m_animHandler->pause(400);
            pointsAdd(c);
        }
    for (const auto& c : combs)
        if (c.isTypeLine()) {
            addStep(&BVVMatch3Field::animCombLine, combValue(*stage, c),
                    std::string(m_events->animLineEnd) + "_" + number(c.id()));
            pointsAdd(c);
        }
    for (const auto& c : combs)
        if (c.isTypeBomb()) {
            addStep(&BVVMatch3Field::animCombBomb, combValue(*stage, c),
                    std::string(m_events->animExplosionEnd) + "_" + number(c.id()));
            pointsAdd(c);
        }
}

// Runs while steps are being queued, not while they play, so the long pause lands right behind the
// combination that reaches the threshold. With a bet of 100, going from 80 to 110 points adds the
// pause; the next combination starts at 110 and adds none. With super game support the threshold
// is 200.
void BVVMatch3Field::pointsAdd(const BVMMatch3Combination& comb)
{
    auto* ctl = controller();
    if (!m_model)
        return;
    float before = m_points;
    m_points += m_model->price() * static_cast<float>(comb.score(m_model->scoring()));
    if (!ctl)
        return;
    float threshold = ctl->bet() * (ctl->isSupportSuperGame() ? 2.0f : 1.0f);
    if (before < threshold && m_points >= threshold && m_animHandler)
        m_animHandler->pause(1400);
}

void BVVMatch3Field::animFallsAdd(const std::shared_ptr<BVMatch3Value>& stage)
{
    // A stage without a filled board has nothing to drop, and a step queued for it would have no
    // refills to show.
    if (!stage->stage->boardFill())
        return;
    addStep(&BVVMatch3Field::animFalls, stage,
            std::string(m_events->animCascadeFallEnd) + "_" + number(stage->stage->level()));
}

// ---- Steps

void BVVMatch3Field::animSwap()
{
    sound("swap");
    auto a = cellAt(m_firstX, m_firstY);
    auto b = cellAt(m_secondX, m_secondY);
    // The queue is waiting for swapEnd. With a cell missing no movement would lead to
    // nbSwapIncrement, so the event is sent here.
    if (!a || !b) {
        eventSend(m_events->swapEnd);
        return;
    }
    a->swapTo(m_secondX, m_secondY);
    b->swapTo(m_firstX, m_firstY);
}

void BVVMatch3Field::animCascadeStart(const Common::BVObjectPtr& v) { eventSend(m_events->animCascadeStart, v); }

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
        // A coordinate packs column and row: in a grid 7 wide, 17 is column 17 % 7 = 3 and row 17
        // / 7 = 2.
        int32_t x = coord % m_gridW;
        int32_t y = coord / m_gridW;
        auto c = cellAt(x, y);
        if (!c)
            continue;
        const auto& s = start.get(x, y);
        const auto& e = empt.get(x, y);
        // A feature on the board after the match means that a special gem appears at this place.
        // The old cell remembers the new content and disappears, and its onDestroy creates the
        // replacement and enters it in the grid. This case is tested first, so it also applies
        // where the old cell was special itself.
        if (e.isFeature() && !e.isNotCell()) {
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

bool BVVMatch3Field::keepsCell(const BVMMatch3Combination&, const BVVMatch3Cell& cell) const
{
    // A bomb hit by a line or another blast stays on the board; animCombBomb removes it when its
    // own blast plays.
    return cell.isFeatureBomb();
}

void BVVMatch3Field::animCombLine(const Common::BVObjectPtr& v)
{
    auto value = valueOf(v);
    if (!value || !value->stage || !value->combination)
        return;
    const auto& comb = *value->combination;
    // Must equal the name that the queueing code built for this combination, or the queue would
    // not be released.
    std::string endEvent = std::string(m_events->animLineEnd) + "_" + number(comb.id());
    eventSend(m_events->animCombStart, v);
    // During the instead-steps bonus no new special gems are shown, so the cells on the line take
    // the disappear branch.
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
        // A special gem that results on the line is shown by changing the cell in place, without
        // the replacement used in animCombType1.
        if (e.isFeature() && !e.isNotCell() && !bonus)
            c->setContent(e.color(), e.feature());
        else if (!keepsCell(comb, *c))
            c->disappear();
    }
    // Any cell of the line gives its row or column, and the last one is used. In a grid 7 wide,
    // coordinate 23 means row 3 for a horizontal line and column 2 for a vertical one. An empty
    // combination falls back to 0.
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
    // The step ends when the sweep's view is destroyed, so the sweep's own life sets how long the
    // queue waits.
    line->onDestroy = endWhenGone(endEvent);
    if (auto a = n->component<Platform::BVAnimator>())
        a->play(hor ? "hor" : "vert");
}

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
        // Chests survive the blast. Bombs are passed over too, including the one that explodes
        // here, which is removed separately below.
        if (s.isFeatureBomb() || s.isFeatureChest())
            continue;
        if (auto c = cellAt(x, y); c && !keepsCell(comb, *c))
            c->disappear();
    }
    // The first coordinate is the centre of the blast. Its cell disappears without asking
    // keepsCell, which would keep it for being a bomb.
    int32_t first = comb.count() > 0 ? comb.coord(0) : 0;
    int32_t fx = first % m_gridW;
    int32_t fy = first / m_gridW;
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
    // The first coordinate is the lightning itself; the others are targets still to be reached.
    // Take six coordinates, with two targets far away and three near: the count starts at 5.
    m_countTweensLightning = comb.count() - 1;
    int32_t origin = comb.count() > 0 ? comb.coord(0) : 0;
    int32_t ox = origin % m_gridW;
    int32_t oy = origin / m_gridW;
    logLightning(ox, oy);
    if (auto c = cellAt(ox, oy))
        c->disappear();

    // Copies the bullet template and sends the copy from the lightning's cell to the given one. A
    // missing template gives null, which the launch loop below counts down without a flight.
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
        // Distance is measured in cells. A target more than 2 away gets a bullet of its own: (3,
        // 4) steps away is 5, and above 4 it goes to the front of the list. A diagonal neighbour
        // at about 1.41 is near and waits. Bullets and far cells are inserted at the same end, so
        // entry i of one belongs to entry i of the other.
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
    // A near cell is normally reached by a bullet bouncing off a far one, so there may not be more
    // near cells than bullets. With two far and three near, the last near cell gets its own
    // bullet, leaving three bullets and two bounces: 3 + 2 = 5 hits, as counted at the start.
    while (m_cellsFarLightning.size() < m_cellsNearLightning.size()) {
        auto c = m_cellsNearLightning.back();
        m_cellsNearLightning.pop_back();
        bullets.push_back(makeBullet(c));
        m_cellsFarLightning.push_back(c);
    }
    size_t nearCount = m_cellsNearLightning.size();
    std::weak_ptr<BVVObject*> guard = token();
    for (size_t i = 0; i < bullets.size(); ++i) {
        auto b = bullets[i];
        if (!b) {
            lightningCountDown();
            continue;
        }
        // The callback is stored in the bullet itself, so a shared pointer to the bullet inside it
        // would keep the bullet alive through its own callback. The weak ones avoid that.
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

void BVVMatch3Field::launchBullet(const std::shared_ptr<Views::BVVObject>& bullet, Platform::BVVector2 from,
                                  const std::shared_ptr<BVVMatch3Cell>& to, bool bounce)
{
    auto n = bullet->node();
    if (!n || !to)
        return;
    auto target = placeOf(to->posX(), to->posY());
    // Turns the start position back into column and row, undoing placeOf. Rounding absorbs small
    // floating-point errors that a plain cast would cut down to the cell before.
    int32_t fromCol = static_cast<int32_t>(std::lround(from.x / cellWidth()));
    int32_t fromRow = static_cast<int32_t>(std::lround(-from.y / cellHeight()));
    // The differences point from the target back to the start. From (0, 0) to (3, 4) they are -3
    // and 4, so d is 5 and the flight lasts 5 times TIME_LIGHTNING_CELL. The end point is thus 0.4
    // of the bullet's width short of the target's centre, on the side it came from.
    float dCol = static_cast<float>(fromCol - to->posX());
    float dRow = static_cast<float>(to->posY() - fromRow);
    float angle = std::atan2(dRow, dCol);
    float d = std::sqrt(dCol * dCol + dRow * dRow);
    // A bouncing bullet goes on from where its first flight stopped; putting it at the cell's
    // origin would make it jump.
    if (!bounce)
        BVVMatch3Cell::localSet(n, from);
    bullet->rotateTo(angle * 180.0f / kPi);
    if (auto a = n->component<Platform::BVAnimator>())
        a->setBool("start", true);
    float width = n->transform().sizeDelta().x;
    BVVMatch3Cell::moveLocal(*bullet,
                             {target.x + 0.4f * width * std::cos(angle), target.y + 0.4f * width * std::sin(angle)},
                             d * TIME_LIGHTNING_CELL, 0.1f, kLinear);
    // Uses the sum of the two times given to the bullet's move, so the target disappears along
    // with the hit.
    to->disappear(d * TIME_LIGHTNING_CELL + 0.1f);
}

// Ends the first flight of a bouncing bullet. The far cell is counted as reached, then the bullet
// takes the first waiting near cell and flies on to it. The near cell is removed from the list so
// that the next bouncing bullet takes another. With no near cell left, the bullet ends here.
void BVVMatch3Field::onBulletOutEnd(const std::shared_ptr<Views::BVVObject>& bullet,
                                    const std::shared_ptr<BVVMatch3Cell>& far)
{
    --m_countTweensLightning;
    if (m_cellsNearLightning.empty() || !far) {
        onBulletEnd(bullet);
        return;
    }
    auto nearCell = m_cellsNearLightning.front();
    m_cellsNearLightning.erase(m_cellsNearLightning.begin());
    std::weak_ptr<BVVObject*> guard = token();
    std::weak_ptr<Views::BVVObject> wb = bullet;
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

void BVVMatch3Field::lightningCountDown()
{
    // Counts one target as reached. After the last one the end event follows with a delay of 0.5,
    // and that event releases the queue.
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

// Plays one cascade's falls in two parts: the remaining cells drop into the holes below them, then
// new cells come in from above. m_countTweensFall counts the moving cells, and the last one to
// land sends the level's end event. The grid array is rewritten after both parts.
void BVVMatch3Field::animFallsRun(const std::shared_ptr<BVMatch3Value>& value, bool refills, bool shortSound)
{
    const auto& result = *value->stage;
    m_cellsFall.clear();
    m_countTweensFall = 0;
    int32_t level = result.level();
    std::string endEvent = std::string(m_events->animCascadeFallEnd) + "_" + number(level);
    const auto& empt = result.boardEmptiness();
    std::weak_ptr<BVVObject*> guard = token();
    auto onEnd = [guard, endEvent](bool isNew) {
        return [guard, endEvent, isNew](Platform::BVComponent* c) {
            if (auto* v = dynamic_cast<Views::BVVObject*>(c))
                v->onMoveEnd = nullptr;
            auto g = guard.lock();
            if (!g || !*g)
                return;
            auto* f = static_cast<BVVMatch3Field*>(*g);
            // A count of 0 means that the time limit has already ended this step, so a cell
            // landing late must not send the event again.
            if (f->m_countTweensFall <= 0)
                return;
            if (--f->m_countTweensFall == 0) {
                // The last cell has landed in time, so the time limit is called off; left running,
                // it would send the same end event again. The landing sound is played when that
                // last cell is a new one.
                f->cancelLater("animFallsTerminate");
                if (isNew)
                    f->sound("fallEnd");
                f->eventSend(endEvent);
            }
        };
    };
    auto fallTime = [](int32_t k) {
        float t = TIME_FALL_CELL * static_cast<float>(k);
        // Falls of six rows or more run at one and a half times the speed: 3 rows take 3 times
        // TIME_FALL_CELL, 6 rows take 4 times.
        return k >= 6 ? t / 1.5f : t;
    };
    for (int32_t x = 0; x < m_gridW; ++x)
        for (int32_t y = 0; y < m_gridH; ++y) {
            if (!empt.occupied(x, y))
                continue;
            // A cell drops by the number of empty places below it. In a column 7 high with rows 3
            // and 5 empty, the cell in row 4 drops 1 to row 5 and the cell in row 2 drops 2 to row
            // 4.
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
            // Changes just the cell's own position. The array must keep the old places for now,
            // because the loop still looks up the cells further down the column by them.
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
                // The n new cells of a column start stacked above the board and fall n rows
                // together. With n = 2 they start in rows -2 and -1 and land in rows 0 and 1.
                const auto& f = fill.get(x, i);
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
    // The long sound needs a column with at least four new cells. Without refills maxN stays 0 and
    // the short one plays.
    sound(shortSound || maxN < 4 ? "fall" : "fallLong");
    // A moved cell leaves its old place empty: without refills nothing else would clear it,
    // and the grid would hold the cell twice.
    for (auto& c : m_cellsFall)
        for (auto& e : m_cells)
            if (e == c)
                e.reset();
    // A separate pass after the clearing above: one cell's new place is often another's old one,
    // and clearing and writing in a single pass could wipe a cell just entered.
    for (auto& c : m_cellsFall)
        gridSet(c->posX(), c->posY(), c);
    m_lastLevel = level;
    // Ends the step if the landings do not, for instance when nothing moved at all. On a board 7
    // high the limit is 8 times TIME_FALL_CELL, while the slowest fall, 5 rows, takes 5. Setting
    // the count to 0 makes later landings do nothing.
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
    // A chest that has come down ends the game even with steps left, so this overrides the state
    // set above. The two events are not sent here; animInsteadStepsEnd sends them after the bonus.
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
    // The board is dropped when no steps remain. One-step play keeps its board for the next swap.
    if (m_model && m_model->step() == 0 && !(ctl && ctl->isOneStep()))
        invokeLater("fallDownAll", 0.8, [this] { fallDownAll(); });
}

void BVVMatch3Field::fallDownAll()
{
    m_points = 0.0f;
    if (soundsFallAll())
        sound("fallAll");
    // One row more than the board's height, so the top row leaves it too: with 7 rows each cell
    // slides 8 cell heights.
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
    // The bonus replaces whatever was still queued, so the clear comes before the first step.
    // After the chest, the bombs are placed one at a time, and then the lines and blasts play in
    // the engine's order, not grouped as in animCombsAdd.
    m_animHandler->clear();
    m_animHandler->pause(1000);
    addStep(&BVVMatch3Field::animChestDown, std::string(m_events->animChestEnd));
    m_animHandler->pause(2300);
    for (int32_t coord : stage->stage->insteadSteps()) {
        addStep(&BVVMatch3Field::animStepBomb, coord);
        m_animHandler->pause(800);
    }
    m_animHandler->pause(1500);
    addStep(&BVVMatch3Field::animStepBombEnd);
    for (const auto& c : stage->stage->combinations()) {
        if (c.isTypeLine()) {
            addStep(&BVVMatch3Field::animCombLine, combValue(*stage, c),
                    std::string(m_events->animLineEnd) + "_" + number(c.id()));
            m_animHandler->pause(200);
        } else if (c.isTypeBomb()) {
            // Queued without an end event: the fixed pause sets the pace, so the queue does not
            // wait for the blast's view to go.
            addStep(&BVVMatch3Field::animCombBomb, combValue(*stage, c));
            m_animHandler->pause(1000);
        }
    }
    addStep(&BVVMatch3Field::animInsteadStepsEnd);
}

void BVVMatch3Field::animChestDown()
{
    bool any = false;
    // Looks for chests in the bottom row, and only if the engine reports a chest score. The title
    // event starts the chest scene, and the queue stays on this step until animChestEnd.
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
        // Without a shade in the scene the chest is not lifted or enlarged; it still disappears.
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
    int32_t x = m_gridW > 0 ? coord % m_gridW : 0;
    int32_t y = m_gridW > 0 ? coord / m_gridW : 0;
    auto c = cellAt(x, y);
    std::weak_ptr<BVVObject*> guard = token();
    // Places one bonus bomb. It runs at once when the place is empty, otherwise from the old
    // cell's onDestroy, so it carries the token and the coordinates by value and checks that the
    // field still exists.
    auto make = [guard, x, y](int32_t color) {
        auto g = guard.lock();
        if (!g || !*g)
            return;
        auto* f = static_cast<BVVMatch3Field*>(*g);
        f->eventSend(f->m_events->animInsteadStepsBomb);
        auto bomb = f->createCell(x, y, color, 3, x, y);
        if (!bomb)
            return;
        // The bomb is entered in the grid before it arrives, so the blast step finds it through
        // cellAt.
        f->gridSet(x, y, bomb);
        // createCell drew the bomb at its final place; it is moved to the common starting point
        // and shrunk, then flies to its place while growing to full size.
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
    // The colour is read before the cell goes, so the bomb takes over the colour of the gem it
    // replaces. An empty place uses colour 1.
    int32_t color = c->color();
    c->onDestroy = [make, color](BVVObject*) { make(color); };
    c->disappear();
}

void BVVMatch3Field::animStepBombEnd()
{
    maskEnable(true);
    eventSend(m_events->animInsteadStepsBombEnd);
}

void BVVMatch3Field::animInsteadStepsEnd()
{
    logMsg(className() + "::animInsteadStepsEnd");
    if (!m_model)
        return;
    // Sends the turn-end events that animTurnEnd left out for the chest. If no steps remain,
    // onAnimTurnEnd then drops the board, except in one-step play.
    eventSend(m_events->animTurnEnd, BVMatch3Value::ofNumber(m_model->step()));
    eventSend(m_events->animProgressMulti, BVMatch3Value::ofNumber(m_model->multi()));
}

} // namespace BV::Game::Match3
