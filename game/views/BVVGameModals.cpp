// The table view's modals: finding and closing them, opening the standard game modals by the
// rules of reuse, the modal limit, the in-game menus and the operations the modals call back.
#include "game/views/BVVGame.h"

#include "game/views/BVVGameChatModal.h"
#include "game/views/BVVGameChatRoom.h"
#include "game/views/BVVGameMenu.h"
#include "game/views/BVVGameMessage.h"
#include "game/views/BVVGameResult.h"
#include "game/views/BVVGameVote.h"
#include "game/views/BVVSlidingSubView.h"

#include "game/framework/BVAGame.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameResult.h"
#include "game/framework/BVMGameRoundResult.h"

#include "model/users/BVMUser.h"
#include "ui/modals/BVVModalManager.h"

namespace BV::Game {

using Platform::BVTemplatePtr;

// ---- Finding and closing

std::shared_ptr<BVVGameModal> BVVGame::modalCreate(const BVTemplatePtr& tmpl, bool unique)
{
    // The result is null without a manager or template, and also when the created modal is not a
    // BVVGameModal, so callers must check it.
    auto m = modalManager();
    if (!m || !tmpl)
        return nullptr;
    // The in-game chat modal of the window (a class of its own) closes before a game modal opens.
    m->modalHide("BVVGameChat");
    return std::dynamic_pointer_cast<BVVGameModal>(m->modalCreate(tmpl, ref(), unique, false));
}

void BVVGame::modalDestroy(const std::string& name)
{
    // A name that is not open, or belongs to a modal of another kind, is ignored.
    auto m = modalManager();
    if (auto g = m ? std::dynamic_pointer_cast<BVVGameModal>(m->modalGet(name)) : nullptr)
        g->hideModal();
}

std::shared_ptr<BVVGameModal> BVVGame::modalFind(const std::string& name) const
{
    auto m = modalManager();
    return m ? std::dynamic_pointer_cast<BVVGameModal>(m->modalGet(name)) : nullptr;
}

std::shared_ptr<BVVGameModal> BVVGame::modalFind(const BVTemplatePtr& tmpl) const
{
    auto m = modalManager();
    return m && tmpl ? std::dynamic_pointer_cast<BVVGameModal>(m->modalGet(tmpl)) : nullptr;
}

namespace {

// Collects the game modals into a list of its own, skipping other kinds. The callers hide modals
// while looping, and walking this copy keeps them independent of the manager's indexes; the shared
// pointers keep each modal alive until the loop ends.
std::vector<std::shared_ptr<BVVGameModal>> openGameModals(const std::shared_ptr<Views::BVVModalManager>& m)
{
    std::vector<std::shared_ptr<BVVGameModal>> out;
    if (!m)
        return out;
    for (int32_t i = 0; i < m->modalCount(); ++i)
        if (auto g = std::dynamic_pointer_cast<BVVGameModal>(m->modalGet(i)))
            out.push_back(g);
    return out;
}

} // namespace

// The empty name is the value for which modalHideAllExcept spares nothing.
void BVVGame::modalHideAll() { modalHideAllExcept(""); }

void BVVGame::modalHideAll(const std::string& className)
{
    for (auto& g : openGameModals(modalManager()))
        if (g->className() == className)
            g->hideModal();
}

// Hides the open game modals except those whose class name equals the given one. Modals that are
// not game modals stay, because openGameModals leaves them out.
void BVVGame::modalHideAllExcept(const std::string& className)
{
    for (auto& g : openGameModals(modalManager()))
        if (className.empty() || g->className() != className) {
            // A modal made but never shown is not on screen: it still goes.
            if (!g->isShowModal())
                if (auto m = modalManager()) {
                    // A modal that is not showing is removed through the manager instead of its
                    // own hideModal; continue keeps it from being hidden twice.
                    m->modalHide(std::static_pointer_cast<Views::BVVModal>(g));
                    continue;
                }
            g->hideModal();
        }
}

std::shared_ptr<BVVGameChatModal> BVVGame::chatPanel() const
{
    auto m = modalManager();
    return m ? m->modalGet<BVVGameChatModal>() : nullptr;
}

// With isChatPanel set one modal may already be open: a count of 1 passes as 1 < 2, and 2 fails.
// Without it the count must be 0. A missing manager counts as no room.
bool BVVGame::withinModalLimit() const
{
    auto m = modalManager();
    return m && m->modalCount() < (isChatPanel ? 2 : 1);
}

// ---- Opening the standard modals

template <class T>
std::shared_ptr<T> BVVGame::openTimed(const BVTemplatePtr& tmpl, bool hideOthers)
{
    if (!tmpl)
        return nullptr;
    // Hiding comes before creation, since the other order would close the new modal too. An open
    // modal of the same template is also hidden here. The caller still has to fill and show what
    // it gets.
    if (hideOthers)
        modalHideAll();
    auto created = modalCreate(tmpl, true);
    auto t = std::dynamic_pointer_cast<T>(created);
    // Logged only when a game modal came back with the wrong class; a null from modalCreate passes
    // on quietly.
    if (!t && created)
        logErr("the template " + tmpl->name() + " is not a " + T::ClassName);
    return t;
}

std::shared_ptr<BVVGameMessage> BVVGame::modalGameMessage(const std::string& message, const std::string& title,
                                                          double delay)
{
    if (!modalGameMessageTemplate)
        return nullptr;
    auto m = openTimed<BVVGameMessage>(modalGameMessageTemplate, true);
    if (!m)
        return nullptr;
    m->showModal(delay, 10);
    m->setMessage(message);
    m->setTitle(title);
    return m;
}

std::shared_ptr<BVVGameModal> BVVGame::modalGameMenu()
{
    // An open menu gets past the limit, because a second call has to reach it in order to close
    // it.
    if (!withinModalLimit() && !modalFind(modalGameMenuTemplate))
        return nullptr;
    auto menu = std::dynamic_pointer_cast<BVVGameMenu>(modalCreate(modalGameMenuTemplate, true));
    if (!menu)
        return nullptr;
    // The call works as a toggle. The menu is returned after closing as well, so a non-null result
    // does not mean that it is open.
    if (menu->isShowModal()) {
        menu->hideModal();
        return menu;
    }
    int32_t seats = static_cast<int32_t>(m_places.size());
    // Just stood up, the seat's flags are still the player's until the table's next state: a
    // watcher neither gives up, offers a draw nor stands up again.
    const bool seated = joinType() != BVAGame::watcherType;
    menu->setInteractableDrawButton(seated && m_canPerformActions && m_drawAvailable);
    // While m_canPerformActions is set, Options is on only if the players do not match the places
    // in number: 3 players at 4 places leave it on, 4 switch it off. Without the flag it is always
    // on.
    menu->setInteractableOptionsButton(m_canPerformActions ? static_cast<int32_t>(m_players.size()) != seats : true);
    menu->setInteractableSurrenderButton(seated && m_canPerformActions && m_surrenderAvailable);
    auto m = model();
    // Standing up also needs a place of the user's own in the model.
    menu->setInteractableWatchButton(seated && m && m->placeMy() != nullptr);
    menu->showModal();
    return menu;
}

std::shared_ptr<BVVGameModal> BVVGame::modalGameBegin()
{
    if (isGameRun())
        return nullptr;
    // An open result window is looked at before the vote, since opening the vote hides all game
    // modals and would close the result.
    auto found = modalFind(modalGameResultTemplate);
    if (auto result = std::dynamic_pointer_cast<BVVGameResult>(found)) {
        if (joinType() == BVAGame::playerType) {
            // The flag makes a player's result update once without asking isWillShow. It is
            // cleared here, so the next call depends on isWillShow again.
            if (m_endFlag) {
                m_endFlag = false;
                result->update(true);
                return result;
            }
            if (result->isWillShow()) {
                result->update(true);
                return result;
            }
        } else if (result->isWillShow()) {
            // Anyone who is not a player keeps the result as it is, with no update.
            return result;
        }
    }
    // Watchers have no vote on the start, so they stop here when no result is due to show.
    if (joinType() == BVAGame::watcherType)
        return nullptr;
    auto vote = openTimed<BVVGameVoteBegin>(modalGameVoteBeginTemplate, true);
    if (vote)
        vote->showModal(0.1, 10);
    return vote;
}

std::shared_ptr<BVVGameModal> BVVGame::modalGameEnd(const BVMGameResultPtr& result)
{
    if (isGameRun())
        return nullptr;
    auto r = openTimed<BVVGameResult>(modalGameResultTemplate, true);
    if (!r)
        return nullptr;
    // Unset users or flags are passed as empty maps, so start gets valid maps in either case.
    r->start(result, m_users.value_or(std::map<int32_t, std::string>{}),
             m_flags.value_or(std::map<int32_t, int32_t>{}));
    r->showModal(0.1, 10);
    return r;
}

void BVVGame::gameEndIntermediate(const BVMGameResultPtr& result)
{
    if (!result)
        return;
    // The mark is set before start, which receives the same object, and it stays on the caller's
    // result even if no window opens. Unlike modalGameEnd, this method does not ask whether the
    // game is running.
    result->m_isIntermediate = true;
    auto r = openTimed<BVVGameResult>(modalGameResultTemplate, true);
    if (!r)
        return;
    r->start(result, m_users.value_or(std::map<int32_t, std::string>{}),
             m_flags.value_or(std::map<int32_t, int32_t>{}));
    r->showModal(0.1, 10);
    // Reached only when the window was opened; the early return above skips this call too.
    onGameEndIntermediate(result);
}

std::shared_ptr<BVVGameModal> BVVGame::modalRoundBegin()
{
    // Applies only between the rounds of a running game.
    if (!isGameRun() || isRoundRun())
        return nullptr;
    // This stands before the watcher check, so a watcher also gets a pending round result updated;
    // only the vote is kept from them.
    if (auto rr = std::dynamic_pointer_cast<BVVGameRoundResult>(modalFind(modalGameRoundResultTemplate));
        rr && rr->isWillShow()) {
        rr->update(true);
        return rr;
    }
    if (joinType() == BVAGame::watcherType)
        return nullptr;
    auto vote = openTimed<BVVGameVoteRound>(modalGameVoteRoundTemplate, true);
    if (vote)
        vote->showModal(0.1, 10);
    return vote;
}

std::shared_ptr<BVVGameModal> BVVGame::modalRoundEnd(const BVMGameRoundResultPtr& result)
{
    if (!isGameRun() || isRoundRun())
        return nullptr;
    // Other game modals stay open here, unlike at the end of the game, where they are hidden
    // first.
    auto r = openTimed<BVVGameRoundResult>(modalGameRoundResultTemplate, false);
    if (!r)
        return nullptr;
    r->start(result, m_users.value_or(std::map<int32_t, std::string>{}),
             m_flags.value_or(std::map<int32_t, int32_t>{}));
    r->showModal(0.1, 10);
    return r;
}

std::shared_ptr<BVVGameModal> BVVGame::modalVotingSurrender()
{
    // Surrender, draw and draw acceptance open only while the player can act. They leave other
    // game modals in place.
    if (!m_canPerformActions)
        return nullptr;
    auto v = openTimed<BVVGameVoteSurrender>(modalGameVoteSurrenderTemplate, false);
    if (v)
        v->showModal(0.1, 10);
    return v;
}

std::shared_ptr<BVVGameModal> BVVGame::modalVotingDraw()
{
    if (!m_canPerformActions)
        return nullptr;
    auto v = openTimed<BVVGameVoteDraw>(modalGameVoteDrawTemplate, false);
    if (v)
        v->showModal(0.1, 10);
    return v;
}

std::shared_ptr<BVVGameModal> BVVGame::modalVotingDrawAccept()
{
    if (!m_canPerformActions)
        return nullptr;
    auto v = openTimed<BVVGameVoteDrawAccept>(modalGameVoteDrawAcceptTemplate, false);
    if (v)
        v->showModal(0.1, 10);
    return v;
}

std::shared_ptr<BVVGameModal> BVVGame::modalVotingExit()
{
    // There is no m_canPerformActions check here, so the exit question can open whatever that flag
    // says.
    auto v = openTimed<BVVGameVoteExit>(modalGameVoteExitTemplate, false);
    if (v)
        v->showModal(0.1, 10);
    return v;
}

std::shared_ptr<Views::BVVModal> BVVGame::modalBankMenu()
{
    // Bank and profile windows go straight to the manager, so they obey the modal limit but skip
    // the steps of modalCreate.
    auto m = modalManager();
    if (!m || !withinModalLimit())
        return nullptr;
    return m->modalShow("BVVModalBank", nullptr, true);
}

std::shared_ptr<Views::BVVModal> BVVGame::modalProfileMenu(const BVMUserPtr& user)
{
    auto m = modalManager();
    if (!m || !withinModalLimit())
        return nullptr;
    return m->modalShow("BVVModalUserInfo", std::static_pointer_cast<Common::BVObject>(user), true);
}

std::shared_ptr<Views::BVVModal> BVVGame::modalProfileMenu()
{
    auto m = modalManager();
    if (!m || !withinModalLimit())
        return nullptr;
    return m->modalShow("BVVModalProfile", nullptr, true);
}

// ---- Menus

void BVVGame::openGameMenu() { modalGameMenu(); }
void BVVGame::openBankMenu() { modalBankMenu(); }
void BVVGame::openChatMenu() { onOpenChatMenu(); }
void BVVGame::openTopMenu() { onOpenTopMenu(); }
void BVVGame::openProfileMenu() { onOpenProfileMenu(); }
void BVVGame::openProfileMenu(const BVMUserPtr& user) { modalProfileMenu(user); }
void BVVGame::openBetterTableMenu() { logWrn("not realized"); }

void BVVGame::onOpenChatMenu()
{
    // Without the fixed chat panel the sliding view is moved to its second part before the panel
    // is looked up.
    if (!isChatPanel && m_chatSubview)
        m_chatSubview->showSubview2();
    auto panel = chatPanel();
    if (!panel || !m_chat)
        return;
    // Game messages come first and their flag is cleared on the way. If private messages are
    // waiting too, the first call opens the chat and the next one the contacts.
    if (m_chat->gameMessages()) {
        m_chat->setGameMessages(false);
        panel->switchToChat();
    } else if (m_chat->hasMessages() || m_chat->hasGifts() || m_chat->hasAwards()) {
        panel->switchToContacts();
    } else {
        panel->switchToChat();
    }
}

void BVVGame::onOpenTopMenu()
{
    if (!isChatPanel)
        return;
    if (auto panel = chatPanel())
        panel->switchToTop();
}

// ---- What the modals call back

void BVVGame::gameAccept()
{
    if (m_adapterHelper)
        m_adapterHelper->gameAccept();
    // Cleared even without a helper, so a later modalGameBegin goes by isWillShow.
    m_endFlag = false;
}

void BVVGame::gameRoundAccept()
{
    if (m_adapterHelper)
        m_adapterHelper->gameRoundAccept();
}

void BVVGame::gameVotingDraw()
{
    // Set before the request, so code that runs during the call already sees it.
    m_offerer = true;
    if (m_adapterHelper)
        m_adapterHelper->gameDraw();
}

void BVVGame::gameVotingSurrender()
{
    if (m_adapterHelper)
        m_adapterHelper->gameSurrender();
}

void BVVGame::gameDrawAccept()
{
    // The answer to a draw offer goes out as a general voting answer, as does the refusal below.
    if (m_adapterHelper)
        m_adapterHelper->gameVotingAccept();
}

void BVVGame::gameDrawDecline()
{
    if (m_adapterHelper)
        m_adapterHelper->gameVotingDecline();
}

void BVVGame::decline()
{
    // Declining between rounds brings back the round result or the vote; at other times nothing
    // opens.
    if (isGameRun() && !isRoundRun())
        modalRoundBegin();
}

void BVVGame::gameWatcherEnter()
{
    if (m_adapterHelper)
        m_adapterHelper->gameWatcherEnter();
}

} // namespace BV::Game
