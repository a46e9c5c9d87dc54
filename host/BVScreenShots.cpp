#include "host/BVScreenShots.h"

#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

namespace BV::Host {

namespace {

Platform::BVNodePtr topNode()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* screen = nav && nav->sceneCount() > 0 ? nav->LastSceneInStack() : nullptr;
    return screen ? screen->node() : nullptr;
}

} // namespace

std::filesystem::path BVScreenShots::next()
{
    auto node = topNode();
    if (node != m_top.lock()) {
        m_top = node;
        m_settled = 0;
    }
    auto* nav = Views::BVNavigatorBase::navigator();
    if (!node || !nav || !nav->noAnimPlaying()) {
        m_settled = 0;
        return {};
    }
    // The first frame after the transition is drawn as it is; the one after it is kept, so
    // that nothing of the transition's last step (nor of the screen before) is in the picture.
    if (++m_settled < 2)
        return {};
    for (auto it = m_shot.begin(); it != m_shot.end();) {
        auto shot = it->lock();
        if (shot == node)
            return readyShot(node);
        it = shot ? it + 1 : m_shot.erase(it);
    }
    m_shot.push_back(node);
    std::string screen = topScreen();
    std::string file = fileNameOf(screen, ++m_instances[screen]);
    if (topWaits()) {
        m_waited = node;
        m_readyFile = file.substr(0, file.size() - 4) + "-ready.png";
        m_readyFrames = 0;
    }
    return m_folder / file;
}

std::filesystem::path BVScreenShots::readyShot(const Platform::BVNodePtr& node)
{
    if (m_readyFile.empty() || m_waited.lock() != node)
        return {};
    if (topWaits()) {
        m_readyFrames = 0;
        return {};
    }
    // As after a transition: the frame the wait went away in is drawn first.
    if (++m_readyFrames < 2)
        return {};
    std::string file;
    file.swap(m_readyFile);
    m_waited.reset();
    return m_folder / file;
}

bool BVScreenShots::topWaits()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* screen = nav && nav->sceneCount() > 0 ? nav->LastSceneInStack() : nullptr;
    if (screen && screen->layout() && screen->layout()->isWait())
        return true;
    auto manager = Views::BVVModalManager::manager();
    return manager && manager->isModalWaitShow();
}

std::string BVScreenShots::topScreen()
{
    auto node = topNode();
    if (!node)
        return {};
    // The navigator names a screen's node "NAME scene".
    std::string name = node->name();
    constexpr std::string_view suffix = " scene";
    if (name.size() > suffix.size() && name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
    return name;
}

std::string BVScreenShots::fileNameOf(const std::string& screen, int32_t instance)
{
    std::string out;
    for (char c : screen) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || c == '.';
        out += plain ? c : '_';
    }
    // Never a hidden file, nor "." or "..".
    if (out.empty() || out[0] == '.')
        out = "_" + out;
    if (instance > 1)
        out += "-" + std::to_string(instance);
    return out + ".png";
}

} // namespace BV::Host
