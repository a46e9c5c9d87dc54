/*
 * Binds a seat's badge to one user model at a time and mirrors that user's nick. Binding points
 * the model back at the badge and subscribes to the user's events; each event refreshes the nick
 * and hands the model to the table view through the seat. Rebinding and destroying undo both
 * links.
 */
#include "game/views/BVVGameUser.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"

#include "game/framework/BVMGameUser.h"

#include "model/users/BVMUser.h"

#include "core/BVEvent.h"

namespace BV::Game {

void BVVGameUser::reset()
{
    if (m_nick)
        m_nick->setText("");
    if (auto n = m_avatarButton ? m_avatarButton->node() : nullptr)
        n->setActive(false);
}

void BVVGameUser::setModel(const BVMGameUserPtr& model)
{
    if (model == m_model)
        return;
    reset();
    if (m_model) {
        eventUnsignAll();
        eventUnscheduleAll();
        // By now the old model may be shown by another badge, so its view is cleared only while it
        // is still this one.
        if (m_model->view().get() == static_cast<IBVVGameUser*>(this))
            m_model->setView(nullptr);
    }
    m_model = model;
    if (!model) {
        eventUnsignAll();
        eventUnscheduleAll();
        return;
    }
    auto n = node();
    // The model needs a shared pointer to this badge, and the node's component list holds one.
    // Without a node the loop runs over an empty list and the model's view stays as it was.
    for (auto& c : n ? n->components() : std::vector<std::shared_ptr<Platform::BVComponent>>{})
        if (c.get() == static_cast<Platform::BVComponent*>(this))
            model->setView(std::dynamic_pointer_cast<IBVVGameUser>(c));
    if (model->m_user) {
        auto id = std::to_string(model->m_user->id());
        eventSign("/event/user/stat/" + id, &BVVGameUser::onUpdate);
        eventSign("/event/user/update/" + id, &BVVGameUser::onUpdate);
        // The seat shows the name: a user the client knows only by id is asked for it.
        eventSign(model->m_user->eventMinimal(), &BVVGameUser::onUpdate);
        if (!model->m_user->isValid(Models::BVMUser::dataMinimal))
            model->m_user->queryMinimal();
    }
    // Shows what is already known without waiting for an event. With no user it returns early, and
    // the nick stays blank from reset().
    onUpdate(nullptr);
    if (auto b = m_avatarButton ? m_avatarButton->node() : nullptr)
        b->setActive(model->m_user != nullptr);
}

void BVVGameUser::destroy()
{
    reset();
    eventUnsignAll();
    eventUnscheduleAll();
    if (m_model && m_model->view().get() == static_cast<IBVVGameUser*>(this))
        m_model->setView(nullptr);
    m_model = nullptr;
    m_place = nullptr;
}

void BVVGameUser::onUpdate(const Common::BVEventPtr&)
{
    if (!m_model || !m_model->m_user)
        return;
    if (m_nick)
        m_nick->setText(m_model->m_user->nick().value_or(""));
    if (m_place && m_place->m_game)
        m_place->m_game->onAdd(m_model);
}

void BVVGameUser::onUserInfo()
{
    if (!m_model || !m_place || !m_place->m_game)
        return;
    auto* game = m_place->m_game;
    if (m_place->isMyPlace()) {
        eventSend("/event/game/info", std::make_shared<Common::BVObject>("info"));
        return;
    }
    if (game->canOpenProfileMenu())
        game->openProfileMenu(m_model->m_user);
}

} // namespace BV::Game
