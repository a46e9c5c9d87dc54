/*
 * Installing overwrites both references of the calling client's existing link, so an install
 * without sounds also drops a player set earlier.
 */
#include "social/BVSocialLink.h"

#include "core/BVRuntime.h"

namespace BV::Social {

std::shared_ptr<BVSocialLink> BVSocialLink::current()
{
    return Common::BVRuntime::current().slotOr<BVSocialLink>([] { return std::make_shared<BVSocialLink>(); });
}

void BVSocialLink::install(std::weak_ptr<Modules::BVSession> session, std::weak_ptr<Views::ISounds> sounds)
{
    auto link = current();
    link->m_session = std::move(session);
    link->m_sounds = std::move(sounds);
}

} // namespace BV::Social
