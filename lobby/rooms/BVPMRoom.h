#pragma once
// BVPMRoom: the presentation model of one room screen: the room's filter set with its saved
// choices, the selected table and one table presentation (one column or three) to which the
// list operations go. It owns the filters and the presentation; the room is shared with the
// screen. Choices are saved per user, game and filter in the data folder. Main thread.

#include "core/BVObject.h"
#include "model/tables/BVTableTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Lobby {

class BVPMFilter;
class BVPMTablesQuick;
using BVPMFilterPtr = std::shared_ptr<BVPMFilter>;

enum BVPMRoomType : int32_t { oneColumn = 0, threeColumns = 1 };

class BVPMRoom : public Common::BVObject {
public:
    explicit BVPMRoom(int32_t type);
    ~BVPMRoom() override;

    // ---- Room and filters
    // Stores the room, builds its three filters (game, suitable, stake range) and reads the
    // choices that `userId` saved for the room's game.
    void setRoom(const Models::BVMRoomPtr& room, int32_t userId);
    const Models::BVMRoomPtr& room() const { return m_room; }
    void readFilter();
    void saveFilter() const;
    // Short press: the next choice, after the last one back to 0.
    void changeFilter(const BVPMFilterPtr& filter);
    // Long press: back to 0.
    void dropFilter(const BVPMFilterPtr& filter);
    bool isFilter() const;
    bool isSatisfyFilteringCriteriaWithTable(const Models::BVMTable& table) const;
    // The saved-choice file of filter `index` ("" when the handle is unsafe for a file name).
    std::string filterFileName(size_t index) const;

    // ---- Presentation (answers -1, none or false without one)
    void fill(std::vector<Models::BVMTablePtr>& tables);
    std::vector<Models::BVMTablePtr> filter(const std::vector<Models::BVMTablePtr>& tables) const;
    // The room's tables in the map's order that pass every filter.
    std::vector<Models::BVMTablePtr> filter(const Models::BVMRoom& room) const;
    int32_t addToPresentationModel(const Models::BVMTablePtr& table);
    int32_t removeFromPresentationModel(const Models::BVMTablePtr& table);
    int32_t updateInPresentationModel(const Models::BVMTablePtr& table);
    Models::BVMTablePtr findTableInPresentationModelWithId(int32_t id) const;
    int32_t indexOfTableInPresentationModelWithId(int32_t id) const;
    bool containsTableInPresentationModel(const Models::BVMTablePtr& table) const;
    void clean();

    // ---- Selection
    bool rememberSelection(const Models::BVMTablePtr& table);
    void dropSelection() { m_idSelectedTableForRoom = 0; }
    bool isSelect(const Models::BVMTablePtr& table) const;
    bool isAnySelect() const { return m_idSelectedTableForRoom != 0; }
    Models::BVMTablePtr tableSelect() const;

    std::unique_ptr<BVPMTablesQuick> m_presentationTables;
    std::vector<BVPMFilterPtr> m_filters;
    int32_t m_idSelectedTableForRoom = 0;

private:
    // Long backgammon: the bet list of the first bets filter follows the Mars choice.
    void coupleMars(int32_t from, int32_t to);
    void setMarsBets(int32_t choice);

    Models::BVMRoomPtr m_room;
    int32_t m_userId = 0;
};

} // namespace BV::Lobby
