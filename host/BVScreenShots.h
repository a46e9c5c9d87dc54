#pragma once
// BVScreenShots: which frame to keep as a picture: one of every screen instance that comes on
// top of the client's navigator, once its show transition has finished and a frame of it has
// been drawn, as DIR/NAME.png (the second screen of one template DIR/NAME-2.png, and so on). A
// screen that comes back on top after another is not shot again. A screen shot while it waits
// for the server (its layout's or the modal manager's wait on screen) is shot once more when the
// wait has gone, as DIR/NAME-ready.png, so that what arrived is in a picture too. The host asks
// after each frame's update and hands the answer to the window's draw of that frame. Main
// thread only.

#include "platform/scene/BVNode.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BV::Host {

class BVScreenShots {
public:
    explicit BVScreenShots(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // The file for this frame, or empty when no screen is due.
    std::filesystem::path next();

    // The name of the screen on top of this client's navigator ("BVSEnter"), or empty.
    static std::string topScreen();
    // NAME.png for the first instance, NAME-N.png for the n-th; anything outside
    // [A-Za-z0-9_.-] in the name replaced by '_'.
    static std::string fileNameOf(const std::string& screen, int32_t instance = 1);
    // Whether the screen on top waits for the server: its layout's wait or a wait modal shows.
    static bool topWaits();

private:
    std::filesystem::path readyShot(const Platform::BVNodePtr& node);

    std::filesystem::path m_folder;
    std::vector<std::weak_ptr<Platform::BVNode>> m_shot; // screens already shot
    std::map<std::string, int32_t> m_instances;          // screens shot by name
    std::weak_ptr<Platform::BVNode> m_top;
    int32_t m_settled = 0; // frames the top screen has been on top with no transition running
    // The screen shot under a wait and the name of its second shot; frames since its wait went.
    std::weak_ptr<Platform::BVNode> m_waited;
    std::string m_readyFile;
    int32_t m_readyFrames = 0;
};

} // namespace BV::Host
