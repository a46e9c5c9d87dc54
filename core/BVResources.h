#pragma once
// BVResourceFolder: read access to the text resources shipped with the application,
// addressed by a path without extension ("xml/navigator"). The platform layer provides
// the implementation and installs it on the client's runtime.

#include <optional>
#include <string>

namespace BV::Common {

class BVResourceFolder {
public:
    virtual ~BVResourceFolder() = default;
    // The resource's text, or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> loadText(const std::string& path) = 0;
};

} // namespace BV::Common
