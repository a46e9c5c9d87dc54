#include "host/BVScreenShots.h"

#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"

namespace BV::Host {

std::filesystem::path BVScreenShots::next()
{
    std::string screen = topScreen();
    if (screen == m_top)
        return {};
    m_top = screen;
    if (screen.empty() || !m_taken.insert(screen).second)
        return {};
    return m_folder / fileNameOf(screen);
}

std::string BVScreenShots::topScreen()
{
    auto* nav = Views::BVNavigatorBase::navigator();
    auto* screen = nav && nav->sceneCount() > 0 ? nav->LastSceneInStack() : nullptr;
    auto node = screen ? screen->node() : nullptr;
    if (!node)
        return {};
    // The navigator names a screen's node "NAME scene".
    std::string name = node->name();
    constexpr std::string_view suffix = " scene";
    if (name.size() > suffix.size() && name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
    return name;
}

std::string BVScreenShots::fileNameOf(const std::string& screen)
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
    return out + ".png";
}

} // namespace BV::Host
