/*
 * Derives a colour from the user's state and puts it on whichever of nick and place exist.
 */
#include "social/tops/BVVRankColour.h"

#include "model/users/BVMUser.h"
#include "social/views/BVVUser.h"

namespace BV::Social {

Platform::BVColor rankColour(const Models::BVMUserPtr& user)
{
    // Tested before online(), so the own row stays opaque gold even when offline. A null user
    // falls through to half-opaque white.
    if (user && user->isMe())
        return {206.0f / 255.0f, 177.0f / 255.0f, 81.0f / 255.0f, 1.0f};
    return {1.0f, 1.0f, 1.0f, user && user->online() ? 1.0f : 0.5f};
}

void paintRank(const std::shared_ptr<BVVUser>& badge, const std::shared_ptr<Platform::BVLabel>& place,
               const Models::BVMUserPtr& user)
{
    if (!user)
        return;
    const auto c = rankColour(user);
    if (badge && badge->m_nick)
        badge->m_nick->setColor(c);
    if (place)
        place->setColor(c);
}

} // namespace BV::Social
