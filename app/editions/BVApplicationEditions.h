#pragma once
// BVApplicationEditions: the system's own application classes by their full class names
// ("BV.Modules.BVApplicationDurak"), which the edition tables name for each build target.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Modules {

class BVApplication;

class BVApplicationEditions {
public:
    using Maker = std::function<std::shared_ptr<BVApplication>()>;

    // A new application of the named class; null for a name the system does not know.
    static std::shared_ptr<BVApplication> make(const std::string& className);
    static bool isKnown(const std::string& className);
    // Makes the calling client build its own class under that name (tests, or a host with
    // an edition of its own); an empty maker gives the name back to the system's class.
    static void replace(const std::string& className, Maker maker);
    static std::vector<std::string> classNames();
};

} // namespace BV::Modules
