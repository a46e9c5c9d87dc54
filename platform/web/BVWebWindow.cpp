/*
 * Sends a request to open an address to the window held in the current runtime's slot. open()
 * fetches that window through current() and calls its show(), and install() swaps the slot.
 */
#include "platform/web/BVWebWindow.h"

#include "platform/device/BVUrlOpener.h"
#include "platform/net/BVUrl.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

namespace BV::Platform {

namespace {
struct BVWebWindowSlot {
    std::shared_ptr<BVWebWindow> window;
};
} // namespace

bool BVWebWindow::open(const std::string& url, const std::string& caption, const std::string& forwardCaption,
                       const std::string& backCaption)
{
    // The local shared_ptr keeps the window alive through show(), even if install() replaces it
    // meanwhile.
    auto window = current();
    return window && window->show(url, caption, forwardCaption, backCaption);
}

std::shared_ptr<BVWebWindow> BVWebWindow::current()
{
    auto s = Common::BVRuntime::current().slotOr<BVWebWindowSlot>([] {
        auto made = std::make_shared<BVWebWindowSlot>();
        made->window = std::make_shared<BVAbsentWebWindow>();
        return made;
    });
    return s->window;
}

void BVWebWindow::install(std::shared_ptr<BVWebWindow> window)
{
    auto s = std::make_shared<BVWebWindowSlot>();
    // A null argument becomes an absent window, so a slot set here does not hold null.
    s->window = window ? std::move(window) : std::make_shared<BVAbsentWebWindow>();
    Common::BVRuntime::current().slotSet<BVWebWindowSlot>(std::move(s));
}

bool BVAbsentWebWindow::show(const std::string& url, const std::string&, const std::string&, const std::string&)
{
    m_asked.push_back(url);
    // The log gets the forLog() form of the address, while m_asked keeps it in full.
    Common::BVCommon::log(std::string("BVWebWindow"), "no page to open " + BVUrl::forLog(url));
    return false;
}

bool BVBrowserWebWindow::show(const std::string& url, const std::string&, const std::string&, const std::string&)
{
    return BVUrlOpener::open(url);
}

} // namespace BV::Platform
