#pragma once
// BVScreenShots: which frame to keep as a picture: the first frame of every screen that comes
// on top of the client's navigator, once per screen name in a run, as DIR/NAME.png. The host
// asks after each frame's update and hands the answer to the window's draw. Main thread only.

#include <filesystem>
#include <set>
#include <string>

namespace BV::Host {

class BVScreenShots {
public:
    explicit BVScreenShots(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // The file for this frame, or empty when no new screen came on top.
    std::filesystem::path next();

    // The name of the screen on top of this client's navigator ("BVSEnter"), or empty.
    static std::string topScreen();
    // NAME.png, anything outside [A-Za-z0-9_.-] in the name replaced by '_'.
    static std::string fileNameOf(const std::string& screen);

private:
    std::filesystem::path m_folder;
    std::set<std::string> m_taken;
    std::string m_top;
};

} // namespace BV::Host
