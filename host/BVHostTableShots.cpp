/*
 * One timer decides each frame whether a picture is due. Leaving the game screen resets that
 * timer, while the number in the file name runs on, so a later table never reuses a name.
 */
#include "host/BVHostTableShots.h"

#include "game/views/BVVGameVote.h"
#include "game/window/BVSGame.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/navigation/BVNavigatorBase.h"

namespace BV::Host {

namespace {
Platform::BVNodePtr named(const Platform::BVNodePtr& from, const std::string& name)
{
    if (!from)
        return nullptr;
    for (const auto& c : from->children()) {
        if (c->name() == name)
            return c;
        if (auto deeper = named(c, name))
            return deeper;
    }
    return nullptr;
}
} // namespace

std::filesystem::path BVHostTableShots::frame(Platform::BVScene& scene, int64_t nowMs, bool accept)
{
    auto* nav = Views::BVNavigatorBase::navigator();
    if (!nav || !dynamic_cast<Game::BVSGame*>(nav->LastSceneInStack())) {
        m_nextMs = -1;
        return {};
    }
    if (accept)
        if (auto offer = scene.root()->componentInChildren<Game::BVVGameVoteBegin>(false))
            if (auto ok = named(offer->node(), "Ok"); ok && ok->activeInHierarchy())
                Platform::BVSceneProbe(scene).press(ok);
    if (m_everyMs <= 0)
        return {};
    // The first frame at a table only starts the clock: with m_everyMs 10000 and nowMs 5000 the
    // first shot comes at 15000.
    if (m_nextMs < 0)
        m_nextMs = nowMs + m_everyMs;
    if (nowMs < m_nextMs)
        return {};
    // Counted from now, so a long frame delays later shots instead of bunching them.
    m_nextMs = nowMs + m_everyMs;
    return m_folder / ("BVSGame-bout-" + std::to_string(++m_count) + ".png");
}

} // namespace BV::Host
