#pragma once
// A window over a small scene, for the tests that need a display. Skips the test, with the
// reason, where no display can be had. Run them under
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/tests/tests_window
// (-noreset: the server would otherwise reset each time a test closes the last window).

#include "platform/device/BVDeviceProfile.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/window/BVWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace BV::Test {

inline bool haveDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// A window over `scene` drawn for `profile`, for a test that takes pictures; none, with the
// test skipped and why, where no display or no window can be had (the caller returns on none).
inline void openShotWindow(std::unique_ptr<Platform::BVWindow>& window, Platform::BVScene& scene,
                           const Platform::BVDeviceProfile& profile, const std::string& title)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    auto w = std::make_unique<Platform::BVWindow>(scene, profile);
    std::string error;
    if (!w->open(title, error))
        GTEST_SKIP() << "no window: " << error;
    window = std::move(w);
}

// Draws the window into the picture `file`: success when it was written and is not empty.
inline ::testing::AssertionResult drawnTo(Platform::BVWindow& window, const std::filesystem::path& file)
{
    std::string error;
    if (!window.draw(file, &error))
        return ::testing::AssertionFailure() << file << ": " << error;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0)
        return ::testing::AssertionFailure() << file << ": no picture written";
    return ::testing::AssertionSuccess();
}

class WindowFixture : public ::testing::Test {
protected:
    // 400 x 800 UI units in a 400 x 800 pixel window (the desktop is larger under xvfb-run
    // -s "-screen 0 1280x1024x24"), the whole profile safe, so that a pixel is a unit.
    void SetUp() override
    {
        if (!haveDisplay())
            GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
        m_profile.widthPx = 400;
        m_profile.heightPx = 800;
        m_profile.safeArea = {0.0f, 0.0f, 400.0f, 800.0f};
        m_profile.cutouts.clear();
        m_scene.setSize(400.0f, 800.0f);
        m_window = std::make_unique<Platform::BVWindow>(m_scene, m_profile);
        std::string error;
        if (!m_window->open("window test", error))
            GTEST_SKIP() << "no window: " << error;
        // A desktop too small for the window shrinks it, and a pixel is no longer a unit.
        if (m_window->pixelWidth() != 400 || m_window->pixelHeight() != 800)
            GTEST_SKIP() << "the desktop holds no 400 x 800 window (it opened at " << m_window->pixelWidth() << " x "
                         << m_window->pixelHeight() << "): run under xvfb-run -s \"-screen 0 1280x1024x24\"";
    }

    // A node at (x, y) (lower-left, UI units) of w x h under `parent` (the root by default).
    Platform::BVNodePtr place(const std::string& name, float x, float y, float w, float h,
                              Platform::BVNodePtr parent = nullptr)
    {
        auto n = (parent ? parent : m_scene.root())->addChild(name);
        n->transform().setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        n->transform().setPivot({0.0f, 0.0f});
        n->transform().setAnchoredPosition({x, y});
        n->transform().setSizeDelta({w, h});
        return n;
    }

    Platform::BVDeviceProfile m_profile = Platform::BVDeviceProfile::phonePortrait();
    Platform::BVScene m_scene;
    Platform::BVSceneProbe m_probe{m_scene};
    std::unique_ptr<Platform::BVWindow> m_window;
};

} // namespace BV::Test
