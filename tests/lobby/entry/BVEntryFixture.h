#pragma once
// A client on the entry road for screen tests: the session against the scripted pack peer
// (BVSessionClient), the scene with a navigator that resolves screen names to the entry
// templates, a router that turns the session's end events into screens as the application's
// navigator does (through BVEntryRoutes), a layout that records its bar, and an entry host
// over the test session host. pump() runs session passes and scene frames together.

#include "tests/session/test_session_fixture.h"

#include "ui/screens/BVEntryHost.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test {

// The bar and wait state of one screen's layout.
struct EntryTestLayout : Views::BVVLayout {
    EntryTestLayout() : BVVLayout("EntryTestLayout") {}
    void setCaption(const std::string& t) override { caption = t; }
    void hideBackButton() override { backShown = false; }
    void showBackButton() override { backShown = true; }
    void enableBackButton() override { backEnabled = true; }
    void disableBackButton() override { backEnabled = false; }
    void showRotateButton() override { rotateShown = true; }
    void hideRotateButton() override { rotateShown = false; }
    void enableRotateButton() override { rotateEnabled = true; }
    void disableRotateButton() override { rotateEnabled = false; }
    void disableInfoButton() override { infoEnabled = false; }
    void waitShow(const std::string& key) override { wait = key; }
    void waitHide() override { wait.reset(); }
    bool isWait() const override { return wait.has_value(); }
    std::string caption;
    bool backShown = true, backEnabled = true, rotateShown = false, rotateEnabled = true, infoEnabled = true;
    std::optional<std::string> wait;
};

class EntryTestHost : public Views::BVEntryHost {
public:
    std::shared_ptr<Modules::BVSession> session() const override { return m_session.lock(); }
    bool isOpen() const override { return m_open; }
    std::string platform() const override { return m_platform; }
    std::string targetName() const override { return "durak"; }
    std::string versionText() const override { return "1.0"; }
    bool rotationAllowed() const override { return m_rotation; }
    std::string deviceCode() const override { return m_session.lock()->host()->deviceCode(); }
    bool isLast() const override;
    LastAccount last() const override;
    void authVK() override { ++m_authVK; }
    std::string tokenVK() const override { return m_tokenVK; }
    std::string idVK() const override { return "4242"; }
    void setSocial() override { m_social = true; }
    void rotate(int32_t layout) override { m_rotated = layout; }
    std::optional<std::string> projectUpdateUrl() const override { return m_updateUrl; }
    bool openUrl(const std::string& url) override
    {
        m_opened.push_back(url);
        return true;
    }
    std::optional<std::string> downloadProgress() const override { return m_progress; }
    std::optional<std::string> currentGame() const override { return m_game; }
    std::string helpSuffix(const std::string& handle) const override
    {
        return handle == "durak2_teams" ? "durak_teams" : "";
    }
    void sendLogToSupport(const std::string& lines, Sent done) override;
    void sendComplaintToSupport(const std::string& email, const std::string& guid, const std::string& message,
                                int64_t uid, Sent done) override;
    void sendProblemToSupport(const std::string& email, const std::string& guid, const std::string& message,
                              Sent done) override;

    std::weak_ptr<Modules::BVSession> m_session;
    std::shared_ptr<BVTestSessionHost> m_sessionHost;
    bool m_open = true;
    std::string m_platform = "and";
    bool m_rotation = true;
    std::string m_tokenVK = "VK-TOKEN-93af01";
    int m_authVK = 0;
    bool m_social = false;
    int32_t m_rotated = 0;
    std::optional<std::string> m_updateUrl;
    std::vector<std::string> m_opened;
    std::optional<std::string> m_progress;
    std::optional<std::string> m_game;
    // Support uploads: what went up, and the codes the next uploads answer with.
    std::vector<std::string> m_uploads;
    int64_t m_logError = 0, m_reportError = 0;
};

struct EntryClient {
    BVPackPeer peer;
    std::unique_ptr<BVSessionClient> client;
    std::unique_ptr<Platform::BVScene> scene;
    std::unique_ptr<Platform::BVSceneProbe> probe;
    std::shared_ptr<EntryTestHost> host = std::make_shared<EntryTestHost>();
    std::shared_ptr<Views::BVNavigatorBase> nav;
    // Localized texts; a failure code's key reads as "#" and the key, to show which key was used.
    std::map<std::string, std::string> texts;

    EntryClient();
    ~EntryClient();

    // Session passes and scene frames until pred holds (false after maxSteps).
    bool pump(const std::function<bool()>& pred, int maxSteps = 1500);
    // Frames (and session passes) until no transition runs.
    void settle();
    // The names of the stacked screens, bottom first.
    std::vector<std::string> stack() const;
    std::string top() const;
    Views::BVVSceneBase* topScene() const;
    EntryTestLayout& bar() const;
    // The probe path of the top screen's field, empty when it has none.
    std::string at(const std::string& field) const;
    Platform::BVNodeReading read(const std::string& field) const { return probe->read(at(field)); }
    bool press(const std::string& field);
    bool type(const std::string& field, const std::string& text);
    // Replaces a field's whole text, as editing it does.
    void input(const std::string& field, const std::string& text);
    // Sets a consent switch through its slider.
    bool toggle(const std::string& field);
    // Pushes a screen without animation and waits until it is on top.
    void open(const std::string& name, const Common::BVObjectPtr& context = nullptr);
    bool onTop(const std::string& name) { return pump([&] { return top() == name && nav->noAnimPlaying(); }); }
    std::string log() { return client->log(); }
    void remember(const std::string& login, const std::string& password, const std::string& nick);
};

struct EntryFixture : ::testing::Test, EntryClient {};

} // namespace BV::Test
