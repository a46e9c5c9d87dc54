#pragma once
// BVState: a named state of a script state machine, with an object its owner may attach.

#include "core/BVObject.h"

#include <memory>
#include <string>

namespace BV::Common {

class BVState : public BVObject {
public:
    explicit BVState(std::string name) : BVObject("BVState"), m_name(std::move(name)) {}

    std::string m_name;
    BVObjectPtr m_context;
};

using BVStatePtr = std::shared_ptr<BVState>;

} // namespace BV::Common
