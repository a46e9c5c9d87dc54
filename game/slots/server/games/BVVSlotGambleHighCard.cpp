/*
 * Plays the pick-a-card gamble as an exchange with the server. An offer of `select` shows the row
 * and opens the buttons, selectCard sends the pick, and make reveals the row and stores the win.
 * An offer that has `deal` then raises the continue panel, from which continueGame asks for
 * another deal and exitGame leaves. m_pos and m_lastWin carry the pick and its result between
 * these messages. Both endings go through finish, which also drops the lamp timer, so initGamble
 * starts it again when it is not pending.
 */
#include "game/slots/server/games/BVVSlotGambleHighCard.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotCard.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

namespace BV::Slot::Gamble {

using Game::Slots::BVMSlotUtil;
using Slots::BVMSlotModel;

namespace {
constexpr const char* kLamp = "lamp";
constexpr const char* kContinue = "continuePanel";
constexpr const char* kLoss = "lossExit";
constexpr double kLampPeriod = 0.4;
} // namespace

BVVSlotGambleHighCard::BVVSlotGambleHighCard()
    : BVVSlotGambleGame("BVVSlotGambleHighCard", BVMSlotModel::GAMBLE_TYPE_HIGH_CARD)
{
}

std::shared_ptr<BVVSlotCard> BVVSlotGambleHighCard::card(int32_t pos) const
{
    // Positions count from 1. With five cards, position 5 is m_cards[4], while 0 and 6 give null.
    return pos >= 1 && pos <= static_cast<int32_t>(m_cards.size()) ? m_cards[static_cast<size_t>(pos - 1)] : nullptr;
}

BVVSlotGambleHighCard::Button BVVSlotGambleHighCard::button(int32_t pos) const
{
    // Position 2 is button 0. The dealer's position 1 gives null, so selectCard(1) does nothing.
    return pos >= 2 && pos - 2 < static_cast<int32_t>(m_buttons.size()) ? m_buttons[static_cast<size_t>(pos - 2)] : nullptr;
}

void BVVSlotGambleHighCard::btnEnable(bool on)
{
    for (const auto& b : m_buttons)
        if (b) {
            // A disabled card keeps its colours.
            b->setTint(false);
            b->enable(on);
        }
}

void BVVSlotGambleHighCard::onCreate()
{
    // Buttons are gathered in card order, so the p - 2 rule holds only while the dealer's card has
    // no button and every card after it has one. Buttons set beforehand are kept.
    if (m_buttons.empty())
        for (const auto& c : m_cards)
            if (c && c->node())
                if (auto b = c->node()->component<Game::Slots::BVGameButton>())
                    m_buttons.push_back(b);
    // The base runs last because it calls idle, whose btnEnable(false) has to find the buttons
    // already gathered.
    BVVSlotGambleGame::onCreate();
}

void BVVSlotGambleHighCard::idle()
{
    if (m_bgGamble)
        m_bgGamble->setActive(false);
    if (m_txtStep)
        m_txtStep->setText("");
    if (m_txtInfo)
        m_txtInfo->setText(localizable("slots.double_high_card", "Pick a card higher than the dealer's"));
    if (m_txtContinue)
        m_txtContinue->setText(localizable("slots.double_continue", "You won! Double again?"));
    btnEnable(false);
    if (m_panelContinue)
        m_panelContinue->setActive(false);
    lampsStart();
}

void BVVSlotGambleHighCard::lampsStart()
{
    // Runs for the component's whole life (the exit drops it, the next open restarts it).
    after(kLamp, kLampPeriod, [this] { lampStep(m_buttons); }, 0, kLampPeriod);
}

void BVVSlotGambleHighCard::stepShow()
{
    if (m_txtStep)
        m_txtStep->setText(std::to_string(m_step));
}

void BVVSlotGambleHighCard::initGamble()
{
    if (m_bgGamble)
        m_bgGamble->setActive(true);
    show();
    for (const auto& c : m_cards)
        if (c)
            c->showCard(0);
    for (const auto& b : m_buttons)
        lampSet(b, false);
    btnEnable(false);
    if (m_panelContinue)
        m_panelContinue->setActive(false);
    m_step = 1;
    stepShow();
    // At the first opening the timer from idle is still pending. After a finish it is gone and
    // must be started again.
    if (!pending(kLamp))
        lampsStart();
    if (auto* s = sounds())
        s->playDoubleLoop(0.5f);
}

void BVVSlotGambleHighCard::cardsShow(const std::string& cards, bool revealOthers)
{
    const auto ids = Common::BVCommon::stringToArray(cards, ",");
    for (size_t k = 0; k < ids.size(); ++k) {
        auto c = card(static_cast<int32_t>(k) + 1);
        if (!c)
            break; // the row is shorter than the server's list
        // The pick already began its flip in selectCard, and a card whose m_id is not 0 needs
        // none. The test comes before showCard hands over the new id.
        if (revealOthers && static_cast<int32_t>(k) + 1 != m_pos && c->m_id == 0)
            c->flipToFace(false);
        c->showCard(Common::BVCommon::stringToInt(ids[k]));
    }
}

void BVVSlotGambleHighCard::offer(const BVDataPtr& bonus)
{
    const int64_t bet = bonus->attrLong("turn.bet");
    if (m_txtBet)
        m_txtBet->setText(BVMSlotUtil::points(bet, true));
    // The win shown is what the next step would pay: a bet of 50 shows 100.
    if (m_txtWin)
        m_txtWin->setText(BVMSlotUtil::points(bet * 2, true));
    if (m_actions == "select") {
        cardsShow(bonus->attrStr("turn.cards").value_or(""), false);
        btnEnable(true);
        return;
    }
    if (!actionsHave("deal"))
        return;
    btnEnable(false);
    if (m_pos > 1)
        lampSet(button(m_pos), true);
    // The stake on offer is what the player holds now, so this is the sum exitGame reports if the
    // player stops here.
    m_lastWin = static_cast<int32_t>(bet);
    // The pause leaves the revealed row in view before the panel covers the choice. The yes and no
    // buttons open together with the panel, not earlier.
    after(kContinue, 2.0, [this] {
        if (m_panelContinue)
            m_panelContinue->setActive(true);
        for (const auto& b : {m_btnYes, m_btnNo})
            if (b)
                b->enable(true);
    });
}

void BVVSlotGambleHighCard::selectCard(int32_t pos)
{
    // The first pick switches the buttons off, so a second tap stops here and only one `select` is
    // sent for a deal.
    if (!button(pos) || !button(pos)->isEnable())
        return;
    m_pos = pos;
    btnEnable(false);
    for (const auto& b : m_buttons)
        lampSet(b, false);
    lampSet(button(pos), true);
    turnSend("select", {{"pos", std::to_string(pos)}});
    if (auto c = card(pos))
        c->flipToFace(true);
}

void BVVSlotGambleHighCard::make(const BVDataPtr& bonus)
{
    // Only a result with a position carries cards and a win. Without one, m_pos and m_lastWin keep
    // their values.
    if (bonus->isAttr("turn.pos")) {
        m_pos = bonus->attrInt("turn.pos");
        cardsShow(bonus->attrStr("turn.cards").value_or(""), true);
        m_lastWin = bonus->attrInt("turn.win");
        auto* s = sounds();
        if (m_lastWin != 0) {
            if (s)
                s->playDoubleWin();
        } else {
            if (m_txtBet)
                m_txtBet->setText("");
            if (m_txtWin)
                m_txtWin->setText("");
            if (s)
                s->playOneShot("double_lose");
            after(kLoss, 3.0, [this] { finish(m_lastWin); });
        }
    }
    // The step rises when the server confirms the deal, not when the player presses yes.
    if (m_action == "deal") {
        ++m_step;
        stepShow();
    }
}

void BVVSlotGambleHighCard::continueGame()
{
    if (m_panelContinue)
        m_panelContinue->setActive(false);
    for (const auto& b : {m_btnYes, m_btnNo})
        if (b)
            b->enable(false);
    for (const auto& c : m_cards)
        if (c)
            c->showCard(0);
    for (const auto& b : m_buttons)
        lampSet(b, false);
    turnSend("deal");
    if (auto* s = sounds())
        s->playOneShot("double_continue");
}

void BVVSlotGambleHighCard::exitGame()
{
    // Armed before the send, so that the end of the answering offer cannot come before the handler
    // is in place.
    onNextOfferEnd(0.0, [this] { finish(m_lastWin); });
    if (m_panelContinue)
        m_panelContinue->setActive(false);
    for (const auto& b : {m_btnYes, m_btnNo})
        if (b)
            b->enable(false);
    turnSend("exit");
    if (auto* s = sounds())
        s->playOneShot("double_exit", true);
}

void BVVSlotGambleHighCard::leaving()
{
    if (auto* s = sounds()) {
        if (s->desk() && s->desk()->m_loop.clip.empty())
            s->playSlotLoop(-1);
        else
            s->stopDoubleLoop(true);
    }
    if (m_bgGamble)
        m_bgGamble->setActive(false);
}

} // namespace BV::Slot::Gamble
