#pragma once
// BVMCategory: one node of the lobby tree: subcategories (owned), rooms and quick-play cells
// (possibly shared with other categories), and one display order over the three, each map
// kept in the order of adding. Nothing is ever removed. Main thread.

#include "core/BVMObject.h"
#include "model/tables/BVTableTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Models {

// A map that keeps its keys in the order of adding.
template <class T>
class BVOrderedMap {
public:
    T find(const std::string& key) const
    {
        for (const auto& [k, v] : m_items)
            if (k == key)
                return v;
        return nullptr;
    }
    bool add(const std::string& key, T value)
    {
        if (find(key))
            return false;
        m_items.emplace_back(key, std::move(value));
        return true;
    }
    const std::vector<std::pair<std::string, T>>& items() const { return m_items; }
    size_t size() const { return m_items.size(); }

private:
    std::vector<std::pair<std::string, T>> m_items;
};

class BVMCategory : public Common::BVMObject {
public:
    BVMCategory();
    explicit BVMCategory(const std::string& name);
    BVMCategory(const std::string& name, int32_t id);

    int64_t allUsers() const;
    std::vector<BVMRoomPtr> allRooms() const;
    std::vector<BVMRoomPtr> allQuicks() const;
    BVMCategoryPtr subcategoryFind(const std::string& path) const;
    bool subcategoryAdd(const BVMCategoryPtr& category);
    BVMRoomPtr roomFind(const std::string& name) const { return m_rooms.find(name); }
    BVMRoomPtr roomDeepFind(const std::string& name) const;
    bool roomAdd(const BVMRoomPtr& room);
    bool roomAddFixed(const BVMRoomPtr& room);
    bool quickAdd(const BVMRoomPtr& room, const std::string& key);

    std::string m_name;
    int32_t m_userCount = 0;
    std::optional<std::string> m_icon;
    std::string m_path;
    std::string m_type;
    std::string m_title;
    bool m_mask = false;
    BVOrderedMap<BVMCategoryPtr> m_subcategories;
    BVOrderedMap<BVMRoomPtr> m_rooms;
    BVOrderedMap<BVMRoomPtr> m_quicks;
    std::vector<std::string> m_order;
    std::vector<BVMRoomPtr> m_fixedRooms;
    std::optional<std::vector<std::string>> m_gameList;
};

} // namespace BV::Models
