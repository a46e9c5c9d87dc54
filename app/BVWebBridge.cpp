/*
 * Answers page calls with fixed failure results, except opening a window, which is passed to the
 * platform. onStart() claims the client's registry slot, webBridge() reads it and the destructor
 * gives it back. Shut-down requests arrive as two separate flags, which update() turns into one
 * call to the root.
 */
#include "app/BVWebBridge.h"

#include "app/BVApplicationRegistry.h"
#include "app/BVVRoot.h"
#include "platform/web/BVWebWindow.h"

#include "core/BVRuntime.h"

#include <algorithm>

namespace BV::Modules {

BVWebBridge::BVWebBridge() : BVComponent("BVWebBridge"), BVObject("BVWebBridge") {}

// The slot is found by the client noted in onStart(), not by whichever is current now. It is
// cleared only if it holds this bridge, so destroying a duplicate leaves the registered one in
// place.
BVWebBridge::~BVWebBridge()
{
    auto* slot = BVApplicationRegistry::find(m_runtime);
    if (slot && slot->webBridge == this) {
        slot->webBridge = nullptr;
        BVApplicationRegistry::release(m_runtime);
    }
}

BVWebBridge* BVWebBridge::webBridge()
{
    auto* slot = BVApplicationRegistry::peek();
    return slot ? slot->webBridge : nullptr;
}

void BVWebBridge::onStart()
{
    auto& slot = BVApplicationRegistry::current();
    if (slot.webBridge)
        return;
    slot.webBridge = this;
    m_runtime = &Common::BVRuntime::current();
    logMsg("started ok");
}

// The target's outcome only selects the log line; the result is true even after "created failed".
bool BVWebBridge::onCreate()
{
    logMsg("creating...");
    m_shutdownSession = false;
    m_shutdownNavigation = false;
    m_targetContext.clear();
    if (m_targetCreated && !m_guid.empty())
        logMsg("created ok");
    else if (m_targetCreated)
        logMsg("created ok - but guid is invalid");
    else
        logMsg("created failed");
    return true;
}

void BVWebBridge::update()
{
    if (!m_shutdownSession || !m_shutdownNavigation)
        return;
    if (auto* root = BVVRoot::current())
        root->onDestroyTouch();
    // Cleared even when there is no root, so a request is used up in one frame and never repeated.
    m_shutdownSession = false;
    m_shutdownNavigation = false;
}

void BVWebBridge::callOnFileUpload(const std::string& address)
{
    // The engine offers no texture download by address to this component, so the
    // routine ends as a failed download does: with no result.
    logMsg("Load image " + address);
}

std::optional<BVWebBridge::Square> BVWebBridge::uploadSquare(int32_t width, int32_t height)
{
    if (width < 16)
        return std::nullopt;
    Square sq;
    // The shorter side fits whole and the longer one is centred: 100x60 gives side 60, x 20, y 0,
    // and 60x100 gives side 60, x 0, y 20.
    sq.side = std::min(width, height);
    if (sq.side == height)
        sq.x = (width - height) / 2;
    else
        sq.y = (height - width) / 2;
    return sq;
}

std::optional<std::string> BVWebBridge::jsTargetShow(const std::string&, const std::string&, const std::string&)
{
    m_target.reset();
    logWrn("targetShow return guid=\"null\"");
    return std::nullopt;
}

bool BVWebBridge::jsWindowOpen(const std::string& path, const std::string& caption,
                               const std::string& forwardCaption, const std::string& backCaption)
{
    return Platform::BVWebWindow::open(path, caption, forwardCaption, backCaption);
}

std::optional<std::string> BVWebBridge::jsTargetLoad()
{
    logErr("callTargetLoad failed guid invalid");
    return std::nullopt;
}

std::optional<std::string> BVWebBridge::jsClientInit()
{
    logErr("callClientInit failed guid invalid 1");
    logErr("callClientInit failed guid invalid 3");
    return std::nullopt;
}

std::optional<std::string> BVWebBridge::contextValue(const std::string& key) const
{
    auto it = m_targetContext.find(key);
    if (it == m_targetContext.end())
        return std::nullopt;
    return it->second;
}

} // namespace BV::Modules
