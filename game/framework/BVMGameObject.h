#pragma once
// BVMGameObject: the base of every game model (seats, contexts, pieces, collections).
// BVMActiveObject: the base of the game models that take part in the game flow.
// Neither adds state to BVMObject.

#include "core/BVMObject.h"

namespace BV::Game {

class BVMGameObject : public BV::Common::BVMObject {
public:
    explicit BVMGameObject(const char* className = "BVMGameObject");
};

class BVMActiveObject : public BVMGameObject {
public:
    explicit BVMActiveObject(const char* className = "BVMActiveObject");
};

} // namespace BV::Game
