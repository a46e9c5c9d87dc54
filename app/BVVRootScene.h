#pragma once
// BVVRootScene: builds the start scene the engine would load: a canvas node carrying the root
// view, and under it the places and objects the root refers to (navigator place, modal place,
// main window, touch blocker, cutout overlay, debug text, sound object with its player, the
// camera renderer and the main camera).

#include "platform/scene/BVScene.h"

#include <memory>
#include <string>

namespace BV::Modules {

class BVVRoot;

class BVVRootScene {
public:
    // Adds the canvas under the scene root and returns its root view, not started yet (the
    // scene's first frame starts it).
    static std::shared_ptr<BVVRoot> build(Platform::BVScene& scene, const std::string& targetName);
};

} // namespace BV::Modules
