/*
 * Passes a list item to the cell's badge, unbinding the badge when the item is not a user, and
 * releases it on retiring.
 */
#include "social/views/BVVUserCell.h"

#include "model/users/BVMUser.h"
#include "social/views/BVVUser.h"

namespace BV::Social {

void BVVUserCell::setItem(Common::BVObjectPtr item)
{
    BVVScrollCell::setItem(item);
    if (UserView)
        UserView->setUser(std::dynamic_pointer_cast<Models::BVMUser>(item), false);
}

void BVVUserCell::onRetire()
{
    UserView.reset();
    BVVScrollCell::onRetire();
}

} // namespace BV::Social
