/*
 * Indexes the screen and modal templates by name and looks them up without regard to case.
 */
#include "ui/templates/BVVPrefabStorage.h"

#include "ui/templates/BVVCurrent.h"
#include "ui/view/BVVObject.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

namespace BV::Views {


namespace {

// Lower-cases the name itself, so callers may pass "Lobby" or "lobby". A table not yet made by
// create() and an unknown name both give null.
Platform::BVTemplatePtr lookup(const std::optional<std::map<std::string, Platform::BVTemplatePtr>>& m,
                               const std::string& name)
{
    if (!m)
        return nullptr;
    auto it = m->find(BVVObject::lower(name));
    return it == m->end() ? nullptr : it->second;
}

} // namespace

// Null list entries are left out. Names that differ only in case share one key, and the later
// template wins.
void BVVPrefabStorage::create()
{
    m_scenes.emplace();
    m_modals.emplace();
    for (auto& t : scenes)
        if (t)
            (*m_scenes)[BVVObject::lower(t->name())] = t;
    for (auto& t : modals)
        if (t)
            (*m_modals)[BVVObject::lower(t->name())] = t;
}

Platform::BVTemplatePtr BVVPrefabStorage::scene(const std::string& name) const { return lookup(m_scenes, name); }
Platform::BVTemplatePtr BVVPrefabStorage::modal(const std::string& name) const { return lookup(m_modals, name); }

void BVVPrefabStorage::setInstance(const std::shared_ptr<BVVPrefabStorage>& s) { BVVCurrent::get().prefabs = s; }
std::shared_ptr<BVVPrefabStorage> BVVPrefabStorage::getInstance() { return BVVCurrent::get().prefabs; }

} // namespace BV::Views
