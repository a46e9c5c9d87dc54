/*
 * Shows the engine's board as a grid of cell views and turns the player's move into a queue of
 * animation steps. A tap or a drag ends in doSwapCells, which marks the round as swapping, empties
 * the queue and asks the engine for the move. The engine's announcements arrive on the bus during
 * that call, and their handlers only queue steps, some of which hold the queue until a named
 * event. initField has to come first: it finds the host, model and queue, builds the grid and
 * signs the events, while clear takes the grid and the events down again.
 */
#include "game/match3/views/BVVMatch3Field.h"

#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/MState.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/BVVMatch3Explosion.h"
#include "game/match3/views/BVVMatch3Line.h"
#include "game/match3/views/IBVVMatch3FieldHost.h"
#include "game/match3/exchange/IBVAMatch3.h"

#include "core/BVEvent.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

namespace BV::Game::Match3 {

namespace {

// Gives the event's value only when it carries a stage, so a handler that gets a non-null result
// may use stage->stage without a further test.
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
    return engine.swapBallsWithDifficulty(fx, fy, sx, sy);
}

void IBVVMatch3FieldHost::cellDel(BVMMatch3Model& engine, int32_t x, int32_t y) { engine.cellDel(x, y); }

// ---- Links

std::shared_ptr<BVVMatch3Field> BVVMatch3Field::self() const
{
    // The queue's steps need an owning pointer, which is found by comparing addresses among the
    // node's own components. The cast to the component base is made first, so that both sides of
    // the comparison are the same kind of pointer. A field without a node gets null.
    auto n = node();
    if (!n)
        return nullptr;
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

void BVVMatch3Field::invokeGuarded(const Platform::BVNodePtr& n, std::weak_ptr<BVVObject*> guard,
                                   const std::string& name, double delay, std::function<void()> fn)
{
    auto time = Platform::BVEngineTime::current();
    if (!time || !n)
        return;
    // Two tests guard the call: the token must still exist and the pointer inside it must not be
    // null. The function may therefore capture the view plainly, as it is not run once the view
    // has given up its token.
    time->invoke(n, name, delay, [guard = std::move(guard), fn = std::move(fn)] {
        auto g = guard.lock();
        if (g && *g)
            fn();
    });
}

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

Views::BVVObject::Callback BVVMatch3Field::endWhenGone(std::string endEvent)
{
    // The callback keeps the field's token rather than the field, so an effect that outlives the
    // field ends without sending anything.
    std::weak_ptr<BVVObject*> guard = token();
    return [guard, endEvent = std::move(endEvent)](BVVObject*) {
        auto g = guard.lock();
        if (g && *g)
            (*g)->eventSend(endEvent);
    };
}

void BVVMatch3Field::addStep(void (BVVMatch3Field::*m)(const Common::BVObjectPtr&), Common::BVObjectPtr value,
                             std::optional<std::string> waitFor)
{
    // Without a queue or an owning pointer the step is dropped silently. With `waitFor` set, the
    // queue goes on past this step only when that event is heard, so whatever the step starts has
    // to send it.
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

std::shared_ptr<BVMatch3Value> BVVMatch3Field::combValue(const BVMatch3Value& stage, const BVMMatch3Combination& comb)
{
    // A new value is made for each step, because the steps of one stage share the stage but differ
    // in their combination.
    auto v = std::make_shared<BVMatch3Value>();
    v->stage = stage.stage;
    v->combination = comb;
    return v;
}

// ---- Grid

Platform::BVVector2 BVVMatch3Field::placeOf(int32_t x, int32_t y) const
{
    // Rows count downwards while the y axis points up, hence the minus. With the default pitch of
    // 131, cell (2, 3) stands at (262, -393).
    return {static_cast<float>(x) * cellWidth(), -static_cast<float>(y) * cellHeight()};
}

std::shared_ptr<BVVMatch3Cell> BVVMatch3Field::cellAt(int32_t x, int32_t y) const
{
    if (!m_hasGrid || x < 0 || y < 0 || x >= m_gridW || y >= m_gridH)
        return nullptr;
    // Cells lie row by row: on a board 7 wide, (3, 2) is slot 3 + 2 * 7 = 17. A cell that is
    // already going may still sit in its slot but is reported as null, so callers need no test of
    // their own.
    auto& c = m_cells[static_cast<size_t>(x + y * m_gridW)];
    return c && !c->isGone() ? c : nullptr;
}

void BVVMatch3Field::gridSet(int32_t x, int32_t y, const std::shared_ptr<BVVMatch3Cell>& cell)
{
    if (!m_hasGrid || x < 0 || y < 0 || x >= m_gridW || y >= m_gridH)
        return;
    // Writes only the target slot and tells the cell its new place. The slot the cell came from is
    // left as it was, and the cell's node is not moved here.
    m_cells[static_cast<size_t>(x + y * m_gridW)] = cell;
    if (cell)
        cell->setPosition(x, y);
}

void BVVMatch3Field::placeNode(const Platform::BVNodePtr& n, int32_t x, int32_t y)
{
    BVVMatch3Cell::localSet(n, placeOf(x, y));
}

void BVVMatch3Field::placeSweep(const Platform::BVNodePtr& n, const Platform::BVNodePtr& tmpl, bool hor, int32_t index)
{
    // Only the coordinate across the sweep is replaced; the one along it stays as set in the
    // template. A horizontal sweep on row 2 gets y = -262 with the default pitch and keeps the
    // template's x.
    auto pos = tmpl->transform().anchoredPosition();
    if (hor)
        pos.y = -static_cast<float>(index) * cellHeight();
    else
        pos.x = static_cast<float>(index) * cellWidth();
    n->transform().setAnchoredPosition(pos);
}

std::shared_ptr<BVVMatch3Cell> BVVMatch3Field::createCell(int32_t x, int32_t y, int32_t color, int32_t feature,
                                                          int32_t atX, int32_t atY)
{
    // The new cell is not entered in the grid; the caller does that with gridSet. (x, y) is the
    // place the cell belongs to and (atX, atY) the place where its node stands at first, so a cell
    // can start elsewhere and move in.
    if (!m_cell) {
        logErr("match3 field: no cell template");
        return nullptr;
    }
    auto tn = m_cell->node();
    auto parent = tn ? tn->parent() : nullptr;
    auto n = m_cell->instantiate();
    if (!n || !parent)
        return nullptr;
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
    // The grid shares ownership but the caller has only a plain pointer, so the owning one is
    // fetched from the cell's node. For a cell without a node it stays null and the slot is
    // emptied.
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
            // Cleared before the cell is retired, so that taking down the board does not set off
            // the callbacks meant for a cell destroyed in play.
            c->onDestroy = nullptr;
            c->retire(true);
            if (auto n = c->node(); n && !n->isDestroyPending())
                n->destroy();
        }
    // Empties the slots but keeps their number, so the grid can still be indexed until clear or
    // initField resizes it.
    for (auto& c : m_cells)
        c.reset();
}

void BVVMatch3Field::resetCounters()
{
    m_isFirst = m_isSecond = false;
    m_countTweensFall = 0;
    m_nbSwaps = 0;
    m_cellsFall.clear();
    // The longest fall is taken as the board's height plus one cell: 7 rows give 0.075 * 8 = 0.6
    // seconds, the same as the field's initial value.
    m_timeFallMax = TIME_FALL_CELL * static_cast<float>((m_model ? m_model->height() : 7) + 1);
}

// Even with `on` set, only the cell template is switched on; the sweeps, the blast and the bullet
// are off either way, since they serve only to be copied.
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
    // Makes a repeated call harmless to the board: the old cells go and the old handlers are
    // unsigned before new ones are made.
    clear();
    if (!m_host) {
        auto n = node();
        // Climbs from the field's parent, so the nearest ancestor with a host component wins. A
        // host given earlier through hostSet is kept and no search is made.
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
    // Leaving here keeps m_hasGrid false and the events unsigned, so taps and swaps do nothing on
    // a field without an engine.
    if (!m_model) {
        logErr("match3 field: no engine to show");
        return;
    }
    if (m_cell)
        if (auto tn = m_cell->node())
            tn->setActive(true);
    m_gridW = m_model->width();
    m_gridH = m_model->height();
    m_cells.assign(static_cast<size_t>(m_gridW * m_gridH), nullptr);
    m_hasGrid = true;
    buildCells();
    // Hides the templates only after the cells are copied. createCell switches each copy on by
    // itself, so the board stays visible.
    templatesActive(false);
    resetCounters();
    // Signed last, so that no announcement is handled before the grid, the queue and the counters
    // are in place.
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
    retireCells();
    m_cells.clear();
    m_hasGrid = false;
    m_points = 0.0f;
    unsignEvents();
}

void BVVMatch3Field::onRetire()
{
    // The handlers go before the base class retires the view, whether or not clear was called
    // earlier.
    unsignEvents();
    BVVObject::onRetire();
}

void BVVMatch3Field::signEvents()
{
    // Each pair here needs its twin in unsignEvents with the same name and method. The table of
    // names must not be exchanged while the events are signed, or unsigning would look for other
    // names.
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
    if (!n->component<Platform::BVCanvasGroup>())
        n->addComponent<Platform::BVCanvasGroup>();
    // Set to zero before the fade starts, so that the shade comes in from nothing even if an
    // earlier showing left it opaque.
    n->component<Platform::BVCanvasGroup>()->setAlpha(0.0f);
    m_shadow->alphaTo(1.0f, 0.4f, 0.0f);
}

void BVVMatch3Field::maskEnable(bool en)
{
    if (!m_mask)
        return;
    m_mask->setEnabled(en);
    // The image on the mask's node is switched together with the mask, so neither is left on
    // without the other.
    if (auto n = m_mask->node())
        if (auto img = n->component<Platform::BVImageGraphic>())
            img->setEnabled(en);
}

// ---- Taps and drags

void BVVMatch3Field::click(int32_t x, int32_t y)
{
    // Taps count only while the round waits for a move; those made while a move is played are
    // dropped.
    if (!MState::isWait() || !m_model || !m_hasGrid)
        return;
    if (logsClicks())
        logMsg("click x=" + number(x) + " y=" + number(y) + " m_isFirst=" + (m_isFirst ? "true" : "false"));
    const auto& e = m_model->get(x, y);
    // The booster's number chooses what a tap does: 1 deletes the cell, 2 to 4 turn it into a
    // line, bomb or lightning cell, and 5 lets it swap with a cell that is no neighbour. Chests
    // and frozen cells refuse them all.
    int32_t b = m_host ? m_host->boosterOn() : 0;
    if (b > 0) {
        if (e.isFeatureChest() || e.isFeatureFreezing())
            return;
        normal();
        if (b == 1) {
            MState::swapSet();
            // Has to be lowered before the engine is called: onModelSwap raises it during cellDel,
            // and its value afterwards tells whether a move was taken.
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
            // The engine's cell changes first and the view follows with the same colour and
            // feature. This is no move, so the state stays waiting and the player can go on.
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
        // A second tap on the selected cell takes the selection back.
        if (x == m_firstX && y == m_firstY) {
            if (auto c = cellAt(x, y))
                c->normal();
            m_isFirst = m_isSecond = false;
            return;
        }
        if (b == 5) {
            m_secondX = x;
            m_secondY = y;
            m_isSecond = true;
            // The engine must be told before the swap is tried, since the two cells need not be
            // neighbours.
            m_model->setBoosterSwapFar(true);
            doSwapCells();
            m_host->boosterUse(5);
            return;
        }
        // A tap on a neighbour makes the move. One further away falls through and becomes the new
        // first cell: with (2, 3) selected, a tap on (5, 3) selects (5, 3) instead.
        if (m_model->isNeighbours(m_firstX, m_firstY, x, y)) {
            m_secondX = x;
            m_secondY = y;
            m_isSecond = true;
            doSwapCells();
            return;
        }
    } else if (e.isFeatureFreezing())
        return;
    m_firstX = x;
    m_firstY = y;
    m_isFirst = true;
    m_isSecond = false;
    // Clears the old highlight before the new one is set; the other way round the tapped cell
    // would lose its own.
    normal();
    if (auto c = cellAt(x, y))
        c->select(true);
}

void BVVMatch3Field::swapCells(int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    // Only a move the round waits for; a drag finishing late must not start a second move.
    if (!MState::isWait() || !m_model || !m_hasGrid)
        return;
    // A drag from an edge cell can aim outside the board, such as from x = 0 to x = -1; such a
    // move is dropped before any state changes.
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
    // Leaves the waiting state before the engine is asked, so taps and late drags are refused from
    // here until the round waits again.
    MState::swapSet();
    m_isFirst = m_isSecond = false;
    // Must come before the engine call: its announcements fill the queue during that call, and
    // clearing afterwards would throw the new move away.
    if (m_animHandler)
        m_animHandler->clear();
    m_nbSwaps = 0;
    normal();
    auto* ctl = controller();
    bool refused = ctl && ctl->isOneStep() && ctl->isMoneyLessBet();
    // When a one-step game lacks the money for the bet, the engine is not asked at all. Otherwise
    // the host makes the swap, or the engine directly if there is no host, and a false answer
    // plays the swap back.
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
    // Each cell is given the other's place, but the grid is not changed, because the engine's
    // board has not changed either.
    a->unswapTo(m_secondX, m_secondY);
    b->unswapTo(m_firstX, m_firstY);
}

void BVVMatch3Field::nbSwapIncrement(bool unswap)
{
    // A swap has two moving cells, so the first report only counts and the second ends it.
    // doSwapCells sets the count back to zero for the next move.
    ++m_nbSwaps;
    if (m_nbSwaps < 2)
        return;
    // After a refused swap the round waits again, and the money test of doSwapCells is repeated to
    // tell the player's side why. After an accepted one, swapEnd releases the queue from the
    // animSwap step.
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
    // In a one-step game each move counts its own points; in others they add up over the moves
    // until clear.
    auto* ctl = controller();
    if (ctl && ctl->isOneStep())
        m_points = 0.0f;
}

void BVVMatch3Field::onModelSwap(const Common::BVEventPtr& e)
{
    auto stage = stageOf(e);
    if (!stage)
        return;
    m_moveAnnounced = true;
    pointsAtSwap();
    // A deleted cell has no partner to change places with, so that move starts directly with its
    // combinations.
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
    // Only the falls are queued, as onModelSwap has already queued the combinations of this first
    // level.
    animFallsAdd(stage);
}

void BVVMatch3Field::onModelCascadeResult(const Common::BVEventPtr& e)
{
    auto stage = stageOf(e);
    if (!stage)
        return;
    // Steps play in the order they are added, so the combinations have to precede the falls that
    // fill their gaps.
    animCombsAdd(stage);
    animFallsAdd(stage);
}

// Queued rather than run at once: the engine finishes the turn long before the screen has shown
// it.
void BVVMatch3Field::onModelTurnEnd(const Common::BVEventPtr&) { addStep(&BVVMatch3Field::animTurnEnd); }

void BVVMatch3Field::animCombsAdd(const std::shared_ptr<BVMatch3Value>& stage)
{
    const auto& result = *stage->stage;
    addStep(&BVVMatch3Field::animCascadeStart, stage);
    // Levels from the second on get a pause before their combinations; the first follows the swap
    // directly.
    if (result.level() > 1 && m_animHandler)
        m_animHandler->pause(200);
    const auto& combs = result.combinations();
    // Four passes fix the order of play as lightning, type 1, lines, bombs, in whatever order the
    // engine lists them.
    for (const auto& c : combs)
        if (c.isTypeLightning()) {
            addStep(&BVVMatch3Field::animCombLightning, combValue(*stage, c), std::string(m_events->animLightningEnd));
            pointsAdd(c);
        }
    for (const auto& c : combs)
        if (c.isType1()) {
            // This step waits for no event, so the pause after it is what gives it time on screen.
            addStep(&BVVMatch3Field::animCombType1, combValue(*stage, c));
            if (m_animHandler)
                m_animHandler->pause(400);
            pointsAdd(c);
        }
    for (const auto& c : combs)
        if (c.isTypeLine()) {
            // The combination's id is part of the event name, so a line with id 7 waits for the
            // name ending in "_7" and is not released by another line's end.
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

void BVVMatch3Field::pointsAdd(const BVMMatch3Combination& comb)
{
    auto* ctl = controller();
    if (!m_model)
        return;
    // Points are added while steps are queued, so m_points runs ahead of what is on screen.
    float before = m_points;
    m_points += m_model->price() * static_cast<float>(comb.score(m_model->scoring()));
    if (!ctl)
        return;
    float threshold = ctl->bet() * (ctl->isSupportSuperGame() ? 2.0f : 1.0f);
    // Pauses only on the addition that crosses the threshold. With a bet of 10 and the super game
    // it is 20: going from 18 to 21 pauses, and going on from 21 to 25 does not.
    if (before < threshold && m_points >= threshold && m_animHandler)
        m_animHandler->pause(1400);
}

void BVVMatch3Field::animFallsAdd(const std::shared_ptr<BVMatch3Value>& stage)
{
    // Without a fill no step is queued, so the queue does not wait for the end of a fall that is
    // not played.
    if (!stage->stage->boardFill())
        return;
    addStep(&BVVMatch3Field::animFalls, stage,
            std::string(m_events->animCascadeFallEnd) + "_" + number(stage->stage->level()));
}

} // namespace BV::Game::Match3
