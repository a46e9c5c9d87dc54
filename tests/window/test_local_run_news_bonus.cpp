// The run against the local game service reaches what only https hosts serve: the news feed
// on the service's TLS picture host (its items show on the lobby screen), and the two bonus
// games of the bank's list on its TLS cgi host: the activity cells open the word game and the
// wheel, each of which reads its state from the service. The client trusts the service's test
// CA as the run command has it do (--trust), and keeps its https-only rule for both. The
// client runs in this process (the host's own run, with its window) against the service.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFixture.h"

#include "app/BVApplicationLobbyRoad.h"
#include "bank/BVSBank.h"
#include "core/BVRuntime.h"
#include "host/BVHost.h"
#include "host/BVScreenShots.h"
#include "lobby/rooms/BVSCategory.h"
#include "model/users/BVMBuy.h"
#include "news/BVNews.h"
#include "news/BVVNews.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// The client's log holds this text.
bool logged(const std::string& text)
{
    auto& log = Common::BVRuntime::current().log();
    std::lock_guard<std::mutex> lock(log.lock);
    for (const auto& e : log.archive)
        if (e.find(text) != std::string::npos)
            return true;
    return false;
}

class BonusDriver {
public:
    enum class Step { lobby, bank, letters, backToBank, wheel, done };
    Step step = Step::lobby;
    std::string failure;
    size_t newsCells = 0;
    std::vector<std::string> opened; // the bonus screens that came on top

    void frame(Host::BVHost& host)
    {
        if (++m_frames > 60 * 120) {
            failure = "stopped at step " + std::to_string(static_cast<int>(step));
            host.requestStop();
            return;
        }
        auto* nav = Views::BVNavigatorBase::navigator();
        auto* top = nav ? nav->LastSceneInStack() : nullptr;
        if (!top || !nav->noAnimPlaying() || (top->layout() && top->layout()->isWait()))
            return;
        const std::string name = Host::BVScreenShots::topScreen();
        switch (step) {
        case Step::lobby: {
            auto news = Modules::News::BVNews::current();
            if (name != "BVSLobby" || !news || news->news().size() < 3)
                return;
            auto view = top->node()->componentInChildren<Modules::News::BVVNews>(false);
            newsCells = view && view->m_newsPlace ? view->m_newsPlace->children().size() : 0;
            nav->gotoScene("BVSBank");
            step = Step::bank;
            return;
        }
        case Step::bank:
        case Step::backToBank:
            if (name == "BVSBank" && press(top, step == Step::bank ? "BVSLetters" : "BVSWheel"))
                step = step == Step::bank ? Step::letters : Step::wheel;
            return;
        case Step::letters:
        case Step::wheel: {
            const bool letters = step == Step::letters;
            if (name != (letters ? "BVSLetters" : "BVSWheel"))
                return;
            if (!logged(std::string(letters ? "/bonus/letters/info" : "/bonus/wheel/info") + "' finished with ok"))
                return;
            opened.push_back(name);
            if (letters) {
                nav->sceneBack(true);
                step = Step::backToBank;
            } else {
                step = Step::done;
                host.requestStop();
            }
            return;
        }
        case Step::done:
            return;
        }
    }

private:
    // Presses the activity cell of the bank that opens `screen`, as the cell's press does.
    static bool press(Views::BVVSceneBase* top, const std::string& screen)
    {
        auto* bank = dynamic_cast<Modules::Bank::BVSBank*>(top);
        if (!bank)
            return false;
        for (const auto& offer : bank->m_buys)
            if (offer && offer->m_url == screen) {
                bank->OnCellPressCvs(offer);
                return true;
            }
        return false;
    }

    int32_t m_frames = 0;
};

TEST(LocalRun, TheNewsAndTheBonusGamesComeFromTheServicesHttpsHosts)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVTempDir data, keys;
    auto service = Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;

    BonusDriver d;
    Host::BVHostOptions o;
    o.edition = "durak";
    o.dataFolder = data.path();
    o.keyFolder = keys.path();
    o.resources = std::string(BV_SOURCE_DIR) + "/resources";
    o.trust = data.path().string() + ".ca.pem"; // as the run command trusts the service's CA
    o.window = true;
    o.walk = false;
    o.seconds = 150; // a guard only: the driver ends the run
    Host::BVHost* running = nullptr;
    bool signedIn = false;
    std::unique_ptr<Modules::BVApplicationLobbyRoad> road;
    o.onFrame = [&](Platform::BVScene& scene, Platform::BVWindow*) {
        // Signs in as the walk does, then drives the bank itself.
        if (!signedIn) {
            if (!road)
                road = std::make_unique<Modules::BVApplicationLobbyRoad>(scene,
                                                                         Modules::BVApplicationLobbyRoad::Goal::signIn);
            road->step();
            signedIn = road->arrived();
            if (signedIn)
                road.reset();
            return;
        }
        d.frame(*running);
    };
    Host::BVHost host(o);
    running = &host;
    host.run();
    service.stop();

    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(d.failure.empty()) << d.failure;
    EXPECT_EQ(d.newsCells, 3u);
    EXPECT_EQ(d.opened, (std::vector<std::string>{"BVSLetters", "BVSWheel"}));
}

} // namespace
} // namespace BV::Test

#endif
