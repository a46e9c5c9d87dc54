/*
 * Runs a pick-a-box bonus in which the script decides what each pick holds and this code shows it.
 * bonusStart asks for the state, onScriptStart rebuilds the boxes from it, and each press then
 * goes through selectCell to the script and back into onScriptCell. Two totals run side by side:
 * m_win is the script's own total, while m_winSteps grows as prize timers finish and feeds the
 * counter. A "spin" reply or a take leads to ending, whose timer calls bonusExit. Box numbers
 * count from 1 in messages and from 0 in the lists.
 */
#include "game/slots/bonus/BVVSlotBonusBoxesMine.h"

#include "game/slots/bonus/BVVSlotBonusBoxes.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/bonus/BVSlotLampRunner.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <sstream>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// Whole units from hundredths by integer division, so 1250 shows as 12.
std::string amount(int64_t hundredths) { return BVMSlotUtil::points(hundredths / 100, false); }
} // namespace

std::shared_ptr<BVVSlotBonusBoxesMine> BVVSlotBonusBoxesMine::build(const Platform::BVNodePtr& parent, int32_t count)
{
    auto n = parent->addChild("BonusBoxesMine");
    auto b = n->addComponent<BVVSlotBonusBoxesMine>();
    buildBackdrop(*b, n);
    auto info = n->addChild("Info");
    Kit::topBand(info, Style::touchMin, Style::padding, Style::padding);
    b->m_txtInfo = Kit::label(info, Style::textBody, Style::textMuted);
    auto win = n->addChild("Win");
    Kit::topBand(win, Style::touchMin, Style::padding + Style::touchMin, Style::padding);
    b->m_textWin = Kit::label(win, Style::textTitle, Style::gold);
    constexpr float cell = 96.0f;
    auto grid = n->addChild("Boxes");
    // Room for three cells and the two gaps between them in each direction; sceneUpdate refits the
    // cells to the panel later.
    Kit::place(grid, {0.5f, 0.5f}, {cell * 3 + Style::gap * 2, cell * 3 + Style::gap * 2});
    b->m_grid = Kit::grid(grid, {cell, cell}, Style::gap, 3);
    for (int32_t k = 1; k <= count; ++k) {
        auto pick = BVSlotPickBox::build(grid, k, cell, "Score");
        // The three lists grow together, so index k - 1 means the same box in each of them; the
        // rest of the class relies on that.
        b->m_scores.push_back(pick.content);
        b->m_buttons.push_back(pick.lid);
        b->m_outlines.push_back(pick.outline);
    }
    auto take = n->addChild("Take");
    Kit::bottomBand(take, Style::touchMin, Style::padding, 0.0f);
    Kit::place(take, {0.5f, 0.0f}, {220.0f, Style::touchMin}, {0.0f, Style::padding});
    b->m_btnTake = Kit::button(take, Kit::ButtonKind::Primary);
    auto takeLabel = take->addChild("Label");
    Kit::fill(takeLabel);
    b->m_txtTake = Kit::label(takeLabel, Style::textBody);
    // Stays hidden until onScriptStart shows it.
    n->setActive(false);
    return b;
}

void BVVSlotBonusBoxesMine::onCreate()
{
    BVVSlotBonusBase::onCreate();
    // Sized from m_buttons, so the buttons must be in place before this runs: the state lists are
    // later indexed by box number with no size check of their own.
    m_boxStates.assign(m_buttons.size(), {});
    m_symbolStates.assign(m_buttons.size(), {});
    if (m_txtInfo)
        m_txtInfo->setText(localizable("slots." + m_handle + ".bonus_info", ""));
    if (m_txtTake)
        m_txtTake->setText(localizable("slots." + m_handle + ".bonus_take", ""));
    // The handlers capture a raw this, so they test the token first and do nothing once it has
    // expired.
    auto token = this->token();
    for (int32_t k = 1; k <= count(); ++k)
        if (auto& b = m_buttons[static_cast<size_t>(k - 1)])
            b->onClick.add([token, this, k] {
                if (!token.expired())
                    selectCell(k);
            });
    if (m_btnTake)
        m_btnTake->onClick.add([token, this] {
            if (!token.expired())
                onTake();
        });
    hide();
}

void BVVSlotBonusBoxesMine::bonusDataSet()
{
    auto p = m_model ? m_model->bonusParamFromId(m_id) : nullptr;
    if (!p)
        return;
    // Reads the first comma-separated entry alone: "9:5,12:6" gives 9 boxes and 5 steps. Without a
    // comma, find returns npos and substr takes the whole text. Text with no colon is logged and
    // leaves both numbers as they were.
    const std::string first = p->info.substr(0, p->info.find(','));
    const auto colon = first.find(':');
    if (p->info.empty() || colon == std::string::npos) {
        logErr("bonus info incorrect");
        return;
    }
    m_infoBoxes = static_cast<int32_t>(std::strtol(first.substr(0, colon).c_str(), nullptr, 10));
    m_infoSteps = static_cast<int32_t>(std::strtol(first.substr(colon + 1).c_str(), nullptr, 10));
}

void BVVSlotBonusBoxesMine::sceneUpdate()
{
    // The top room covers the info and win bands, the bottom room the take button. The last cell
    // size goes back in, so a frame with unchanged room keeps it.
    if (m_grid)
        m_fitCell = BVVSlotBonusBoxes::fitGrid(node(), *m_grid, count(),
                                               Style::padding * 2.0f + Style::touchMin * 2.0f,
                                               Style::padding * 2.0f + Style::touchMin, m_fitCell);
}

void BVVSlotBonusBoxesMine::bonusStart()
{
    stepSend({{"bonus_act", "start"}}, [this](const Common::BVDataPtr& a) { onScriptStart(a); });
}

bool BVVSlotBonusBoxesMine::isChoosable(int32_t cell) const { return BVSlotPickBox::closed(m_buttons, cell); }

bool BVVSlotBonusBoxesMine::isLit(int32_t cell) const { return BVSlotPickBox::lit(m_outlines, cell); }

// Visibility and pressability change together, because onTake tests the button's interactable
// flag.
void BVVSlotBonusBoxesMine::takeShow(bool on)
{
    if (!m_btnTake)
        return;
    m_btnTake->setInteractable(on);
    if (m_btnTake->node())
        m_btnTake->node()->setActive(on);
}

void BVVSlotBonusBoxesMine::onScriptStart(const Common::BVDataPtr& answer)
{
    logMsg("onScriptStart data=" + (answer ? answer->toString() : std::string("none")));
    show();
    // Fits the grid at once instead of waiting for the next frame's update.
    sceneUpdate();
    takeShow(false);
    sound("bonus_loop");
    background(true);
    // The screen is reused, so lids and labels from an earlier bonus are put back before the
    // history opens its own boxes.
    for (int32_t k = 1; k <= count(); ++k) {
        auto& b = m_buttons[static_cast<size_t>(k - 1)];
        b->setInteractable(true);
        b->node()->setActive(true);
        m_scores[static_cast<size_t>(k - 1)]->setText("");
    }
    after("flash", 0.5, [this] { flash(); }, 0, 0.5);
    m_winSteps = m_win = 0;
    m_historyPos.clear();
    if (m_textWin)
        m_textWin->setText("");
    m_infoData = infoOf(answer);
    if (m_infoData) {
        m_step = m_infoData->attrInt("step");
        int64_t sum = 0;
        std::stringstream in(m_infoData->attr("history").value_or(""));
        // Each entry is box:symbol:prize, with the prize in hundredths. "3:2:500,7:1:1200" opens
        // boxes 3 and 7, shows 5 and 12, and leaves sum at 1700. Empty entries are skipped.
        for (std::string entry; std::getline(in, entry, ',');) {
            if (entry.empty())
                continue;
            std::stringstream fields(entry);
            std::string c, s, w;
            std::getline(fields, c, ':');
            std::getline(fields, s, ':');
            std::getline(fields, w, ':');
            const int32_t cell = static_cast<int32_t>(std::strtol(c.c_str(), nullptr, 10));
            // Must come before the indexing below, which casts cell - 1 to an unsigned type. Text
            // that is no number reads as 0 and is turned away here too.
            if (cell < 1 || cell > count()) {
                logErr("boxes-mine bonus: the history names box \"" + c + "\" of " + std::to_string(count()));
                continue;
            }
            const int64_t prize = std::strtoll(w.c_str(), nullptr, 10);
            m_boxStates[static_cast<size_t>(cell - 1)].push_back("box_end");
            m_scores[static_cast<size_t>(cell - 1)]->setText(amount(prize));
            m_symbolStates[static_cast<size_t>(cell - 1)].push_back("symbol_" + s);
            // Opened earlier: the lid is off, the box shows what it held.
            m_buttons[static_cast<size_t>(cell - 1)]->setInteractable(false);
            m_buttons[static_cast<size_t>(cell - 1)]->node()->setActive(false);
            // One restored box is enough to offer the take.
            takeShow(true);
            m_historyPos.push_back(cell);
            sum += prize;
        }
        // Both totals start equal, so prizes that onScoreEnd adds later build on the restored sum.
        m_win = m_winSteps = sum;
    }
    textWinSet();
}

void BVVSlotBonusBoxesMine::selectCell(int32_t cell)
{
    if (!isOpen() || !isChoosable(cell))
        return;
    auto& b = m_buttons[static_cast<size_t>(cell - 1)];
    // The lid is shut off before the request goes out, so a second press on the same box fails
    // isChoosable while the reply is pending.
    b->setInteractable(false);
    b->node()->setActive(false);
    m_outlines[static_cast<size_t>(cell - 1)]->setActive(false);
    m_scores[static_cast<size_t>(cell - 1)]->setText("");
    m_boxStates[static_cast<size_t>(cell - 1)].push_back("box_anim");
    sound("bonus_attempt");
    stepSend({{"cell", std::to_string(cell)}}, [this](const Common::BVDataPtr& a) { onScriptCell(a); });
}

void BVVSlotBonusBoxesMine::onScriptCell(const Common::BVDataPtr& answer)
{
    auto info = infoOf(answer);
    if (!info)
        return;
    const int32_t cell = info->attrInt("cell");
    // The box number comes from the reply, not from the press, so it is checked before it is used
    // as an index or any field changes.
    if (cell < 1 || cell > count()) {
        logErr("boxes-mine bonus: the reply opens box " + std::to_string(cell) + " of " + std::to_string(count()) +
               "; ignored");
        return;
    }
    m_infoData = info;
    m_win = info->attrLong("win");
    m_winStep = info->attrLong("win_step");
    m_symbolCurrent = info->attrInt("symbol_step");
    m_cellCurrent = cell;
    // Has to precede pressEnable below, which keeps the boxes listed here disabled.
    m_historyPos.push_back(cell);
    if (m_model)
        m_model->bonusWinSet(m_win);
    const auto at = static_cast<size_t>(cell - 1);
    // The box's prize animation ends with its win counted.
    const int64_t step = m_winStep;
    // The prize is captured by value, since another reply may overwrite m_winStep before this
    // timer fires. The box number in the timer's name keeps the timers of different boxes apart.
    after("score" + std::to_string(cell), m_scoreTime, [this, step] { onScoreEnd(step); });
    // A symbol below 1 is a mine: the label is emptied and the take withdrawn.
    if (m_symbolCurrent < 1) {
        m_symbolStates[at].push_back("mine");
        m_scores[at]->setText("");
        takeShow(false);
        sound("bonus_lose");
        sound("bonus_loop_stop");
    } else {
        m_symbolStates[at].push_back("symbol_" + std::to_string(m_symbolCurrent));
        m_scores[at]->setText(amount(m_winStep));
        takeShow(true);
        pressEnable(true);
        sound("bonus_attempt_win");
    }
    // The state "spin" means the bonus is over, after a prize as well as after a mine. The lids
    // come off so that no box can be picked during the six seconds before the exit.
    if (info->attr("state").value_or("") == "spin") {
        if (m_model)
            m_model->sendTurnMakeAfterGame();
        for (auto& b : m_buttons) {
            b->setInteractable(false);
            b->node()->setActive(false);
        }
        ending(6.0);
    }
}

void BVVSlotBonusBoxesMine::ending(double seconds)
{
    // The highlight stops; a prize still on its way lands before the end.
    cancel("flash");
    for (auto& o : m_outlines)
        o->setActive(false);
    // After a take this is one second, the same as the default m_scoreTime, and after a "spin"
    // reply six.
    after("bonusExit", seconds, [this] { bonusExit(); });
}

// Boxes in m_historyPos stay disabled whatever b is, so passing true frees just the unopened ones.
void BVVSlotBonusBoxesMine::pressEnable(bool b)
{
    for (int32_t k = 1; k <= count(); ++k) {
        const bool opened = std::find(m_historyPos.begin(), m_historyPos.end(), k) != m_historyPos.end();
        m_buttons[static_cast<size_t>(k - 1)]->setInteractable(!opened && b);
    }
}

// Adds one prize to the shown total: with 1700 counted, a step of 300 makes 2000 and the counter
// reads 20. When the script's total is zero the counter shows "0" instead. With m_winEffect on, it
// goes blank first and textWinSet fills it half a second later.
void BVVSlotBonusBoxesMine::onScoreEnd(int64_t winStep)
{
    m_winSteps += winStep;
    if (m_winEffect && m_win > 0) {
        if (m_textWin)
            m_textWin->setText("");
        after("textWinSet", 0.5, [this] { textWinSet(); });
    } else if (m_textWin)
        m_textWin->setText(m_win > 0 ? amount(m_winSteps) : "0");
}

void BVVSlotBonusBoxesMine::textWinSet()
{
    if (m_textWin)
        m_textWin->setText(amount(m_winSteps));
}

void BVVSlotBonusBoxesMine::onTake()
{
    if (!isOpen() || !m_btnTake || !m_btnTake->interactable())
        return;
    // Disabled before sending, so a second press is stopped by the interactable test above.
    m_btnTake->setInteractable(false);
    stepSend({{"bonus_act", "take"}}, [this](const Common::BVDataPtr& a) { onScriptTake(a); });
}

void BVVSlotBonusBoxesMine::onScriptTake(const Common::BVDataPtr&)
{
    if (m_model)
        m_model->sendTurnMakeAfterGame();
    ending(1.0);
}

void BVVSlotBonusBoxesMine::flash()
{
    if (!isShow() || m_buttons.empty())
        return;
    // Without a hover source the pointer counts as being over no box, and the light runs on.
    BVSlotPickBox::lampStep(m_buttons, m_outlines, m_hovered ? m_hovered() : 0);
}

void BVVSlotBonusBoxesMine::bonusExit()
{
    sound("bonus_loop_stop");
    if (m_win > 0)
        sound("bonus_win");
    hide();
    background(false);
    // Pending timers go before the end is announced, so no late prize or highlight touches the
    // hidden screen. The event comes last, when this bonus is already hidden and closed.
    cancelAll();
    logWrn("bonusExit win=" + std::to_string(m_win));
    closed();
    eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(m_id, resultWin()));
}

} // namespace BV::Game::Slots
