/*
 * Runs a bonus in which the player opens boxes in a grid and the script decides what each opened
 * box wins. The build function makes the nodes and fills parallel vectors; boxes are numbered from
 * 1, while the vectors are indexed from 0. The reply to the start step resets the board and
 * replays the history, so a round already under way resumes where it stood. After that a tap
 * closes the lid's button and sends the cell, and the reply updates the total, flies the win and
 * adds it to the counter on arrival. A reply whose state is "spin" ends the round, and the exit
 * follows five seconds later.
 */
#include "game/slots/bonus/BVVSlotBonusBoxes.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/bonus/BVSlotLampRunner.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// Wins are kept in hundredths and shown as whole points; the integer division drops the rest, so
// 1250 shows as 12.
std::string amount(int64_t hundredths) { return BVMSlotUtil::points(hundredths / 100, false); }
} // namespace

BVSlotPickBox BVSlotPickBox::build(const Platform::BVNodePtr& grid, int32_t k, float cell, const char* contentName)
{
    BVSlotPickBox out;
    out.node = grid->addChild("Box" + std::to_string(k));
    Kit::prefer(out.node, cell, cell);
    // The box's content behind its lid: the lid is the button, hidden once opened.
    auto content = out.node->addChild("Content");
    Kit::fill(content);
    Kit::backdrop(content, Style::surface);
    auto contentText = content->addChild(contentName);
    Kit::fill(contentText);
    out.content = Kit::label(contentText, Style::textTitle, Style::gold);
    auto lid = out.node->addChild("Lid");
    Kit::fill(lid);
    out.lid = Kit::button(lid, Kit::ButtonKind::Secondary);
    auto mark = lid->addChild("Label");
    Kit::fill(mark);
    Kit::label(mark, Style::textTitle)->setText("?");
    // The outline hangs under the lid, so it disappears with it. Its own active flag stays set,
    // though, and lit() reads that flag, which is why boxShow clears it separately.
    out.outline = lid->addChild("Outline");
    Kit::fill(out.outline);
    Kit::image(out.outline, "roulette_marker")->setRaycastTarget(false);
    out.outline->setActive(false);
    return out;
}

std::shared_ptr<BVVSlotBonusBoxes> BVVSlotBonusBoxes::build(const Platform::BVNodePtr& parent, int32_t count)
{
    auto n = parent->addChild("BonusBoxes");
    auto b = n->addComponent<BVVSlotBonusBoxes>();
    buildFrame(*b, n, b->localizable("slots.bonus.boxes", "Open the boxes"));
    auto counter = n->addChild("Win");
    Kit::topBand(counter, Style::touchMin, Style::padding + Style::textTitle * 2.0f, Style::padding);
    b->m_textWin = Kit::label(counter, Style::textTitle, Style::gold);
    auto steps = n->addChild("Steps");
    Kit::topBand(steps, Style::touchMin, Style::padding + Style::textTitle * 2.0f + Style::touchMin, Style::padding);
    b->m_textSteps = Kit::label(steps, Style::textBody, Style::textMuted);

    // Three boxes a row in the middle of the screen.
    constexpr float cell = 104.0f;
    // Rounds up so that a part-filled last row still gets its height: 7 boxes give (7 + 2) / 3 = 3
    // rows.
    const int32_t rows = (count + 2) / 3;
    auto grid = n->addChild("Boxes");
    Kit::place(grid, {0.5f, 0.45f}, {cell * 3 + Style::gap * 2, cell * static_cast<float>(rows) + Style::gap * static_cast<float>(rows - 1)});
    b->m_grid = Kit::grid(grid, {cell, cell}, Style::gap, 3);
    for (int32_t k = 1; k <= count; ++k) {
        auto pick = BVSlotPickBox::build(grid, k, cell, "Text");
        auto box = pick.node;
        // The four vectors grow together, one entry a box, so index k - 1 means the same box in
        // each of them.
        b->m_boxesContent.push_back(pick.content);
        b->m_boxes.push_back(pick.lid);
        b->m_outlines.push_back(pick.outline);
        // The box's win, flying from the box to the counter.
        auto fly = box->addChild("Fly");
        Kit::fill(fly);
        auto score = fly->addComponent<BVVSlotScore>();
        auto flyText = fly->addChild("Text");
        Kit::fill(flyText);
        score->m_text = Kit::label(flyText, Style::textTitle, Style::gold);
        b->m_flyScores.push_back(score);
    }
    n->setActive(false);
    return b;
}

// The vectors must be filled before this runs, as the state lists take their size from m_boxes and
// the click handlers are attached to its lids.
void BVVSlotBonusBoxes::onCreate()
{
    BVVSlotBonusBase::onCreate();
    m_contentStates.assign(m_boxes.size(), {});
    // The click handlers capture a bare this; the token tells them whether the component still
    // exists, so a late click does nothing.
    auto token = this->token();
    for (int32_t k = 1; k <= count(); ++k)
        if (auto& box = m_boxes[static_cast<size_t>(k - 1)])
            box->onClick.add([token, this, k] {
                if (!token.expired())
                    selectCell(k);
            });
    for (auto& s : m_flyScores)
        if (s) {
            // The score gets an empty flight target. Arrival is not reported by the score either:
            // onScriptCell times it with a call of its own.
            s->m_flyTo = std::weak_ptr<Views::BVVObject>();
            s->create();
            s->hide();
        }
    if (m_textWin)
        m_textWin->setText("");
    if (m_textSteps)
        m_textSteps->setText("");
    hide();
}

// Returns the cell size now in use, which the caller passes back as `last` next time. When there
// is nothing to lay out or nothing changed, `last` comes back untouched.
float BVVSlotBonusBoxes::fitGrid(const Platform::BVNodePtr& panel, Platform::BVGridLayoutGroup& grid, int32_t count,
                                 float top, float bottom, float last)
{
    auto g = grid.node();
    if (!panel || !g || count <= 0)
        return last;
    // Three boxes a row on a tall screen, five on a wide one, as large as the room between the
    // texts above and the controls below lets them be.
    const auto r = panel->localRect();
    // A panel of 1000 by 700 counts as wide (1000 > 910) and gets five columns; 9 boxes then take
    // (9 + 4) / 5 = 2 rows.
    const bool wide = r.width > r.height * 1.3f;
    const int32_t columns = wide ? 5 : 3;
    const int32_t rows = (count + columns - 1) / columns;
    const float room = r.height - top - bottom;
    // The cell is the smaller of what the height and the width allow, then held between the touch
    // minimum and 104, so boxes stay large enough to tap even in a tight panel.
    const float cell = std::clamp(std::min((room - Style::gap * static_cast<float>(rows - 1)) / static_cast<float>(rows),
                                           (r.width - Style::padding * 2.0f) / static_cast<float>(columns) - Style::gap),
                                  Style::touchMin, 104.0f);
    // Skips the layout for changes under half a unit, as this runs on each scene update. The
    // column count is compared too, because a turned screen can change it while the cell stays at
    // its cap of 104.
    if (std::abs(cell - last) < 0.5f && columns == grid.columns)
        return last;
    grid.columns = columns;
    grid.cellSize = {cell, cell};
    for (const auto& c : g->children())
        Kit::prefer(c, cell, cell);
    const float w = cell * static_cast<float>(columns) + Style::gap * static_cast<float>(columns - 1);
    const float h = cell * static_cast<float>(rows) + Style::gap * static_cast<float>(rows - 1);
    // Half of the unused height goes below the grid: with bottom 20, room 500 and a grid 300 high,
    // the offset is 20 + 100 = 120.
    Kit::place(g, {0.5f, 0.0f}, {w, h}, {0.0f, bottom + (room - h) / 2.0f});
    return cell;
}

void BVVSlotBonusBoxes::fit()
{
    // The top margin is the lower edge of the steps band placed in build plus one padding, so
    // moving the bands there means changing this sum.
    if (m_grid)
        m_fitCell = fitGrid(node(), *m_grid, count(),
                            Style::padding * 2.0f + Style::textTitle * 2.0f + Style::touchMin * 2.0f, Style::padding,
                            m_fitCell);
}

void BVVSlotBonusBoxes::sceneUpdate() { fit(); }

// Gives a step count from the bonus parameters when they have one; the start reply overwrites it.
void BVVSlotBonusBoxes::bonusDataSet()
{
    auto p = m_model ? m_model->bonusParamFromId(m_id) : nullptr;
    if (p && p->data && p->data->isAttr("steps"))
        m_steps = p->data->attrInt("steps");
}

void BVVSlotBonusBoxes::bonusStart()
{
    stepSend({{"bonus_act", "start"}}, [this](const Common::BVDataPtr& a) { onScriptStart(a); });
}

// A box is still to be opened while its lid is both interactable and active. Numbers outside the
// list count as not closed, so callers may pass an unchecked cell.
bool BVSlotPickBox::closed(const std::vector<std::shared_ptr<Platform::BVButton>>& lids, int32_t cell)
{
    if (cell < 1 || cell > static_cast<int32_t>(lids.size()))
        return false;
    const auto& b = lids[static_cast<size_t>(cell - 1)];
    return b && b->interactable() && b->node() && b->node()->activeSelf();
}

bool BVSlotPickBox::lit(const std::vector<Platform::BVNodePtr>& outlines, int32_t cell)
{
    return cell >= 1 && cell <= static_cast<int32_t>(outlines.size()) && outlines[static_cast<size_t>(cell - 1)]->activeSelf();
}

// Moves the running light one step. While a box is hovered the light stops: the other outlines go
// off and the hovered one is left as it is. The outlines must be at least as many as the lids.
void BVSlotPickBox::lampStep(const std::vector<std::shared_ptr<Platform::BVButton>>& lids,
                             const std::vector<Platform::BVNodePtr>& outlines, int32_t hovered)
{
    const int32_t count = static_cast<int32_t>(lids.size());
    if (hovered >= 1 && hovered <= count) {
        for (int32_t k = 1; k <= count; ++k)
            if (k != hovered)
                outlines[static_cast<size_t>(k - 1)]->setActive(false);
        return;
    }
    std::vector<bool> choosable, lamps;
    for (int32_t k = 1; k <= count; ++k) {
        choosable.push_back(closed(lids, k));
        lamps.push_back(lit(outlines, k));
    }
    // The result is an index from 0, unlike the cell numbers: 2 lights box 3. An index that
    // matches no box turns all outlines off.
    const int32_t next = lampRunnerNext(choosable, lamps);
    for (int32_t k = 0; k < count; ++k)
        outlines[static_cast<size_t>(k)]->setActive(k == next);
}

bool BVVSlotBonusBoxes::isClosed(int32_t cell) const { return BVSlotPickBox::closed(m_boxes, cell); }

bool BVVSlotBonusBoxes::isLit(int32_t cell) const { return BVSlotPickBox::lit(m_outlines, cell); }

// Appends the state name with the cell number, so "start_" for box 3 is recorded as "start_3";
// earlier states stay in the list.
void BVVSlotBonusBoxes::play(int32_t cell, const std::string& state)
{
    if (cell >= 1 && cell <= static_cast<int32_t>(m_contentStates.size()))
        m_contentStates[static_cast<size_t>(cell - 1)].push_back(state + std::to_string(cell));
}

// Turns the lid on or off as a button and as a node together, which is what closed() tests. The
// cell must be within 1..count, as it is not checked here.
void BVVSlotBonusBoxes::boxShow(int32_t cell, bool on)
{
    auto& b = m_boxes[static_cast<size_t>(cell - 1)];
    if (!b)
        return;
    b->setInteractable(on);
    if (b->node())
        b->node()->setActive(on);
    if (!on)
        m_outlines[static_cast<size_t>(cell - 1)]->setActive(false);
}

void BVVSlotBonusBoxes::onScriptStart(const Common::BVDataPtr& answer)
{
    logMsg("onScriptStart data=" + (answer ? answer->toString() : std::string("none")));
    show();
    fit();
    sound("bonus_loop");
    background(true);
    for (int32_t k = 1; k <= count(); ++k) {
        play(k, "start_");
        m_boxesContent[static_cast<size_t>(k - 1)]->setText("");
        boxShow(k, true);
    }
    for (auto& s : m_flyScores)
        if (s)
            s->hide();
    // The call is named so that onScriptCell can cancel it when the round ends.
    after("flash", 0.5, [this] { flash(); }, 0, 0.5);
    m_step = 0;
    m_win = m_winSteps = 0;
    if (m_textWin)
        m_textWin->setText("");
    m_infoData = infoOf(answer);
    if (!m_infoData)
        return;
    m_step = m_infoData->attrInt("step");
    m_steps = m_infoData->attrInt("steps");
    int64_t sum = 0;
    // The history is a comma-separated list of box:win pairs in hundredths. "3:500,7:1200" opens
    // boxes 3 and 7 with 5 and 12 points and gives a sum of 1700, shown as 17.
    std::stringstream in(m_infoData->attr("history").value_or(""));
    for (std::string entry; std::getline(in, entry, ',');) {
        if (entry.empty())
            continue;
        std::stringstream fields(entry);
        std::string box, win;
        std::getline(fields, box, ':');
        std::getline(fields, win, ':');
        // A box field that is not a number parses as 0, which the range check below rejects; the
        // entry is logged and skipped while the rest still load.
        const int32_t cell = static_cast<int32_t>(std::strtol(box.c_str(), nullptr, 10));
        if (cell < 1 || cell > count()) {
            logErr("boxes bonus: the history names box \"" + box + "\" of " + std::to_string(count()));
            continue;
        }
        const int64_t w = std::strtoll(win.c_str(), nullptr, 10);
        play(cell, "end_");
        m_boxesContent[static_cast<size_t>(cell - 1)]->setText(amount(w));
        boxShow(cell, false);
        sum += w;
    }
    // Both totals start equal. Later m_win takes the script's total at each reply, while
    // m_winSteps trails it, growing as the flights arrive.
    m_win = m_winSteps = sum;
    if (m_textWin)
        m_textWin->setText(amount(sum));
    if (m_textSteps)
        m_textSteps->setText(std::to_string(m_step) + "/" + std::to_string(m_steps));
}

void BVVSlotBonusBoxes::selectCell(int32_t cell)
{
    if (!isOpen() || !isClosed(cell))
        return;
    m_cell = cell;
    // The lid goes before the step is sent, so a second tap on the same box fails the isClosed
    // test and sends nothing.
    boxShow(cell, false);
    play(cell, "cell_");
    sound("bonus_attempt");
    // Each reply shows on the box it was asked for, however fast the taps came.
    stepSend({{"cell", std::to_string(cell)}}, [this, cell](const Common::BVDataPtr& a) { onScriptCell(a, cell); });
}

void BVVSlotBonusBoxes::onScriptCell(const Common::BVDataPtr& answer, int32_t cell)
{
    m_infoData = infoOf(answer);
    logMsg("onScriptCell data = " + (answer ? answer->toString() : std::string("none")));
    if (!m_infoData)
        return;
    m_win = m_infoData->attrLong("win");
    const int64_t winStep = m_infoData->attrLong("win_step");
    if (cell >= 1 && cell <= count()) {
        m_boxesContent[static_cast<size_t>(cell - 1)]->setText(amount(winStep));
        if (auto& s = m_flyScores[static_cast<size_t>(cell - 1)]) {
            s->setText(amount(winStep), false);
            s->fly(1.0f, 0.0f);
        }
        // The flight takes a second; its win counts on arrival.
        after("arrive" + std::to_string(cell), 1.0, [this, cell, winStep] { onScoreEnd(cell, winStep); });
    }
    m_step = m_infoData->attrInt("step");
    m_steps = m_infoData->attrInt("steps");
    // The model gets the new total at once, without waiting for the flight to reach the counter.
    if (m_model)
        m_model->bonusWinSet(m_win);
    if (m_textSteps)
        m_textSteps->setText(std::to_string(m_step) + "/" + std::to_string(m_steps));
    if (m_infoData->attr("state").value_or("") == "spin") {
        if (m_model)
            m_model->sendTurnMakeAfterGame();
        // The light is stopped before the remaining lids are taken away, as no box is left to
        // choose.
        cancel("flash");
        for (int32_t k = 1; k <= count(); ++k)
            boxShow(k, false);
        // Five seconds leave room for the one-second flight and the half-second counter effect,
        // since bonusExit cancels whatever is still pending.
        after("bonusExit", 5.0, [this] { bonusExit(); });
    }
}

void BVVSlotBonusBoxes::onScoreEnd(int32_t, int64_t win)
{
    m_winSteps += win;
    if (m_winEffect) {
        if (m_textWin)
            m_textWin->setText("");
        after("textWinSet", 0.5, [this] { textWinSet(); });
    } else
        textWinSet();
}

// Reads the total when it runs, not when it was scheduled, so a win of 300 arriving during the
// half-second wait after one of 500 is included.
void BVVSlotBonusBoxes::textWinSet()
{
    if (m_textWin)
        m_textWin->setText(amount(m_winSteps));
}

void BVVSlotBonusBoxes::flash()
{
    if (!isShow() || m_boxes.empty())
        return;
    // Without a hover source 0 is passed, which matches no box, so the light keeps running.
    BVSlotPickBox::lampStep(m_boxes, m_outlines, m_hovered ? m_hovered() : 0);
}

// The end event goes out last, once the bonus is hidden and its pending calls are cancelled, and
// carries the result taken from resultWin().
void BVVSlotBonusBoxes::bonusExit()
{
    sound("bonus_loop_stop");
    sound("bonus_win");
    hide();
    background(false);
    cancelAll();
    closed();
    eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(m_id, resultWin()));
}

} // namespace BV::Game::Slots
