/*
 * Spreads one competition record over the row's badge and labels, and keeps the record so that the
 * per-frame pass can colour the nick and place by its user. A null record blanks the row, and the
 * base retire runs only after the record is dropped.
 */
#include "social/tops/BVVCompetitionUserCell.h"

#include "model/tables/BVMCompetition.h"
#include "social/tops/BVTopsText.h"
#include "social/tops/BVVRankColour.h"
#include "social/views/BVVUser.h"

namespace BV::Social {

void BVVCompetitionUserCell::setUser(const Models::BVMCompetitionUserPtr& row)
{
    m_user = row;
    if (UserView) {
        if (row && row->m_user)
            UserView->setUser(row->m_user, false);
        else
            UserView->reset();
    }
    if (m_rate)
        m_rate->setText(row ? groupedNumber(row->m_rate) : std::string());
    if (m_progress)
        m_progress->setText(row ? row->m_progress : std::string());
    if (m_topPlace)
        m_topPlace->setText(topPlaceText(row ? row->m_place : 0));
    // Both at once: one place taking turns between "300" and "1/5" read as a figure that jumps.
    if (m_rate)
        m_rate->node()->setActive(true);
    // Progress shows only for a row with a non-empty text and m_procent up to 99; at 100 the node
    // is switched off.
    if (m_progress)
        m_progress->node()->setActive(row && !row->m_progress.empty() && row->m_procent <= 99);
}

void BVVCompetitionUserCell::setUserButtonShortPressDelegate(std::function<void(const Models::BVMUserPtr&)> callback)
{
    if (UserView)
        UserView->setUserButtonShortPressDelegate(std::move(callback));
}

void BVVCompetitionUserCell::setUserButtonLongPressDelegate(std::function<void(const Models::BVMUserPtr&)> callback)
{
    if (UserView)
        UserView->setUserButtonLongPressDelegate(std::move(callback));
}

void BVVCompetitionUserCell::sceneUpdate()
{
    BVVUserCell::sceneUpdate();
    // Asked again every frame, so a change in the user's online state shows without another
    // setUser().
    if (m_user)
        paintRank(UserView, m_topPlace, m_user->m_user);
}

void BVVCompetitionUserCell::onRetire()
{
    m_user.reset();
    BVVUserCell::onRetire();
}

} // namespace BV::Social
