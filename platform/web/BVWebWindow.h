#pragma once
// BVWebWindow: the window a hosting web page would open over the client for an outside
// address, with its caption and its forward and back captions. This build runs in no page:
// until a host installs another, the absent window of the build takes the calls, opens nothing
// and answers false. A desktop host installs the browser window, which hands the address to the
// system's browser through BVUrlOpener (so only "https://" addresses open). One per client, in
// its runtime's slot. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {

class BVWebWindow {
public:
    virtual ~BVWebWindow() = default;

    // Opens `url` through the calling client's window; false when nothing opened.
    static bool open(const std::string& url, const std::string& caption, const std::string& forwardCaption,
                     const std::string& backCaption);

    static std::shared_ptr<BVWebWindow> current();
    // None puts the absent window back.
    static void install(std::shared_ptr<BVWebWindow> window);

protected:
    virtual bool show(const std::string& url, const std::string& caption, const std::string& forwardCaption,
                      const std::string& backCaption) = 0;
};

// No page hosts this build: the addresses asked for are kept, none opens.
class BVAbsentWebWindow final : public BVWebWindow {
public:
    std::vector<std::string> m_asked;

protected:
    bool show(const std::string& url, const std::string&, const std::string&, const std::string&) override;
};

// The desktop's stand-in: the system browser shows the address (the captions belong to the
// page's own window and have no place there).
class BVBrowserWebWindow final : public BVWebWindow {
protected:
    bool show(const std::string& url, const std::string&, const std::string&, const std::string&) override;
};

} // namespace BV::Platform
