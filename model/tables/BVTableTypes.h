#pragma once
// Shared pointers of the table, seat, room, lobby and competition models.

#include <memory>

namespace BV::Models {

class BVMTable;
class BVMPlace;
class BVMRoom;
class BVMCategory;
class BVMCompetition;
class BVMCompetitionUser;
class BVMConvention;

using BVMTablePtr = std::shared_ptr<BVMTable>;
using BVMPlacePtr = std::shared_ptr<BVMPlace>;
using BVMRoomPtr = std::shared_ptr<BVMRoom>;
using BVMCategoryPtr = std::shared_ptr<BVMCategory>;
using BVMCompetitionPtr = std::shared_ptr<BVMCompetition>;
using BVMCompetitionUserPtr = std::shared_ptr<BVMCompetitionUser>;
using BVMConventionPtr = std::shared_ptr<BVMConvention>;

} // namespace BV::Models
