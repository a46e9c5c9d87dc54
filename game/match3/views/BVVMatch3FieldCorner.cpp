/*
 * Lays the board out with anchors given as fractions of the parent, and queues the extra steps of
 * the tables' game. Positions go through anchorAt(), which shifts the anchors of the m_cell
 * template by the steps that placeNode() and probe() hand it. The two probe nodes made in
 * initField() then give cellWidth() and cellHeight() the pitch in local units, while a routine on
 * the node watches the screen size and has the board anchored again when it changes. Model events
 * queue steps in m_animHandler; a step that waits names the end event the base class's step will
 * send, so both sides must build the same name.
 */
#include "game/match3/views/BVVMatch3FieldCorner.h"

#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/exchange/IBVAMatch3.h"

#include "core/BVEvent.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRoutine.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

namespace BV::Game::Match3 {

namespace {

// Checks the screen size on every second frame, the first time after two frames have passed. It
// holds a plain pointer to the field, and clear() stops it together with the node's other
// routines.
Platform::BVRoutine resizeRoutine(BVVMatch3FieldCorner* field)
{
    co_yield Platform::BVWait::frame();
    for (;;) {
        co_yield Platform::BVWait::frame();
        field->checkScreen();
        co_yield Platform::BVWait::frame();
    }
}

} // namespace

// Shifts both anchor corners by the same amount, so the node keeps the template's span and
// stretches with the parent as the template does. With template anchors from 0.0 to 0.1 in x and
// dx 0.2, the node gets 0.2 to 0.3. Without a node or a template nothing is moved.
void BVVMatch3FieldCorner::anchorAt(const Platform::BVNodePtr& n, float dx, float dy)
{
    auto tn = m_cell ? m_cell->node() : nullptr;
    if (!n || !tn)
        return;
    const auto& t = tn->transform();
    n->transform().setAnchors({t.anchorMin().x + dx, t.anchorMin().y + dy}, {t.anchorMax().x + dx, t.anchorMax().y + dy});
    // A zero offset puts the node exactly on its anchors and drops whatever offset an earlier move
    // left on it.
    n->transform().setAnchoredPosition({0.0f, 0.0f});
}

void BVVMatch3FieldCorner::placeNode(const Platform::BVNodePtr& n, int32_t x, int32_t y)
{
    // Rows count downwards while anchors grow upwards, hence the minus. With a step of 0.125 in
    // both directions, column 3 of row 2 is shifted by 0.375 and -0.25.
    anchorAt(n, m_cellBetweenX * static_cast<float>(x), -m_cellBetweenY * static_cast<float>(y));
}

// A horizontal sweep is shifted by rows alone and a vertical one by columns alone, so index is a
// row in the first case and a column in the second. Both nodes must exist; animCombLine() has
// checked them before it calls.
void BVVMatch3FieldCorner::placeSweep(const Platform::BVNodePtr& n, const Platform::BVNodePtr& tmpl, bool hor,
                                      int32_t index)
{
    const auto& t = tmpl->transform();
    float dx = hor ? 0.0f : m_cellBetweenX * static_cast<float>(index);
    float dy = hor ? -m_cellBetweenY * static_cast<float>(index) : 0.0f;
    n->transform().setAnchors({t.anchorMin().x + dx, t.anchorMin().y + dy}, {t.anchorMax().x + dx, t.anchorMax().y + dy});
    // Unlike a cell, a sweep keeps the offset its template was laid out with.
    n->transform().setAnchoredPosition(t.anchoredPosition());
}

// Makes a copy of the cell template that serves for its position alone, so it is switched off
// before it joins the tree. It must share the template's parent, because the pitch is the
// difference of the two local positions. Returns null when there is no template or the template
// has no parent.
Platform::BVNodePtr BVVMatch3FieldCorner::probe(float dx, float dy)
{
    auto tn = m_cell ? m_cell->node() : nullptr;
    auto parent = tn ? tn->parent() : nullptr;
    auto n = m_cell ? m_cell->instantiate() : nullptr;
    if (!n || !parent)
        return nullptr;
    n->setActive(false);
    parent->addChild(n);
    n->setName(dx != 0.0f ? "cell_next_x" : "cell_next_y");
    anchorAt(n, dx, dy);
    return n;
}

float BVVMatch3FieldCorner::cellWidth() const
{
    // Until the grid and the probe exist there is nothing to measure, so the fixed m_cellWidth is
    // used.
    if (!m_hasGrid || !m_cell || !m_cellNextX)
        return static_cast<float>(m_cellWidth);
    return BVVMatch3Cell::localOf(m_cellNextX).x - BVVMatch3Cell::localOf(m_cell->node()).x;
}

float BVVMatch3FieldCorner::cellHeight() const
{
    if (!m_hasGrid || !m_cell || !m_cellNextY)
        return static_cast<float>(m_cellHeight);
    // The probe lies one row lower and so has the smaller y; subtracting it from the template
    // keeps the height positive. A template at -40 and a probe at -120 give 80.
    return BVVMatch3Cell::localOf(m_cell->node()).y - BVVMatch3Cell::localOf(m_cellNextY).y;
}

// Answers true once for each change, since the new size is stored before it returns. Without a
// scene the stored size is left as it was, and a change is noticed at a later check.
bool BVVMatch3FieldCorner::screenChanged()
{
    auto n = node();
    auto* scene = n ? n->scene() : nullptr;
    if (!scene)
        return false;
    auto r = scene->rootRect();
    // Whole numbers are compared, so a shift within one unit, such as 1080.2 to 1080.7, does not
    // lay the board out again.
    auto w = static_cast<int32_t>(r.width);
    auto h = static_cast<int32_t>(r.height);
    if (w == m_screenWidth && h == m_screenHeight)
        return false;
    m_screenWidth = w;
    m_screenHeight = h;
    return true;
}

void BVVMatch3FieldCorner::checkScreen()
{
    if (screenChanged())
        arrangeBoard();
}

void BVVMatch3FieldCorner::resizeStart()
{
    auto time = Platform::BVEngineTime::current();
    auto n = node();
    if (!time || !n)
        return;
    // Called for its side effect: it stores the present size, so the routine's first check does
    // not take the starting size for a change.
    screenChanged();
    time->startRoutine(n, resizeRoutine(this));
}

// Goes by grid index and not by where a cell is drawn, so each cell returns to the place the grid
// holds it at. Empty places are skipped.
void BVVMatch3FieldCorner::arrangeBoard()
{
    logWrn("arrangeBoard");
    for (int32_t y = 0; y < m_gridH; ++y)
        for (int32_t x = 0; x < m_gridW; ++x)
            if (auto c = cellAt(x, y))
                placeNode(c->node(), x, y);
}

// May run again for a new game: the old probes are destroyed before new ones are made, and the
// fill event is signed only if it is not signed yet, so neither piles up.
void BVVMatch3FieldCorner::initField()
{
    BVVMatch3Field::initField();
    if (m_cellNextX)
        m_cellNextX->destroy();
    if (m_cellNextY)
        m_cellNextY->destroy();
    m_cellNextX = probe(m_cellBetweenX, 0.0f);
    m_cellNextY = probe(0.0f, -m_cellBetweenY);
    // Cells moved keep their old anchors with an offset of whole pitches: a new screen size
    // changes the pitch, so the board is anchored again.
    resizeStart();
    // The board event stays heard after clear, until the view retires; the handler does
    // nothing while there is no grid.
    if (playsTable() && !eventIsSign(m_events->modelFillBoard))
        eventSign(m_events->modelFillBoard, &BVVMatch3FieldCorner::onModelFillBoard);
}

void BVVMatch3FieldCorner::buildCells()
{
    // The tables' engine lays its board on its own event, after the field is set up.
    if (!playsTable())
        BVVMatch3Field::buildCells();
}

void BVVMatch3FieldCorner::clear()
{
    BVVMatch3Field::clear();
    auto time = Platform::BVEngineTime::current();
    // This stops every routine started on the node, not the resize check alone; initField() starts
    // that one again.
    if (auto n = node(); time && n)
        time->stopAllRoutines(n);
}

void BVVMatch3FieldCorner::onRetire()
{
    // Under the machines' names there is no such event name, so there is nothing to unsign.
    if (playsTable())
        eventUnsign(m_events->modelFillBoard, &BVVMatch3FieldCorner::onModelFillBoard);
    BVVMatch3Field::onRetire();
}

void BVVMatch3FieldCorner::signEvents()
{
    BVVMatch3Field::signEvents();
    // The three names below are null whenever modelFillBoard is, in both name sets, so this one
    // test covers them all.
    if (!playsTable())
        return;
    eventSign(m_events->modelDoubleResult, &BVVMatch3FieldCorner::onModelDoubleResult);
    eventSign(m_events->modelTotalClear, &BVVMatch3FieldCorner::onModelTotalClear);
    eventSign(m_events->startEnd, &BVVMatch3FieldCorner::onStartEnd);
}

// Mirrors signEvents(); an event added to one must be added to the other.
void BVVMatch3FieldCorner::unsignEvents()
{
    BVVMatch3Field::unsignEvents();
    if (!playsTable())
        return;
    eventUnsign(m_events->modelDoubleResult, &BVVMatch3FieldCorner::onModelDoubleResult);
    eventUnsign(m_events->modelTotalClear, &BVVMatch3FieldCorner::onModelTotalClear);
    eventUnsign(m_events->startEnd, &BVVMatch3FieldCorner::onStartEnd);
}

void BVVMatch3FieldCorner::onModelFillBoard(const Common::BVEventPtr&) { fillBoard(); }

// Replaces the whole board with the one the model now holds. The old cells are retired first,
// while the grid still has the size they were stored under.
void BVVMatch3FieldCorner::fillBoard()
{
    if (!m_hasGrid || !m_model)
        return;
    retireCells();
    if (m_model->width() != m_gridW || m_model->height() != m_gridH) {
        m_gridW = m_model->width();
        m_gridH = m_model->height();
        // The cell list is one slot per place, so a model that grows from 8 by 8 to 9 by 8 needs
        // 72 slots instead of 64.
        m_cells.assign(static_cast<size_t>(m_gridW * m_gridH), nullptr);
    }
    // The templates are switched on just while cells are copied from them, then hidden again.
    templatesActive(true);
    // The base version is named outright, because this class's own buildCells() does nothing on
    // the tables.
    BVVMatch3Field::buildCells();
    templatesActive(false);
    resetCounters();
    shadowHide();
}

void BVVMatch3FieldCorner::onStartEnd(const Common::BVEventPtr&) { shadowHide(); }

void BVVMatch3FieldCorner::pointsAtSwap()
{
    if (!playsTable())
        BVVMatch3Field::pointsAtSwap();
    else if (m_model)
        m_points = static_cast<float>(m_model->score());
}

// Tells animCombLine() and animCombBomb() which cells to leave standing. In a double result
// lightnings stay as well as bombs, since their own steps come later in the queue and start from
// those places.
bool BVVMatch3FieldCorner::keepsCell(const BVMMatch3Combination& comb, const BVVMatch3Cell& cell) const
{
    if (!playsTable())
        return BVVMatch3Field::keepsCell(comb, cell);
    return cell.isFeatureBomb() || (comb.isDouble() && cell.isFeatureLightning());
}

// On the tables the sound needs a cell in the top left place; an empty corner keeps it silent.
bool BVVMatch3FieldCorner::soundsFallAll() const { return !playsTable() || cellAt(0, 0) != nullptr; }

void BVVMatch3FieldCorner::logLightning(int32_t x, int32_t y)
{
    if (!playsTable())
        BVVMatch3Field::logLightning(x, y);
    else
        logMsg("animCombLightning: " + std::to_string(x) + "::" + std::to_string(y));
}

void BVVMatch3FieldCorner::onAnimTurnEnd(const Common::BVEventPtr& e)
{
    // The machines' board falls away at the end as the plain field's does.
    if (!playsTable())
        return BVVMatch3Field::onAnimTurnEnd(e);
    auto* ctl = controller();
    // Acts when no steps are left; a controller in one-step mode prevents it, while a missing
    // controller does not.
    if (m_model && m_model->step() == 0 && !(ctl && ctl->isOneStep()))
        invokeLater("shadowField", 0.3, [this] { shadowField(); });
}

// ---- Super game

void BVVMatch3FieldCorner::onModelDoubleResult(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    auto me = std::dynamic_pointer_cast<BVVMatch3FieldCorner>(self());
    if (!v || !v->stage || !m_animHandler || !me)
        return;
    // Queues one of this class's own methods with its value and, if given, the event that ends the
    // wait. The shared pointer to the field serves both as the target and as the owner of the
    // step.
    auto step = [&](void (BVVMatch3FieldCorner::*m)(const Common::BVObjectPtr&), Common::BVObjectPtr value,
                    std::optional<std::string> wait) {
        m_animHandler->add(Casino::BVAnimObjectAction::of(me, m), std::move(value), std::move(wait),
                           Casino::BVAnimOwner(me));
    };
    step(&BVVMatch3FieldCorner::animDoubleResultStart, v, std::nullopt);
    m_animHandler->pause(2200);
    // The order is fixed: lines, then bombs, then lightnings, then the falls. The cells kept by
    // keepsCell() must still stand when their own step comes.
    const auto& result = *v->stage;
    addStep(&BVVMatch3Field::animCascadeStart, v);
    if (result.level() > 1)
        m_animHandler->pause(200);
    const auto& combs = result.combinations();
    for (const auto& c : combs)
        if (c.isTypeLine()) {
            // The wait name must equal the one animCombLine() builds: the line end name, an
            // underscore and the combination's id, so id 3 ends in _3.
            addStep(&BVVMatch3Field::animCombLine, combValue(*v, c),
                    std::string(BVEM::eAnimLineEnd) + "_" + std::to_string(c.id()));
            pointsAdd(c);
        }
    for (const auto& c : combs)
        if (c.isTypeBomb()) {
            addStep(&BVVMatch3Field::animCombBomb, combValue(*v, c),
                    std::string(BVEM::eAnimExplosionEnd) + "_" + std::to_string(c.id()));
            pointsAdd(c);
        }
    for (const auto& c : combs)
        if (c.isTypeLightning()) {
            m_animHandler->pause(500);
            // The lightning end event is sent without an id, so the wait name has none either.
            addStep(&BVVMatch3Field::animCombLightning, combValue(*v, c), std::string(BVEM::eAnimLightningEnd));
            pointsAdd(c);
        }
    m_animHandler->pause(500);
    // This name ends in the cascade level, as animFallsRun() builds it.
    step(&BVVMatch3FieldCorner::animFallsDouble, v,
         std::string(BVEM::eAnimCascadeFallEnd) + "_" + std::to_string(result.level()));
}

void BVVMatch3FieldCorner::animDoubleResultStart(const Common::BVObjectPtr& v)
{
    eventSend(BVEM::eAnimDoubleResultStart, v);
    for (auto& c : m_cells)
        if (c && !c->isGone() && c->isFeature())
            c->scaleAnim(4);
}

void BVVMatch3FieldCorner::animFallsDouble(const Common::BVObjectPtr& v)
{
    auto value = std::dynamic_pointer_cast<BVMatch3Value>(v);
    // No refills are asked for, so the places left empty stay empty even if the stage carries new
    // cells. The stage was checked before this step was queued.
    if (value && value->stage)
        animFallsRun(value, false, true);
}

void BVVMatch3FieldCorner::onModelTotalClear(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    auto me = std::dynamic_pointer_cast<BVVMatch3FieldCorner>(self());
    if (!m_animHandler || !me)
        return;
    // A missing event or number counts as a score of 0, and the step is still played.
    int32_t score = v && v->number ? static_cast<int32_t>(*v->number) : 0;
    m_animHandler->add(Casino::BVAnimIntAction::of(me, &BVVMatch3FieldCorner::animTotalClear), score, std::nullopt,
                       Casino::BVAnimOwner(me));
    m_animHandler->pause(2800);
}

void BVVMatch3FieldCorner::animTotalClear(int32_t score)
{
    eventSend(BVEM::eAnimTotalClear, BVMatch3Value::ofNumber(score));
}

} // namespace BV::Game::Match3
