#pragma once
// BVSceneProbe: what a test does to a running scene: find a node by path, read what it shows,
// step frames and move the manual clock. Widgets add their own readings and actions.

#include "platform/scene/BVScene.h"

#include "core/BVClock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {

struct BVNodeReading {
    bool exists = false;
    std::string name;
    std::string path;
    bool activeSelf = false;
    bool activeInHierarchy = false;
    BVRect rect;                         // in root coordinates
    std::vector<std::string> components; // type names, in order
    std::vector<std::string> children;   // names, in order
    // What the node shows, when it carries such a component.
    std::string text;          // label or input field
    std::string sprite;        // image's sprite name
    float alpha = 1.0f;        // the first graphic's alpha with the canvas groups above
    bool hasToggle = false;
    bool isOn = false;
    bool hasSlider = false;
    float value = 0.0f;
    bool interactable = false; // the first control's
    bool culled = false;       // the first graphic's
};

class BVSceneProbe {
public:
    // Without a clock, step() runs frames without moving time.
    explicit BVSceneProbe(BVScene& scene, std::shared_ptr<Common::BVManualClock> clock = nullptr)
        : m_scene(scene), m_clock(std::move(clock))
    {
    }

    // Paths are relative to the scene root: "NavigatorPlace/BVSEnter/Logon".
    BVNodePtr find(const std::string& path) const { return m_scene.find(path); }
    BVNodeReading read(const std::string& path) const;

    // ---- Pointer and keys. False when the node is missing or not active.
    // Press and release over the node (a click when released there).
    bool press(const std::string& path);
    bool pointerDown(const std::string& path);
    // Release; `click`: released over the node.
    bool pointerUp(const std::string& path, bool click = true);
    // The same on a node already found (where sibling screens share a name, a path is not enough).
    bool press(const BVNodePtr& node);
    bool pointerDown(const BVNodePtr& node);
    bool pointerUp(const BVNodePtr& node, bool click = true);
    // Presses the node, drags by (dx, dy) in `frames` equal steps with one frame each, and
    // releases without a click.
    bool drag(const std::string& path, float dx, float dy, int32_t frames = 4, int64_t msPerFrame = 16);
    // Types into the node's input field.
    bool type(const std::string& path, const std::string& text);

    // Runs `frames` frames, advancing the clock by `msPerFrame` before each.
    void step(int32_t frames = 1, int64_t msPerFrame = 16);
    void advance(int64_t ms);

    BVScene& scene() { return m_scene; }

private:
    BVScene& m_scene;
    std::shared_ptr<Common::BVManualClock> m_clock;
};

} // namespace BV::Platform
