#pragma once
// IBVVTop: the owner side of a tops list: a pressed or opened top goes to topOpen(name).

#include <string>

namespace BV::Social {

class IBVVTop {
public:
    virtual ~IBVVTop() = default;
    virtual void topOpen(const std::string& name) = 0;
};

} // namespace BV::Social
