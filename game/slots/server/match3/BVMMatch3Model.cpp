/*
 * Carries a match-3 game between the server's bus messages and the shared engine. An offer with an
 * info node passes through initFromInfo and initParam into the engine, which then announces the
 * new board. An accepted swap goes out as a turn and leaves the engine waiting; onBonusTurnMake
 * stores the answer's numbers first and then lets the cascade run. What the engine reports comes
 * back through publish. m_isInit gates the swaps, and the engine's isAwaitingServer pairs an
 * answer with the swap it belongs to.
 */
#include "game/slots/server/match3/BVMMatch3Model.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/match3/engine/BVMMatch3Profile.h"
#include "game/match3/exchange/IBVAMatch3.h"

#include <algorithm>
#include <limits>

namespace BV::Slot::Match3 {

using Common::BVCommon;
using Game::Slots::BVES;

namespace {

// Clamps instead of cutting bits off: 3000000000 becomes 2147483647, where a bare cast would give
// a negative number.
int32_t toInt(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A missing node and a missing attribute both give an empty string, so callers need no check of
// their own.
std::string attrText(const BVDataPtr& n, std::string_view name)
{
    return n ? n->attrStr(name).value_or("") : std::string();
}

} // namespace

BVMMatch3Model::BVMMatch3Model()
    : BVObject("BVMMatch3Model"), m_engine(Game::Match3::BVMMatch3Profile::server())
{
    m_engine.sinkSet([this](const Game::Match3::BVMMatch3Event& e) { publish(e); });
}

bool BVMMatch3Model::onCreate()
{
    eventSign(BVES::eBonusTurnOffer, &BVMMatch3Model::onBonusTurnOffer);
    eventSign(BVES::eBonusTurnMake, &BVMMatch3Model::onBonusTurnMake);
    return true;
}

void BVMMatch3Model::onDestroy() { clear(); }

void BVMMatch3Model::clear()
{
    // The two turn handlers are signed in onCreate alone, so after a clear the model hears no
    // offer or answer until that runs again. The booster handler returns with the next initParam,
    // because m_signed is reset here.
    eventUnsign(BVES::eBonusTurnOffer, &BVMMatch3Model::onBonusTurnOffer);
    eventUnsign(BVES::eBonusTurnMake, &BVMMatch3Model::onBonusTurnMake);
    eventUnsign(eBoosterAdd, &BVMMatch3Model::onBoosterAdd);
    m_signed = false;
}

void BVMMatch3Model::publish(const Game::Match3::BVMMatch3Event& e)
{
    if (e.name.empty())
        return;
    // The order of the tests decides the payload: init carries the model itself, then a snapshot
    // wins over a number, and an event with neither goes out bare.
    if (e.name == eInit) {
        eventSend(e.name, self());
    } else if (e.snapshot) {
        eventSend(e.name, Game::Match3::BVMatch3Value::ofStage(*e.snapshot));
    } else if (e.value) {
        eventSend(e.name, Game::Match3::BVMatch3Value::ofNumber(*e.value));
    } else {
        eventSend(e.name);
    }
}

void BVMMatch3Model::initFromInfo(const BVDataPtr& info)
{
    if (!info) {
        logErr("match-3 game without its info node");
        return;
    }
    const int32_t w = info->attrInt("width");
    const int32_t h = info->attrInt("height");
    // Checked before the grid is allocated from these sizes. initParam checks again because it is
    // public and can be called without this method.
    if (!fits(w, h))
        return;
    m_doublewin = info->attrLong("doublewin");

    const std::string boardText = attrText(info, "board");
    const std::vector<std::string> rows = BVCommon::stringToArray(boardText, ";");
    logWrn("match-3 board " + boardText + " rows " + std::to_string(rows.size()) + " size " + std::to_string(w) +
           " x " + std::to_string(h));
    // Cells the text leaves out stay 0: on a board 3 wide and 2 high, the text 1,2;3 gives the
    // rows 1,2,0 and 3,0,0.
    Grid grid(static_cast<size_t>(std::max(h, 0)), std::vector<int32_t>(static_cast<size_t>(std::max(w, 0)), 0));
    if (static_cast<int32_t>(rows.size()) > h)
        logErr("match-3 board has " + std::to_string(rows.size()) + " rows for " + std::to_string(h) +
               ": the rows beyond are left out");
    for (size_t r = 0; r < rows.size() && r < grid.size(); ++r) {
        const std::vector<std::string> cells = BVCommon::stringToArray(rows[r], ",");
        if (cells.size() > grid[r].size())
            logErr("match-3 board row " + std::to_string(r) + " has " + std::to_string(cells.size()) +
                   " cells for " + std::to_string(w) + ": the cells beyond are left out");
        for (size_t c = 0; c < cells.size() && c < grid[r].size(); ++c)
            grid[r][c] = BVCommon::stringToInt(cells[c]);
    }

    std::vector<int32_t> colors;
    for (const std::string& part : BVCommon::stringToArray(attrText(info, "cached_colors"), ","))
        colors.push_back(BVCommon::stringToInt(part));

    initParam(w, h, info->attrInt("colors"), info->attrInt("start_coins"), info->attrInt("step"),
              info->attrInt("steps"), info->attrLong("score"), info->attrInt("index_color"), grid, colors);
}

bool BVMMatch3Model::fits(int32_t w, int32_t h)
{
    if (w >= 1 && h >= 1 && w <= Engine::kSideMost && h <= Engine::kSideMost)
        return true;
    // No game of the last offer goes on under the refused one: no swap goes out for it.
    m_isInit = false;
    logErr("match-3 board of " + std::to_string(w) + " x " + std::to_string(h) + " refused: the field holds 1 to " +
           std::to_string(Engine::kSideMost) + " cells a side");
    return false;
}

void BVMMatch3Model::initParam(int32_t w, int32_t h, int32_t c, int64_t pr, int32_t step, int32_t steps,
                               int64_t score, int32_t colorCurrentIndex, const std::optional<Grid>& brd,
                               const std::optional<std::vector<int32_t>>& cachedColors)
{
    if (!fits(w, h))
        return;
    // Price and m_isInit are set before the engine's initParam, because that call sends the init
    // event and a listener may read them from the model it receives.
    m_price = pr;
    m_isInit = true;
    m_engine.initBaseParam(w, h, c, steps);
    m_engine.currentIndexSet(colorCurrentIndex);
    m_engine.scoreServerSet(toInt(score));
    // A second offer finds the handler signed already, so it is not signed twice.
    if (!m_signed) {
        eventSign(eBoosterAdd, &BVMMatch3Model::onBoosterAdd);
        m_signed = true;
    }
    // The engine sends the init event once its board is laid.
    m_engine.initParam(static_cast<float>(pr), step, toInt(score), brd, cachedColors, std::nullopt);
}

void BVMMatch3Model::onBonusTurnOffer(const Common::BVEventPtr& e)
{
    auto bonus = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    if (!bonus || !isOurs(bonus->attrInt("id")))
        return;
    logWrn("match-3 offer " + bonus->toString());
    // An offer without info leaves the running board alone and updates just the step and the
    // chest. The id is stored before the init event goes out, so listeners can already tell bonus
    // from gamble.
    if (auto info = bonus->node("info")) {
        m_bonusId = bonus->attrInt("id");
        initFromInfo(info);
    }
    // Comes after initFromInfo, so turn.step replaces the step taken from the info node.
    m_engine.stepSet(bonus->attrInt("turn.step"));
    if (bonus->isAttr("turn.chest_score"))
        m_engine.chestSet(m_engine.isChestArtifact(), true, toInt(bonus->attrLong("turn.chest_score")));
}

void BVMMatch3Model::onBonusTurnMake(const Common::BVEventPtr& e)
{
    auto bonus = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    if (!bonus || !isOurs(bonus->attrInt("id")))
        return;
    logMsg("match-3 answer " + bonus->toString());
    // These values go in before swapContinue, so the cascade starts from the server's colour
    // position, score and step.
    m_engine.currentIndexSet(bonus->attrInt("turn.index_color"));
    m_engine.scoreServerSet(toInt(bonus->attrLong("turn.score")));
    m_engine.stepSet(bonus->attrInt("turn.step"));
    if (bonus->isAttr("turn.chest_score")) {
        m_engine.chestSet(m_engine.isChestArtifact(), true, toInt(bonus->attrLong("turn.chest_score")));
        m_engine.insteadStepsSet(bonus->attrInt("turn.instead_steps"));
    }
    // An answer with no swap of ours waiting would cascade a board the server never saw.
    if (!m_engine.isAwaitingServer()) {
        logErr("match-3 answer with no swap waiting for it: the board stays as it is");
        return;
    }
    m_engine.swapContinue(true);
}

void BVMMatch3Model::onBoosterAdd(const Common::BVEventPtr& e)
{
    auto* comb = Game::Slots::slotUnbox<Game::Slots::BVMSlotSpinResultComb*>(e ? e->m_data : nullptr, nullptr);
    if (!comb)
        return;
    // The result is written into the combination the event points to, so the sender can read it
    // there afterwards.
    comb->boosters = m_engine.boosterAdd(comb->boosterId);
}

bool BVMMatch3Model::swapBalls(int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    if (!m_isInit) {
        logErr("match-3 swap before the game has started: refused");
        return false;
    }
    if (m_engine.isAwaitingServer()) {
        logErr("match-3 swap while the last one waits for the server: refused");
        return false;
    }
    if (!m_engine.swapBalls(fx, fy, sx, sy, true, true))
        return false;
    const std::string first = std::to_string(fx) + "," + std::to_string(fy);
    const std::string second = std::to_string(sx) + "," + std::to_string(sy);
    logMsg("swapBalls " + first + " _ " + second);
    auto turn = BVData::bvData("turn");
    turn->attrAdd("place", 1);
    turn->attrAdd("action", "swap");
    turn->attrAdd("first", first);
    turn->attrAdd("second", second);
    // Sent last, once the engine has taken the swap, since onBonusTurnMake turns away an answer
    // for which no swap waits.
    eventSend(Game::BVGameCentralizedSlot::eventTurnSend, turn);
    return true;
}

void BVMMatch3Model::cellDel(int32_t x, int32_t y)
{
    if (m_engine.boosterCellDelCount() <= 0) {
        logErr("match-3 cell delete without a booster: refused");
        return;
    }
    // A delete travels as a swap of the cell with itself: for cell 2,3 both first and second read
    // 2,3. The flag has to be set before swapBalls, where the engine judges the pair.
    m_engine.setBoosterCellDel(true);
    swapBalls(x, y, x, y);
}

bool BVMMatch3Model::autoplay()
{
    // The search works on the live board and puts its trial swaps back before swapBalls plays the
    // chosen one.
    const auto m = BVMMatch3Moves::possibleMoves(m_engine, true);
    return m && swapBalls(m->fx, m->fy, m->sx, m->sy);
}

} // namespace BV::Slot::Match3
