/*
 * Chains the spins by timers and frames: offer() takes the bet and runs the countdown,
 * callNextSpin() sends the offered action, make() plans the wheels onto the reply, and
 * sceneUpdate() moves them until the inner one stops and spinShown() reports the result and sets
 * the timer for the next request. make() tests m_action, while the request and its follow-up test
 * m_actions, the offer. A resumed bonus passes through offer() first and then history(), which
 * replays the last spin from the lists that offer() filled. Both gameEnd() and onTurnOffer() lead
 * to the closing gameEndAndEventSend().
 */
#include "game/slots/server/games/BVVSlotBonusMultiRoulette.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/BVSlotMachines.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

using Common::BVCommon;
using Game::Slots::BVES;
using Game::Slots::BVMSlotUtil;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

BVVSlotBonusMultiRoulette::BVVSlotBonusMultiRoulette()
    : BVVSlotBonusGame("BVVSlotBonusMultiRoulette", Slots::BVMSlotModel::BONUS_MULTI_ROULETTE)
{
    // m_wheels is constructed before this body runs, so its tables can be copied here. build()
    // draws the wheels from these copies, which keeps the drawn values on the tables the wheels
    // turn by.
    m_symbols = m_wheels.outerTable();
    m_symbols_in = m_wheels.innerTable();
}

std::shared_ptr<BVVSlotBonusMultiRoulette> BVVSlotBonusMultiRoulette::build(const Platform::BVNodePtr& parent)
{
    auto s = bonusScreen(parent, "BonusMultiRoulette");
    auto r = s.root->addComponent<BVVSlotBonusMultiRoulette>();
    s.title->setText(r->localizable("slots.bonus_server.roulette", "Multi-roulette"));
    r->m_bgBonus = s.background;
    const auto wheel = bonusTwinWheel(s.root, {0.5f, 0.55f}, r->m_symbols, r->m_symbols_in);
    r->m_reel = wheel.outer;
    r->m_reelMin = wheel.inner;
    // Bet and bonus win in a band under the title, the status line under the wheels.
    auto band = s.root->addChild("Figures");
    // Makes one panel over the given fraction of the band, caption in its left half and value in
    // its right, and returns the value's label. The calls below use 0 to 0.48 and 0.52 to 1, which
    // leaves 4 % of the width between the panels.
    auto figure = [&](const std::string& name, float from, float to, const std::string& caption) {
        auto n = band->addChild(name);
        n->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        n->transform().setSizeDelta({0.0f, 0.0f});
        Kit::backdrop(n, Style::surface);
        auto c = n->addChild("Caption");
        c->transform().setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
        c->transform().setSizeDelta({0.0f, 0.0f});
        Kit::label(c, Style::textSmall, Style::textMuted)->setText(caption);
        auto v = n->addChild("Value");
        v->transform().setAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
        v->transform().setSizeDelta({0.0f, 0.0f});
        return Kit::label(v, Style::textHeading, Style::gold);
    };
    r->m_bet = figure("Bet", 0.0f, 0.48f, r->localizable("slots.bet_title", "Bet"));
    r->m_win = figure("Win", 0.52f, 1.0f, r->localizable("slots.win", "Win"));
    auto info = s.root->addChild("Info");
    Kit::backdrop(info, Style::surface);
    auto infoText = info->addChild("Text");
    Kit::fill(infoText, Style::gap, 0.0f, Style::gap, 0.0f);
    r->m_info = Kit::label(infoText, Style::textBody, Style::text);
    r->m_btnSpin = bonusButton(s.root, "Spin", r->localizable("slots.spin", "Spin"), {0.5f, 0.2f}, 200.0f);
    r->m_btnSpin->setActive(false);
    s.root->setActive(false);
    return r;
}

std::string BVVSlotBonusMultiRoulette::text(const std::string& suffix) const
{
    return localizable("slots.slots_gusar." + suffix);
}

std::string BVVSlotBonusMultiRoulette::spinText() const
{
    return text("multir_spin") + " " + std::to_string(m_attemptCurrent) + " " + localizable("slots.from") + " " +
           std::to_string(m_attempts);
}

void BVVSlotBonusMultiRoulette::idle()
{
    if (auto s = slot())
        m_model = s->m_modelSlot;
    m_actions.clear();
    // The handler is added only while the button has none, so a repeated idle() does not make one
    // click call clickSpin() twice.
    if (m_btnSpin && m_btnSpin->m_btn && m_btnSpin->m_btn->onClick.size() == 0) {
        auto token = this->token();
        m_btnSpin->m_btn->onClick.add([token, this] {
            if (!token.expired())
                clickSpin();
        });
    }
    if (m_bgBonus)
        m_bgBonus->setActive(false);
    hide();
}

void BVVSlotBonusMultiRoulette::open()
{
    if (!m_model)
        if (auto s = slot())
            m_model = s->m_modelSlot;
    // The flag keeps a second open() from signing the handler again; onTurnOffer() and onRetire()
    // clear it when they unsign.
    if (!m_offerSigned)
        m_offerSigned = eventSign(BVES::eTurnOfferEnd, &BVVSlotBonusMultiRoulette::onTurnOffer);
    m_currentPoints = m_currentMulti = 0;
    m_isGameEnd = m_isActionBet = m_endSent = false;
    m_attemptCurrent = 0;
    m_winSize = 0;
    m_actions.clear();
    m_isSpin = m_isSpinMin = false;
    m_wheels.place(Board::draw(12), Board::draw(12));
    turnWheels();
    if (m_btnSpin)
        m_btnSpin->setActive(false);
    m_historyPoints.clear();
    m_historyMulti.clear();
    if (m_bgBonus)
        m_bgBonus->setActive(true);
    if (m_bet)
        m_bet->setText("");
    if (m_info)
        m_info->setText("");
    if (m_win)
        m_win->setText("0");
    fit();
    historyArm();
}

// Splits comma-separated "points:multiplier" entries into two lists of equal length and works out
// the win so far. With "10:2,5:3" and a bet of 4 the sum is 20 + 15 = 35 and m_winSize becomes
// 140. An entry without a colon gets multiplier 0. An empty history clears the lists but leaves
// m_winSize as it was.
void BVVSlotBonusMultiRoulette::historyRead(const BVDataPtr& bonus)
{
    m_historyPoints.clear();
    m_historyMulti.clear();
    const std::string text = bonus->attrStr("turn.history").value_or("");
    if (text.empty())
        return;
    int64_t sum = 0;
    for (const auto& entry : BVCommon::stringToArray(text, ",")) {
        const auto f = BVCommon::stringToArray(entry, ":");
        const int32_t p = f.empty() ? 0 : BVCommon::stringToInt(f[0]);
        const int32_t m = f.size() > 1 ? BVCommon::stringToInt(f[1]) : 0;
        m_historyPoints.push_back(p);
        m_historyMulti.push_back(m);
        sum += static_cast<int64_t>(p) * m;
    }
    m_winSize = sum * m_betCurrent;
}

void BVVSlotBonusMultiRoulette::offer(const BVDataPtr& bonus)
{
    // The bet must be set before historyRead() below, which multiplies by it.
    m_betCurrent = m_model ? m_model->bet() : 0;
    if (m_bet)
        m_bet->setText(BVMSlotUtil::points(m_betCurrent, false));
    // The digits come at 0, 1 and 2 s, each with a "hit", and the first spin is asked for at 3 s.
    // The return leaves m_attemptCurrent as open() set it.
    if (m_actions == "start") {
        auto count = [this](const std::string& n) {
            if (m_info)
                m_info->setText(n);
            if (auto s = sounds())
                s->playOneShot("hit");
        };
        count("3");
        after("sec2", 1.0, [count] { count("2"); });
        after("sec1", 2.0, [count] { count("1"); });
        after("callNextSpin", 3.0, [this] { callNextSpin(); });
        return;
    }
    if ((m_actions == "continue" || m_actions == "end") && bonus->isAttr("turn.history"))
        historyRead(bonus);
    // Each history entry is one spin played, so two entries give attempt 2; an empty history still
    // gives 1.
    m_attemptCurrent = std::max<int32_t>(1, static_cast<int32_t>(m_historyPoints.size()));
}

void BVVSlotBonusMultiRoulette::history(const BVDataPtr& bonus)
{
    if (m_actions != "continue" && m_actions != "end")
        return;
    // A resumed bonus: the wheels turn to the last spin played (points first, as the history
    // lists read them).
    int32_t points = 0, multi = 0;
    // open() empties the lists and offer() fills them, so this test relies on offer() having run
    // first. With no spin played both values stay 0 and the wheels are planned for 0 and 0.
    if (!m_historyPoints.empty()) {
        historyRead(bonus);
        points = m_historyPoints.back();
        multi = m_historyMulti.back();
    }
    m_currentPoints = points;
    m_currentMulti = multi;
    spin(points, multi);
    // m_isGameEnd is set before the end goes out, so that an offer of "bet" arriving from then on
    // closes the bonus through onTurnOffer().
    if (m_actions == "end") {
        m_isGameEnd = true;
        sendEnd();
    }
}

void BVVSlotBonusMultiRoulette::callNextSpin()
{
    if (!isOpen())
        return;
    // The offered action goes back as the spin's own, but only as one of the two spin words.
    if (m_actions != "start" && m_actions != "continue") {
        logErr("multi-roulette: offered action \"" + m_actions + "\" is not a spin; nothing sent");
        return;
    }
    turnSend(m_actions);
}

void BVVSlotBonusMultiRoulette::clickSpin()
{
    if (m_btnSpin)
        m_btnSpin->setActive(false);
    callNextSpin();
}

void BVVSlotBonusMultiRoulette::make(const BVDataPtr& bonus)
{
    if (m_action == "start" || m_action == "continue") {
        m_currentPoints = bonus->attrInt("turn.points");
        m_currentMulti = bonus->attrInt("turn.multi");
        spin(m_currentPoints, m_currentMulti);
        // The text is built when the timer fires, not now, so it includes the increment below:
        // with two spins in the history, a reply that ends the bonus shows attempt 3.
        after("infoUpdate", 0.2, [this] {
            if (m_info)
                m_info->setText(spinText());
        });
    }
    if (bonus->attrStr("turn.game").value_or("") == "end") {
        ++m_attemptCurrent;
        m_winSize = bonus->attrLong("turn.win");
        after("gameEnd", 2.0, [this] { gameEnd(); });
    }
}

void BVVSlotBonusMultiRoulette::spin(int32_t points, int32_t multi)
{
    if (m_btnSpin)
        m_btnSpin->setActive(false);
    m_wheels.plan(points, multi);
    m_isSpin = m_isSpinMin = true;
    if (auto s = sounds())
        s->playOneShot("roulette");
}

void BVVSlotBonusMultiRoulette::sceneUpdate()
{
    fit();
    if (!m_isSpin && !m_isSpinMin)
        return;
    motionStep(Game::Slots::slotFrameMs(m_frameMs, node()));
}

// Moves both wheels by one frame and turns what step() reports into sounds and state. The inner
// wheel decides when the spin is over: its stop calls spinShown(), while the outer wheel's stop
// just clears its own flag.
void BVVSlotBonusMultiRoulette::motionStep(float dtMs)
{
    if ((!m_isSpin && !m_isSpinMin) || isRetire())
        return;
    const auto f = m_wheels.step(dtMs);
    auto s = sounds();
    if (f.innerReachesBrake && s)
        s->stopOneShot("roulette");
    if (f.innerTick && s)
        s->playOneShot("hit");
    if (f.outerStopped)
        m_isSpin = false;
    turnWheels();
    if (f.innerStopped) {
        m_isSpinMin = false;
        spinShown();
    }
}

void BVVSlotBonusMultiRoulette::spinShown()
{
    auto s = sounds();
    if (m_currentPoints < 1) {
        if (m_info)
            m_info->setText(spinText() + " " + text("lose"));
        if (s)
            s->playOneShot("bonus_zero");
    } else {
        // Points 10, multiplier 3 and bet 4 give 120. The cast on the first factor makes the whole
        // product 64-bit.
        const int64_t win = static_cast<int64_t>(m_currentPoints) * m_currentMulti * m_betCurrent;
        if (m_info)
            m_info->setText(spinText() + ". " + text("multir_win") + " " + std::to_string(m_currentPoints) + "*" +
                            std::to_string(m_currentMulti) + "*" + std::to_string(m_betCurrent) + " = " +
                            BVMSlotUtil::points(win, true) + " points");
        if (s)
            s->playBonusWin(0);
    }
    if (m_win)
        m_win->setText(BVMSlotUtil::points(m_winSize, false));
    if (m_actions == "end") {
        // A resumed bonus that was over already sent its end at once.
        if (!m_endSent)
            after("sendEnd", 1.5, [this] { sendEnd(); });
    } else
        after("callNextSpin", 2.0, [this] { callNextSpin(); });
}

void BVVSlotBonusMultiRoulette::sendEnd()
{
    m_endSent = true;
    turnSend("end");
}

void BVVSlotBonusMultiRoulette::gameEnd()
{
    m_isGameEnd = true;
    const double wait = m_model ? Game::Slots::slotMachine(m_model->handle()).bonusEndWait : 0.5;
    after("gameEndAndEventSend", wait, [this] { gameEndAndEventSend(); });
}

// Waits for the offer that lets the player bet again. An event without BVData reads as an empty
// list, and an offer without "bet" leaves the handler signed; the first one with it unsigns the
// handler. If the bonus has not ended by then, closing is left to the timer of gameEnd().
void BVVSlotBonusMultiRoulette::onTurnOffer(const Common::BVEventPtr& e)
{
    auto place = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    const std::string actions = place ? place->attrStr("turn.actions").value_or("") : "";
    if (!listHas(actions, "bet"))
        return;
    m_isActionBet = true;
    eventUnsign(BVES::eTurnOfferEnd, &BVVSlotBonusMultiRoulette::onTurnOffer);
    m_offerSigned = false;
    if (m_isGameEnd)
        after("gameEndAndEventSendBet", 1.0, [this] { gameEndAndEventSend(); });
}

void BVVSlotBonusMultiRoulette::gameEndAndEventSend()
{
    // gameEnd() and onTurnOffer() can both have a timer running for this method; the test keeps
    // the later one from finishing the bonus again.
    if (!isOpen())
        return;
    if (auto s = sounds()) {
        s->stopBonusLoop();
        s->playOneShot("bonus_end");
    }
    if (m_bgBonus)
        m_bgBonus->setActive(false);
    finish(m_winSize);
}

void BVVSlotBonusMultiRoulette::onRetire()
{
    // The handler is unsigned before the base class retires, so that no further offer reaches this
    // object.
    if (m_offerSigned)
        eventUnsign(BVES::eTurnOfferEnd, &BVVSlotBonusMultiRoulette::onTurnOffer);
    m_offerSigned = false;
    BVVSlotBonusGame::onRetire();
}

void BVVSlotBonusMultiRoulette::turnWheels()
{
    if (m_reel)
        m_reel->transform().setRotation(m_wheels.outer.angleWheel);
    if (m_reelMin)
        m_reelMin->transform().setRotation(m_wheels.inner.angleWheel);
}

void BVVSlotBonusMultiRoulette::fit()
{
    auto n = node();
    auto holder = m_reel ? m_reel->parent() : nullptr;
    if (!n || !holder || !m_fit.changed(n))
        return;
    // m_bet is the label on "Value", its parent is the "Bet" panel and its grandparent the
    // "Figures" band that the layout places. m_info sits one level inside its panel. Changing that
    // nesting in build() means changing these steps too.
    auto figures = m_bet && m_bet->node() && m_bet->node()->parent() ? m_bet->node()->parent()->parent() : nullptr;
    bonusWheelLayout(n, holder, m_info ? m_info->node()->parent() : nullptr, {}, figures);
}

} // namespace BV::Slot::Bonus
