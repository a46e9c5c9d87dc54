#pragma once
// BVWindow: the desktop form of the scene: a window shaped like the device profile (scaled
// to fit the desktop; the host makes its pixels the device's screen, so the client lays
// itself out for them and text keeps its size in pixels) that draws the scene's draw list
// each frame and hands mouse, keys and typing to the scene as a device's touches and keys
// would come. The host chooses it at
// start-up; nothing above the platform knows it runs. SDL stays inside the window's own files. It
// holds the scene by reference (the scene outlives it). Main thread only; one at a time.

#include "platform/device/BVDeviceProfile.h"
#include "platform/scene/BVScene.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace BV::Platform {

class BVWindow {
public:
    BVWindow(BVScene& scene, BVDeviceProfile profile);
    ~BVWindow();
    BVWindow(const BVWindow&) = delete;
    BVWindow& operator=(const BVWindow&) = delete;

    // Opens the window; false with the reason in `error` when no display can be had or SDL
    // fails. `hidden`: draw without showing (benchmarks).
    bool open(const std::string& title, std::string& error, bool hidden = false);
    bool isOpen() const;

    // What the host must act on after a pump.
    struct Requests {
        bool close = false;       // the window was closed
        bool togglePause = false; // the pause key (F9) went down
        bool resized = false;     // the window has a new size (pixelWidth, pixelHeight)
    };
    // Hands the events queued since the last pump to the scene: mouse as touches, Escape as
    // the back key, typing into the focused input field, Tab to the next field.
    Requests pump();

    // While paused the window shows so over the last frame.
    void setPaused(bool paused);

    // The window size that shows a device of `width` x `height` pixels whole on a desktop
    // whose usable part is `usableWidth` x `usableHeight`: the device's shape, never larger
    // than the device.
    static std::pair<int32_t, int32_t> fitted(int32_t width, int32_t height, int32_t usableWidth,
                                              int32_t usableHeight);

    // The device's screen a window of `pixelWidth` x `pixelHeight` shows: its pixels, or, where
    // its shorter side is under the narrowest screen of its kind the layouts are made for, a
    // screen of the window's shape with that shorter side, drawn scaled down. A low desktop's
    // window, or one dragged narrow, then shows the device's own layout, smaller.
    static int32_t narrowestScreen(BVDeviceKind kind) { return kind == BVDeviceKind::Tablet ? 560 : 420; }
    static std::pair<int32_t, int32_t> screenFor(int32_t pixelWidth, int32_t pixelHeight, BVDeviceKind kind);
    std::pair<int32_t, int32_t> screenSize() const;

    // Draws the scene as it stands and shows it; with `screenshot`, also writes that frame
    // there as PNG (false with `error` when that fails; the frame is shown anyway).
    bool draw(const std::filesystem::path& screenshot = {}, std::string* error = nullptr);

    // ---- Geometry: window pixels (origin top-left) and the scene's root coordinates.
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    BVVector2 toPixels(BVVector2 scenePoint) const;
    BVVector2 toScene(float px, float py) const;
    uint32_t windowId() const;
    // The drawing back end SDL chose ("opengl", "software", ...), empty while closed.
    std::string rendererName() const;

    // The font the labels use: the first of the usual free fonts found, or the path in
    // BV_WINDOW_FONT.
    static std::filesystem::path defaultFont();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace BV::Platform
