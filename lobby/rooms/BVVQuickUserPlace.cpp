/*
 * Draws a seat by switching prebuilt views on and off. The seat turns its marker and rating on or
 * off as a whole, and the marker clears its signs before it shows one. onAwake builds missing
 * views from their templates; after that a change of state sets both views anew, so the states may
 * follow one another in any order.
 */
#include "lobby/rooms/BVVQuickUserPlace.h"

#include "model/users/BVMUser.h"

namespace BV::Lobby {

namespace {

void showView(const std::shared_ptr<Views::BVVObject>& v, bool on)
{
    if (v)
        on ? v->show() : v->hide();
}

} // namespace

// ---- Marker

void BVVQuickMan::turnOff()
{
    for (const auto& sign : {m_place, m_free, m_exiter, m_plus, m_friend, m_neutral, m_enemy, m_ignore, m_vip, m_club,
                             m_gold, m_platinum})
        showView(sign, false);
}

void BVVQuickMan::only(const std::shared_ptr<Views::BVVObject>& sign)
{
    turnOff();
    showView(sign, true);
}

void BVVQuickMan::setRelation(int32_t relation, bool ignore, int32_t status)
{
    turnOff();
    // The first sign that applies and that this marker has.
    const std::pair<bool, std::shared_ptr<Views::BVVObject>> order[] = {
        {ignore, m_ignore},         {relation == 4, m_enemy}, {relation == 3, m_friend}, {relation == 2, m_neutral},
        {status == 3, m_vip},       {status == 5, m_club},    {status == 9, m_gold},     {status == 10, m_platinum},
    };
    // Ignore outranks relation, and relation outranks status: relation 3 with status 9 shows
    // m_friend, or m_gold when the marker has no m_friend view.
    for (const auto& [applies, sign] : order)
        if (applies && sign) {
            showView(sign, true);
            return;
        }
    showView(m_place, true);
}

// ---- Seat

void BVVQuickUserPlace::onAwake()
{
    // A marker that is already set is kept, so a second call adds no duplicate under m_manPlace.
    if (!m_man && m_manTemplate && m_manPlace)
        if (auto n = m_manTemplate->build()) {
            m_manPlace->addChild(n);
            m_man = n->componentInChildren<BVVQuickMan>(true);
        }
    if (!m_rating && m_ratingTemplate && m_ratingPlace)
        if (auto n = m_ratingTemplate->build()) {
            m_ratingPlace->addChild(n);
            m_rating = n->componentInChildren<Views::BVVObject>(true);
        }
    setEmpty();
}

void BVVQuickUserPlace::setUser(const Models::BVMUserPtr& user, int32_t gameId)
{
    // A null user leaves the previous occupant on display; clearing the seat takes setEmpty.
    if (!user)
        return;
    m_user = user;
    m_gameId = gameId;
    showView(m_man, true);
    showView(m_rating, true);
    if (m_man)
        m_man->setRelation(user->relation(), user->ignore(), user->status());
    if (m_rating)
        m_rating->context(user);
}

void BVVQuickUserPlace::setExiter()
{
    // The user is dropped along with the rating, so m_user does not outlast its display.
    m_user = nullptr;
    showView(m_man, true);
    showView(m_rating, false);
    if (m_man)
        m_man->setExiter();
}

void BVVQuickUserPlace::setFree()
{
    m_user = nullptr;
    showView(m_man, true);
    showView(m_rating, false);
    if (m_man)
        m_man->setFree();
}

void BVVQuickUserPlace::setPlus()
{
    m_user = nullptr;
    showView(m_man, true);
    showView(m_rating, false);
    if (m_man)
        m_man->setPlus();
}

void BVVQuickUserPlace::setEmpty()
{
    m_user = nullptr;
    showView(m_man, false);
    showView(m_rating, false);
}

} // namespace BV::Lobby
