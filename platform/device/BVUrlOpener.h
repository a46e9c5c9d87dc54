#pragma once
// BVUrlOpener: the one way the client opens an address with the system (the browser, or the
// store for "market:"). Only "https://" addresses with a host and "market:" links pass; any
// other address is refused and nothing is opened. One opener per client, in its runtime's
// slot; until the host or a test installs one, the recording opener of this build takes the
// addresses, and logs each (without its query) under "BVUrlOpener". Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {

class BVUrlOpener {
public:
    virtual ~BVUrlOpener() = default;

    // Opens the address through the calling client's opener; false when it is refused.
    static bool open(const std::string& url);
    static bool allowed(const std::string& url);

    static std::shared_ptr<BVUrlOpener> current();
    static void install(std::shared_ptr<BVUrlOpener> opener);

protected:
    // Hands an allowed address to the system.
    virtual bool launch(const std::string& url) = 0;
};

class BVRecordingUrlOpener : public BVUrlOpener {
public:
    std::vector<std::string> m_opened;

protected:
    bool launch(const std::string& url) override;
};

} // namespace BV::Platform
