/*
 * Runs a quick-play screen for the table passed in as context: the name of the table's settings
 * element is the key under which the quick settings are loaded and stored. onCreate finds the
 * table and makes the model, and onStart then fills the widgets. The two steppers move positions
 * inside one bet list and keep the bet at or below the maximum. Bet changes and balance events
 * meet in onBetUpdate, which sets the join button and may offer the bank. Derived screens show the
 * model's filters with preset and write them back with store.
 */
#include "game/conventions/BVVGameQuickConvention.h"

#include "game/conventions/BVConventionKit.h"
#include "game/conventions/BVQuickRules.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/IBVGameHost.h"

#include "core/BVClock.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "model/cache/BVGameHandles.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVNode.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game {

namespace {

int32_t positionOf(const std::vector<int32_t>& list, int32_t value)
{
    // Gives -1 for a missing value; the caller raises that to a usable position.
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

} // namespace

void BVVGameQuickConvention::onCreate()
{
    // The cast gives null when the context is not a table, and the screen then stays without a
    // model.
    m_table = std::dynamic_pointer_cast<Models::BVMTable>(context());
    // A table without settings, or settings without an element, leaves the key empty.
    auto element = m_table && m_table->convention() ? m_table->convention()->xml() : nullptr;
    m_key = element ? element->name() : std::string();
    m_model = nullptr;
    // Signed before the early return. An event that reaches a screen without a model ends at the
    // test in onBetUpdate.
    eventSign(kBalanceEvent, &BVVGameQuickConvention::onBalance);
    if (!m_table)
        return;
    if (auto model = makeModel(m_table->handle())) {
        model->loadQuick(m_key);
        m_model = model;
    }
}

void BVVGameQuickConvention::onStart()
{
    if (!m_model || !m_table)
        return;
    const std::string& h = m_table->handle();
    if (m_gameName)
        m_gameName->setText(localizable("games." + h + "_" + m_key, h));
    if (m_gameIcon)
        if (auto icon = Views::BVVSpriteStorage::sprite(
                "gameicon", "ui_game_icon_small_" + std::to_string(Models::BVGameHandles::gameId(h))))
            m_gameIcon->setSprite(icon);
    if (m_createButton && m_createButton->node())
        if (auto l = m_createButton->node()->componentInChildren<Platform::BVLabel>(true))
            l->setText(localizable("game.game_join", "Play"));
    m_betsList.clear();
    for (int32_t bet : m_model->m_betsList)
        m_betsList.push_back(BVVGameConvention::betLabel(bet));
    // A bet or maximum the list does not hold starts the steppers at the list's first entry
    // (and the maximum never below the bet), so the positions always name an entry.
    m_betPos = std::max(positionOf(m_model->m_betsList, m_model->m_bet), 0);
    // With {100, 200, 500}, a bet of 200 and a maximum of 100 give positions 1 and 0, and the
    // maximum is raised to 1.
    m_betMaxPos = std::max(positionOf(m_model->m_betsList, m_model->m_betMax), m_betPos);
    if (m_betTitle)
        m_betTitle->setText(localizable("game.game_convention_bet", "Bet"));
    showBets();
    // Asks the model directly instead of calling onBetUpdate, so opening the screen does not bring
    // up the bank question.
    if (m_createButton)
        m_createButton->setInteractable(m_model->checkBalance());
}

void BVVGameQuickConvention::showBets()
{
    // Falls back to the model's own amount when the position has no label, as with an empty bet
    // list.
    auto label = [this](int32_t pos, int32_t value) {
        return pos >= 0 && pos < static_cast<int32_t>(m_betsList.size()) ? m_betsList[static_cast<size_t>(pos)]
                                                                         : BVVGameConvention::betLabel(value);
    };
    if (m_bet)
        m_bet->setText(label(m_betPos, m_model->m_bet));
    if (m_betMax)
        m_betMax->setText(label(m_betMaxPos, m_model->m_betMax));
    // A step that would land where it stands is drawn disabled: one bet to choose, or the
    // stake already at the top of its range and nothing below it.
    const int32_t count = static_cast<int32_t>(m_betsList.size());
    // With both positions at 0, a step down would wrap to the maximum, which is 0 again.
    if (auto down = ConventionKit::stepperButton(m_bet, "Down"))
        down->setInteractable(count > 1 && !(m_betPos <= 0 && m_betMaxPos <= 0));
    // With three bets and both positions at 2, a step up would pass the end and wrap back to 2.
    if (auto up = ConventionKit::stepperButton(m_betMax, "Up"))
        up->setInteractable(count > 1 && !(m_betMaxPos + 1 >= count && m_betPos >= m_betMaxPos));
}

void BVVGameQuickConvention::onBetChange()
{
    if (!m_model || m_model->m_betsList.empty())
        return;
    // Going below the first entry wraps to the maximum, which keeps the bet inside the range. From
    // position 1 with the maximum at 2, presses give 0, 2, 1.
    m_betPos -= 1;
    if (m_betPos < 0)
        m_betPos = m_betMaxPos;
    m_model->m_bet = m_model->m_betsList[static_cast<size_t>(m_betPos)];
    m_model->m_chipPrice = m_model->m_chipCount >= 1 ? m_model->m_bet / m_model->m_chipCount : 0;
    showBets();
    onBetUpdate();
}

void BVVGameQuickConvention::onBetMaxChange()
{
    if (!m_model || m_model->m_betsList.empty())
        return;
    // Going past the last entry wraps to the bet's position, not to 0, so the maximum does not
    // fall below the bet. With three bets, the bet at 1 and the maximum at 2, a press gives 1.
    m_betMaxPos += 1;
    if (m_betMaxPos >= static_cast<int32_t>(m_model->m_betsList.size()))
        m_betMaxPos = m_betPos;
    m_model->m_betMax = m_model->m_betsList[static_cast<size_t>(m_betMaxPos)];
    showBets();
}

void BVVGameQuickConvention::onBalance(const Common::BVEventPtr&) { onBetUpdate(); }

void BVVGameQuickConvention::onBetUpdate()
{
    if (!m_model)
        return;
    const bool covered = m_model->checkBalance();
    // Set before the time limit is tested, so the button follows the balance even while the
    // question is held back.
    if (m_createButton)
        m_createButton->setInteractable(covered);
    const int64_t now = Common::BVRuntime::current().clock()->now();
    // Zero means the question has not been asked yet, so the first shortage asks at once. After
    // that a gap of exactly 60000 is still held back and 60001 passes.
    if (now - m_now < kDialogPeriod + 1 && m_now != 0)
        return;
    if (covered)
        return;
    // Recorded only for a shortage, so a covered bet does not use up the period. It is set before
    // the dialog is requested, so a request that yields none counts as well.
    m_now = now;
    auto manager = Views::BVVModalManager::manager();
    auto ask = manager ? manager->modalShow<Views::BVVModalYesNo>(nullptr, true) : nullptr;
    if (!ask)
        return;
    ask->setLabes(localizable("bank.bankLowBalance", "No money "), localizable("lobby.modalExternalYes", "Yes"),
                  localizable("lobby.modalExternalNo", "No"), localizable("errors.error20003", "No money "));
    auto n = node();
    // The dialog can outlive this screen, so the callback holds the node weakly and looks the
    // screen up again when pressed. If either is gone, the press does nothing.
    std::weak_ptr<Platform::BVNode> weak = n;
    ask->onYesPressDelegate = [weak] {
        auto at = weak.lock();
        if (auto screen = at ? at->component<BVVGameQuickConvention>() : nullptr)
            screen->goToBank();
    };
}

void BVVGameQuickConvention::goToBank()
{
    if (auto nav = Views::BVNavigatorBase::navigator())
        nav->gotoScene("BVSBank");
}

void BVVGameQuickConvention::onCreateTouch()
{
    if (!m_model || !m_table)
        return;
    // The settings are saved under the entry's key and also put on the table, so the table sent
    // below carries the choices just made.
    m_model->storeQuick(m_model->saveConvention(true), m_key);
    if (m_table->convention())
        m_table->convention()->setXml(m_model->saveConvention(true));
    // Set before the event is sent, so a receiver already sees the table marked for quick play.
    m_table->m_wantToQuickPlay = true;
    eventSend(kApplyEvent, m_table);
}

void BVVGameQuickConvention::preset(const std::shared_ptr<Views::BVVSelectableMultiGroup>& group, const char* key)
{
    if (!group || !m_model)
        return;
    auto* values = m_model->filter(key);
    // The earlier flag is restored instead of being set to false, so a call made inside a wider
    // preset does not end it early.
    const bool was = m_presetting;
    m_presetting = true;
    // A filter the model does not have switches everything in the group off.
    group->setSelected(values ? std::vector<std::string>(*values) : std::vector<std::string>{});
    m_presetting = was;
}

std::vector<std::string> BVVGameQuickConvention::store(const std::shared_ptr<Views::BVVSelectableMultiGroup>& group,
                                                       const char* key)
{
    auto values = group ? group->selectedValues() : std::vector<std::string>{};
    // Without a group this stores an empty filter, replacing the earlier one. The values are
    // returned even when there is no model to store them in.
    if (m_model)
        m_model->setFilter(key, values);
    return values;
}

void BVVGameQuickConvention::applyTimes(const std::vector<std::string>& values, bool preferQuick)
{
    if (!m_model || m_model->m_timeGameList.empty() || m_model->m_timeTurnList.empty())
        return;
    // The rule gets the first game time and the first turn time and answers with an index into
    // both lists, or with nothing.
    auto entry = BVQuickRules::timeEntry(values, m_model->m_timeGameList.front(), m_model->m_timeTurnList.front(),
                                         preferQuick);
    if (!entry)
        return;
    const auto e = static_cast<size_t>(*entry);
    // Both times are taken from the same entry or neither changes: index 1 with two game times and
    // one turn time leaves the model alone.
    if (e < m_model->m_timeGameList.size() && e < m_model->m_timeTurnList.size()) {
        m_model->m_timeGame = m_model->m_timeGameList[e];
        m_model->m_timeTurn = m_model->m_timeTurnList[e];
    }
}

void BVVGameQuickConvention::destroy()
{
    // Events are dropped first, so a balance change cannot reach a derived class that is already
    // cleaning up in onDestroy.
    eventUnsignAll();
    onDestroy();
    retire(true);
}

} // namespace BV::Game
