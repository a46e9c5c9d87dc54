/*
 * Lets the player open boxes for free spins and, after each find, take them or look further.
 * offer() reads the history and either enables the boxes or shows the last find and its dialog;
 * selectBox(), onCollect() and onDecline() send the choice back, and make() handles the closing
 * reply. The tapped box (m_boxCurrent) and the content shown in it (m_contentCurrent) are separate
 * numbers, because selectBox() picks the content itself. Boxes, contents, bubbles and outlines
 * share one index, the box number minus one. The bonus closes after both gameEnd() and an offer of
 * "bet" or "round".
 */
#include "game/slots/server/games/BVVSlotBonusQuest.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

using Common::BVCommon;
using Game::Slots::BVES;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {

// Used by build(), fit() and the range check in historyRead(). open() lists the contents 1 to 4 by
// hand, so that list has to change together with this number.
constexpr int32_t kBoxes = 4;

} // namespace

BVVSlotBonusFreespinQuest::BVVSlotBonusFreespinQuest()
    : BVVSlotBonusGame("BVVSlotBonusFreespinQuest", Slots::BVMSlotModel::BONUS_FREESPIN_QUEST)
{
}

std::shared_ptr<BVVSlotBonusFreespinQuest> BVVSlotBonusFreespinQuest::build(const Platform::BVNodePtr& parent)
{
    auto s = bonusScreen(parent, "BonusFreespinQuest");
    auto q = s.root->addComponent<BVVSlotBonusFreespinQuest>();
    s.title->setText(q->localizable("slots.bonus_server.quest", "Free-spin quest"));
    q->m_bgBonus = s.background;
    auto counter = s.root->addChild("Round");
    Kit::topBand(counter, Style::touchMin, Style::textTitle * 2.0f + Style::padding, Style::padding);
    q->m_roundText = Kit::label(counter, Style::textHeading, Style::text);
    auto invite = s.root->addChild("Select");
    Kit::bottomBand(invite, Style::touchMin, Style::padding, Style::padding);
    q->m_selectText = Kit::label(invite, Style::textBody, Style::text);
    for (int32_t k = 0; k < kBoxes; ++k) {
        const float x = 0.125f + 0.25f * static_cast<float>(k);
        // The content behind the box, and the box over it.
        auto content = s.root->addChild("Content" + std::to_string(k + 1));
        auto image = Kit::image(content, "slot_symbol_" + std::to_string(k + 1));
        auto anim = content->addComponent<Platform::BVAnimator>();
        anim->addState("idle", {"idle", 0.1f, false, {}});
        // Each picture gets all five reveal states, because a box can show a content of another
        // number. The fifth belongs to m_contentEmpty, which idle() sets to 5 unless it already
        // holds a value.
        for (int32_t c = 1; c <= 5; ++c)
            anim->addState("anim" + std::to_string(c), {"anim" + std::to_string(c), 1.0f, false, {}});
        q->m_boxesContent.push_back(image);
        auto box = bonusButton(s.root, "Box" + std::to_string(k + 1), std::to_string(k + 1), {x, 0.5f}, 112.0f);
        q->m_boxes.push_back(box);
        // The bubble above it.
        auto say = s.root->addChild("Say" + std::to_string(k + 1));
        Kit::backdrop(say, Style::surface);
        auto outline = say->addChild("Outline");
        Kit::fill(outline, -4.0f, -4.0f, -4.0f, -4.0f);
        Kit::image(outline, "slot_glow");
        auto cap = say->addChild("Caption");
        Kit::topBand(cap, 28.0f, 2.0f, 4.0f);
        auto num = say->addChild("Number");
        Kit::bottomBand(num, 28.0f, 2.0f, 4.0f);
        q->m_boxesSay.push_back({say, Kit::label(cap, Style::textSmall, Style::text), Kit::label(num, Style::textHeading, Style::gold)});
        q->m_boxesSayOutline.push_back(outline);
    }
    // The continue dialog: take the free spins, or look further.
    auto bg = s.root->addChild("ContinueBg");
    // The negative margins carry the scrim a bar height past the root at top and bottom. It is
    // added after the boxes so that it lies over them, and the dialog after it for the same
    // reason.
    Kit::fill(bg, 0.0f, -Style::barHeight, 0.0f, -Style::barHeight);
    Kit::backdrop(bg, Style::scrim);
    q->m_continueBg = bg;
    auto dialog = s.root->addChild("Continue");
    Kit::backdrop(dialog, Style::surfaceRaised);
    q->m_continue = dialog;
    auto top = dialog->addChild("CollectTop");
    Kit::topBand(top, 32.0f, Style::padding, Style::padding);
    q->m_collectTopText = Kit::label(top, Style::textHeading, Style::text);
    auto bott = dialog->addChild("CollectBottom");
    Kit::topBand(bott, 28.0f, Style::padding + 36.0f, Style::padding);
    q->m_collectBottText = Kit::label(bott, Style::textBody, Style::textMuted);
    auto decline = bonusButton(dialog, "Decline", "", {0.26f, 0.22f}, 150.0f);
    q->m_DeclineText = bonusButtonLabel(decline);
    auto collect = bonusButton(dialog, "Collect", "", {0.74f, 0.22f}, 150.0f);
    // The order matters: bindClicks() treats index 0 as decline and index 1 as collect, and
    // continueDialogEnable() writes the number on index 1.
    q->m_continue_btns = {decline, collect};
    s.root->setActive(false);
    return q;
}

std::string BVVSlotBonusFreespinQuest::text(const std::string& suffix) const
{
    return localizable("slots.slots_gusar." + suffix);
}

std::string BVVSlotBonusFreespinQuest::attemptText(int32_t n) const
{
    return localizable("slots.bonus_attempt") + " " + std::to_string(n) + " " + localizable("slots.from") + " " +
           std::to_string(m_attempts);
}

std::string BVVSlotBonusFreespinQuest::contentState(int32_t pos) const
{
    if (pos < 1 || pos > static_cast<int32_t>(m_boxesContent.size()))
        return "";
    auto a = Board::animatorOf(m_boxesContent[static_cast<size_t>(pos - 1)]);
    return a ? a->currentState() : "";
}

// Adds the click handlers once; m_bound turns away later calls from idle(), since doubled handlers
// would send a choice twice. selectBox() tests for itself whether its box is enabled, while the
// dialog's handlers test it here because onCollect() and onDecline() do not.
void BVVSlotBonusFreespinQuest::bindClicks()
{
    if (m_bound)
        return;
    m_bound = true;
    auto token = this->token();
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i] && m_boxes[i]->m_btn)
            m_boxes[i]->m_btn->onClick.add([token, this, i] {
                if (!token.expired())
                    selectBox(static_cast<int32_t>(i) + 1);
            });
    if (m_continue_btns.size() > 0 && m_continue_btns[0] && m_continue_btns[0]->m_btn)
        m_continue_btns[0]->m_btn->onClick.add([token, this] {
            if (!token.expired() && m_continue_btns[0]->isEnable())
                onDecline();
        });
    if (m_continue_btns.size() > 1 && m_continue_btns[1] && m_continue_btns[1]->m_btn)
        m_continue_btns[1]->m_btn->onClick.add([token, this] {
            if (!token.expired() && m_continue_btns[1]->isEnable())
                onCollect();
        });
}

void BVVSlotBonusFreespinQuest::idle()
{
    m_attempts = 3;
    if (m_contentEmpty < 1)
        m_contentEmpty = 5;
    if (m_roundText)
        m_roundText->setText("");
    bindClicks();
    m_buttons = m_boxes;
    m_buttons.insert(m_buttons.end(), m_continue_btns.begin(), m_continue_btns.end());
    if (m_bgBonus)
        m_bgBonus->setActive(false);
    bonusButtonsOff(m_boxes);
    if (!m_boxes.empty())
        bonusLamp(m_boxes.front(), true);
    hide();
}

void BVVSlotBonusFreespinQuest::flash()
{
    if (isShow())
        bonusLampStep(m_buttons);
}

void BVVSlotBonusFreespinQuest::boxesEnable(bool b) { bonusEnable(m_boxes, b); }

void BVVSlotBonusFreespinQuest::continueButtons(bool on)
{
    for (const auto& b : m_continue_btns)
        if (b) {
            b->setActive(on);
            b->enable(on);
        }
}

void BVVSlotBonusFreespinQuest::open()
{
    historyArm();
    m_isGameEnd = m_isActionBetOrRound = false;
    m_boxCurrent = m_contentCurrent = 0;
    // The contents not shown yet. replay() and selectBox() strike numbers out, and selectBox()
    // draws from those left.
    m_girlsFree = {1, 2, 3, 4};
    m_historyPos.clear();
    m_historyFreespins.clear();
    if (m_bgBonus)
        m_bgBonus->setActive(true);
    after("flash", 0.5, [this] { flash(); }, 0, 0.5);
    if (auto s = sounds())
        s->playBonusLoop(0.4f);
    for (const auto& say : m_boxesSay)
        if (say.node)
            say.node->setActive(false);
    for (const auto& o : m_boxesSayOutline)
        if (o)
            o->setActive(false);
    for (const auto& b : m_boxes)
        if (b) {
            b->setActive(true);
            b->enable(false);
        }
    for (const auto& c : m_boxesContent)
        if (c && c->node())
            c->node()->setActive(false);
    if (m_continueBg)
        m_continueBg->setActive(false);
    if (m_continue)
        m_continue->setActive(false);
    if (m_roundText)
        m_roundText->setText("");
    if (m_DeclineText)
        m_DeclineText->setText(text("freespinq_decline"));
    if (m_collectTopText)
        m_collectTopText->setText(text("freespinq_collect_top"));
    if (m_collectBottText)
        m_collectBottText->setText(text("freespinq_collect_bott"));
    continueButtons(false);
    if (!m_offerSigned)
        m_offerSigned = eventSign(BVES::eTurnOfferEnd, &BVVSlotBonusFreespinQuest::onTurnOffer);
}

// Reads entries of the form content:freespins. "3:10,1:5" gives the contents 3 and 1 with the
// texts "10" and "5", kept as text because replay() prints them unchanged. Both lists grow
// together, so one index serves both. An entry whose content is outside 1 to 4 is logged and
// skipped, and so does not count as an attempt in offer() either.
void BVVSlotBonusFreespinQuest::historyRead(const BVDataPtr& bonus)
{
    m_historyPos.clear();
    m_historyFreespins.clear();
    const std::string text = bonus->attrStr("turn.history").value_or("");
    if (text.empty())
        return;
    for (const auto& entry : BVCommon::stringToArray(text, ",")) {
        const auto fields = BVCommon::stringToArray(entry, ":");
        const int32_t c = fields.empty() ? 0 : BVCommon::stringToInt(fields[0]);
        if (c < 1 || c > kBoxes) {
            logErr("free-spin quest: history entry \"" + entry + "\" names no box of the " + std::to_string(kBoxes) +
                   "; skipped");
            continue;
        }
        m_historyPos.push_back(c);
        m_historyFreespins.push_back(fields.size() > 1 ? fields[1] : "");
    }
}

void BVVSlotBonusFreespinQuest::offer(const BVDataPtr& bonus)
{
    historyRead(bonus);
    if (!m_historyPos.empty()) {
        m_contentCurrent = m_historyPos.back();
        m_freespinCurrent = BVCommon::stringToInt(m_historyFreespins.back());
    }
    // After open() no box has been tapped yet, so a resumed find is shown in the box with the
    // content's own number, the same place replay() uses.
    if (m_boxCurrent == 0)
        m_boxCurrent = m_contentCurrent;
    const int32_t n = static_cast<int32_t>(m_historyPos.size());
    if (actionsHave("select")) {
        boxesEnable(true);
        if (m_continue)
            m_continue->setActive(false);
        if (m_selectText)
            m_selectText->setText(text("freespinq_select"));
        // The attempt about to be made is one past the picks in the history, so two entries show
        // 3. Under "collect" the find being decided is already the last entry, and n itself is
        // shown.
        if (m_roundText)
            m_roundText->setText(attemptText(n + 1));
    }
    if (actionsHave("collect")) {
        animCell();
        if (m_roundText)
            m_roundText->setText(attemptText(std::max(n, 1)));
        after("continueDialogEnable", 3.0, [this] { continueDialogEnable(); });
    }
}

// Puts earlier finds back without sounds or timers. After the picks 2, 4 and 1, an offer of
// exactly "select" replays all three, while "collect" replays 2 and 4. A single pick under
// "collect" leaves nothing to do.
void BVVSlotBonusFreespinQuest::history(const BVDataPtr&)
{
    size_t count = 0;
    if (m_actions == "select")
        count = m_historyPos.size();
    else if (actionsHave("collect") && m_historyPos.size() >= 2)
        count = m_historyPos.size() - 1; // the offer showed the last one
    for (size_t i = 0; i < count; ++i)
        replay(m_historyPos[i], m_historyFreespins[i]);
}

// The history names contents, not tapped boxes, so content c goes back into box c. Callers pass
// numbers that historyRead() has checked, which keeps c - 1 from dropping below 0.
void BVVSlotBonusFreespinQuest::replay(int32_t c, const std::string& freespins)
{
    const size_t i = static_cast<size_t>(c - 1);
    if (i < m_boxes.size() && m_boxes[i])
        m_boxes[i]->setActive(false);
    if (i < m_boxesContent.size() && m_boxesContent[i]) {
        if (auto n = m_boxesContent[i]->node())
            n->setActive(true);
        if (auto a = Board::animatorOf(m_boxesContent[i]))
            a->play("anim" + std::to_string(c), 1.0f);
    }
    std::erase(m_girlsFree, c);
    if (i < m_boxesSay.size()) {
        auto& say = m_boxesSay[i];
        if (say.caption)
            say.caption->setText(text("freespinq_give"));
        if (say.number)
            say.number->setText(freespins);
        if (say.node)
            say.node->setActive(true);
    }
    if (i < m_boxesSayOutline.size() && m_boxesSayOutline[i])
        m_boxesSayOutline[i]->setActive(false);
}

// Picks the content and sends it as "pos", while m_boxCurrent keeps the tapped box for the reveal.
// As the first pick, box 1, 2 or 3 gives the content of its own number. Box 4, or any later pick,
// draws from the free list: with 2 already shown that list is 1, 3, 4, so the draw is between 1
// and 3, and 4 is held back.
void BVVSlotBonusFreespinQuest::selectBox(int32_t pos)
{
    if (!isOpen() || pos < 1 || pos > static_cast<int32_t>(m_boxes.size()) || !m_boxes[pos - 1] ||
        !m_boxes[pos - 1]->isEnable())
        return;
    int32_t content = 0;
    if (pos <= 3 && m_historyPos.empty()) {
        content = pos;
        std::erase(m_girlsFree, pos);
    } else {
        // A drawn content is not struck out when it is sent. It comes back in the history of a
        // later offer and is removed here, before the next draw.
        for (int32_t c : m_historyPos)
            std::erase(m_girlsFree, c);
        const int32_t n = static_cast<int32_t>(m_girlsFree.size());
        if (n == 0) {
            logErr("free-spin quest: every content was shown already; nothing asked for");
            return;
        }
        // The last content left is drawn only when it is the only one.
        const int32_t index = n == 1 ? 0 : Board::draw(n - 1);
        content = m_girlsFree[static_cast<size_t>(index)];
    }
    m_boxCurrent = pos;
    // The boxes are disabled before the turn is sent, so a second tap fails the isEnable() test
    // above.
    boxesEnable(false);
    for (const auto& say : m_boxesSay)
        if (say.caption)
            say.caption->setText(text("freespinq_give"));
    for (const auto& o : m_boxesSayOutline)
        if (o)
            o->setActive(false);
    if (m_selectText)
        m_selectText->setText("");
    turnSend("select", {{"pos", std::to_string(content)}});
}

// Reveals m_contentCurrent in the place of m_boxCurrent: with box 4 tapped and content 2, the
// fourth picture plays "anim2". The empty content plays the losing sound, stops the loop and
// returns before the timer is set, so no bubble with a number follows.
void BVVSlotBonusFreespinQuest::animCell()
{
    if (m_boxCurrent < 1 || m_boxCurrent > static_cast<int32_t>(m_boxes.size())) {
        logErr("free-spin quest: box " + std::to_string(m_boxCurrent) + " is not on the board; nothing shown");
        return;
    }
    const size_t i = static_cast<size_t>(m_boxCurrent - 1);
    if (m_boxes[i])
        m_boxes[i]->setActive(false);
    if (i < m_boxesContent.size() && m_boxesContent[i]) {
        if (auto n = m_boxesContent[i]->node())
            n->setActive(true);
        if (auto a = Board::animatorOf(m_boxesContent[i]))
            a->play("anim" + std::to_string(m_contentCurrent));
    }
    auto s = sounds();
    if (m_contentCurrent == m_contentEmpty) {
        if (s) {
            s->playOneShot("bonus_lose");
            s->stopBonusLoop();
        }
        return;
    }
    if (s)
        s->playBonusWin(m_contentCurrent);
    after("animScore", 1.0, [this] { animScore(); });
}

void BVVSlotBonusFreespinQuest::animScore()
{
    const size_t i = static_cast<size_t>(m_boxCurrent - 1);
    if (m_boxCurrent < 1 || i >= m_boxesSay.size())
        return;
    auto& say = m_boxesSay[i];
    if (say.caption)
        say.caption->setText(text("freespinq_llgive"));
    if (say.number)
        say.number->setText(std::to_string(m_freespinCurrent));
    if (say.node)
        say.node->setActive(true);
    if (i < m_boxesSayOutline.size() && m_boxesSayOutline[i])
        m_boxesSayOutline[i]->setActive(true);
}

void BVVSlotBonusFreespinQuest::continueDialogEnable()
{
    continueButtons(true);
    if (m_continue_btns.size() > 1)
        if (auto l = bonusButtonLabel(m_continue_btns[1]))
            l->setText(std::to_string(m_freespinCurrent));
    if (m_continueBg)
        m_continueBg->setActive(true);
    if (m_continue)
        m_continue->setActive(true);
}

void BVVSlotBonusFreespinQuest::onCollect()
{
    if (!isOpen())
        return;
    continueButtons(false);
    turnSend("collect");
}

// Turns the bubble of the refused find back into a plain earlier one, with the caption and hidden
// outline that replay() also uses. The dialog panel itself is hidden by offer() when "select"
// comes.
void BVVSlotBonusFreespinQuest::onDecline()
{
    if (!isOpen())
        return;
    const size_t i = static_cast<size_t>(m_boxCurrent - 1);
    if (m_boxCurrent >= 1 && i < m_boxesSay.size() && m_boxesSay[i].caption)
        m_boxesSay[i].caption->setText(text("freespinq_give"));
    if (m_boxCurrent >= 1 && i < m_boxesSayOutline.size() && m_boxesSayOutline[i])
        m_boxesSayOutline[i]->setActive(false);
    if (m_continueBg)
        m_continueBg->setActive(false);
    continueButtons(false);
    turnSend("decline");
}

void BVVSlotBonusFreespinQuest::make(const BVDataPtr& bonus)
{
    const bool end = bonus->attrStr("turn.game").value_or("") == "end";
    if (end && m_action == "select") {
        // The last attempt was used up: its pick comes with the end.
        m_contentCurrent = bonus->attrInt("turn.pos");
        m_freespinCurrent = bonus->attrInt("turn.freespin");
        // No free spins means the empty content, whatever turn.pos says: position 3 with 0 free
        // spins plays "anim5" when m_contentEmpty is 5, and animCell() takes its losing branch.
        if (m_freespinCurrent == 0)
            m_contentCurrent = m_contentEmpty;
        animCell();
    }
    if (end)
        after("gameEnd", 2.5, [this] { gameEnd(); });
}

// Closing needs two events that may come in either order: this timer and an offer of "bet" or
// "round". Each sets its own flag and tests the other's, so the later one closes the bonus.
void BVVSlotBonusFreespinQuest::gameEnd()
{
    m_isGameEnd = true;
    if (m_isActionBetOrRound)
        gameEndAndEventSend();
}

// Other offers leave the handler signed; the first with "bet" or "round" unsigns it. A null event
// or one without BVData reads as an empty list.
void BVVSlotBonusFreespinQuest::onTurnOffer(const Common::BVEventPtr& e)
{
    auto place = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    const std::string actions = place ? place->attrStr("turn.actions").value_or("") : "";
    if (!listHas(actions, "bet") && !listHas(actions, "round"))
        return;
    m_isActionBetOrRound = true;
    eventUnsign(BVES::eTurnOfferEnd, &BVVSlotBonusFreespinQuest::onTurnOffer);
    m_offerSigned = false;
    if (m_isGameEnd)
        gameEndAndEventSend();
}

void BVVSlotBonusFreespinQuest::gameEndAndEventSend()
{
    cancel("flash");
    // The win is 0, and the last content number goes along as the boxed value; after a losing last
    // pick that is m_contentEmpty.
    finish(0, Game::Slots::slotBox<int32_t>(m_contentCurrent));
    if (m_continueBg)
        m_continueBg->setActive(false);
    continueButtons(false);
    if (m_bgBonus)
        m_bgBonus->setActive(false);
}

// Stops the loop that open() started, also when the bonus is left before a losing pick has stopped
// it.
void BVVSlotBonusFreespinQuest::leaving()
{
    if (auto s = sounds())
        s->stopBonusLoop();
}

void BVVSlotBonusFreespinQuest::sceneUpdate() { fit(); }

// Called on each scene update, but places nothing until m_fit reports a change. The top and bottom
// limits repeat the bands build() gave the counter and the invitation, so the two must be changed
// together. Larger y is higher up.
void BVVSlotBonusFreespinQuest::fit()
{
    auto n = node();
    if (!n || !m_fit.changed(n))
        return;
    const auto r = n->localRect();
    const float w = r.width, h = r.height, pad = Style::padding, gap = Style::gap;
    // Under the title the counter; at the bottom the invitation; between them the row of boxes
    // with their bubbles above.
    const float top = h - (Style::textTitle * 2.0f + pad) - Style::touchMin - gap;
    const float bottom = pad + Style::touchMin + gap;
    const float slot = (w - 2.0f * pad) / static_cast<float>(kBoxes);
    const float bubble = 64.0f;
    // The side is the smallest of 160, the slot's width and the free height, each less its gaps,
    // but not below touchMin: on a very low screen the tap size wins over the fit.
    const float side = std::max(Style::touchMin, std::min({160.0f, slot - gap, top - bottom - bubble - 2.0f * gap}));
    // The row in the upper part, leaving the lower part to the dialog where there is room.
    const float room = top - bottom - bubble - gap - side;
    // With 200 of room left over, 140 goes below the row and 60 above its bubbles.
    const float rowY = bottom + room * 0.7f + side / 2.0f;
    for (int32_t k = 0; k < kBoxes; ++k) {
        const size_t i = static_cast<size_t>(k);
        const float x = pad + slot * (static_cast<float>(k) + 0.5f);
        if (i < m_boxes.size() && m_boxes[i])
            bonusAt(m_boxes[i]->node(), x, rowY, {side, side});
        if (i < m_boxesContent.size() && m_boxesContent[i])
            bonusAt(m_boxesContent[i]->node(), x, rowY, {side, side});
        if (i < m_boxesSay.size() && m_boxesSay[i].node)
            bonusAt(m_boxesSay[i].node, x, rowY + side / 2.0f + gap + bubble / 2.0f, {std::min(120.0f, slot - gap), bubble});
        if (i < m_boxes.size())
            bonusLamp(m_boxes[i], bonusLampOn(m_boxes[i]));
    }
    if (m_continue) {
        const float dh = std::min(200.0f, h - 2.0f * pad);
        // The dialog's centre when it hangs below the row. If rowY is 400, side 160, gap 8 and dh
        // 200, this is 212 and the lower edge 112, which clears a pad of 16, so it stays there.
        // With rowY 250 the edge would be at -38, and the dialog goes to the middle of the screen
        // instead.
        const float under = rowY - side / 2.0f - gap - dh / 2.0f;
        bonusAt(m_continue, w / 2.0f, under - dh / 2.0f >= pad ? under : h / 2.0f, {std::min(420.0f, w - 2.0f * pad), dh});
    }
}

void BVVSlotBonusFreespinQuest::onRetire()
{
    // The bonus can retire while it still waits for the closing offer, so the handler is removed
    // before the base class retires.
    if (m_offerSigned)
        eventUnsign(BVES::eTurnOfferEnd, &BVVSlotBonusFreespinQuest::onTurnOffer);
    m_offerSigned = false;
    BVVSlotBonusGame::onRetire();
}

} // namespace BV::Slot::Bonus
