#include "lobby/rooms/BVLobbyTemplates.h"

#include "lobby/entry/BVEntryTemplates.h"
#include "lobby/rooms/BVSCategory.h"
#include "lobby/rooms/BVSLobby.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/view/BVVObject.h"

namespace BV::Lobby {

namespace {

template <class Screen>
void screen(Platform::BVTemplateLibrary& lib, const char* name)
{
    if (lib.get(name))
        return;
    lib.add(name, [] {
        auto& l = Platform::BVTemplateLibrary::current();
        auto layout = l.get(BVEntryTemplates::layoutWithBars);
        if (!layout)
            layout = l.get(BVEntryTemplates::layoutPlain);
        auto n = Platform::BVNode::make("Lobby");
        n->addComponent<Screen>();
        n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
        n->addChild("GridLayOutGroup")->addComponent<Platform::BVLabel>();
        n->addChild("m_playersCount")->addComponent<Platform::BVLabel>();
        return n;
    });
}

} // namespace

void BVLobbyTemplates::fill(Views::BVVPrefabStorage& storage)
{
    BVEntryTemplates::registerAll(); // the layouts
    auto& lib = Platform::BVTemplateLibrary::current();
    screen<BVSLobby>(lib, "BVSLobby");
    screen<BVSQuick>(lib, "BVSQuick");
    screen<BVSCategory>(lib, "BVSCategory");
    auto held = [&](const std::string& name) {
        for (auto& t : storage.scenes)
            if (t && Views::BVVObject::lower(t->name()) == Views::BVVObject::lower(name))
                return true;
        return false;
    };
    for (const char* name : {"BVSLobby", "BVSQuick", "BVSCategory"})
        if (auto t = lib.get(name); t && !held(name))
            storage.scenes.push_back(t);
    storage.create();
}

} // namespace BV::Lobby
