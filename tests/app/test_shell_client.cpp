/*
 * Sets up a client in dependency order, drives it by hand and tears it down in reverse. Time moves
 * when a test asks for a frame: the clock is advanced first, then the scene runs, so work in that
 * frame sees the new time. Calls that reach the application go through a runtime scope, while the
 * log searches read the runtime's archive directly. Probes append what they receive to a list that
 * tests query by event name.
 */
#include "tests/app/test_shell_client.h"

#include "app/BVApplicationRegistry.h"
#include "app/BVConfig.h"
#include "app/BVVRootScene.h"
#include "app/editions/BVApplicationEditions.h"

#include "core/BVEventManager.h"

namespace BV::Test {

void EventProbe::listen(const std::vector<std::string>& names)
{
    for (const auto& name : names)
        eventSign(name, &EventProbe::onEvent);
}

void EventProbe::onEvent(const Common::BVEventPtr& e)
{
    // The time comes from the runtime current at delivery, so events must be sent under the
    // client's scope to carry its manual clock.
    m_seen.push_back({e->m_name, e->m_error, Common::BVRuntime::current().now(), false});
}

int32_t EventProbe::count(const std::string& name) const
{
    int32_t n = 0;
    for (const auto& s : m_seen)
        n += s.name == name ? 1 : 0;
    return n;
}

const EventProbe::Seen* EventProbe::last(const std::string& name) const
{
    // Searches from the newest entry back. The returned pointer aims into m_seen and is invalid
    // once another event makes the vector grow.
    for (auto it = m_seen.rbegin(); it != m_seen.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

std::filesystem::path ShellClient::repoResources()
{
    return std::filesystem::path(BV_SOURCE_DIR) / "resources";
}

ShellClient::ShellClient(std::string target, Platform::BVDeviceProfile profile, std::filesystem::path resources)
    : m_clock(std::make_shared<Common::BVManualClock>()), m_runtime(std::make_unique<Common::BVRuntime>(m_clock))
{
    Common::BVRuntime::Scope scope(*m_runtime);
    m_platform = Platform::BVPlatform::makeForTests(m_dir / "data", resources, profile);
    m_install = std::make_unique<Platform::BVPlatform::Install>(m_platform);
    m_scene = std::make_unique<Platform::BVScene>();
    m_root = Modules::BVVRootScene::build(*m_scene, target);
}

ShellClient::~ShellClient()
{
    // The scope covers the whole body, so the root, scene and platform are released while their
    // runtime is still current.
    Common::BVRuntime::Scope scope(*m_runtime);
    m_root->stop();
    m_root.reset();
    m_scene.reset();
    Modules::BVApplicationRegistry::current().editionMakers.clear();
    Modules::BVApplicationRegistry::release();
    m_install.reset();
    m_platform.reset();
}

void ShellClient::frame(int64_t ms)
{
    Common::BVRuntime::Scope scope(*m_runtime);
    m_clock->advance(ms);
    m_scene->frame();
}

void ShellClient::frames(int32_t count, int64_t ms)
{
    for (int32_t i = 0; i < count; ++i)
        frame(ms);
}

void ShellClient::runFor(int64_t ms, int64_t step)
{
    // Whole steps are run, so the time may overshoot: 1000 ms in steps of 16 takes 63 frames, 1008
    // ms. The step must be positive.
    for (int64_t t = 0; t < ms; t += step)
        frame(step);
}

void ShellClient::useApplication(const std::string& target, std::function<std::shared_ptr<Modules::BVApplication>()> make)
{
    with([&] { Modules::BVApplicationEditions::replace(Config::BVConfig::application(target), std::move(make)); });
}

std::shared_ptr<Modules::BVApplication> ShellClient::app()
{
    return with([] { return Modules::BVApplication::app(); });
}

std::shared_ptr<EventProbe> ShellClient::probe(const std::vector<std::string>& names)
{
    return with([&] {
        auto p = std::make_shared<EventProbe>();
        p->listen(names);
        return p;
    });
}

std::vector<std::string> ShellClient::logs()
{
    auto& st = m_runtime->log();
    // The lock is held until the copy is built, so callers can search it without holding anything.
    std::lock_guard lock(st.lock);
    return {st.archive.begin(), st.archive.end()};
}

bool ShellClient::logged(const std::string& text)
{
    return indexOf(text) >= 0;
}

int32_t ShellClient::countLogged(const std::string& text)
{
    int32_t n = 0;
    for (const auto& e : logs())
        n += e.find(text) != std::string::npos ? 1 : 0;
    return n;
}

int32_t ShellClient::indexOf(const std::string& text, int32_t from)
{
    auto all = logs();
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < all.size(); ++i)
        if (all[i].find(text) != std::string::npos)
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace BV::Test
