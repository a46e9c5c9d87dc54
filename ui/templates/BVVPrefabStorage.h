#pragma once
// The template storage: screen and modal templates by lower-cased name with the three special
// screens. Look-ups go to the client's current storage (BVVCurrent). Main thread only.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVTemplate.h"

#include "core/BVObject.h"
// The game descriptions and the controller table, which most users of the storage also read.
#include "ui/templates/BVGameFactory.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Views {

class BVVPrefabStorage : public Platform::BVComponent {
public:
    BVVPrefabStorage() : BVComponent("BVVPrefabStorage") {}
    Platform::BVTemplatePtr sceneAppLoad, sceneNotFound, sceneDownloading;
    std::vector<Platform::BVTemplatePtr> scenes, modals;
    std::optional<std::map<std::string, Platform::BVTemplatePtr>> m_scenes, m_modals;

    void create();
    Platform::BVTemplatePtr scene(const std::string& name) const;
    Platform::BVTemplatePtr modal(const std::string& name) const;

    static void setInstance(const std::shared_ptr<BVVPrefabStorage>& s);
    static std::shared_ptr<BVVPrefabStorage> getInstance();
};

} // namespace BV::Views
