// A walked run in the window hands the client to the person once it sits at the table: from
// the game the Escape key steps back one screen at a time (game, room, categories, lobby, and
// at the lobby the question whether to leave, which a second Escape closes again), and nothing walks the client back into the room
// or onto a table on the way. The client runs in this process (the host's own run, with its
// window and --walk) against the local game service; the keys go through SDL's queue.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFind.h"
#include "tests/window/BVWindowFixture.h"

#include "app/BVApplicationLobbyRoad.h"
#include "core/BVCommon.h"
#include "host/BVHost.h"
#include "host/BVScreenShots.h"
#include "ui/modals/BVVModalExit.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <SDL.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// Watches the top screen each frame; once the walk has seated the client it presses Escape
// whenever the top screen is settled, and notes every screen that comes on top from then on.
class EscapeDriver {
public:
    std::vector<std::string> seen; // top screens after the first Escape, each change once
    std::string failure;
    bool seated = false;
    bool asked = false; // the lobby asked whether to leave
    bool closed = false; // a second Escape closed the question

    void frame(Platform::BVScene& scene, Platform::BVWindow* window, Host::BVHost& host)
    {
        if (!window) {
            failure = "no window";
            host.requestStop();
            return;
        }
        if (!m_road)
            m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene, Modules::BVApplicationLobbyRoad::Goal::table);
        if (++m_frames > kMostFrames) {
            failure = "the road did not end within the frames allowed";
            host.requestStop();
            return;
        }
        auto* nav = Views::BVNavigatorBase::navigator();
        auto* screen = nav ? nav->LastSceneInStack() : nullptr;
        if (!screen)
            return;
        if (!seated) {
            seated = !m_road->gameReport().empty();
            return;
        }
        if (screen->uniqueId() != m_topId) {
            m_topId = screen->uniqueId();
            if (m_escapes > 0)
                seen.push_back(Host::BVScreenShots::topScreen());
            m_settled = 0;
        }
        auto manager = Views::BVVModalManager::manager();
        if (manager && manager->isModal<Views::BVVModalExit>()) {
            if (!asked)
                m_settled = 0;
            asked = true;
            if (++m_settled < 60 || (m_escapeAt && Common::BVCommon::now() - *m_escapeAt < 600))
                return;
            if (m_closing) {
                failure = "a second Escape did not close the question whether to leave";
                host.requestStop();
                return;
            }
            escape(*window);
            m_closing = true;
            m_settled = 0;
            return;
        }
        if (m_closing) {
            closed = true;
            host.requestStop();
            return;
        }
        const bool waiting = screen->layout() && screen->layout()->isWait();
        if (!nav->noAnimPlaying() || nav->touchBlocked() || waiting) {
            m_settled = 0;
            return;
        }
        // Long enough on top for a walk that would take the screen over to have done so, and
        // far enough from the last press for two presses not to count as one double press.
        if (++m_settled < 60 || (m_escapeAt && Common::BVCommon::now() - *m_escapeAt < 600))
            return;
        if (m_escapes >= kMostEscapes) {
            failure = "Escape pressed " + std::to_string(m_escapes) + " times and the lobby did not ask to leave";
            host.requestStop();
            return;
        }
        escape(*window);
        m_settled = 0;
    }

private:
    static constexpr int32_t kMostFrames = 60 * 240;
    static constexpr int32_t kMostEscapes = 8;

    void escape(Platform::BVWindow& window)
    {
        pressEscape(window);
        m_escapeAt = Common::BVCommon::now();
        ++m_escapes;
    }

    std::unique_ptr<Modules::BVApplicationLobbyRoad> m_road;
    int32_t m_frames = 0;
    int32_t m_topId = 0;
    int32_t m_settled = 0;
    int32_t m_escapes = 0;
    bool m_closing = false; // the second Escape pressed at the question
    std::optional<int64_t> m_escapeAt;
};

std::string joined(const std::vector<std::string>& v)
{
    std::ostringstream out;
    for (const auto& s : v)
        out << s << ' ';
    return out.str();
}

TEST(WalkBack, AfterTheWalkedGameEscapeStepsBackScreenByScreenToTheLobby)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVTempDir data, keys;
    // A table without the service's players: no game starts, so Escape leaves the table at once.
    auto service = Child::start(
        {BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30", "--no-bots"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;

    EscapeDriver d;
    Host::BVHostOptions o;
    o.edition = "durak";
    o.dataFolder = data.path();
    o.keyFolder = keys.path();
    o.resources = std::string(BV_SOURCE_DIR) + "/resources";
    o.window = true;
    o.walk = true;
    o.seconds = 300; // a guard only: the driver ends the run
    Host::BVHost* running = nullptr;
    o.onFrame = [&d, &running](Platform::BVScene& scene, Platform::BVWindow* window) {
        d.frame(scene, window, *running);
    };
    Host::BVHost host(o);
    running = &host;
    host.run();
    service.stop();

    ASSERT_TRUE(d.seated) << d.failure;
    ASSERT_TRUE(d.failure.empty()) << d.failure << "; screens after the game: " << joined(d.seen);
    EXPECT_TRUE(d.asked);
    EXPECT_TRUE(d.closed);
    std::vector<std::string> want{"BVSRoom", "BVSCategory", "BVSCategory", "BVSLobby"};
    EXPECT_EQ(d.seen, want);
}

} // namespace
} // namespace BV::Test

#endif
