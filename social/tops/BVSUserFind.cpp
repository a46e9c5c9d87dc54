/*
 * Titles the search screen and builds its one search view, which m_view guards: a second create
 * keeps the existing view.
 */
#include "social/tops/BVSUserFind.h"

#include "social/tops/BVVUserFind.h"

namespace BV::Social {

void BVSUserFind::OnBVSceneCreate()
{
    setCaption(localizable("userfind.titleUserFind", "User Find"));
    if (m_view || !m_viewTemplate || !UserFindPlace)
        return;
    auto n = m_viewTemplate->build();
    if (!n)
        return;
    UserFindPlace->addChild(n);
    m_view = n->component<BVVUserFind>();
}

} // namespace BV::Social
