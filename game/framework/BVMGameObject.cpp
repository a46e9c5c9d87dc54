/*
 * Both constructors only hand the class name up the chain to BVMObject.
 */
#include "game/framework/BVMGameObject.h"

namespace BV::Game {

BVMGameObject::BVMGameObject(const char* className) : BVMObject(className) {}

BVMActiveObject::BVMActiveObject(const char* className) : BVMGameObject(className) {}

} // namespace BV::Game
