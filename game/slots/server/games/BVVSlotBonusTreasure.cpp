/*
 * Runs two pick bonuses whose results the game server decides: a row of cells with collect and
 * decline buttons, and a grid of boxes opened while attempts last. Both follow one cycle: offer()
 * reads the server's state and enables what may be pressed, a press locks the controls and sends a
 * turn, make() presents the reply, and the next offer opens the controls again. build() makes bare
 * nodes, while buildKit() sets m_kit, so that sceneUpdate() lays the board out through fit(). A
 * finished game passes through named timers to gameEnd(), and from there to finish().
 */
#include "game/slots/server/games/BVVSlotBonusTreasure.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

using Common::BVCommon;
using Game::Slots::BVMSlotUtil;
using Slots::BVMSlotModel;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

// A win panel: the figure the game writes at the bottom, what it is above it (the figure alone
// would not say). The figure's text stays the first under the panel.
Platform::BVNodePtr winPanel(const Platform::BVNodePtr& parent, const std::string& name, const std::string& figure,
                             const std::string& caption)
{
    auto panel = bonusPopup(parent, name, figure, Views::Style::textTitle);
    if (auto f = panel->find(figure))
        Views::Kit::bottomBand(f, 40.0f, Views::Style::padding, Views::Style::padding);
    // The caption is added after the figure because gameOver() and winPopUpEnable() write the win
    // through Board::textIn() on the whole panel. With the caption first, the win could replace
    // the caption instead of the figure.
    auto head = panel->addChild("Head");
    Views::Kit::topBand(head, 32.0f, Views::Style::padding, Views::Style::padding);
    Views::Kit::label(head, Views::Style::textHeading, Views::Style::text)->setText(caption);
    return panel;
}

// Both boards start their lamp timer under this one name, so open() can ask whether the timer from
// idle() is still pending and avoid a second one.
constexpr const char* kFlash = "flash";
constexpr double kFlashPeriod = 0.5;

// A field missing from a short entry reads as 0, so callers need no length check. An entry with
// two fields gives 0 for k = 2.
int32_t field(const std::vector<std::string>& f, size_t k)
{
    return k < f.size() ? BVCommon::stringToInt(f[k]) : 0;
}

// Accepts a null label, which offer() passes for a cell that has no score text.
void scaleText(const Board::Label& l, float k)
{
    if (l && l->node())
        l->node()->transform().setLocalScale({k, k});
}

void showNode(const Board::NodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

} // namespace

// ---- Treasuryfind

BVVSlotBonusTreasuryfind::BVVSlotBonusTreasuryfind()
    : BVVSlotBonusBoard("BVVSlotBonusTreasuryfind", BVMSlotModel::BONUS_TYPE_TREASURYFIND)
{
}

// Shared by both boards. A press runs `op` only while the bonus is not retiring and `offered`, if
// given, agrees; an empty `offered` counts as agreement. Cells and boxes pass none, because
// selectCell() and selectBox() test the button themselves.
void BVVSlotBonusBoard::onPress(const Button& b, std::function<void()> op, std::function<bool()> offered)
{
    bonusOnPress(
        b, token(), [this, offered = std::move(offered)] { return !isRetire() && (!offered || offered()); },
        std::move(op));
}

// Only a kit-drawn board is laid out here; one made by build() keeps the places its nodes have.
// fit() reruns just when m_fit reports a change, not on each frame.
void BVVSlotBonusBoard::sceneUpdate()
{
    auto n = m_kit ? node() : nullptr;
    if (n && m_fit.changed(n))
        fit(n->localRect());
}

// Makes the board from bare nodes and leaves m_kit unset, so treasures are not hidden in open()
// and the row stays in view under the game-over node.
std::shared_ptr<BVVSlotBonusTreasuryfind> BVVSlotBonusTreasuryfind::build(const Board::NodePtr& parent, int32_t cells)
{
    auto root = parent->addChild("BonusTreasuryfind");
    auto g = root->addComponent<BVVSlotBonusTreasuryfind>();
    for (int32_t i = 1; i <= cells; ++i) {
        auto b = Board::button(root, "Cell" + std::to_string(i));
        auto anim = b->node()->addComponent<Platform::BVAnimator>();
        anim->addState("normal" + std::to_string(i), {"normal", 0.1f, false, {}});
        // The clip name joins cell and size, and animCell() builds the same string: cell 3 with
        // size 2 plays "anim3_2". The five sizes match the 1 to 5 range that treasureSize()
        // returns, so a change to one needs the other.
        for (int32_t size = 1; size <= 5; ++size)
            anim->addState("anim" + std::to_string(i) + "_" + std::to_string(size), {"open", 1.0f, false, {}});
        g->m_buttons.push_back(b);
        auto treasure = b->node()->addChild("Treasure")->addComponent<Platform::BVImageGraphic>();
        g->m_treasureImage.push_back(treasure);
        auto score = Board::label(b->node(), "Score");
        score->node()->addComponent<Platform::BVAnimator>()->addState("score_anim", {"score_anim", 0.5f, false, {}});
        g->m_scores.push_back(score);
    }
    for (int32_t k = 1; k <= 4; ++k)
        g->m_treasureSprite.push_back(Platform::BVSprite::named("slot_treasure_" + std::to_string(k)));
    // Collect and decline go into m_buttons after the cells. Cell `pos` is looked up as
    // m_buttons[pos - 1], so anything pushed ahead of the cells would shift every pick.
    g->m_btnCollect = Board::button(root, "Collect");
    Board::label(g->m_btnCollect->node(), "Label");
    g->m_btnDecline = Board::button(root, "Decline");
    Board::label(g->m_btnDecline->node(), "Label");
    g->m_buttons.push_back(g->m_btnCollect);
    g->m_buttons.push_back(g->m_btnDecline);
    g->m_txtAttemptsTitle = Board::label(root, "AttemptsTitle");
    g->m_txtAttempts = Board::label(root, "Attempts");
    g->m_gameover = root->addChild("GameOver");
    Board::label(g->m_gameover, "Win");
    // Must follow the creation of all buttons: bind() indexes m_buttons for the cells and hands
    // over the collect and decline pointers as they are now.
    g->bind();
    root->setActive(false);
    return g;
}

// Ties each button to its operation. Each cell's lambda captures its own 1-based number by value,
// the same number that selectCell() sends to the server.
void BVVSlotBonusTreasuryfind::bind()
{
    for (int32_t i = 1; i <= cells(); ++i)
        onPress(m_buttons[static_cast<size_t>(i - 1)], [this, i] { selectCell(i); });
    // Collect and decline do not test their own state, so the enabled check is given here. Without
    // it a press outside an offer could send a turn.
    onPress(m_btnCollect, [this] { collect(); }, [this] { return m_btnCollect->isEnable(); });
    onPress(m_btnDecline, [this] { decline(); }, [this] { return m_btnDecline->isEnable(); });
}

// Same members and clip names as build(), so the game logic runs unchanged on either. The sizes
// given here are provisional, since fit() places the cells, the two buttons and the win panel from
// the screen's rectangle.
std::shared_ptr<BVVSlotBonusTreasuryfind> BVVSlotBonusTreasuryfind::buildKit(const Board::NodePtr& parent, int32_t cells)
{
    auto s = bonusScreen(parent, "BonusTreasuryfind");
    auto g = s.root->addComponent<BVVSlotBonusTreasuryfind>();
    g->m_kit = true;
    s.title->setText(g->localizable("slots.bonus_server.treasure", "Treasure pick"));
    for (int32_t i = 1; i <= cells; ++i) {
        auto b = bonusButton(s.root, "Cell" + std::to_string(i), std::to_string(i), {0.5f, 0.5f}, Style::touchMin);
        auto anim = b->node()->addComponent<Platform::BVAnimator>();
        anim->addState("normal" + std::to_string(i), {"normal", 0.1f, false, {}});
        for (int32_t size = 1; size <= 5; ++size)
            anim->addState("anim" + std::to_string(i) + "_" + std::to_string(size), {"open", 1.0f, false, {}});
        if (auto caption = b->node()->find("Label"))
            Kit::topBand(caption, 24.0f, 4.0f, 4.0f);
        g->m_buttons.push_back(b);
        auto treasure = b->node()->addChild("Treasure");
        bonusCentre(treasure, {0.5f, 0.5f}, {40.0f, 40.0f});
        g->m_treasureImage.push_back(Kit::image(treasure, "slot_symbol_" + std::to_string(i)));
        auto score = b->node()->addChild("Score");
        Kit::bottomBand(score, 24.0f, 4.0f, 4.0f);
        auto l = Kit::label(score, Style::textBody, Style::text);
        score->addComponent<Platform::BVAnimator>()->addState("score_anim", {"score_anim", 0.5f, false, {}});
        // The score stays hidden until animScore() activates it with a text.
        score->setActive(false);
        g->m_scores.push_back(l);
    }
    // Treasure pictures are slot_symbol_6 to slot_symbol_9 (k + 5 for k from 1 to 4); animCell()
    // swaps one of them in when the cell is revealed.
    for (int32_t k = 1; k <= 4; ++k)
        g->m_treasureSprite.push_back(Kit::sprite("slot_symbol_" + std::to_string(k + 5)));
    g->m_btnCollect = bonusButton(s.root, "Collect", "", {0.3f, 0.1f}, 150.0f);
    g->m_btnDecline = bonusButton(s.root, "Decline", "", {0.7f, 0.1f}, 150.0f);
    g->m_buttons.push_back(g->m_btnCollect);
    g->m_buttons.push_back(g->m_btnDecline);
    auto counter = s.root->addChild("Counter");
    Kit::topBand(counter, Style::touchMin, Style::textTitle * 2.0f + Style::padding, Style::padding);
    auto title = counter->addChild("AttemptsTitle");
    Kit::fill(title, 0.0f, 0.0f, 80.0f, 0.0f);
    g->m_txtAttemptsTitle = Kit::label(title, Style::textHeading, Style::text, Platform::BVLabel::Alignment::MiddleRight);
    auto figure = counter->addChild("Attempts");
    auto& t = figure->transform();
    // Anchored to the right edge over the full height: the zero height delta adds nothing to the
    // parent's height, and the right-hand pivot makes the 72 units extend to the left.
    t.setAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    t.setPivot({1.0f, 0.5f});
    t.setSizeDelta({72.0f, 0.0f});
    t.setAnchoredPosition({0.0f, 0.0f});
    g->m_txtAttempts = Kit::label(figure, Style::textHeading, Style::gold, Platform::BVLabel::Alignment::MiddleLeft);
    g->m_gameover = winPanel(s.root, "GameOver", "Win", g->localizable("slots.bonus_win"));
    g->bind();
    s.root->setActive(false);
    return g;
}

// Works from the outside in: the counter line fixes `top`, the button row fixes `bottom`, and the
// cells and the win panel share the middle of what is left.
void BVVSlotBonusTreasuryfind::fit(const Platform::BVRect& r)
{
    const float w = r.width, h = r.height, pad = Style::padding, gap = Style::gap;
    const float button = Style::touchMin * 1.25f;
    // Under the title the counter, at the bottom the two buttons, the row of cells between.
    const float top = h - (Style::textTitle * 2.0f + pad) - Style::touchMin - gap;
    const float bottom = pad + button + gap;
    // Two buttons and one gap must fit between the paddings, up to 200 units each. The centres lie
    // (bw + gap) / 2 either side of the middle: with bw 200 and a gap of 10 that is 105 units,
    // which leaves exactly 10 between the edges.
    const float bw = std::min(200.0f, (w - 2.0f * pad - gap) / 2.0f);
    if (m_btnCollect)
        bonusAt(m_btnCollect->node(), w / 2.0f - (bw + gap) / 2.0f, pad + button / 2.0f, {bw, button});
    if (m_btnDecline)
        bonusAt(m_btnDecline->node(), w / 2.0f + (bw + gap) / 2.0f, pad + button / 2.0f, {bw, button});
    const int32_t k = cells();
    // Each cell gets an equal share of the width and stands in its middle. With 500 units between
    // the paddings and 5 cells a share is 100, so the first centre is at pad + 50 and the second
    // at pad + 150. The max() avoids a division by zero on a board without cells.
    const float slot = (w - 2.0f * pad) / static_cast<float>(std::max(k, 1));
    // The touch minimum is applied last, so it wins over both the share of the width and the
    // height available.
    const float cw = std::max(Style::touchMin, std::min(150.0f, slot - gap));
    const float ch = std::max(Style::touchMin, std::min(cw * 1.4f, top - bottom));
    const float rowY = (top + bottom) / 2.0f;
    for (int32_t i = 0; i < k; ++i) {
        auto b = m_buttons[static_cast<size_t>(i)];
        bonusAt(b->node(), pad + slot * (static_cast<float>(i) + 0.5f), rowY, {cw, ch});
        if (static_cast<size_t>(i) < m_treasureImage.size() && m_treasureImage[static_cast<size_t>(i)])
            if (auto t = m_treasureImage[static_cast<size_t>(i)]->node()) {
                // The 56 units cover the number band and the score band of 24 each, plus 8 to
                // spare. A cell of 100 by 140 gets a picture of min(92, 84) = 84; the picture
                // never goes below 16.
                const float side = std::max(16.0f, std::min(cw - 8.0f, ch - 56.0f));
                bonusCentre(t, {0.5f, 0.5f}, {side, side});
            }
    }
    // Lamps are put on again in their present state after the buttons were resized, so a refit
    // does not alter which one is lit.
    for (const auto& b : m_buttons)
        bonusLamp(b, isLampOn(b));
    if (m_gameover)
        bonusAt(m_gameover, w / 2.0f, rowY, {std::min(360.0f, w - 2.0f * pad), std::min(140.0f, top - bottom)});
}

// Turns a win into a clip size from 1 to 5: the win-to-bet ratio is spread over the range min to
// max in five steps, then lowered for small bets. With win 500, bet 50, min 0 and max 20 the ratio
// is 10, half the range gives 2.5, rounded up to 3, and the bet below 100 takes 1 off: size 2.
int32_t BVVSlotBonusTreasuryfind::treasureSize(int64_t win, int64_t bet, int32_t min, int32_t max)
{
    // Whole-number division, so a win smaller than the bet counts as ratio 0. A zero bet also
    // gives 0 instead of dividing by it.
    const int64_t q = bet != 0 ? win / bet : 0;
    // An empty range of ratios has no sizes to spread over: the smallest treasure.
    int32_t size = 0;
    if (max != min)
        size = static_cast<int32_t>(std::ceil(static_cast<double>(q - min) / static_cast<double>(max - min) * 5.0));
    // The tests run from the lowest bet up, so a bet of 40 loses 3 and not 1. The clamp below
    // brings results under 1 or over 5 back into the range for which clips exist.
    if (bet <= 40)
        size -= 3;
    else if (bet < 100)
        size -= 1;
    return std::clamp(size, 1, 5);
}

// Empty when there is no slot or model; idle() puts it into the keys of the button texts.
std::string BVVSlotBonusTreasuryfind::handle() const
{
    auto s = slot();
    return s && s->m_modelSlot ? s->m_modelSlot->handle() : std::string();
}

// Takes the server's 1-based number and gives null for one off the board. Code that handles a
// number from the server relies on this null as its range check.
BVVSlotBonusTreasuryfind::Button BVVSlotBonusTreasuryfind::cell(int32_t pos) const
{
    return pos >= 1 && pos <= cells() ? m_buttons[static_cast<size_t>(pos - 1)] : nullptr;
}

// Also resets the tint of every cell, picked ones included, so offer() has to dim the picked cells
// after this call.
void BVVSlotBonusTreasuryfind::cellsEnable(bool on)
{
    for (int32_t i = 1; i <= cells(); ++i)
        if (auto b = cell(i)) {
            b->enable(on);
            Board::tint(b, 1.0f);
        }
}

// Resting state: scores hidden, the first lamp lit, and every button but the first disabled.
// open() disables that one too before play starts.
void BVVSlotBonusTreasuryfind::idle()
{
    for (const auto& s : m_scores)
        if (s && s->node())
            s->node()->setActive(false);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]) {
            lampSet(m_buttons[i], i == 0);
            if (i > 0)
                m_buttons[i]->enable(false);
        }
    showNode(m_gameover, false);
    m_attemptsCurrent = m_attempts;
    const std::string h = handle();
    if (m_btnCollect)
        if (auto l = Board::textIn(m_btnCollect->node()))
            l->setText(localizable("slots." + h + ".bonus_collect", "Collect"));
    if (m_btnDecline)
        if (auto l = Board::textIn(m_btnDecline->node()))
            l->setText(localizable("slots." + h + ".bonus_decline", "Decline"));
    if (m_txtAttemptsTitle)
        m_txtAttemptsTitle->setText(localizable("slots.bonus_left", "Left") + ":");
    m_isSelect = true;
    // The lamp timer starts here and may still run when open() comes, which is why open() checks
    // for it first.
    after(kFlash, kFlashPeriod, [this] { flash(); }, 0, kFlashPeriod);
}

void BVVSlotBonusTreasuryfind::open()
{
    show();
    // Nothing to pick before the server offers it: the first cell, left enabled for the lamp at
    // creation, would send a pick out of turn.
    cellsEnable(false);
    for (const auto& b : {m_btnCollect, m_btnDecline})
        if (b)
            b->enable(false);
    // gameOver() deactivates these buttons on a kit-drawn board, so a second bonus would start
    // without its row if they were not activated again.
    if (m_kit)
        for (const auto& b : m_buttons)
            if (b)
                b->setActive(true);
    for (int32_t i = 1; i <= cells(); ++i)
        if (auto a = Board::animatorOf(cell(i)->node()))
            a->play("normal" + std::to_string(i));
    // Drawn with the kit the cells have no clips to hide their treasures: the picture shows once
    // the cell is picked.
    if (m_kit)
        for (const auto& t : m_treasureImage)
            if (t)
                showNode(t->node(), false);
    showNode(m_gameover, false);
    historyArm();
    if (!pending(kFlash))
        after(kFlash, kFlashPeriod, [this] { flash(); }, 0, kFlashPeriod);
    if (auto* s = sounds())
        s->playBonusSuperLoop(0.5f);
}

// Gives cell and win (fields 0 and 2) of each past pick, in order. Entries naming a cell off the
// board are dropped here, because offer() and history() use cell() on the results without a null
// check.
std::vector<std::pair<int32_t, int32_t>> BVVSlotBonusTreasuryfind::historyOf(const BVDataPtr& bonus) const
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& f : Board::entries(bonus->attrStr("turn.history").value_or(""))) {
        const int32_t c = field(f, 0);
        if (!cell(c)) {
            logErr("treasure pick: history entry names cell " + std::to_string(c) + " of " + std::to_string(cells()) +
                   "; skipped");
            continue;
        }
        out.emplace_back(c, field(f, 2));
    }
    return out;
}

// Sets the controls from the actions named by the server. "select" must be the whole string, while
// collect and decline are searched for within it, so both can be on offer at once.
void BVVSlotBonusTreasuryfind::offer(const BVDataPtr& bonus)
{
    m_isSelect = m_actions == "select";
    m_isCollect = m_actions.find("collect") != std::string::npos;
    m_isDecline = m_actions.find("decline") != std::string::npos;
    if (m_isCollect && m_btnCollect)
        m_btnCollect->enable(true);
    if (m_isDecline && m_btnDecline)
        m_btnDecline->enable(true);
    // Enables or disables all cells alike; the history loop below then takes the picked ones out
    // again. In the reverse order a picked cell could be chosen twice.
    cellsEnable(m_isSelect);
    const bool hasHistory = !bonus->attrStr("turn.history").value_or("").empty();
    if (hasHistory) {
        const auto h = historyOf(bonus);
        // Counted afresh from the history, which replaces the figure selectCell() lowered ahead of
        // the reply. With 3 attempts and 2 picks in the history, 1 is shown.
        m_attemptsCurrent = m_attempts - static_cast<int32_t>(h.size());
        for (size_t k = 0; k < h.size(); ++k) {
            auto b = cell(h[k].first);
            b->enable(false);
            // When the player may not select, the last pick is the win being offered: it keeps
            // full tint and text size, while earlier picks fade to half tint and 0.7 scale.
            const bool onOffer = !m_isSelect && k + 1 == h.size();
            Board::tint(b, onOffer ? 1.0f : 0.5f);
            scaleText(m_scores.size() >= static_cast<size_t>(h[k].first) ? m_scores[static_cast<size_t>(h[k].first - 1)] : nullptr,
                      onOffer ? 1.0f : 0.7f);
        }
    } else {
        m_attemptsCurrent = m_attempts;
    }
    if (m_txtAttempts)
        m_txtAttempts->setText(std::to_string(m_attemptsCurrent));
}

// Rebuilds picks made before this run. A start of 1.0 makes animCell() write each score at once,
// from its arguments and not from m_pos and m_win, which are set only after the loop.
void BVVSlotBonusTreasuryfind::history(const BVDataPtr& bonus)
{
    const auto h = historyOf(bonus);
    for (size_t k = 0; k < h.size(); ++k) {
        animCell(1.0f, h[k].first, h[k].second);
        Board::tint(cell(h[k].first), !m_isSelect && k + 1 == h.size() ? 1.0f : 0.5f);
    }
    // Resumed after the last pick: no select result comes in this run, so the win is the last
    // pick's.
    if (!h.empty()) {
        m_pos = h.back().first;
        m_win = h.back().second;
    }
}

// A disabled or unknown cell does nothing, so one offer yields one pick. All cells are locked
// before the turn is sent, and an offer with "select" enables the unpicked ones again.
void BVVSlotBonusTreasuryfind::selectCell(int32_t pos)
{
    auto b = cell(pos);
    if (!b || !b->isEnable())
        return;
    // Only cells still enabled are touched, which leaves the dimmed tint of earlier picks as it
    // is.
    for (int32_t i = 1; i <= cells(); ++i)
        if (auto c = cell(i); c->isEnable()) {
            c->enable(false);
            Board::tint(c, 1.0f);
        }
    --m_attemptsCurrent;
    if (m_txtAttempts)
        m_txtAttempts->setText(std::to_string(m_attemptsCurrent));
    turnSend("select", {{"pos", std::to_string(pos)}});
}

void BVVSlotBonusTreasuryfind::make(const BVDataPtr& bonus)
{
    if (m_action == "select") {
        const int32_t pos = bonus->attrInt("turn.pos");
        if (!cell(pos)) {
            logErr("treasure pick: result names cell " + std::to_string(pos) + " of " + std::to_string(cells()) +
                   "; not shown");
        } else {
            // m_win and m_pos must be set before animCell(): with a start of 0 the score is
            // written a second later from these members.
            m_win = bonus->attrInt("turn.win");
            m_pos = pos;
            animCell(0.0f, m_pos, m_win);
        }
    }
    // After a pick the wait is longer, because the score appears only after 1 s and its clip lasts
    // another 0.5 s; 3.5 s leaves about 2 s to read it. Collect and decline reveal nothing new, so
    // 1.5 s is enough.
    if (bonus->attrStr("turn.game").value_or("") == "end")
        after("gameOver", m_action == "select" ? 3.5 : 1.5, [this] { gameOver(); });
}

// Reveals one cell. `start` is passed on to the clip and also picks the timing of the score: 0
// delays it by a second for a live pick, any other value shows it immediately, as history() needs.
void BVVSlotBonusTreasuryfind::animCell(float start, int32_t pos, int32_t win)
{
    auto b = cell(pos);
    if (!b)
        return;
    if (auto* s = sounds())
        s->playOneShot("bonus_turn_super");
    auto s = slot();
    m_bet = s && s->m_modelSlot ? s->m_modelSlot->betCurrent() : 0;
    const int32_t size = treasureSize(win, m_bet, m_min, m_max);
    const size_t i = static_cast<size_t>(pos - 1);
    // The picture's index comes from Board::draw() and says nothing about the win, whose size
    // shows only in the clip chosen below. The bound is the smaller of 4 and the number of sprites
    // loaded.
    if (i < m_treasureImage.size() && m_treasureImage[i] && !m_treasureSprite.empty())
        m_treasureImage[i]->setSprite(
            m_treasureSprite[static_cast<size_t>(Board::draw(std::min<int32_t>(4, static_cast<int32_t>(m_treasureSprite.size()))))]);
    if (m_kit && i < m_treasureImage.size() && m_treasureImage[i])
        showNode(m_treasureImage[i]->node(), true);
    if (auto a = Board::animatorOf(b->node()))
        a->play("anim" + std::to_string(pos) + "_" + std::to_string(size), start);
    if (start == 0.0f)
        after("animScore", 1.0, [this] { animScore(m_pos, m_win); });
    else
        animScore(pos, win);
}

// Activates the label before playing its clip, as idle(), gameEnd() and buildKit() leave it
// inactive. A cell without a score label is passed over.
void BVVSlotBonusTreasuryfind::animScore(int32_t pos, int32_t win)
{
    if (pos < 1 || static_cast<size_t>(pos) > m_scores.size() || !m_scores[static_cast<size_t>(pos - 1)])
        return;
    auto l = m_scores[static_cast<size_t>(pos - 1)];
    if (l->node())
        l->node()->setActive(true);
    l->setText(BVMSlotUtil::points(win, false));
    if (auto a = Board::animatorOf(l->node()))
        a->play("score_anim");
}

// Both buttons are locked before sending, so one offer cannot be answered twice or with both
// collect and decline.
void BVVSlotBonusTreasuryfind::collect()
{
    for (const auto& b : {m_btnCollect, m_btnDecline})
        if (b)
            b->enable(false);
    turnSend("collect");
    if (auto* s = sounds())
        s->playOneShot("bonus_attempt_win_super");
}

// The counterpart of collect(), with the same locking of both buttons; only the action and the
// sound differ.
void BVVSlotBonusTreasuryfind::decline()
{
    for (const auto& b : {m_btnCollect, m_btnDecline})
        if (b)
            b->enable(false);
    turnSend("decline");
    if (auto* s = sounds())
        s->playOneShot("bonus_attempt_empty_super");
}

// Shows m_win, silences the loop begun in open(), and leaves the panel up for 3 s before gameEnd()
// clears the board.
void BVVSlotBonusTreasuryfind::gameOver()
{
    // Drawn with the kit the panel stands over the row: the row and its buttons make way so that
    // the win reads alone.
    if (m_kit)
        for (const auto& b : m_buttons)
            if (b) {
                bonusLamp(b, false);
                b->setActive(false);
            }
    showNode(m_gameover, true);
    if (auto l = Board::textIn(m_gameover))
        l->setText(BVMSlotUtil::points(m_win, false));
    if (auto* s = sounds()) {
        s->stopBonusSuperLoop();
        s->playOneShot("bonus_win_super");
    }
    after("gameEnd", 3.0, [this] { gameEnd(); });
}

// Returns cells and scores to their unpicked look, then reports m_win through finish() as the last
// step.
void BVVSlotBonusTreasuryfind::gameEnd()
{
    cellsEnable(false);
    for (const auto& b : {m_btnCollect, m_btnDecline})
        if (b)
            b->enable(false);
    for (int32_t i = 1; i <= cells(); ++i)
        if (auto a = Board::animatorOf(cell(i)->node()))
            a->play("normal" + std::to_string(i));
    for (const auto& s : m_scores)
        if (s && s->node())
            s->node()->setActive(false);
    finish(m_win);
}

// Stops the loop here as well, since the bonus may be left before gameOver() has run.
void BVVSlotBonusTreasuryfind::leaving()
{
    if (auto* s = sounds())
        s->stopBonusSuperLoop();
}

// ---- Treasure

BVVSlotBonusTreasure::BVVSlotBonusTreasure() : BVVSlotBonusBoard("BVVSlotBonusTreasure", BVMSlotModel::BONUS_TYPE_TREASURE) {}

// Bare-node version: each content image hangs directly under the root, beside its box. Hiding a
// box in offer() is what marks it as opened.
std::shared_ptr<BVVSlotBonusTreasure> BVVSlotBonusTreasure::build(const Board::NodePtr& parent, int32_t boxes)
{
    auto root = parent->addChild("BonusTreasure");
    auto g = root->addComponent<BVVSlotBonusTreasure>();
    for (const char* n : {"slot_box_empty", "slot_box_points", "slot_box_attempts"})
        g->m_contentSprite.push_back(Platform::BVSprite::named(n));
    for (int32_t i = 1; i <= boxes; ++i) {
        auto content = root->addChild("Content" + std::to_string(i))->addComponent<Platform::BVImageGraphic>();
        g->m_boxesContent.push_back(content);
        g->m_boxes.push_back(Board::button(root, "Box" + std::to_string(i)));
    }
    g->bind();
    g->m_headText = Board::label(root, "Head");
    g->m_roundText = Board::label(root, "Rounds");
    g->m_winText = Board::label(root, "Win");
    g->m_winPopup = Board::popup(root, "WinPopup");
    root->setActive(false);
    return g;
}

// Here the content image is a child "Picture" inside a backed tile, not a direct child of the root
// as in build(). fit() therefore moves the image's parent to place the tile.
std::shared_ptr<BVVSlotBonusTreasure> BVVSlotBonusTreasure::buildKit(const Board::NodePtr& parent, int32_t boxes)
{
    auto s = bonusScreen(parent, "BonusTreasure");
    auto g = s.root->addComponent<BVVSlotBonusTreasure>();
    g->m_kit = true;
    g->m_bdBonus = s.background;
    s.title->setText(g->localizable("slots.bonus.boxes", "Open the boxes"));
    // Empty, points, extra attempts.
    for (const char* n : {"slot_door", "slot_symbol_7", "slot_lamp"})
        g->m_contentSprite.push_back(Kit::sprite(n));
    for (int32_t i = 1; i <= boxes; ++i) {
        auto content = s.root->addChild("Content" + std::to_string(i));
        Kit::backdrop(content, Style::surface);
        auto picture = content->addChild("Picture");
        Kit::fill(picture, 6.0f, 6.0f, 6.0f, 6.0f);
        g->m_boxesContent.push_back(Kit::image(picture, "slot_door"));
        g->m_boxes.push_back(bonusButton(s.root, "Box" + std::to_string(i), std::to_string(i), {0.5f, 0.5f}, Style::touchMin));
    }
    auto head = s.root->addChild("Head");
    Kit::topBand(head, Style::touchMin, Style::textTitle * 2.0f + Style::padding, Style::padding);
    g->m_headText = Kit::label(head, Style::textHeading, Style::text);
    auto figures = s.root->addChild("Figures");
    Kit::bottomBand(figures, Style::touchMin, Style::padding, Style::padding);
    // Builds a caption and its figure within the share `from` to `to` of the width, the caption
    // taking 70 percent. "Rounds" with 0 to 0.5 puts the caption at 0 to 0.35 and the figure at
    // 0.35 to 0.5.
    auto figure = [&](const std::string& name, float from, float to, const std::string& caption) {
        auto cap = figures->addChild(name + "Title");
        auto& c = cap->transform();
        c.setAnchors({from, 0.0f}, {from + (to - from) * 0.7f, 1.0f});
        c.setSizeDelta({0.0f, 0.0f});
        Kit::label(cap, Style::textBody, Style::textMuted, Platform::BVLabel::Alignment::MiddleRight)->setText(caption);
        // The figure stands a space after its caption's colon.
        auto value = figures->addChild(name);
        auto& v = value->transform();
        v.setAnchors({from + (to - from) * 0.7f, 0.0f}, {to, 1.0f});
        // With the pivot on the right edge, the negative width delta trims the figure on its left,
        // so the gap falls between caption and figure.
        v.setPivot({1.0f, 0.5f});
        v.setSizeDelta({-Style::gap, 0.0f});
        v.setAnchoredPosition({0.0f, 0.0f});
        return Kit::label(value, Style::textHeading, Style::gold, Platform::BVLabel::Alignment::MiddleLeft);
    };
    g->m_roundText = figure("Rounds", 0.0f, 0.5f, g->localizable("slots.bonus_left", "Attempts left") + ":");
    g->m_winText = figure("Win", 0.5f, 1.0f, g->localizable("slots.win", "Win") + ":");
    g->m_winPopup = winPanel(s.root, "WinPopup", "Text", g->localizable("slots.bonus_win"));
    g->bind();
    s.root->setActive(false);
    return g;
}

// Places each box and its content tile on the same grid spot, so that a box made inactive uncovers
// the tile beneath it.
void BVVSlotBonusTreasure::fit(const Platform::BVRect& r)
{
    const float w = r.width, h = r.height, pad = Style::padding, gap = Style::gap;
    // The grid between the head line under the title and the figures at the bottom.
    const float top = h - (Style::textTitle * 2.0f + pad) - Style::touchMin - gap;
    const float bottom = pad + Style::touchMin + gap;
    const int32_t count = static_cast<int32_t>(m_boxes.size());
    // Picks a nearly square grid: 10 boxes give ceil(3.16) = 4 columns and (10 + 3) / 4 = 3 rows.
    // The max() calls keep one column and one row when there are no boxes, so the row division
    // never divides by zero.
    const int32_t cols = std::max(1, static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(count)))));
    const int32_t rows = std::max(1, (count + cols - 1) / cols);
    const BonusGrid grid(w, top, bottom, cols, rows, 130.0f);
    const float side = grid.side();
    for (int32_t i = 0; i < count; ++i) {
        const auto [x, y] = grid.at(i);
        const size_t k = static_cast<size_t>(i);
        if (m_boxes[k])
            bonusAt(m_boxes[k]->node(), x, y, {side, side});
        // The image's parent is moved only if it is not the board's own node; otherwise placing a
        // tile would shift the whole board.
        if (k < m_boxesContent.size() && m_boxesContent[k])
            if (auto c = m_boxesContent[k]->node(); c && c->parent() != node())
                bonusAt(c->parent(), x, y, {side, side});
        bonusLamp(m_boxes[k], isLampOn(m_boxes[k]));
    }
    if (m_winPopup)
        bonusAt(m_winPopup, w / 2.0f, (top + bottom) / 2.0f, {std::min(360.0f, w - 2.0f * pad), 120.0f});
}

// The lambda turns the 0-based index into the 1-based box number that selectBox() checks and
// sends.
void BVVSlotBonusTreasure::bind()
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        onPress(m_boxes[i], [this, i] { selectBox(static_cast<int32_t>(i) + 1); });
}

// Ignores a box or sprite index out of range, so boards with fewer content images than boxes need
// no checks at the call.
void BVVSlotBonusTreasure::sprite(size_t box, size_t k)
{
    if (box < m_boxesContent.size() && m_boxesContent[box] && k < m_contentSprite.size())
        m_boxesContent[box]->setSprite(m_contentSprite[k]);
}

// Resting state: contents back to their start, all boxes disabled and only the first lamp lit. It
// also stores the handle that open() needs for the head text.
void BVVSlotBonusTreasure::idle()
{
    if (auto s = slot(); s && s->m_modelSlot)
        m_handle = s->m_modelSlot->handle();
    m_buttons = m_boxes;
    showNode(m_bdBonus, false);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        auto a = i < m_boxesContent.size() ? Board::animatorOf(m_boxesContent[i]) : nullptr;
        // An animator that is not active is bypassed here in favour of the plain empty sprite.
        if (a && a->isActiveAndEnabled())
            a->play("start_content");
        else
            sprite(i, 0);
        if (m_boxes[i]) {
            lampSet(m_boxes[i], false);
            m_boxes[i]->enable(false);
        }
    }
    if (!m_boxes.empty())
        lampSet(m_boxes.front(), true);
    after(kFlash, kFlashPeriod, [this] { flash(); }, 0, kFlashPeriod);
}

// Clears what the last game left. Boxes hidden by offer() or winPopUpEnable() are activated again
// but stay disabled until an offer allows opening.
void BVVSlotBonusTreasure::open()
{
    m_win = 0;
    m_rounds = 0;
    m_attempts = 3;
    showNode(m_winPopup, false);
    showNode(m_bdBonus, true);
    show();
    if (m_headText)
        m_headText->setText(localizable("slots." + m_handle + ".bonus_treasure_head", "Open the boxes"));
    if (!pending(kFlash))
        after(kFlash, kFlashPeriod, [this] { flash(); }, 0, kFlashPeriod);
    if (auto* s = sounds())
        s->playBonusLoop(0.5f);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        auto a = i < m_boxesContent.size() ? Board::animatorOf(m_boxesContent[i]) : nullptr;
        if (a)
            a->play("start_content");
        else
            sprite(i, 0);
        if (m_boxes[i]) {
            m_boxes[i]->setActive(true);
            m_boxes[i]->enable(false);
        }
    }
}

void BVVSlotBonusTreasure::boxesEnable(bool on)
{
    for (const auto& b : m_boxes)
        if (b) {
            b->enable(on);
            Board::tint(b, 1.0f);
        }
}

// Rebuilds the board's figures from the server's full table at each offer, so nothing adds up
// twice and a resumed game needs no separate path. Actions other than "open" and "exit" leave the
// display alone.
void BVVSlotBonusTreasure::offer(const BVDataPtr& bonus)
{
    m_historyPos.clear();
    m_historyPoints.clear();
    m_historyPlus.clear();
    const bool exit = m_actions == "exit";
    if (m_actions != "open" && !exit)
        return;
    const auto table = Board::entries(bonus->attrStr("turn.table").value_or(""));
    for (size_t i = 0; i < table.size(); ++i) {
        // Field 0 is the kind: 0 still closed, 1 empty, 2 points, 3 extra attempts. Field 1 is the
        // points or the number of attempts. The entry's place in the table is its box.
        const int32_t kind = field(table[i], 0), value = field(table[i], 1);
        if (kind == 0)
            continue;
        if (i >= m_boxes.size()) {
            logErr("treasure boxes: table entry " + std::to_string(i + 1) + " is past the board of " +
                   std::to_string(m_boxes.size()) + "; skipped");
            continue;
        }
        auto a = i < m_boxesContent.size() ? Board::animatorOf(m_boxesContent[i]) : nullptr;
        int32_t points = 0, plus = 0;
        if (kind == 3) {
            sprite(i, 2);
            plus = value;
        } else if (kind == 2) {
            if (a) {
                // The same opened box comes back with each later offer. Playing only from
                // "start_content" keeps the clip chosen the first time, instead of drawing another
                // one for it.
                if (a->currentState() == "start_content")
                    a->play("content" + std::to_string(1 + Board::draw(3)));
            } else {
                sprite(i, 1);
            }
            points = value;
        } else if (kind == 1) {
            if (a) {
                if (a->currentState() == "start_content")
                    a->play("empty_content");
            } else {
                sprite(i, 0);
            }
        }
        // The three lists run in parallel, one entry for each opened box, empty ones included,
        // because the length of m_historyPos is the number of attempts used.
        m_historyPos.push_back(static_cast<int32_t>(i) + 1);
        m_historyPoints.push_back(points);
        m_historyPlus.push_back(plus);
        if (m_boxes[i])
            m_boxes[i]->setActive(false);
    }
    int32_t plus = 0, won = 0;
    for (size_t k = 0; k < m_historyPos.size(); ++k) {
        plus += m_historyPlus[k];
        won += m_historyPoints[k];
    }
    // Starting attempts plus those won, less the boxes opened. With 3 attempts and two boxes open,
    // one worth 50 points and one worth 2 attempts, this gives 3 + 2 - 2 = 3 rounds and a win of
    // 50.
    m_rounds = m_attempts + plus - static_cast<int32_t>(m_historyPos.size());
    m_win = won;
    if (m_roundText)
        m_roundText->setText(std::to_string(m_rounds));
    if (m_winText)
        m_winText->setText(std::to_string(m_win));
    // On "exit" the boxes stay locked. The win panel, shown only for a win above 0, comes after
    // 1.5 s and stands 2 s before gameEnd() runs at 3.5 s.
    if (exit) {
        if (m_win > 0)
            after("winPopUpEnable", 1.5, [this] { winPopUpEnable(); });
        after("gameEnd", 3.5, [this] { gameEnd(); });
    } else {
        boxesEnable(true);
    }
}

// A missing or disabled box is ignored. All boxes are locked before the turn goes out; the next
// "open" offer unlocks them.
void BVVSlotBonusTreasure::selectBox(int32_t pos)
{
    if (pos < 1 || pos > static_cast<int32_t>(m_boxes.size()) || !m_boxes[static_cast<size_t>(pos - 1)] ||
        !m_boxes[static_cast<size_t>(pos - 1)]->isEnable())
        return;
    for (const auto& b : m_boxes)
        if (b)
            b->enable(false);
    turnSend("open", {{"coord", std::to_string(pos)}});
}

// Plays sounds and nothing more; the opened box, the rounds and the win are updated by offer().
void BVVSlotBonusTreasure::make(const BVDataPtr& bonus)
{
    auto* s = sounds();
    if (!s)
        return;
    const int32_t win = bonus->attrInt("turn.win"), add = bonus->attrInt("turn.addopen");
    if (win > 0)
        s->playBonusWin(0);
    if (add > 0)
        s->playOneShot("bonus_attempt");
    // The losing sound needs an empty box and a further opening on offer, so an empty box that
    // ends the game stays without it.
    if (win == 0 && add == 0 && bonus->attrStr("turn.actions").value_or("") == "open")
        s->playOneShot("bonus_lose");
}

// m_win is the sum offer() worked out from the table. Boxes hidden here come back in open().
void BVVSlotBonusTreasure::winPopUpEnable()
{
    // Drawn over the grid: the boxes left closed make way so that the win reads alone.
    if (m_kit)
        for (const auto& b : m_boxes)
            if (b) {
                bonusLamp(b, false);
                b->setActive(false);
            }
    showNode(m_winPopup, true);
    if (auto l = Board::textIn(m_winPopup))
        l->setText(std::to_string(m_win));
    if (auto* s = sounds())
        s->playOneShot("bonus_end", true);
}

void BVVSlotBonusTreasure::gameEnd()
{
    // The handler is registered before "exit" is sent, so it is already in place when the answer
    // arrives; finish() thus waits for the server and is not called on the timer.
    onNextOfferEnd(0.0, [this] {
        showNode(m_bdBonus, false);
        // The points reach the balance through the machine's own turn.
        finish(0);
    });
    turnSend("exit");
}

// The loop started in open() is stopped here and at no earlier step of this board, so it plays on
// under the win panel.
void BVVSlotBonusTreasure::leaving()
{
    if (auto* s = sounds())
        s->stopBonusLoop();
}

} // namespace BV::Slot::Bonus
