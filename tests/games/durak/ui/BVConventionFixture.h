#pragma once
// A client for the convention screens: the table view fixture's hosts, modal manager, window,
// controller and adapter, a data folder for the settings files, and helpers that build a
// screen's template under the game place and press its parts. The adapter's handle is the
// test's to choose.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVTempDir.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMTable.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVObject.h"

#include <filesystem>
#include <memory>
#include <string>

namespace BV::Test {

class ConventionWindow : public ViewTestWindow {
public:
    using ViewTestWindow::ViewTestWindow;
    void goBack() override { trace.push_back("window.goBack"); }
    void SetActiveConvention(bool on) override { trace.push_back(std::string("window.convention ") + (on ? "on" : "off")); }
};

class ConventionAdapter : public ViewTestAdapter {
public:
    using ViewTestAdapter::ViewTestAdapter;
    std::string game = "durak2_podkidnoy";
    std::string handle() const override { return game; }
    void gameApplyConvention(Game::IBVAdapterData data) override
    {
        applied = std::dynamic_pointer_cast<Common::BVData>(data);
        trace.push_back("adapter.gameApplyConvention");
    }
    Common::BVDataPtr applied;
};

// The settings files are named after the application's version.
struct ConventionGameHost : ViewGameHost {
    std::string appVersion() const override { return "1.0"; }
};

// Hears the quick-play join.
class ApplyListener : public Views::BVVObject {
public:
    ApplyListener() : BVVObject("ApplyListener") {}
    void onApply(const Common::BVEventPtr& e) { table = std::dynamic_pointer_cast<Models::BVMTable>(e->m_data); }
    Models::BVMTablePtr table;
};

struct BVConventionFixture : BVGameViewFixture {
    BVTempDir tmp;
    Platform::BVDeviceProfile profile;
    // The project's resources, so that a window draws the kit's pictures.
    std::shared_ptr<Platform::BVPlatform> platform =
        Platform::BVPlatform::makeForTests(tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    Platform::BVPlatform::Install install{platform};
    std::shared_ptr<ConventionWindow> convWindow = std::make_shared<ConventionWindow>(gamePlace, trace);
    std::shared_ptr<ConventionAdapter> convAdapter = std::make_shared<ConventionAdapter>(trace);
    std::shared_ptr<ConventionGameHost> host = std::make_shared<ConventionGameHost>();
    Platform::BVNodePtr screen;

    explicit BVConventionFixture(Platform::BVDeviceProfile p = Platform::BVDeviceProfile::phonePortrait())
        : profile(std::move(p))
    {
        Game::IBVGameHost::install(host);
        controller->m_window = convWindow;
        controller->m_root = std::static_pointer_cast<Game::IBVAdapterCommon>(convAdapter);
    }
    ~BVConventionFixture() override
    {
        if (screen && !screen->isDestroyed())
            screen->destroy();
        probe.step();
    }
    // The create-table screen of `handle` from its template, created by the controller and started.
    template <class T>
    std::shared_ptr<T> createScreen(const Platform::BVTemplatePtr& t, const std::string& handle)
    {
        convAdapter->game = handle;
        screen = t->build();
        gamePlace->addChild(screen);
        auto s = screen->component<T>();
        s->create(controller.get());
        probe.step(2);
        return s;
    }
    // The quick-play screen of one entry `key` of a room of `handle`.
    template <class T>
    std::shared_ptr<T> quickScreen(const Platform::BVTemplatePtr& t, const std::string& handle, const std::string& key)
    {
        auto table = std::make_shared<Models::BVMTable>(handle, 1, 0);
        table->convention()->setXml(Common::BVData::bvData(key));
        screen = t->build();
        modalPlace->addChild(screen);
        auto s = screen->component<T>();
        s->create(table);
        probe.step(2);
        return s;
    }
    // A part of the screen by its path below the screen's root.
    Platform::BVNodePtr part(const std::string& path) const { return screen ? screen->find(path) : nullptr; }
    bool press(const std::string& path)
    {
        auto n = part(path);
        bool pressed = n && probe.press(n);
        probe.step();
        return pressed;
    }
};

} // namespace BV::Test
