/*
 * Plays out a bonus decided by a single script step and then paced by timers. Opening it sends the
 * step, the answer fills m_win and the message, and the same handler queues the four timed actions
 * that lead to the exit. The exit drops what is still queued and reports m_win as the result.
 */
#include "game/slots/bonus/BVVSlotBonusJackpotReels.h"

#include "game/adapters/BVAdapterServices.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "session/BVSession.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

std::shared_ptr<BVVSlotBonusJackpotReels> BVVSlotBonusJackpotReels::build(const Platform::BVNodePtr& parent)
{
    auto n = parent->addChild("BonusJackpotReels");
    Kit::fill(n, 0.0f, Style::barHeight, 0.0f, Style::barHeight);
    auto j = n->addComponent<BVVSlotBonusJackpotReels>();
    auto panel = n->addChild("Message");
    Kit::place(panel, {0.5f, 0.5f}, {320.0f, 160.0f});
    Kit::backdrop(panel, Style::surface);
    auto text = panel->addChild("Text");
    Kit::fill(text, Style::padding, Style::padding, Style::padding, Style::padding);
    j->m_txtInfo = Kit::label(text, Style::textTitle, Style::gold);
    n->setActive(false);
    return j;
}

// Scanning resumes after each mark in the source text, so an inserted amount is never searched
// again. "Won #score!" with "12" finds the mark at 4, appends "Won 12", goes on from 10 and adds
// the tail "!". Text without a mark comes back unchanged.
std::string BVVSlotBonusJackpotReels::withScore(const std::string& text, const std::string& amount)
{
    static const std::string mark = "#score";
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(mark, from)) != std::string::npos; from = at + mark.size())
        out += text.substr(from, at - from) + amount;
    return out + text.substr(from);
}

void BVVSlotBonusJackpotReels::onCreate()
{
    BVVSlotBonusBase::onCreate();
    if (m_txtInfo)
        m_txtInfo->setText("");
    m_strJackpotAll = localizable("slots." + m_handle + ".jackpot_all", "");
    m_strJackpotPart = localizable("slots." + m_handle + ".jackpot_part", "");
    hide();
}

void BVVSlotBonusJackpotReels::bonusStart()
{
    stepSend({{"bonus_act", "start"}}, [this](const Common::BVDataPtr& a) { onScriptStart(a); });
    if (auto slot = m_slot.lock())
        slot->balanceFromServerShowIfRise("");
}

void BVVSlotBonusJackpotReels::onScriptStart(const Common::BVDataPtr& answer)
{
    logMsg("onScriptStart data=" + (answer ? answer->toString() : std::string("none")));
    m_infoData = infoOf(answer);
    m_win = m_infoData ? m_infoData->attrLong("win") : 0;
    // m_win is in cents and is divided by 100 for the message only; the model and the result event
    // get the cents. Without info in the answer the win is 0 and the word "some" takes the
    // amount's place.
    const std::string amount = m_infoData ? BVMSlotUtil::points(m_win / 100, false) : "some";
    if (m_model)
        m_model->bonusWinSet(m_win);
    show();
    const bool all = m_model && m_model->isBetMax();
    if (m_txtInfo)
        m_txtInfo->setText(withScore(all ? m_strJackpotAll : m_strJackpotPart, amount));
    // The delays all count from this answer and are not chained: the balance is shown two seconds
    // after it is requested, and changing one delay does not move the others.
    after("sendTurnMakeAfterGame", 2.0, [this] {
        logWrn("sendTurnMakeAfterGame");
        if (m_model)
            m_model->sendTurnMakeAfterGame();
    });
    after("requestBalance", 3.0, [this] {
        logWrn("requestBalance");
        auto services = BVAdapterServices::current();
        if (auto s = services ? services->session.lock() : nullptr)
            s->balance(true);
    });
    after("updateBalance", 5.0, [this] {
        logWrn("updateBalance");
        if (auto slot = m_slot.lock())
            slot->balanceFromServerShowIfRise("big");
    });
    after("bonusExit", 10.0, [this] { bonusExit(); });
}

void BVVSlotBonusJackpotReels::bonusExit()
{
    logWrn("bonusExit win(cents) :" + std::to_string(m_win));
    // Must come before the closing steps, so that an exit ahead of the last timer leaves no queued
    // action, nor a second bonusExit, to run afterwards.
    cancelAll();
    closed();
    eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(m_id, resultWin()));
    hide();
}

} // namespace BV::Game::Slots
