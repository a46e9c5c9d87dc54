#pragma once
// BVVPieceSpriteStorage: a loadable module holding the view templates of a piece toolkit and
// its fallback sprite, and putting the toolkit's sprite collections into the client's sprite
// storage. The card and bone storages derive from it; the one created last of each kind is
// current. A sprite missing from the client's storage draws the fallback and is logged once.
// Main thread only.

#include "platform/scene/BVTemplate.h"
#include "ui/templates/BVModule.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace BV::Game::Cards {

class BVVPieceSpriteStorage : public Views::BVModule {
public:
    explicit BVVPieceSpriteStorage(std::string typeName) : BVModule(std::move(typeName)) {}

    // The sprite of that name in that collection of the client's storage, else the fallback.
    Platform::BVSpritePtr sprite(const std::string& collection, const std::string& name);
    Platform::BVTemplatePtr templateOf(const std::string& role) const;

    // role (the toolkit's name of a view) -> template
    std::map<std::string, Platform::BVTemplatePtr> m_templates;
    Platform::BVSpritePtr m_fallback;
    // collection -> (sprite name -> kit picture)
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_pictures;

    void load() override;

private:
    std::set<std::string> m_missing;
    std::unordered_map<std::string, Platform::BVSpritePtr> m_found;
};

} // namespace BV::Game::Cards
