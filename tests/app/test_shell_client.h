#pragma once
// ShellClient: one complete client for the shell's tests: its own runtime on a manual clock,
// a test platform (data folder in a temporary folder, the repository's resources, an
// in-memory credential store), and the start scene with its root view. Every call runs
// under the client's runtime, so two clients can live side by side in one test.
// EventProbe records the events it was signed on.

#include "app/BVApplication.h"
#include "app/BVVRoot.h"

#include "platform/device/BVDeviceProfile.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVScene.h"

#include "core/BVClock.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "core/BVRuntime.h"

#include "tests/support/BVTempDir.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

class EventProbe : public Common::BVObject {
public:
    struct Seen {
        std::string name;
        int64_t error = 0;
        int64_t time = 0;
        bool delayed = false;
    };

    EventProbe() : BVObject("EventProbe") {}
    // Signs on each name through the calling client's bus (it must exist).
    void listen(const std::vector<std::string>& names);
    void onEvent(const Common::BVEventPtr& e);
    int32_t count(const std::string& name) const;
    const Seen* last(const std::string& name) const;

    std::vector<Seen> m_seen;
};

class ShellClient {
public:
    static std::filesystem::path repoResources();

    explicit ShellClient(std::string target = "durak",
                         Platform::BVDeviceProfile profile = Platform::BVDeviceProfile::phonePortrait(),
                         std::filesystem::path resources = repoResources());
    ~ShellClient();
    ShellClient(const ShellClient&) = delete;
    ShellClient& operator=(const ShellClient&) = delete;

    Common::BVRuntime& runtime() { return *m_runtime; }
    Common::BVManualClock& clock() { return *m_clock; }
    Platform::BVScene& scene() { return *m_scene; }
    Modules::BVVRoot& root() { return *m_root; }
    const std::shared_ptr<Modules::BVVRoot>& rootPtr() const { return m_root; }
    Platform::BVPlatform& platform() { return *m_platform; }
    const BVTempDir& dir() const { return m_dir; }
    std::filesystem::path dataPath() const { return m_dir / "data"; }

    // Runs fn under this client's runtime.
    template <class F>
    auto with(F&& fn)
    {
        Common::BVRuntime::Scope scope(*m_runtime);
        return fn();
    }

    // Moves the clock by ms, then runs one scene frame.
    void frame(int64_t ms = 16);
    void frames(int32_t count, int64_t ms = 16);
    // Frames of `step` ms until `ms` have passed.
    void runFor(int64_t ms, int64_t step = 16);

    // The root builds this client's application for `target` with `make`.
    void useApplication(const std::string& target, std::function<std::shared_ptr<Modules::BVApplication>()> make);
    std::shared_ptr<Modules::BVApplication> app();
    // Signs a fresh probe on the names (after the application's bus exists).
    std::shared_ptr<EventProbe> probe(const std::vector<std::string>& names);

    // ---- The client's log
    std::vector<std::string> logs();
    bool logged(const std::string& text);
    int32_t countLogged(const std::string& text);
    // Index of the first entry holding text at or after `from`; -1 when none.
    int32_t indexOf(const std::string& text, int32_t from = 0);

private:
    std::shared_ptr<Common::BVManualClock> m_clock;
    std::unique_ptr<Common::BVRuntime> m_runtime;
    BVTempDir m_dir;
    std::shared_ptr<Platform::BVPlatform> m_platform;
    std::unique_ptr<Platform::BVPlatform::Install> m_install;
    std::unique_ptr<Platform::BVScene> m_scene;
    std::shared_ptr<Modules::BVVRoot> m_root;
};

} // namespace BV::Test
