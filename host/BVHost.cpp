#include "host/BVHost.h"
#include "host/BVScreenShots.h"

#include "app/BVApplication.h"
#include "app/BVApplicationLobbyRoad.h"
#include "app/BVConfig.h"
#include "app/BVVRoot.h"
#include "app/BVVRootScene.h"
#include "game/adapters/BVAdapterCore.h"
#include "games/bura/BVABura.h"
#include "games/durak/BVADurak.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "game/adapters/BVAdapterCreator.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "session/BVSession.h"

#include "platform/device/BVDeviceProfile.h"
#include "platform/device/BVPlatform.h"
#include "platform/scene/BVScene.h"
#if BV_HAVE_WINDOW
#include "platform/window/BVWindow.h"
#endif

#include "core/BVClock.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "core/BVRuntime.h"

#include <charconv>
#include <functional>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace BV::Host {

namespace {

// The version the engine reports for this build.
constexpr const char* kVersion = "1.0.0";
constexpr auto kFrame = std::chrono::microseconds(16667);

// Watches for the application's open event, so the host can tell whether the start-up worked.
class OpenWatch : public Common::BVObject {
public:
    explicit OpenWatch(std::function<void(const std::string&)> print) : BVObject("BVHost"), m_print(std::move(print)) {}
    void onOpen(const Common::BVEventPtr& e)
    {
        m_seen = true;
        m_error = e->m_error;
        m_print("host: " + e->m_name + " (error " + std::to_string(e->m_error) + ")");
    }
    std::function<void(const std::string&)> m_print;
    bool m_seen = false;
    int64_t m_error = 0;
};

// Takes a seat at a game's table once the session has signed in: the adapter for the handle,
// with the controller the game registry makes for it, over the application's session. There
// is no game view here, so the host reports the view loaded itself.
class BVHostSeat {
public:
    explicit BVHostSeat(std::string handle) : m_handle(std::move(handle)) {}
    ~BVHostSeat() { leave(); }
    // Leaves the table while the application still runs.
    void leave()
    {
        if (m_adapter)
            m_adapter->destroy(true);
        m_adapter = nullptr;
        m_done = true;
    }
    void step(const std::function<void(const std::string&)>& print)
    {
        if (m_done)
            return;
        auto app = Modules::BVApplication::app();
        auto session = app ? app->session() : nullptr;
        if (!session || !session->isLogon())
            return;
        if (!m_adapter) {
            m_table = std::make_shared<Models::BVMTable>(m_handle, 1, 1);
            m_adapter = std::dynamic_pointer_cast<Game::BVAdapterCore>(Game::BVAdapterCreator::adapter(m_handle));
            if (!m_adapter || !m_adapter->createGame(m_table, nullptr)) {
                print("host: no game for '" + m_handle + "'");
                m_adapter = nullptr;
                m_done = true;
                return;
            }
            m_adapter->gameLoaded();
            print("host: joining the table " + m_table->path());
            return;
        }
        if (m_adapter->isPlayer()) {
            auto place = m_table->lastPlaceForPlayerWithId(m_adapter->selfId());
            print("host: seated at " + m_table->path() + ", place " + std::to_string(place ? place->id() : 0));
            m_done = true;
        }
    }

private:
    std::string m_handle;
    Models::BVMTablePtr m_table;
    std::shared_ptr<Game::BVAdapterCore> m_adapter;
    bool m_done = false;
};

// The games this executable carries: their controllers in the client's registry and their
// descriptions in its game storage (an edition's own storage, when it has one, is kept).
void installGames()
{
    Game::Bura::BVABura::registerController();
    Game::Durak::BVADurak::registerController();
    if (Views::BVVGameStorage::getInstance())
        return;
    auto storage = std::make_shared<Views::BVVGameStorage>();
    auto add = [&](const char* handle, const char* controller) {
        auto d = std::make_shared<Views::BVGame>();
        d->gameName = handle;
        d->m_gameAdapterName = controller;
        storage->games.push_back(d);
    };
    for (const char* h : {"durak2_podkidnoy", "durak2_perevodnoy", "durak2_dozavala", "durak2_teams", "durak2_teams_p"})
        add(h, Game::Durak::BVADurak::kClassName);
    for (const char* h : {"bura", "bkozel2"})
        add(h, Game::Bura::BVABura::kClassName);
    storage->create();
    Views::BVVGameStorage::setInstance(storage);
}

std::optional<double> parseSeconds(const std::string& text)
{
    double value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !(value >= 0) || value > 1e7)
        return std::nullopt;
    return value;
}

std::string ansi(const std::string& colour)
{
    if (colour == "red")
        return "\033[31m";
    if (colour == "green")
        return "\033[32m";
    if (colour == "yellow")
        return "\033[33m";
    if (colour == "blue")
        return "\033[34m";
    return "\033[1m";
}

} // namespace

std::string BVHost::usage()
{
    return "usage: bv_host EDITION --data DIR [--device phone-portrait|phone-landscape|tablet-portrait|"
           "tablet-landscape] [--seconds N] [--resources DIR] [--keys DIR] [--no-sign-in] [--window]\n"
           "       [--screenshot DIR] [--seat HANDLE]\n"
           "  Once the application opened the host walks the screens as a user would: it presses the\n"
           "  quick (or game service) logon button of the entry screen, consents and signs in on the\n"
           "  logon screen, and presses the lobby's cells down to the first room, whose tables it\n"
           "  then watches. With --no-sign-in it presses nothing: the road stays at the entry screen\n"
           "  (or the last-account screen the entry screen moves on to by itself).\n"
           "  SIGUSR1 pauses the application, SIGUSR2 resumes it, Ctrl-C (SIGINT, SIGTERM) stops it.\n"
           "  --window draws the client in a desktop window shaped like the device: the mouse is the\n"
           "  finger, Escape the back key, F9 pauses and resumes, closing the window stops the client.\n"
           "  --screenshot DIR (implies --window) writes every screen once it is shown as DIR/NAME.png\n"
           "  (a second screen of one name as NAME-2.png).\n"
           "  --seat HANDLE takes a seat at that game's table (room 1, table 1) once signed in (the\n"
           "  host then stays in the lobby).\n";
}

std::optional<BVHostOptions> BVHost::parse(int argc, char** argv, const std::filesystem::path& exeDir,
                                           std::string& error)
{
    BVHostOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--data") {
            auto v = value("--data");
            if (!v)
                return std::nullopt;
            o.dataFolder = *v;
        } else if (arg == "--keys") {
            auto v = value("--keys");
            if (!v)
                return std::nullopt;
            o.keyFolder = *v;
        } else if (arg == "--resources") {
            auto v = value("--resources");
            if (!v)
                return std::nullopt;
            o.resources = *v;
        } else if (arg == "--device") {
            auto v = value("--device");
            if (!v)
                return std::nullopt;
            o.device = *v;
        } else if (arg == "--seconds") {
            auto v = value("--seconds");
            if (!v)
                return std::nullopt;
            o.seconds = parseSeconds(*v);
            if (!o.seconds) {
                error = "--seconds takes a number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--no-sign-in") {
            o.signIn = false;
        } else if (arg == "--window") {
            o.window = true;
        } else if (arg == "--seat") {
            auto v = value("--seat");
            if (!v)
                return std::nullopt;
            o.seat = *v;
        } else if (arg == "--screenshot") {
            auto v = value("--screenshot");
            if (!v)
                return std::nullopt;
            o.screenshots = *v;
            o.window = true;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        } else if (o.edition.empty()) {
            o.edition = arg;
        } else {
            error = "more than one edition given ('" + o.edition + "', '" + arg + "')";
            return std::nullopt;
        }
    }
    if (o.edition.empty()) {
        error = "no edition given";
        return std::nullopt;
    }
    // Only the system's editions have a project; anything else would not start.
    if (Config::BVConfig::projectNameByTarget(o.edition, false).empty()) {
        error = "unknown edition '" + o.edition + "'";
        return std::nullopt;
    }
    if (o.dataFolder.empty()) {
        error = "no data folder given (--data DIR)";
        return std::nullopt;
    }
    if (!Platform::BVDeviceProfile::byName(o.device)) {
        error = "unknown device profile '" + o.device + "'";
        return std::nullopt;
    }
    if (o.keyFolder.empty()) {
        auto data = std::filesystem::absolute(o.dataFolder).lexically_normal();
        if (!data.has_filename())
            data = data.parent_path();
        o.keyFolder = data.parent_path() / (data.filename().string() + ".keys");
    }
    if (o.resources.empty()) {
        std::error_code ec;
        auto beside = exeDir / "resources";
        o.resources = std::filesystem::is_directory(beside, ec) ? beside : std::filesystem::path(BV_DEFAULT_RESOURCES);
    }
    return o;
}

std::string BVHost::consoleText(const std::string& entry, bool colour)
{
    std::string out;
    size_t pos = 0;
    while (pos < entry.size()) {
        size_t open = entry.find("<color=", pos);
        if (open == std::string::npos) {
            out += entry.substr(pos);
            break;
        }
        out += entry.substr(pos, open - pos);
        size_t close = entry.find('>', open);
        if (close == std::string::npos) {
            out += entry.substr(open);
            break;
        }
        std::string name = entry.substr(open + 7, close - open - 7);
        size_t end = entry.find("</color>", close);
        std::string body = entry.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1);
        out += colour ? ansi(name) + body + "\033[0m" : body;
        if (end == std::string::npos)
            break;
        pos = end + 8;
    }
    return out;
}

BVHost::BVHost(BVHostOptions options) : m_options(std::move(options)) {}

int BVHost::run()
{
    auto settings = *Config::BVConfig::settings();
    settings.version = kVersion;
    Config::BVConfig::setSettings(settings);

    Common::BVRuntime runtime(std::make_shared<Common::BVSystemClock>());
    Common::BVRuntime::Scope scope(runtime);
    std::mutex out;
    bool colour = m_options.colour;
    auto print = [&out, colour](const std::string& text) {
        std::string line = consoleText(text, colour);
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        std::lock_guard lock(out);
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    runtime.log().consoleSink = print;
    runtime.log().console = true;

    std::error_code ec;
    std::filesystem::create_directories(m_options.keyFolder, ec);
    std::filesystem::permissions(m_options.keyFolder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    auto profile = *Platform::BVDeviceProfile::byName(m_options.device);
    auto platform =
        Platform::BVPlatform::makeForHost(profile, m_options.dataFolder, m_options.resources, m_options.keyFolder);
    Platform::BVPlatform::Install install(platform);

    print("host: edition '" + m_options.edition + "', device '" + m_options.device + "', data folder '" +
          m_options.dataFolder.string() + "', resources '" + m_options.resources.string() + "'");

    int result = 1;
    {
        Platform::BVScene scene;
        auto root = Modules::BVVRootScene::build(scene, m_options.edition);
        root->m_platform.console = print;
        root->m_platform.quit = [this] { requestStop(); };
        platform->lifecycle().addListener(root);

#if BV_HAVE_WINDOW
        std::unique_ptr<Platform::BVWindow> window;
        if (m_options.window) {
            window = std::make_unique<Platform::BVWindow>(scene, profile);
            std::string error;
            if (window->open(m_options.edition + " (" + m_options.device + ")", error)) {
                print("host: window open, " + std::to_string(window->pixelWidth()) + "x" +
                      std::to_string(window->pixelHeight()) + " pixels (F9 pauses and resumes, Escape is back)");
            } else {
                print("host: " + error + "; running without a window");
                window.reset();
            }
        }
#else
        if (m_options.window)
            print("host: this build has no window (SDL2 was not found when it was configured); running without one");
#endif
        std::unique_ptr<BVScreenShots> shots;
        if (!m_options.screenshots.empty()) {
            std::error_code dirError;
            std::filesystem::create_directories(m_options.screenshots, dirError);
            if (dirError)
                print("host: no screenshots: the folder '" + m_options.screenshots.string() +
                      "' cannot be made (" + dirError.message() + ")");
            else
                shots = std::make_unique<BVScreenShots>(m_options.screenshots);
        }
        bool paused = false;

        auto watch = std::make_shared<OpenWatch>(print);
        BVHostSeat seat(m_options.seat);
        std::unique_ptr<Modules::BVApplicationLobbyRoad> road;
        bool watching = false;
        auto started = std::chrono::steady_clock::now();
        auto next = started;
        while (!m_stop) {
            auto now = std::chrono::steady_clock::now();
            if (m_options.seconds && now - started >= std::chrono::duration<double>(*m_options.seconds))
                break;
#if BV_HAVE_WINDOW
            if (window) {
                auto asked = window->pump();
                if (asked.close) {
                    print("host: the window was closed");
                    requestStop();
                }
                if (asked.togglePause)
                    (paused ? m_resume : m_pause) = true;
            }
#endif
            if (m_pause.exchange(false)) {
                print("host: pause");
                paused = true;
                platform->lifecycle().pause();
            }
            if (m_resume.exchange(false)) {
                print("host: resume");
                paused = false;
                platform->lifecycle().resume();
            }
            scene.frame();
#if BV_HAVE_WINDOW
            if (window) {
                // A screen is shot in the frame after its show transition ended and was drawn.
                auto shot = shots ? shots->next() : std::filesystem::path();
                std::string error;
                if (!window->draw(shot, &error))
                    print("host: " + error);
                else if (!shot.empty())
                    print("host: screenshot " + shot.string());
            }
#endif
            // The bus exists once the application is made; watch for the open event from then on,
            // and let the application print the session's life.
            if (auto app = watching ? nullptr : Modules::BVApplication::app()) {
                installGames();
                watch->eventSign(Modules::BVApplication::eventOpen, &OpenWatch::onOpen);
                app->runPrint([print](const std::string& line) { print("host: " + line); });
                watching = true;
            }
            // The road walks on once the application opened: through a logon screen into the
            // lobby, and on into the first room unless a seat is to be taken.
            if (m_options.signIn && !road && watch->m_seen && watch->m_error == 0)
                road = std::make_unique<Modules::BVApplicationLobbyRoad>(
                    scene,
                    m_options.seat.empty() ? Modules::BVApplicationLobbyRoad::Goal::room
                                           : Modules::BVApplicationLobbyRoad::Goal::signIn,
                    [print](const std::string& path) { print("host: presses " + path); });
            if (road)
                road->step();
            if (!m_options.seat.empty())
                seat.step(print);
            next += kFrame;
            now = std::chrono::steady_clock::now();
            if (next > now)
                std::this_thread::sleep_for(next - now);
            else
                next = now;
        }
        print("host: stopping");
        seat.leave();
        root->stop();
        result = watch->m_seen && watch->m_error == 0 ? 0 : 1;
        if (!watch->m_seen)
            print("host: the application did not open");
        else if (watch->m_error != 0)
            print("host: the application failed to open, error " + std::to_string(watch->m_error));
    }
    print("host: stopped");
    return result;
}

} // namespace BV::Host
