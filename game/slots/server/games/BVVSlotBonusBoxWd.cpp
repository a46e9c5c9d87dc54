/*
 * Runs a bonus in which the player opens boxes one at a time and the server's data decides what
 * was inside. A builder makes pairs of a box button and the content behind it, open resets them,
 * offer lets the player choose, and selectBox sends the choice. make plays the result's sound and,
 * on the last turn, opens the box and schedules the end; a box picked earlier is opened by the
 * next offer that says "continue", from its history. Box positions count from 1 in messages and
 * from 0 in the vectors. m_win holds the latest total, which the delayed steps read when they
 * fire.
 */
#include "game/slots/server/games/BVVSlotBonusBoxWd.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

using Game::Slots::BVMSlotUtil;
using Slots::BVMSlotModel;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

// Both idle and open use this key, so open can tell that the flashing is already pending.
constexpr const char* kFlash = "flash";
constexpr double kFlashPeriod = 0.5;

// Accepts a missing node because build, unlike buildKit, sets no m_bgBonus.
void active(const Board::NodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

} // namespace

BVVSlotBonusWD::BVVSlotBonusWD() : BVVSlotBonusBoard("BVVSlotBonusWD", BVMSlotModel::BONUS_TYPE_WD) {}

std::shared_ptr<BVVSlotBonusWD> BVVSlotBonusWD::build(const Board::NodePtr& parent, int32_t boxes)
{
    auto root = parent->addChild("BonusWD");
    auto g = root->addComponent<BVVSlotBonusWD>();
    for (int32_t i = 1; i <= boxes; ++i) {
        auto content = root->addChild("Content" + std::to_string(i));
        content->addComponent<Platform::BVImageGraphic>();
        auto anim = content->addComponent<Platform::BVAnimator>();
        // These names must match the ones that idle, open, boxOpen and boxSet play.
        for (const char* s : {"start_content", "open_coffin_empty", "open_coffin_treasure", "coffin_empty", "coffin_treasure"})
            anim->addState(s, {s, 1.0f, false, {}});
        Board::label(content, "Points");
        g->m_boxesContent.push_back(anim);
        // Box and content are pushed in the same pass, so index i in both vectors means the same
        // place; fit, open and idle rely on that.
        g->m_boxes.push_back(Board::button(root, "Box" + std::to_string(i)));
    }
    g->m_winText = Board::label(root, "Win");
    g->m_winTextOutline = g->m_winText->node()->addComponent<Platform::BVOutline>();
    g->m_winPopup = Board::popup(root, "WinPopup");
    // Must come after the loop, since bind attaches presses to the boxes already in m_boxes.
    g->bind();
    root->setActive(false);
    return g;
}

std::shared_ptr<BVVSlotBonusWD> BVVSlotBonusWD::buildKit(const Board::NodePtr& parent, int32_t boxes)
{
    auto s = bonusScreen(parent, "BonusWD");
    auto g = s.root->addComponent<BVVSlotBonusWD>();
    // Makes winPopUpEnable clear the grid before it shows the popup; a board from build keeps its
    // boxes in view.
    g->m_kit = true;
    g->m_bgBonus = s.background;
    s.title->setText(g->localizable("slots.bonus.boxes", "Open the boxes"));
    for (int32_t i = 1; i <= boxes; ++i) {
        auto content = s.root->addChild("Content" + std::to_string(i));
        Kit::backdrop(content, Style::surface);
        auto anim = content->addComponent<Platform::BVAnimator>();
        for (const char* st : {"start_content", "open_coffin_empty", "open_coffin_treasure", "coffin_empty", "coffin_treasure"})
            anim->addState(st, {st, 1.0f, false, {}});
        auto picture = content->addChild("Picture");
        Kit::fill(picture, 6.0f, 32.0f, 6.0f, 6.0f);
        Kit::image(picture, "slot_door");
        auto points = content->addChild("Points");
        Kit::bottomBand(points, 24.0f, 4.0f, 4.0f);
        Kit::backdrop(points, Style::surfaceRaised);
        auto figure = points->addChild("Text");
        Kit::fill(figure);
        Kit::label(figure, Style::textBody, Style::gold);
        g->m_boxesContent.push_back(anim);
        // The centre anchor and minimum width are provisional: fit gives the box its cell and
        // size.
        g->m_boxes.push_back(bonusButton(s.root, "Box" + std::to_string(i), std::to_string(i), {0.5f, 0.5f}, Style::touchMin));
    }
    auto figure = s.root->addChild("Figure");
    Kit::bottomBand(figure, Style::touchMin, Style::padding, Style::padding);
    auto cap = figure->addChild("WinTitle");
    auto& c = cap->transform();
    // The caption takes the left half aligned right and the value the right half aligned left, so
    // the two meet in the middle at any width.
    c.setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    c.setSizeDelta({0.0f, 0.0f});
    Kit::label(cap, Style::textBody, Style::textMuted, Platform::BVLabel::Alignment::MiddleRight)
        ->setText(g->localizable("slots.win", "Win") + ":");
    auto value = figure->addChild("Win");
    auto& v = value->transform();
    v.setAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    v.setSizeDelta({0.0f, 0.0f});
    g->m_winText = Kit::label(value, Style::textHeading, Style::gold, Platform::BVLabel::Alignment::MiddleLeft);
    g->m_winTextOutline = value->addComponent<Platform::BVOutline>();
    g->m_winTextOutline->setEnabled(false);
    g->m_winPopup = bonusPopup(s.root, "WinPopup", "Text", Style::textHeading);
    g->bind();
    s.root->setActive(false);
    return g;
}

void BVVSlotBonusWD::bind()
{
    // The press captures the index, not the button, and selectBox looks the box up again by its
    // position, index + 1.
    for (size_t i = 0; i < m_boxes.size(); ++i)
        onPress(m_boxes[i], [this, i] { selectBox(static_cast<int32_t>(i) + 1); });
}

void BVVSlotBonusWD::fit(const Platform::BVRect& r)
{
    const float w = r.width, h = r.height, pad = Style::padding, gap = Style::gap;
    // The grid between the title and the win at the bottom, wider than tall on a wide screen.
    const float top = h - (Style::textTitle * 2.0f + pad) - gap;
    // Keeps the grid clear of the win row, which buildKit makes from the same touchMin and
    // padding; change them together.
    const float bottom = pad + Style::touchMin + gap;
    const int32_t count = static_cast<int32_t>(m_boxes.size());
    const bool wide = w > h;
    // The short side is the rounded-down root of the count and the long side is rounded up to hold
    // the rest: 10 boxes give 3 and 4, so 4 columns by 3 rows on a wide screen and 3 by 4 on an
    // upright or square one. The floor of 1 prevents a division by zero when there are no boxes.
    const int32_t shortSide = std::max(1, static_cast<int32_t>(std::floor(std::sqrt(static_cast<float>(count)))));
    const int32_t longSide = std::max(1, (count + shortSide - 1) / shortSide);
    const int32_t cols = wide ? longSide : shortSide, rows = wide ? shortSide : longSide;
    const BonusGrid grid(w, top, bottom, cols, rows, 140.0f);
    const float side = grid.side();
    for (int32_t i = 0; i < count; ++i) {
        const auto [x, y] = grid.at(i);
        const size_t k = static_cast<size_t>(i);
        if (m_boxes[k])
            bonusAt(m_boxes[k]->node(), x, y, {side, side});
        if (k < m_boxesContent.size() && m_boxesContent[k])
            bonusAt(m_boxesContent[k]->node(), x, y, {side, side});
        bonusLamp(m_boxes[k], isLampOn(m_boxes[k]));
    }
    if (m_winPopup)
        bonusAt(m_winPopup, w / 2.0f, (top + bottom) / 2.0f, {std::min(360.0f, w - 2.0f * pad), 120.0f});
}

BVVSlotBonusWD::Button BVVSlotBonusWD::box(int32_t pos) const
{
    // Position 0, negative positions and those past the last box give null, which callers use as
    // their test for a bad position from the server.
    return pos >= 1 && pos <= static_cast<int32_t>(m_boxes.size()) ? m_boxes[static_cast<size_t>(pos - 1)] : nullptr;
}

std::shared_ptr<Platform::BVAnimator> BVVSlotBonusWD::content(int32_t pos) const
{
    return pos >= 1 && pos <= static_cast<int32_t>(m_boxesContent.size()) ? m_boxesContent[static_cast<size_t>(pos - 1)]
                                                                           : nullptr;
}

void BVVSlotBonusWD::boxesEnable(bool on)
{
    for (const auto& b : m_boxes)
        if (b) {
            b->enable(on);
            // The tint is the same for on and off, so this call does not mark a disabled box as
            // grey.
            Board::tint(b, 1.0f);
        }
}

void BVVSlotBonusWD::idle()
{
    active(m_bgBonus, false);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        auto a = i < m_boxesContent.size() ? m_boxesContent[i] : nullptr;
        if (a && a->isActiveAndEnabled())
            a->play("start_content");
        if (m_boxes[i]) {
            lampSet(m_boxes[i], false);
            m_boxes[i]->enable(false);
        }
    }
    if (!m_boxes.empty())
        lampSet(m_boxes.front(), true);
    if (m_winText)
        m_winText->setText("");
    if (m_winTextOutline)
        m_winTextOutline->setEnabled(false);
    // The period serves as the first delay too, so the first flash comes half a second after idle.
    after(kFlash, kFlashPeriod, [this] { flash(); }, 0, kFlashPeriod);
}

void BVVSlotBonusWD::open()
{
    m_win = 0;
    if (m_winText)
        m_winText->setText("");
    active(m_winPopup, false);
    active(m_bgBonus, true);
    show();
    // A flash started by idle carries on undisturbed; a new one starts when none is pending.
    if (!pending(kFlash))
        after(kFlash, kFlashPeriod, [this] { flash(); }, 0, kFlashPeriod);
    if (auto* s = sounds())
        s->playBonusLoop(0.5f);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (i < m_boxesContent.size() && m_boxesContent[i]) {
            // The last game may have left contents hidden by winPopUpEnable and boxes hidden by
            // being opened, so both are shown again. The boxes stay disabled until offer enables
            // them.
            if (auto c = m_boxesContent[i]->node())
                c->setActive(true);
            m_boxesContent[i]->play("start_content");
        }
        if (m_boxes[i]) {
            m_boxes[i]->setActive(true);
            m_boxes[i]->enable(false);
        }
    }
}

void BVVSlotBonusWD::offer(const BVDataPtr& bonus)
{
    // Stored before any box is opened below, because onBoxOpen shows this total later.
    m_win = bonus->attrInt("turn.win");
    const std::string game = bonus->attrStr("turn.game").value_or("");
    if (game == "start") {
        boxesEnable(true);
        if (m_winText)
            m_winText->setText("0");
    }
    // The history is rebuilt from the server's full text on each offer, so entries from the
    // previous offer must not remain.
    m_historyPos.clear();
    m_historyPoints.clear();
    if (game != "continue")
        return;
    // All boxes are enabled first; those in the history are then hidden by boxOpen or boxSet,
    // which leaves the unopened ones to choose from.
    boxesEnable(true);
    for (const auto& f : Board::entries(bonus->attrStr("turn.history").value_or(""))) {
        // The first field is the position and the third the points, so fields 3, 1, 50 mean box 3
        // with 50 points. An entry without a position becomes 0 and is skipped below, and one
        // without a third field counts as an empty box.
        const int32_t pos = f.empty() ? 0 : Common::BVCommon::stringToInt(f[0]);
        if (!box(pos)) {
            logErr("box bonus: history entry names box " + std::to_string(pos) + " of " + std::to_string(m_boxes.size()) +
                   "; skipped");
            continue;
        }
        m_historyPos.push_back(pos);
        m_historyPoints.push_back(f.size() > 2 ? Common::BVCommon::stringToInt(f[2]) : 0);
    }
    for (size_t k = 0; k < m_historyPos.size(); ++k) {
        // The last entry is the newest pick and gets the opening animation; earlier ones go
        // straight to their opened state. With three entries, two are set and the third opens.
        if (k + 1 == m_historyPos.size())
            boxOpen(m_historyPos[k], m_historyPoints[k]);
        else
            boxSet(m_historyPos[k], m_historyPoints[k]);
    }
}

void BVVSlotBonusWD::selectBox(int32_t pos)
{
    auto b = box(pos);
    if (!b || !b->isEnable())
        return;
    // All boxes are disabled before the message goes out, so a second press meets the isEnable
    // check above and cannot send another pick for this turn.
    boxesEnable(false);
    b->setActive(false);
    turnSend("select", {{"pos", std::to_string(pos)}});
}

void BVVSlotBonusWD::make(const BVDataPtr& bonus)
{
    m_win = bonus->attrInt("turn.win");
    const int32_t plus = bonus->attrInt("turn.plus");
    if (auto* s = sounds()) {
        // A negative plus plays neither sound.
        if (plus > 0)
            s->playBonusWin(0);
        else if (plus == 0)
            s->playOneShot("bonus_lose");
    }
    // Before the last turn the box is not opened here; the history of a "continue" offer does it.
    if (bonus->attrStr("turn.game").value_or("") != "end")
        return;
    const int32_t pos = bonus->attrInt("turn.pos");
    if (box(pos))
        boxOpen(pos, plus);
    else
        logErr("box bonus: the last result names box " + std::to_string(pos) + " of " + std::to_string(m_boxes.size()) +
               "; not shown");
    // The total decides, not this pick: an empty last box still leads to the popup when earlier
    // boxes won. The popup comes at 1.5 seconds, after boxOpen's 1.3 second update of the win
    // text, and stays for 3 seconds before the game ends.
    if (m_win >= 1) {
        after("winPopUpEnable", 1.5, [this] { winPopUpEnable(); });
        after("gameEnd", 4.5, [this] { gameEnd(); });
    } else {
        after("gameEnd", 3.0, [this] { gameEnd(); });
    }
}

void BVVSlotBonusWD::boxOpen(int32_t pos, int32_t points)
{
    if (auto b = box(pos))
        b->setActive(false);
    auto a = content(pos);
    if (!a)
        return;
    // An empty box adds nothing, so the win text is not refreshed.
    if (points < 1) {
        a->play("open_coffin_empty");
        return;
    }
    a->play("open_coffin_treasure");
    if (auto l = Board::textIn(a->node()))
        l->setText(std::to_string(points));
    // The total waits 1.3 seconds so that it does not change before the opening has played for a
    // while.
    after("onBoxOpen", 1.3, [this] { onBoxOpen(); });
}

void BVVSlotBonusWD::boxSet(int32_t pos, int32_t points)
{
    if (auto b = box(pos))
        b->setActive(false);
    // Used for boxes opened on earlier turns: no opening animation, no figure written and no
    // delayed update of the total.
    if (auto a = content(pos))
        a->play(points < 1 ? "coffin_empty" : "coffin_treasure");
}

void BVVSlotBonusWD::onBoxOpen()
{
    if (m_winText)
        m_winText->setText(BVMSlotUtil::points(m_win, false));
    if (m_winTextOutline) {
        // Highlights the new total for half a second.
        m_winTextOutline->setEnabled(true);
        after("onBoxOpenEnd", 0.5, [this] { m_winTextOutline->setEnabled(false); });
    }
}

void BVVSlotBonusWD::winPopUpEnable()
{
    // Drawn where the grid stood: the boxes and their contents make way so that the win reads
    // alone.
    if (m_kit) {
        for (const auto& b : m_boxes)
            if (b) {
                bonusLamp(b, false);
                b->setActive(false);
            }
        for (const auto& c : m_boxesContent)
            if (c && c->node())
                c->node()->setActive(false);
    }
    // Stays up until the next open hides it.
    active(m_winPopup, true);
    if (auto l = Board::textIn(m_winPopup))
        l->setText("YOU WON\n" + BVMSlotUtil::points(m_win, false) + " POINTS");
    if (auto* s = sounds())
        s->playOneShot("bonus_end", true);
}

void BVVSlotBonusWD::gameEnd()
{
    active(m_bgBonus, false);
    // Hands the total to the board; the sound loop is left to leaving.
    finish(m_win);
}

void BVVSlotBonusWD::leaving()
{
    // Ends the loop that open started.
    if (auto* s = sounds())
        s->stopBonusLoop();
}

} // namespace BV::Slot::Bonus
