#pragma once
// Shared pointers and small value types of the game framework.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace BV::Common {
class BVData;
class BVError;
}
namespace BV::Models {
class BVMTable;
class BVMPlace;
class BVMUser;
}

namespace BV::Game {

class BVAGame;
class BVMGame;
class BVMGamePlace;
class BVMGamePlaceMy;
class BVMGameUser;
class BVMGameContext;
class BVMGameConvention;
class BVMGameResult;
class BVMGameRoundResult;
class IBVVGame;
class IBVVGamePlace;
class IBVVGameUser;
class IBVVGameConvention;
class IBVVGameWindow;
class IBVAdapterCommon;

using BVDataPtr = std::shared_ptr<Common::BVData>;
// An error argument: none (null) or a record whose code may still be 0 (no error).
using BVErrorPtr = std::shared_ptr<Common::BVError>;
using BVMTablePtr = std::shared_ptr<Models::BVMTable>;
using BVMPlacePtr = std::shared_ptr<Models::BVMPlace>;
using BVMUserPtr = std::shared_ptr<Models::BVMUser>;
using BVMPlaces = std::vector<BVMPlacePtr>;

using BVAGamePtr = std::shared_ptr<BVAGame>;
using BVMGamePtr = std::shared_ptr<BVMGame>;
using BVMGamePlacePtr = std::shared_ptr<BVMGamePlace>;
using BVMGamePlaces = std::vector<BVMGamePlacePtr>;
using BVMGameUserPtr = std::shared_ptr<BVMGameUser>;
using BVMGameContextPtr = std::shared_ptr<BVMGameContext>;
using BVMGameConventionPtr = std::shared_ptr<BVMGameConvention>;
using BVMGameResultPtr = std::shared_ptr<BVMGameResult>;
using BVMGameRoundResultPtr = std::shared_ptr<BVMGameRoundResult>;
using IBVVGamePtr = std::shared_ptr<IBVVGame>;
using IBVVGamePlacePtr = std::shared_ptr<IBVVGamePlace>;
using IBVVGameUserPtr = std::shared_ptr<IBVVGameUser>;
using IBVVGameConventionPtr = std::shared_ptr<IBVVGameConvention>;
using IBVVGameWindowPtr = std::shared_ptr<IBVVGameWindow>;

// The adapter's seat renumbering: seat id -> new 1-based position. Passed as a pointer,
// null when a call carries no new order.
using BVPlaceOrder = std::map<int32_t, int32_t>;

// True when the error argument carries a failure (present with a non-zero code).
bool isError(const BVErrorPtr& error);

} // namespace BV::Game
