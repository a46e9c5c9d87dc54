/*
 * Tells real failures from error arguments that are null or carry none.
 */
#include "game/framework/BVGameTypes.h"

#include "core/BVError.h"

namespace BV::Game {

bool isError(const BVErrorPtr& error)
{
    return error && error->isError();
}

} // namespace BV::Game
