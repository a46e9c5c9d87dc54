/*
 * Passes each code to the base class as the id, and checks codes against a fixed set.
 */
#include "core/BVError.h"

namespace BV::Common {

BVError::BVError() : BVMObject("BVError", 0) {}

BVError::BVError(int32_t code) : BVMObject("BVError", code) {}

// Going through uint32_t drops the high half: 4294967297 becomes id 1.
BVError::BVError(int64_t code) : BVMObject("BVError", static_cast<int32_t>(static_cast<uint32_t>(code))) {}

bool BVError::knownError(int64_t error)
{
    return error == errorSessionConnection || error == errorSessionEmergency || error == errorSessionVersion ||
           (error >= 11001 && error <= 11016) || (error >= 12001 && error <= 12003) ||
           (error >= 20001 && error <= 20008) || error == errorGameNotEnoughMoney || error == 9002032;
}

} // namespace BV::Common
