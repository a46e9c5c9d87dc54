/*
 * Fills the widgets of a table settings screen from a model, writes the user's changes back into
 * that model and counts down to leaving the screen. The controller must be set before onCreate
 * runs, because the model is made from its handle, and without a model onStart and the change
 * handlers do nothing. Choices report an index that is used directly on the model's number lists,
 * so the label lists built in onStart must keep the same order and length. Pages carry different
 * widgets, so a pointer is tested before it is used.
 */
#include "game/conventions/BVVGameConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVVConventionChoice.h"
#include "game/framework/BVAGame.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/IBVGameHost.h"
#include "game/framework/IBVVGameWindow.h"

#include "core/BVCommon.h"
#include "core/BVEventManager.h"
#include "platform/scene/BVNode.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/pickers/BVVPickerBase.h"
#include "ui/templates/BVVSpriteStorage.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game {

namespace {

template <class T>
int32_t positionOf(const std::vector<T>& list, const T& value)
{
    // Gives the first match, or -1 when the value is absent: in {100, 200, 500}, 200 gives 1 and
    // 300 gives -1.
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& text)
{
    if (l)
        l->setText(text);
}

} // namespace

std::string BVVGameConvention::timeText(int32_t seconds)
{
    // Without the clamp, -5 would come out as "0:0-5", since the remainder keeps the sign.
    seconds = std::max(seconds, 0);
    const int32_t s = seconds % 60;
    // The seconds are padded to two digits and minutes are not turned into hours: 65 gives "1:05"
    // and 3600 gives "60:00".
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

// Integer division drops the remainder, so 2500 gives "25" and 250 gives "2".
std::string BVVGameConvention::betLabel(int32_t bet) { return std::to_string(bet / 100); }

std::string BVVGameConvention::handle() const { return m_adapter ? m_adapter->gameHandle() : std::string(); }

void BVVGameConvention::create(BVAGame* controller)
{
    // Stored before the base create so that onCreate can already ask the controller for its
    // handle.
    m_adapter = controller;
    BVVObject::create(nullptr);
}

void BVVGameConvention::onCreate()
{
    m_model = nullptr;
    if (!m_adapter)
        return;
    // The base makeModel returns null, so a class that does not override it gets a screen that
    // onStart leaves unfilled.
    if (auto model = makeModel(m_adapter->gameHandle())) {
        model->loadDefault();
        m_model = model;
    }
}

void BVVGameConvention::onStart()
{
    // Leaving here also means no countdown and no finishReplace call.
    if (!m_model)
        return;
    const std::string h = handle();
    const std::string title = localizable("games." + h, h);
    if (auto w = m_adapter ? m_adapter->window() : nullptr)
        w->setNavBarCaption(title);
    setText(m_gameName, title);
    if (m_gameIcon && m_adapter)
        if (auto icon = Views::BVVSpriteStorage::sprite("gameicon",
                                                        "ui_game_icon_small_" + std::to_string(m_adapter->gameId())))
            m_gameIcon->setSprite(icon);
    if (m_createButton && m_createButton->node())
        if (auto l = m_createButton->node()->componentInChildren<Platform::BVLabel>(true))
            l->setText(localizable("game.game_convention_create", "Create"));

    auto& m = *m_model;
    // The selectable group wins over the fixed label when a page has both. Its values are the
    // counts as decimal text, which onPlacesChange parses back.
    if (m_placeCountSelectable) {
        setText(m_placeCountTitle, localizable("game.game_convention_players", "Players"));
        m_placeCountSelectable->setSelected(std::to_string(m.m_placeCount));
    } else if (m_placeCountFixed) {
        setText(m_placeCountTitle, localizable("game.game_convention_players_fixed", "Players"));
        m_placeCountFixed->setText(std::to_string(m.m_placeCount) + " " +
                                   localizable("game.game_convention_players_fixed2", "players"));
    }

    // Cleared first, so a repeated start does not append the labels a second time.
    m_betsList.clear();
    for (int32_t bet : m.m_betsList)
        m_betsList.push_back(betLabel(bet));
    if (m_betDropdown) {
        m_betDropdown->setOptions(m_betsList);
        // A bet the list does not hold chooses nothing; its own amount is shown.
        m_betDropdown->setValue(positionOf(m.m_betsList, m.m_bet), betLabel(m.m_bet));
        setText(m_betTitle, localizable("game.game_convention_bet", "Bet"));
    }

    m_timesList = m.m_timesList;
    m_timeGameList.clear();
    m_timeTurnList.clear();
    for (int32_t t : m.m_timeGameList)
        m_timeGameList.push_back(timeText(t));
    for (int32_t t : m.m_timeTurnList)
        m_timeTurnList.push_back(timeText(t));
    // Becomes true only when the page has a usable time widget, so the title is not written over
    // an empty place.
    bool times = false;
    // A page may carry one choice for both times (its time choices pair them index for index).
    if (m_timeGameDropdown || m_timeTurnDropdown) {
        // The labels' markup ("5m <i>+20s</i>") is not drawn: the choice shows plain text.
        std::vector<std::string> labels;
        for (const auto& t : m_timesList)
            labels.push_back(ConventionPage::plain(t));
        if (m_timeGameDropdown) {
            m_timeGameDropdown->setOptions(labels);
            // The game time and the turn time are looked up in their own lists, so the two choices
            // can start at different indices if the model holds a pair that is not in step.
            m_timeGameDropdown->setValue(positionOf(m.m_timeGameList, m.m_timeGame), timeText(m.m_timeGame));
        }
        if (m_timeTurnDropdown) {
            m_timeTurnDropdown->setOptions(labels);
            m_timeTurnDropdown->setValue(positionOf(m.m_timeTurnList, m.m_timeTurn), timeText(m.m_timeTurn));
        }
        setText(m_timeGame, timeText(m.m_timeGame));
        setText(m_timeTurn, timeText(m.m_timeTurn));
        times = true;
    } else if (m_timeGameFixed && m_timeTurnFixed) {
        m_timeTurnFixed->setText(timeText(m.m_timeTurn));
        m_timeGameFixed->setText(timeText(m.m_timeGame));
        times = true;
    }
    if (times)
        setText(m_timeTitle, localizable("game.game_convention_time", "Time"));

    setText(m_privateLabel, localizable("game.game_convention_private", "Private table"));
    if (m_changePasswordToggle)
        m_changePasswordToggle->setBoolValue(m.m_private);
    if (m_passwordInputField) {
        if (auto n = m_passwordInputField->node())
            if (auto hint = n->find("PasswordPlaceHolder"))
                if (auto l = hint->component<Platform::BVLabel>())
                    l->setText(localizable("game.game_convention_password", "Password"));
        m_passwordInputField->setInteractable(m.m_private);
        // With the switch off the field is shown empty, but the model's password is left as it was
        // loaded; onPrivateChange is what clears it.
        m_passwordInputField->setText(m.m_private ? m.m_password : std::string());
    }
    updateCreateButton();
    showConvention();
    // Comes last, after the widgets are filled and the countdown has started.
    if (m_adapter)
        m_adapter->finishReplace();
}

void BVVGameConvention::updateCreateButton()
{
    // A balance equal to the bet is enough. The balance is read at the moment of the call, which
    // happens at start and after a bet change.
    if (m_createButton && m_model)
        m_createButton->setInteractable(IBVGameHost::current()->balance() >= m_model->m_bet);
}

// ---- Countdown

std::string BVVGameConvention::timerEvent() const
{
    // The node's name is part of the event name, so screens on nodes with different names do not
    // receive each other's ticks.
    auto n = node();
    return std::string(kTimerEvent) + (n ? n->name() : std::string());
}

void BVVGameConvention::showPeriod()
{
    setText(m_createTimer, localizable("game.game_will_exit", "Leaving the table in") + " " + timeText(m_period));
}

void BVVGameConvention::showConvention()
{
    // Dropping the old schedule first lets a repeated call restart the count from kPeriod instead
    // of ticking twice a second. stop() is not limited to the timer event, so other events signed
    // by a derived class before this point are dropped too.
    stop();
    m_shows = true;
    m_period = kPeriod;
    showPeriod();
    // Signed before the schedule starts, so the first tick already has its handler.
    eventSign(timerEvent(), &BVVGameConvention::onTick);
    eventSchedule(timerEvent(), 0, 1000, 1000);
}

void BVVGameConvention::onTick(const Common::BVEventPtr&)
{
    m_period -= 1;
    showPeriod();
    if (m_period < 1) {
        // Stopped before onTimer, which is virtual and leaves the screen, so no further tick can
        // take the count below zero.
        stop();
        onTimer();
    }
}

void BVVGameConvention::stop()
{
    eventUnsignAll();
    eventUnscheduleAll();
}

void BVVGameConvention::onTimer()
{
    // An open picker is closed before the window goes back, so it does not stay up over the screen
    // that follows.
    if (auto manager = Views::BVVModalManager::manager())
        manager->modalHide<Views::BVVPickerBase>(true);
    if (auto w = m_adapter ? m_adapter->window() : nullptr)
        w->goBack();
}

void BVVGameConvention::hide()
{
    BVVGameObject::hide();
    if (auto n = node())
        n->setActive(false);
    if (auto w = m_adapter ? m_adapter->window() : nullptr)
        w->SetActiveConvention(false);
}

void BVVGameConvention::destroy()
{
    // onDestroy runs while the controller and the model are still there for a derived class. The
    // controller is then cleared before retire, so later calls find null and skip the window.
    onDestroy();
    stop();
    m_adapter = nullptr;
    retire(true);
}

void BVVGameConvention::onRetire()
{
    m_shows = false;
}

// ---- Controls

void BVVGameConvention::onPlacesChange(bool)
{
    // The flag is ignored: the count is read from the group's current selection, not from the
    // toggle that reported the change.
    if (m_model && m_placeCountSelectable)
        m_model->m_placeCount = Common::BVCommon::stringToInt(m_placeCountSelectable->selectedValue());
}

void BVVGameConvention::onBetChange(int32_t index)
{
    // A choice standing at no entry (-1) leaves the bet as it is.
    if (!m_model || index < 0 || index >= static_cast<int32_t>(m_model->m_betsList.size()))
        return;
    m_model->m_bet = m_model->m_betsList[static_cast<size_t>(index)];
    // Whole division: a bet of 1000 over 15 chips gives 66. A chip count below 1 gives 0 and
    // avoids dividing by zero.
    m_model->m_chipPrice = m_model->m_chipCount >= 1 ? m_model->m_bet / m_model->m_chipCount : 0;
    updateCreateButton();
}

void BVVGameConvention::onTimeChange(int32_t index)
{
    // The index must exist in both lists, so the two times change together or not at all.
    if (!m_model || index < 0 || index >= static_cast<int32_t>(m_model->m_timeTurnList.size()) ||
        index >= static_cast<int32_t>(m_model->m_timeGameList.size()))
        return;
    m_model->m_timeTurn = m_model->m_timeTurnList[static_cast<size_t>(index)];
    m_model->m_timeGame = m_model->m_timeGameList[static_cast<size_t>(index)];
    setText(m_timeTurn, timeText(m_model->m_timeTurn));
    setText(m_timeGame, timeText(m_model->m_timeGame));
    // Brings the other choice to the same index. The comparison ends the exchange if setValue
    // calls this handler again, since both then hold the index.
    for (auto& d : {m_timeTurnDropdown, m_timeGameDropdown})
        if (d && d->value() != index)
            d->setValue(index);
}

void BVVGameConvention::onPrivateChange(bool on)
{
    if (!m_model)
        return;
    m_model->m_private = on;
    if (!m_passwordInputField)
        return;
    m_passwordInputField->setInteractable(on);
    // Switching off wipes the field and the stored password, so switching on again starts from an
    // empty one.
    if (!on) {
        m_passwordInputField->setText(std::string());
        m_model->m_password.clear();
    }
}

void BVVGameConvention::onPasswordChange(const std::string& text)
{
    if (m_model)
        m_model->m_password = text;
}

void BVVGameConvention::onPasswordEnd(const std::string& text) { onPasswordChange(text); }

void BVVGameConvention::onCreateTouch()
{
    // Passes the model itself, with the edits made so far. The countdown is not stopped by this
    // method.
    if (m_adapter && m_model)
        m_adapter->gameApplyConvention(m_model);
}

} // namespace BV::Game
