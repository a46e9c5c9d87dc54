/*
 * Shows one ranked user in a scrolling list. The data arrives in two parts: setItem() writes the
 * value and place, while the holder's onSetItem() passes the user and the press callbacks on to
 * the badge. The row kept by setUser() then feeds the colouring done every frame.
 */
#include "social/tops/BVVTopUserCell.h"

#include "core/BVCommon.h"
#include "model/users/BVMTop.h"
#include "social/tops/BVTopsText.h"
#include "social/tops/BVVRankColour.h"
#include "social/views/BVVUser.h"

#include <algorithm>
#include <cmath>

namespace BV::Social {

void BVVTopUserCell::setItem(Common::BVObjectPtr item)
{
    BVVScrollCell::setItem(item);
    auto row = std::dynamic_pointer_cast<Models::BVMTopUser>(item);
    if (m_rate) {
        // The value read as an amount in hundredths, rounded down.
        const double cents = row ? std::floor(row->m_rate * 100.0) : 0.0;
        // The clamp comes before the cast because converting a double outside the int64_t range is
        // undefined; NaN and infinity become 0. A rate of 12.345 gives 1234 hundredths, and -1.234
        // gives -124.
        const int64_t money = std::isfinite(cents) ? static_cast<int64_t>(std::clamp(cents, -9.0e18, 9.0e18)) : 0;
        m_rate->setText(Common::BVCommon::moneyFormatted2(money));
    }
    if (m_topPlace)
        m_topPlace->setText(topPlaceText(row ? row->m_place : 0));
}

void BVVTopUserCell::setUser(const Models::BVMTopUserPtr& row)
{
    // Kept even without a badge, since sceneUpdate() still colours the place label from it.
    m_user = row;
    if (!UserView)
        return;
    if (row && row->user())
        UserView->setUser(row->user(), false);
    else
        UserView->reset();
}

void BVVTopUserCell::setUserButtonShortPressDelegate(Press callback)
{
    if (UserView)
        UserView->setUserButtonShortPressDelegate(std::move(callback));
}

void BVVTopUserCell::setUserButtonLongPressDelegate(Press callback)
{
    if (UserView)
        UserView->setUserButtonLongPressDelegate(std::move(callback));
}

void BVVTopUserCell::sceneUpdate()
{
    BVVUserCell::sceneUpdate();
    if (m_user)
        paintRank(UserView, m_topPlace, m_user->user());
}

void BVVTopUserCell::onRetire()
{
    m_user.reset();
    BVVUserCell::onRetire();
}

void BVVTopUserCellHolder::onSetItem(Common::BVObjectPtr context)
{
    BVVScrollCellHolder::onSetItem(context);
    auto cell = std::dynamic_pointer_cast<BVVTopUserCell>(m_cell);
    if (!cell)
        return;
    // Set ahead of setUser(), so the badge already has its game id when the user arrives.
    if (cell->UserView)
        cell->UserView->m_gameId = m_gameId;
    cell->setUser(std::dynamic_pointer_cast<Models::BVMTopUser>(context));
    cell->setUserButtonShortPressDelegate(onShortCellTouch);
    cell->setUserButtonLongPressDelegate(onLongCellTouch);
}

} // namespace BV::Social
