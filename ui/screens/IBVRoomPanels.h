#pragma once
// The room screen's competition panel and tops lists, as the screen sees them: views on its
// template that implement these (the panels themselves belong to the social views).

#include <memory>
#include <string>

namespace BV::Models {
class BVMCompetition;
}
namespace BV::Views {
class BVVObject;
}

namespace BV::Views {

class IBVRoomCompetition {
public:
    virtual ~IBVRoomCompetition() = default;
    virtual void createCompetition(const std::shared_ptr<Models::BVMCompetition>& competition, bool captions) = 0;
    // Bound to a competition.
    virtual bool hasCompetition() const = 0;
    virtual void unsignUpdate() = 0;
};

class IBVRoomTops {
public:
    virtual ~IBVRoomTops() = default;
    // The view that filled the list first, or none.
    virtual Views::BVVObject* owner() const = 0;
    virtual void owner(Views::BVVObject* view) = 0;
    virtual void topOpen(const std::string& handle, bool first) = 0;
};

} // namespace BV::Views
