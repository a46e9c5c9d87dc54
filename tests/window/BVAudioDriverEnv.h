#pragma once
// SDL's audio driver for one test (the disk driver writes what the device is sent to a file),
// put back as it was afterwards.

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

// Sets SDL's audio driver for one case and puts back what was set before.
class DriverEnv {
public:
    explicit DriverEnv(const char* driver, const char* file = "/dev/null")
    {
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"})
            if (const char* v = std::getenv(name))
                m_before.emplace_back(name, v);
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", file, 1);
    }
    ~DriverEnv()
    {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        for (const auto& [name, value] : m_before)
            setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> m_before;
};

} // namespace BV::Test
