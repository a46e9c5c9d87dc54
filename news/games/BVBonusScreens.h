#pragma once
// The bonus games' screens ("BVSLetters", "BVSWheel"): their templates, registered in the
// client's template library and screen storage so that the bank and a won reward open them by
// name, and the session they talk through (the application sets it per client).

#include <memory>

namespace BV::Views {
class BVVPrefabStorage;
}
namespace BV::Modules {
class BVSession;
}

namespace BV::Modules::Bonus {

class BVBonusScreens {
public:
    static void fill(Views::BVVPrefabStorage& storage, const std::shared_ptr<BVSession>& session);
    static std::shared_ptr<BVSession> session();
};

} // namespace BV::Modules::Bonus
