/*
 * Shows the loading caption with both progress views off at start, then switches to the unpacking
 * view and the caption of m_label on the first update.
 */
#include "ui/navigation/BVVWait.h"

#include "core/BVCommon.h"

namespace BV::Views {

namespace {
void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& s)
{
    if (l)
        l->setText(s);
}
void setActive(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}
} // namespace

void BVVWait::onStart()
{
    BVVObject::onStart();
    setText(errorText, localizable("enter.downloading", "Content is loading, wait please..."));
    setText(percentText, "");
    setActive(m_progressLoading ? m_progressLoading->node() : nullptr, false);
    setActive(m_progressUnpacking, false);
}

void BVVWait::sceneUpdate()
{
    // After a refresh at 1000, updates up to 1499 return early and the one at 1500 refreshes
    // again.
    int64_t now = Common::BVCommon::now();
    // The first frame always refreshes, whatever the clock reads.
    if (m_refreshed && now - lastTime < 500)
        return;
    m_refreshed = true;
    lastTime = now;
    setActive(m_progressLoading ? m_progressLoading->node() : nullptr, false);
    setActive(m_progressUnpacking, true);
    // The key is read anew on each refresh, so a changed m_label appears without further calls.
    setText(errorText, localizable(m_label, "Content is unpacking, wait please..."));
    setText(percentText, "");
}

} // namespace BV::Views
