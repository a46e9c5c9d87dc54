#include "model/tables/BVMCategory.h"

#include "model/tables/BVMRoom.h"
#include "model/tables/BVTableText.h"

namespace BV::Models {

BVMCategory::BVMCategory() : BVMObject("BVMCategory") {}

BVMCategory::BVMCategory(const std::string& name) : BVMObject("BVMCategory"), m_name(name) {}

BVMCategory::BVMCategory(const std::string& name, int32_t id) : BVMObject("BVMCategory", id), m_name(name) {}

int64_t BVMCategory::allUsers() const
{
    int64_t sum = 0;
    for (const auto& [key, sub] : m_subcategories.items())
        sum += sub->m_userCount;
    for (const auto& [key, room] : m_rooms.items())
        sum += room->m_userCount;
    return sum;
}

std::vector<BVMRoomPtr> BVMCategory::allRooms() const
{
    std::vector<BVMRoomPtr> out;
    for (const auto& [key, room] : m_rooms.items())
        out.push_back(room);
    for (const auto& [key, sub] : m_subcategories.items()) {
        auto deeper = sub->allRooms();
        out.insert(out.end(), deeper.begin(), deeper.end());
    }
    return out;
}

std::vector<BVMRoomPtr> BVMCategory::allQuicks() const
{
    std::vector<BVMRoomPtr> out;
    for (const auto& [key, room] : m_quicks.items())
        out.push_back(room);
    for (const auto& [key, sub] : m_subcategories.items()) {
        auto deeper = sub->allQuicks();
        out.insert(out.end(), deeper.begin(), deeper.end());
    }
    return out;
}

BVMCategoryPtr BVMCategory::subcategoryFind(const std::string& path) const
{
    BVMCategoryPtr node;
    const BVMCategory* current = this;
    for (const auto& part : TableText::split(path, '.')) {
        node = current->m_subcategories.find(part);
        if (!node)
            return nullptr;
        current = node.get();
    }
    return node;
}

bool BVMCategory::subcategoryAdd(const BVMCategoryPtr& category)
{
    if (!category || !m_subcategories.add(category->m_path, category))
        return false;
    m_order.push_back(category->m_path);
    return true;
}

BVMRoomPtr BVMCategory::roomDeepFind(const std::string& name) const
{
    for (const auto& [key, sub] : m_subcategories.items())
        if (auto room = sub->roomDeepFind(name))
            return room;
    return m_rooms.find(name);
}

bool BVMCategory::roomAdd(const BVMRoomPtr& room)
{
    if (!room || !m_rooms.add(room->m_path, room))
        return false;
    m_order.push_back(room->m_path);
    return true;
}

bool BVMCategory::roomAddFixed(const BVMRoomPtr& room)
{
    const bool added = roomAdd(room);
    if (added)
        m_fixedRooms.push_back(room);
    return added;
}

bool BVMCategory::quickAdd(const BVMRoomPtr& room, const std::string& key)
{
    if (!room || !m_quicks.add(key, room))
        return false;
    m_order.push_back(key);
    return true;
}

} // namespace BV::Models
