/*
 * Links a cached user model to a seat and a view. setUser and setView return early for what is
 * already held; destroy drops the user and the view first and the seat last, since the seat owns
 * this object.
 */
#include "game/framework/BVMGameUser.h"

#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGameUser.h"
#include "model/users/BVMUser.h"

namespace BV::Game {

BVMGameUser::BVMGameUser() : BVMGameObject("BVMGameUser") {}

BVMGameUser::BVMGameUser(int32_t uid) : BVMGameObject("BVMGameUser")
{
    setUser(Models::BVMUser::bvUser(uid));
}

BVMGameUser::~BVMGameUser()
{
    // The seat may hold another user by now, and that one must stay.
    if (m_place && m_place->m_user.get() == this)
        m_place->m_user.reset();
}

void BVMGameUser::setUser(const BVMUserPtr& user)
{
    if (user == m_user)
        return;
    m_user = user;
    if (user)
        setId(user->id());
}

int32_t BVMGameUser::gameId() const
{
    return m_place ? m_place->gameId() : 0;
}

void BVMGameUser::setView(const IBVVGameUserPtr& view)
{
    if (view == m_view.lock())
        return;
    m_view = view;
    if (view)
        view->setModel(std::static_pointer_cast<BVMGameUser>(self()));
}

bool BVMGameUser::create()
{
    return onCreate();
}

void BVMGameUser::destroy()
{
    onDestroy();
    eventUnsignAll();
    setId(0);
    m_user.reset();
    if (auto view = m_view.lock())
        view->setModel(nullptr);
    m_view.reset();
    if (m_place) {
        BVMGamePlace* place = m_place;
        // Cleared before the reset below, so a destructor run by that reset finds no seat and does
        // not reset the same pointer again.
        m_place = nullptr;
        if (place->m_user.get() == this)
            place->m_user.reset(); // may end this object: nothing follows
    }
}

} // namespace BV::Game
