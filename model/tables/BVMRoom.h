#pragma once
// BVMRoom: one game room of the lobby: handle and room number, its localized name, its tables
// by id (filled from the room list, which it owns) and the table options of its game (place
// counts, chip counts, chip prices and the bets they make). Rooms are not cached. Main thread.

#include "core/BVData.h"
#include "core/BVMObject.h"
#include "model/tables/BVTableTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace BV::Models {

class BVMRoom : public Common::BVMObject {
public:
    BVMRoom();
    BVMRoom(int32_t id, const std::string& handle);
    explicit BVMRoom(const std::string& path);
    static BVMRoomPtr bvRoom();

    // Takes "/handle/id" or "handle.id"; anything else changes nothing.
    void setPath(const std::string& path);
    void updatePath();
    void updateName();
    void updateConventionParameters();
    // "/" gives the stored path; another separator handle + separator + id (the handle alone
    // for an id below 1).
    std::string path(const std::string& separator) const;
    void clean() { m_tables.clear(); }
    // Lists order: 0 for the same room, 1 without another, else by localized game names.
    int32_t CompareTo(const BVMRoom* other) const;

    // ---- Room list
    // Finds or creates the table of one room-list element and reads its description.
    BVMTablePtr updateTableModelByData(const Common::BVDataPtr& table, bool& placesFreeChanged);
    // Replaces the whole table list from the children of a "tables" element.
    void updateTableModelsByData(const Common::BVDataPtr& tables);
    BVMTablePtr table(int32_t id) const;
    // The id of a room-list element, or none (logged) when it is not a table id.
    std::optional<int32_t> tableIdOf(const Common::BVDataPtr& element) const;

    std::string m_type;
    std::string m_path;
    std::string m_handle;
    std::string m_name;
    int32_t m_userCount = 0;
    std::map<int32_t, BVMTablePtr> m_tables;
    std::optional<std::vector<int32_t>> m_places;
    std::optional<std::vector<int32_t>> m_bets;
    std::optional<std::vector<int32_t>> m_chcn;
    std::optional<std::vector<int32_t>> m_chpr;
    std::optional<std::vector<std::string>> m_quicks;
    std::optional<std::string> m_icon;
    bool m_mask = false;
    bool m_mask2 = false;
    std::optional<std::string> m_intention;
};

} // namespace BV::Models
