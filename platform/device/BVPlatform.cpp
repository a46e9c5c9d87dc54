/*
 * Assembles the per-client platform object and binds it to a runtime. The two factories fill the
 * same slots and differ in the credential store and in whether resources may be left out. Install
 * puts the platform in the current runtime's slot, where current() and forRuntime() look it up,
 * and its destructor puts the earlier one back. Guards on one runtime must therefore end in the
 * reverse order of their making.
 */
#include "platform/device/BVPlatform.h"

#include "platform/credentials/BVEncryptedCredentialStore.h"
#include "platform/credentials/BVMemoryCredentialStore.h"
#include "platform/files/BVDataFolder.h"
#include "platform/files/BVResourceDir.h"
#include "platform/sdk/BVRecordingAnalyticsSdk.h"
#include "platform/sdk/BVRecordingGameServicesSdk.h"
#include "platform/sdk/BVRecordingPushSdk.h"
#include "platform/sdk/BVRecordingSocialSdk.h"
#include "platform/sdk/BVRecordingWebHost.h"

#include "core/BVRuntime.h"

#include <map>
#include <mutex>

namespace BV::Platform {

namespace {

void installSdks(BVPlatform& p)
{
    p.setSocial(std::make_shared<BVRecordingSocialSdk>());
    p.setPush(std::make_shared<BVRecordingPushSdk>());
    p.setAnalytics(std::make_shared<BVRecordingAnalyticsSdk>());
    p.setGameServices(std::make_shared<BVRecordingGameServicesSdk>());
    p.setWebHost(std::make_shared<BVRecordingWebHost>());
}

} // namespace

// The screen takes its own copy of size, density and rectangles, so m_profile keeps the starting
// values while the screen turns or is resized.
BVPlatform::BVPlatform(const BVDeviceProfile& profile) : m_profile(profile), m_screen(std::make_shared<BVScreen>(profile)) {}

BVPlatform::~BVPlatform() = default;

std::shared_ptr<BVPlatform> BVPlatform::makeForHost(const BVDeviceProfile& profile, const std::filesystem::path& dataRoot,
                                                    const std::filesystem::path& resourcesRoot,
                                                    const std::filesystem::path& secureFolder)
{
    auto p = std::make_shared<BVPlatform>(profile);
    p->setDataFolder(std::make_shared<BVDataFolder>(dataRoot));
    p->setResources(std::make_shared<BVResourceDir>(resourcesRoot));
    p->setCredentials(std::make_shared<BVEncryptedCredentialStore>(
        secureFolder / "credentials.store", secureFolder / "credentials.key", dataRoot));
    installSdks(*p);
    return p;
}

std::shared_ptr<BVPlatform> BVPlatform::makeForTests(const std::filesystem::path& dataRoot,
                                                     const std::filesystem::path& resourcesRoot,
                                                     const BVDeviceProfile& profile)
{
    auto p = std::make_shared<BVPlatform>(profile);
    p->setDataFolder(std::make_shared<BVDataFolder>(dataRoot));
    // Without a folder m_resources stays null, and Install then leaves the runtime's resources as
    // they are.
    if (!resourcesRoot.empty())
        p->setResources(std::make_shared<BVResourceDir>(resourcesRoot));
    p->setCredentials(std::make_shared<BVMemoryCredentialStore>());
    installSdks(*p);
    return p;
}

std::shared_ptr<BVPlatform> BVPlatform::current()
{
    return forRuntime(Common::BVRuntime::current());
}

std::shared_ptr<BVPlatform> BVPlatform::forRuntime(const Common::BVRuntime& runtime)
{
    return runtime.slot<BVPlatform>();
}

// The runtime is remembered by plain pointer: it must outlive the guard, and the destructor
// restores that same runtime even if the thread's current one has changed.
BVPlatform::Install::Install(std::shared_ptr<BVPlatform> platform) : m_runtime(&Common::BVRuntime::current())
{
    if (platform && platform->m_resources)
        m_runtime->setResources(platform->m_resources);
    m_previous = m_runtime->slotSet(std::move(platform));
}

BVPlatform::Install::~Install()
{
    // Read before m_previous is moved from on the next line. If a platform with folder A is
    // covered by one with folder B, ending the inner guard sets A again; if the inner one had no
    // folder, A was never replaced and the test below skips it. A folder set by other code in the
    // meantime also stays.
    std::shared_ptr<BVResourceDir> restore = m_previous ? m_previous->m_resources : nullptr;
    auto leaving = m_runtime->slotSet(std::move(m_previous));
    // The runtime's resources go with the platform that brought them.
    if (leaving && leaving->m_resources && m_runtime->resources() == leaving->m_resources)
        m_runtime->setResources(restore);
}

} // namespace BV::Platform
