#pragma once
// BVWebHost: the web page that would host a web build. This build is not one: isWeb() is
// false and calls to the page answer nothing.

#include <optional>
#include <string>

namespace BV::Platform {

class BVWebHost {
public:
    virtual ~BVWebHost() = default;
    virtual bool isWeb() = 0;
    // Calls a function of the page with one argument text; its answer, none when there is none.
    virtual std::optional<std::string> call(const std::string& function, const std::string& argument) = 0;
};

} // namespace BV::Platform
