/*
 * Builds and runs a jackpot wheel bonus on top of a shared base class, adding its own wheel
 * values, win line and balance line. build makes the node tree and leaves it inactive; open then
 * refreshes the background and both texts before handing over to the base. The remaining overrides
 * fill in single steps of the round: reading the win, copying the script state to the model,
 * locking the spin button and choosing texts. bonusExit puts the model back on level 1 before the
 * base leaves.
 */
#include "game/slots/bonus/BVVSlotBonusWheelJackpot.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotCommonModule.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotBalance.h"
#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

BVVSlotBonusWheelJackpotRoridu::BVVSlotBonusWheelJackpotRoridu()
    : BVVSlotBonusWheelJackpot("BVVSlotBonusWheelJackpotRoridu", 31, 16, 20)
{
    // The lists hold 16 and 20 entries, equal to the last two numbers given to the base
    // constructor above. Keep them in step when a value is added or removed.
    m_pointsIn = {100, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1};
    m_pointsOut = {"mega", "4", "5", "1", "2", "3", "2", "4", "5", "3",
                   "2", "4", "5", "1", "2", "3", "2", "4", "5", "3"};
}

std::shared_ptr<BVVSlotBonusWheelJackpotRoridu>
BVVSlotBonusWheelJackpotRoridu::build(const Platform::BVNodePtr& parent)
{
    auto n = parent->addChild("BonusWheelJackpotRoridu");
    auto w = n->addComponent<BVVSlotBonusWheelJackpotRoridu>();
    // The shared screen, then the win line and the bonus's own balance line below the wheels.
    buildScreen(*w, n, w->localizable("slots.jackpot_wheel.title", "Jackpot wheel"));
    // The win line in one row, the balance with its placer in the other.
    auto win = n->find("RowA")->addChild("Win");
    Kit::fill(win);
    w->m_txtWin = Kit::label(win, Style::textSmall, Style::gold);
    w->m_txtWin->setOverflow(Platform::BVLabel::Overflow::Shrink);
    w->m_txtWin->setMinFontSize(Style::textMin);
    auto row = n->find("RowB");
    auto balance = row->addChild("Balance");
    Kit::fill(balance);
    w->m_txtBalance = Kit::label(balance, Style::textBody, Style::text);
    auto placer = row->addChild("balance_placer");
    Kit::fill(placer);
    // Moves the window to the last sibling place, behind the nodes added above in child order. It
    // has to run after they are added, because childCount() is read here.
    if (auto jw = n->find("JackpotWindow"))
        jw->setSiblingIndex(n->childCount() - 1);
    n->setActive(false);
    return w;
}

void BVVSlotBonusWheelJackpotRoridu::onCreate()
{
    BVVSlotBonusWheelJackpot::onCreate();
    if (m_txtWin)
        m_txtWin->setText("");
    balanceMake();
}

void BVVSlotBonusWheelJackpotRoridu::balanceMake()
{
    m_animBalance = animBalanceOver(m_txtBalance);
}

void BVVSlotBonusWheelJackpotRoridu::open()
{
    // Without a background node, a sprite name or an image component the present picture is left
    // as it is.
    if (m_bgBonus && !m_spriteBgBonus.empty())
        if (auto img = m_bgBonus->component<Platform::BVImageGraphic>())
            img->setSprite(Kit::sprite(m_spriteBgBonus));
    if (m_txtWin)
        m_txtWin->setText("");
    // The balance as the bonus opens; the animated balance, where there is one, follows it on.
    if (m_txtBalance)
        m_txtBalance->setText(BVMSlotUtil::points(m_model ? m_model->balance() : int64_t(0), true));
    BVVSlotBonusWheelJackpot::open();
}

// "1250.75" gives 1250, still in hundredths. With no point find returns npos, and substr then
// takes the whole text.
int64_t BVVSlotBonusWheelJackpotRoridu::readWin(const Common::BVDataPtr& info) const
{
    // Hundredths written with a fraction: the part before the point counts.
    const std::string text = info->attr("win").value_or("");
    return Common::BVCommon::stringToLong(text.substr(0, text.find('.')));
}

void BVVSlotBonusWheelJackpotRoridu::onReplyState(const Common::BVDataPtr& info)
{
    // A reply without a state attribute leaves the model's state untouched; it is not overwritten
    // with an empty one.
    if (m_model && info->isAttr("state"))
        m_model->stateScriptSet(info->attr("state").value_or(""));
}

void BVVSlotBonusWheelJackpotRoridu::spinControlOff()
{
    // Disabled, and visible even for a single spin.
    if (m_btnSpin)
        m_btnSpin->setInteractable(false);
}

void BVVSlotBonusWheelJackpotRoridu::outerStopped()
{
    logWrn("spin end m_infoData=" + (m_infoData ? m_infoData->toString() : std::string("none")));
    animWin();
    // Runs after animWin so that the lock is the last thing this method does to the button: once
    // the script state is "spin" the bonus has no further turn to offer.
    if (m_infoData && m_infoData->attr("state").value_or("") == "spin" && m_btnSpin)
        m_btnSpin->setInteractable(false);
}

// The line is the same for each wheel result, so the argument goes unused. A win of 1250
// hundredths is shown as 12 points, and with no win the text is left alone.
void BVVSlotBonusWheelJackpotRoridu::present(JackpotWheelResult)
{
    if (m_win > 0 && m_txtWin)
        m_txtWin->setText(localizable("slots.jackpot_wheel.you_won", "You have won ") + BVMSlotUtil::points(m_win / 100, false) +
                          localizable("slots.jackpot_wheel.points_won", " points!"));
}

// Mega picks the jackpot wording and any other result the lite one. The full title needs a model
// with the line bet at its maximum; without a model the part title is used.
std::string BVVSlotBonusWheelJackpotRoridu::jackpotTitle(JackpotWheelResult r) const
{
    const bool full = m_model && m_model->isBetLineMax();
    if (r == JackpotWheelResult::Mega)
        return full ? localizable("slots.jackpot_wheel.jackpot_full", "Jackpot")
                    : localizable("slots.jackpot_wheel.jackpot_part", "Jackpot Part");
    return full ? localizable("slots.jackpot_wheel.lite_jackpot", "Lite Jackpot")
                : localizable("slots.jackpot_wheel.lite_jackpot_part", "Lite Jackpot Part");
}

void BVVSlotBonusWheelJackpotRoridu::fountain() { m_lastCoins = 0; }

void BVVSlotBonusWheelJackpotRoridu::bonusExit()
{
    if (m_model) {
        // The level is set before the event goes out, since the event carries the value read back
        // from the model, and both come before the base exit.
        m_model->levelCurrentSet(1);
        eventSend(BVES::eLevelSet, slotBox<int32_t>(m_model->levelCurrent()));
    }
    BVVSlotBonusWheelJackpot::bonusExit();
}

} // namespace BV::Game::Slots
