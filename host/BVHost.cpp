#include "host/BVHost.h"
#include "host/BVScreenShots.h"
#include "host/BVHostLogFile.h"
#include "host/BVHostTableShots.h"

#include "app/BVApplication.h"
#include "app/BVApplicationLobbyRoad.h"
#include "app/BVConfig.h"
#include "app/BVConfigEditionNames.h"
#include "app/BVVRoot.h"
#include "app/BVVRootScene.h"
#include "game/adapters/BVAdapterCore.h"
#include "game/window/BVSGame.h"
#include "game/window/BVVGameWindow.h"
#include "lobby/rooms/BVSCategory.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "game/framework/IBVVGame.h"
#include "ui/view/BVVObject.h"
#include "games/BVGameList.h"
#include "host/BVVSlotRoad.h"
#include "host/BVVYahtzeeRoad.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "session/BVSession.h"

#include "platform/device/BVDesktopMedia.h"
#include "platform/device/BVDeviceProfile.h"
#include "platform/device/BVPlatform.h"
#include "platform/media/BVMediaServices.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVScene.h"
#include "platform/web/BVWebWindow.h"
#if BV_HAVE_WINDOW
#include "platform/media/BVDesktopAudio.h"
#include "platform/window/BVWindow.h"
#endif

#include "core/BVClock.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "core/BVRuntime.h"

#include <algorithm>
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

// Takes a seat at a game's table once the session has signed in: the game screen is opened
// for the table (room 1, table 1) as a room would open it, and its window joins the table with
// the lobby, creates the adapter and lets it run the table's handshake.
class BVHostSeat {
public:
    explicit BVHostSeat(std::string handle) : m_handle(std::move(handle)) {}
    // Leaves the table while the application still runs.
    void leave()
    {
        m_done = true;
    }
    void step(const std::function<void(const std::string&)>& print)
    {
        if (m_done)
            return;
        auto app = Modules::BVApplication::app();
        auto session = app ? app->session() : nullptr;
        auto* nav = Views::BVNavigatorBase::navigator();
        if (!session || !session->isLogon() || !nav || !nav->noAnimPlaying())
            return;
        auto* top = nav->LastSceneInStack();
        if (!m_table) {
            // Once signed in, the lobby is on top.
            if (!dynamic_cast<Lobby::BVSCategory*>(top))
                return;
            m_table = std::make_shared<Models::BVMTable>(m_handle, 1, 1);
            print("host: joining the table " + m_table->path());
            nav->gotoScene("BVSGame", m_table);
            return;
        }
        auto* game = dynamic_cast<Game::BVSGame*>(top);
        auto window = game ? game->gameWindow() : nullptr;
        auto adapter = window ? std::dynamic_pointer_cast<Game::BVAdapterCore>(window->adapter()) : nullptr;
        if (adapter && adapter->isPlayer()) {
            auto place = m_table->lastPlaceForPlayerWithId(adapter->selfId());
            print("host: seated at " + m_table->path() + ", place " + std::to_string(place ? place->id() : 0));
            if (auto view = std::dynamic_pointer_cast<Views::BVVObject>(window->gameView()))
                print("road: game view " + view->className());
            m_done = true;
            m_seated = true;
            return;
        }
        if (!game) {
            // The window gave up: the error screen (or the lobby) is on top instead.
            std::string name = top && top->node() ? top->node()->name() : std::string("nothing");
            print("host: the join of " + m_table->path() + " failed; on top: " + name);
            m_done = true;
            m_failed = true;
        }
    }

    bool failed() const { return m_failed; }
    bool seated() const { return m_seated; }

private:
    std::string m_handle;
    Models::BVMTablePtr m_table;
    bool m_done = false;
    bool m_failed = false;
    bool m_seated = false;
};

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

bool startsWith(const std::string& s, std::string_view prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// "read 180b", "pack sent: 1312b": the size lines that go with each dump.
bool isPackSize(const std::string& body, std::string_view prefix)
{
    if (!startsWith(body, prefix) || body.size() < prefix.size() + 2 || body.back() != 'b')
        return false;
    for (size_t i = prefix.size(); i + 1 < body.size(); ++i)
        if (body[i] < '0' || body[i] > '9')
            return false;
    return true;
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
           "       [--walk] [--verbose] [--screenshot DIR] [--seat HANDLE] [--trust FILE] [--pictures DIR]\n"
           "       [--check]\n"
           "  Headless, once the application opened, the host walks the screens as a user would: it\n"
           "  presses the quick (or game service) logon button of the entry screen, consents and signs\n"
           "  in on the logon screen, presses the lobby's cells down to the first room and there the\n"
           "  play button of its first free table; once seated it prints \"road: BVSGame\" and the game\n"
           "  view, and it leaves the table when the run ends. With --no-sign-in it presses nothing: the road stays at the entry\n"
           "  screen (or the last-account screen the entry screen moves on to by itself).\n"
           "  --window draws the client in a desktop window shaped like the device, and the person\n"
           "  drives: the mouse is the finger, Escape the back key, typing goes to the focused field,\n"
           "  Tab moves to the next field, F9 pauses and resumes, closing the window stops the client.\n"
           "  The host walks no road there unless --walk is given; a walk ends at its goal, and from\n"
           "  there the person drives.\n"
           "  --screenshot DIR (implies --window) writes every screen once it is shown as DIR/NAME.png\n"
           "  (a second screen of one name as NAME-2.png); at a table it accepts the game's offer and\n"
           "  shoots the bout every --shot-every N seconds (10 by default) as BVSGame-bout-K.png.\n"
           "  --seat HANDLE takes a seat at that game's table (room 1, table 1) once signed in, through\n"
           "  the game screen's join, and says so plainly when the join fails; the games: " +
           joined(games()) +
           ".\n"
           "  --pictures DIR is the desktop's photo gallery: choosing a picture takes the folder's first\n"
           "  PNG or JPEG by name (default: the data folder's \"pictures\"); the camera films a test card.\n"
           "  --verbose also prints the packs sent and read and the state machines' steps.\n"
           "  --check only checks the arguments (exit code 2 and the reason when they are wrong).\n"
           "  SIGUSR1 pauses the application, SIGUSR2 resumes it, Ctrl-C (SIGINT, SIGTERM) stops it.\n";
}

const std::vector<std::string>& BVHost::games()
{
    static const std::vector<std::string> handles = Game::gameHandles(Game::gameList());
    return handles;
}

namespace {

// The options that take a value: each sets its field from the text, or says what is wrong.
using ValueSetter = bool (*)(BVHostOptions&, const std::string&, std::string& error);
struct ValueOption {
    std::string_view name;
    ValueSetter set;
};

bool secondsInto(std::optional<double>& into, std::string_view name, const std::string& v, std::string& error)
{
    into = parseSeconds(v);
    if (!into)
        error = std::string(name) + " takes a number of seconds, not '" + v + "'";
    return into.has_value();
}

const ValueOption kValueOptions[] = {
    {"--data", [](BVHostOptions& o, const std::string& v, std::string&) { o.dataFolder = v; return true; }},
    {"--keys", [](BVHostOptions& o, const std::string& v, std::string&) { o.keyFolder = v; return true; }},
    {"--trust", [](BVHostOptions& o, const std::string& v, std::string&) { o.trust = v; return true; }},
    {"--resources", [](BVHostOptions& o, const std::string& v, std::string&) { o.resources = v; return true; }},
    {"--device", [](BVHostOptions& o, const std::string& v, std::string&) { o.device = v; return true; }},
    {"--seat", [](BVHostOptions& o, const std::string& v, std::string&) { o.seat = v; return true; }},
    {"--pictures", [](BVHostOptions& o, const std::string& v, std::string&) { o.pictures = v; return true; }},
    {"--seconds",
     [](BVHostOptions& o, const std::string& v, std::string& e) { return secondsInto(o.seconds, "--seconds", v, e); }},
    {"--shot-every",
     [](BVHostOptions& o, const std::string& v, std::string& e) {
         std::optional<double> every;
         if (!secondsInto(every, "--shot-every", v, e))
             return false;
         o.boutShotSeconds = *every;
         return true;
     }},
    {"--screenshot",
     [](BVHostOptions& o, const std::string& v, std::string&) {
         o.screenshots = v;
         o.window = true;
         return true;
     }},
};

struct FlagOption {
    std::string_view name;
    bool BVHostOptions::*field;
    bool value;
};

const FlagOption kFlagOptions[] = {
    {"--no-sign-in", &BVHostOptions::signIn, false}, {"--window", &BVHostOptions::window, true},
    {"--walk", &BVHostOptions::walk, true},           {"--verbose", &BVHostOptions::verbose, true},
    {"--check", &BVHostOptions::check, true},
};

} // namespace

std::optional<BVHostOptions> BVHost::parse(int argc, char** argv, const std::filesystem::path& exeDir,
                                           std::string& error)
{
    BVHostOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (auto f = std::find_if(std::begin(kFlagOptions), std::end(kFlagOptions),
                                  [&](const FlagOption& f) { return f.name == arg; });
            f != std::end(kFlagOptions)) {
            o.*(f->field) = f->value;
            continue;
        }
        if (auto v = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                  [&](const ValueOption& v) { return v.name == arg; });
            v != std::end(kValueOptions)) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            if (!v->set(o, argv[++i], error))
                return std::nullopt;
            continue;
        }
        if (!arg.empty() && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (!o.edition.empty()) {
            error = "more than one edition given ('" + o.edition + "', '" + arg + "')";
            return std::nullopt;
        }
        o.edition = arg;
    }
    if (o.edition.empty()) {
        error = "no edition given";
        return std::nullopt;
    }
    // Only the system's editions have a project; anything else would not start.
    if (Config::BVConfig::projectNameByTarget(o.edition, false).empty()) {
        error = "unknown edition '" + o.edition + "'; the editions: " + joined(Config::editionNames());
        return std::nullopt;
    }
    if (!o.seat.empty() && std::find(games().begin(), games().end(), o.seat) == games().end()) {
        error = "--seat: no game '" + o.seat + "' in this build; the games: " + joined(games());
        return std::nullopt;
    }
    if (o.dataFolder.empty()) {
        error = "no data folder given (--data DIR)";
        return std::nullopt;
    }
    if (!Platform::BVDeviceProfile::byName(o.device)) {
        error = "unknown device profile '" + o.device +
                "'; the profiles: phone-portrait, phone-landscape, tablet-portrait, tablet-landscape";
        return std::nullopt;
    }
    if (o.keyFolder.empty()) {
        auto data = std::filesystem::absolute(o.dataFolder).lexically_normal();
        if (!data.has_filename())
            data = data.parent_path();
        o.keyFolder = data.parent_path() / (data.filename().string() + ".keys");
    }
    if (o.pictures.empty())
        o.pictures = o.dataFolder / "pictures";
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

std::string BVHost::oneLine(const std::string& entry)
{
    std::string text = entry;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    size_t first = text.find('\n');
    if (first == std::string::npos)
        return text;
    std::string head = text.substr(0, first);
    std::string body = text.substr(first + 1);
    for (char& c : body)
        if (c == '\n' || c == '\r')
            c = ' ';
    // An entry without a name has a bare "[time]: " head.
    if (head.size() >= 2 && head.compare(head.size() - 2, 2, ": ") == 0)
        return head + body;
    return head + ": " + body;
}

bool BVHost::isTrace(const std::string& entry)
{
    size_t first = entry.find('\n');
    std::string body = first == std::string::npos ? entry : entry.substr(first + 1);
    while (!body.empty() && body.back() == '\n')
        body.pop_back();
    // Coloured entries carry their markup into the body, on both ends.
    if (startsWith(body, "<color=")) {
        size_t close = body.find('>');
        body = close == std::string::npos ? body : body.substr(close + 1);
        static constexpr std::string_view kEnd = "</color>";
        if (body.size() >= kEnd.size() && body.compare(body.size() - kEnd.size(), kEnd.size(), kEnd) == 0)
            body.resize(body.size() - kEnd.size());
    }
    return startsWith(body, "read: <") || startsWith(body, "pack sent:<") || startsWith(body, "locator data =") ||
           isPackSize(body, "read ") || isPackSize(body, "pack sent: ") ||
           body.find("STATEMACHINE(") != std::string::npos;
}

bool BVHost::isWarning(const std::string& entry)
{
    return (startsWith(entry, "<color=red>") || startsWith(entry, "<color=yellow>")) && !isTrace(entry);
}

std::string BVHost::roadLine(const std::string& entry)
{
    const std::string plain = consoleText(entry, false);
    const size_t first = plain.find('\n');
    if (first == std::string::npos)
        return {};
    const std::string head = plain.substr(0, first);
    std::string body = plain.substr(first + 1);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
        body.pop_back();
    // "scene create 'BVSEnter scene'", as the screen base writes it.
    static constexpr std::string_view kScene = "scene create '";
    static constexpr std::string_view kSceneEnd = " scene'";
    if (startsWith(body, kScene) && body.size() > kScene.size() + kSceneEnd.size() &&
        body.compare(body.size() - kSceneEnd.size(), kSceneEnd.size(), kSceneEnd) == 0)
        return "road: " + body.substr(kScene.size(), body.size() - kScene.size() - kSceneEnd.size());
    // "blackjack state bet", as the blackjack table writes each change of its round.
    static constexpr std::string_view kBlackjack = "blackjack state ";
    if (startsWith(body, kBlackjack))
        return "road: blackjack " + body.substr(kBlackjack.size());
    // "[time]: BVSRoom" over "adds table 13 at 12 ...", as the room's table list writes it.
    static constexpr std::string_view kRoom = "]: BVSRoom";
    if (head.size() >= kRoom.size() && head.compare(head.size() - kRoom.size(), kRoom.size(), kRoom) == 0)
        for (const char* what : {"shows table ", "adds table ", "updates table ", "drops table "})
            if (startsWith(body, what))
                return "road: BVSRoom " + body;
    return {};
}

std::vector<std::string> BVHost::consoleLines(const std::string& entry, bool verbose)
{
    std::vector<std::string> lines;
    if (verbose) {
        lines.push_back(entry);
    } else if (isWarning(entry)) {
        std::string line = oneLine(consoleText(entry, false));
        if (line.size() > kShortLine) {
            size_t cut = kShortLine;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                --cut; // at a character's start
            line.resize(cut);
            line += " ...";
        }
        lines.push_back(std::move(line));
    }
    if (auto road = roadLine(entry); !road.empty())
        lines.push_back(std::move(road));
    return lines;
}

std::function<void(const std::string&)> BVHost::logSink(std::shared_ptr<BVHostLogFile> file, bool verbose,
                                                        std::function<void(const std::string&)> show)
{
    return [file = std::move(file), verbose, show = std::move(show)](const std::string& entry) {
        if (file)
            file->write(oneLine(consoleText(entry, false)));
        for (const auto& line : consoleLines(entry, verbose))
            show(line);
    };
}

BVHost::BVHost(BVHostOptions options) : m_options(std::move(options)) {}

// One run's client and what the host keeps beside it (the window, the screenshots, the road and
// the seat), its steps named; it lives inside the runtime and the platform run() made.
class BVHost::Run {
public:
    using Print = std::function<void(const std::string&)>;

    Run(BVHost& host, const Platform::BVDeviceProfile& profile, std::shared_ptr<Platform::BVPlatform> platform,
        Print print)
        : m_host(host), m_options(host.m_options), m_profile(profile), m_platform(std::move(platform)),
          m_print(std::move(print)), m_seat(m_options.seat)
    {
        // Before the client is built: its sound sources are made as it builds.
        openAudio();
        m_root = Modules::BVVRootScene::build(m_scene, m_options.edition);
        m_root->m_platform.console = m_print;
        m_root->m_platform.quit = [&host] { host.requestStop(); };
        m_platform->lifecycle().addListener(m_root);
        openWindow();
        openScreenshots();
#if BV_HAVE_WINDOW
        m_walk = !m_window || m_options.walk;
#endif
        m_watch = std::make_shared<OpenWatch>(m_print);
        // At the dice table the road plays one turn (where the road walks, or pictures are asked for).
        if (m_options.seat == "yahtzee" && (m_walk || m_shots))
            m_yahtzeeRoad = std::make_unique<BVVYahtzeeRoad>();
        // At a script or server-family machine the road spins a few times.
        if ((m_options.seat == "slots_paradise" || m_options.seat == "slots_kingocean") && (m_walk || m_shots))
            m_slotRoad = std::make_unique<BVVSlotRoad>();
        if (m_shots)
            m_boutShots = std::make_unique<BVHostTableShots>(
                m_options.screenshots, static_cast<int64_t>(m_options.boutShotSeconds * 1000.0));
    }

    // Frames at about 60 a second until the run time is over or a stop is asked for.
    void loop()
    {
        const auto started = std::chrono::steady_clock::now();
        auto next = started;
        while (!m_host.m_stop) {
            auto now = std::chrono::steady_clock::now();
            if (m_options.seconds && now - started >= std::chrono::duration<double>(*m_options.seconds))
                break;
            frame(std::chrono::duration_cast<std::chrono::milliseconds>(now - started).count());
            next += kFrame;
            now = std::chrono::steady_clock::now();
            if (next > now)
                std::this_thread::sleep_for(next - now);
            else
                next = now;
        }
    }

    // Leaves the table, stops the application and says how the run went: 0 when it opened and
    // whatever seat was asked for did not fail.
    int finish()
    {
        m_print("host: stopping");
        m_seat.leave();
        leaveTable();
        m_root->stop();
        const int result = m_watch->m_seen && m_watch->m_error == 0 && !m_seat.failed() ? 0 : 1;
        if (!m_watch->m_seen)
            m_print("host: the application did not open");
        else if (m_watch->m_error != 0)
            m_print("host: the application failed to open, error " + std::to_string(m_watch->m_error));
        return result;
    }

private:
    // A person at the window hears the client; headless runs keep the recording sources.
    void openAudio()
    {
#if BV_HAVE_WINDOW
        if (!m_options.window)
            return;
        std::string error;
        m_audio = Platform::BVDesktopAudio::open(error);
        if (m_audio)
            m_print("host: sound plays through " + m_audio->driver());
        else
            m_print("host: " + error + "; sound is recorded, not played");
#endif
    }

    void openWindow()
    {
#if BV_HAVE_WINDOW
        if (!m_options.window)
            return;
        m_window = std::make_unique<Platform::BVWindow>(m_scene, m_profile);
        std::string error;
        if (m_window->open(m_options.edition + " (" + m_options.device + ")", error)) {
            // The window is the device's screen: the client lays itself out for its pixels (or
            // for the narrowest screen its layouts are made for, drawn smaller).
            const auto [sw, sh] = m_window->screenSize();
            m_platform->screen()->resize(sw, sh);
            // Its mouse is a pointer: the games' hands take clicks.
            m_platform->setPointerInput(true);
            // A web page's window for an outside address is the system browser here.
            Platform::BVWebWindow::install(std::make_shared<Platform::BVBrowserWebWindow>());
            m_print("host: window open, " + std::to_string(m_window->pixelWidth()) + "x" +
                    std::to_string(m_window->pixelHeight()) + " pixels" +
                    (sw != m_window->pixelWidth()
                         ? ", showing a screen of " + std::to_string(sw) + "x" + std::to_string(sh) + " scaled down"
                         : std::string()) +
                    " (F9 pauses and resumes, Escape is back, Tab moves to the next field)");
        } else {
            m_print("host: " + error + "; running without a window");
            m_window.reset();
        }
#else
        if (m_options.window)
            m_print("host: this build has no window (SDL2 was not found when it was configured); running without one");
#endif
    }

    void openScreenshots()
    {
        if (m_options.screenshots.empty())
            return;
        std::error_code dirError;
        std::filesystem::create_directories(m_options.screenshots, dirError);
        if (dirError)
            m_print("host: no screenshots: the folder '" + m_options.screenshots.string() + "' cannot be made (" +
                    dirError.message() + ")");
        else
            m_shots = std::make_unique<BVScreenShots>(m_options.screenshots);
    }

    void frame(int64_t elapsedMs)
    {
        pumpWindow();
        pauseOrResume();
        std::string roadShot =
            m_yahtzeeRoad && m_seat.seated() ? m_yahtzeeRoad->step(m_scene.root(), m_print) : "";
        if (roadShot.empty() && m_slotRoad && m_seat.seated())
            roadShot = m_slotRoad->step(m_scene.root(), m_print);
        // The desktop gallery answers its picker here, later and on the main thread as a device's.
        if (auto gallery =
                std::dynamic_pointer_cast<Platform::BVDesktopGallery>(Platform::BVMediaServices::current().gallery))
            gallery->poll();
        m_scene.frame();
        draw(roadShot, elapsedMs);
        watchApplication();
        walkRoad();
        takeSeat();
    }

    // The window's close, pause key and size.
    void pumpWindow()
    {
#if BV_HAVE_WINDOW
        if (!m_window)
            return;
        auto asked = m_window->pump();
        if (asked.close) {
            m_print("host: the window was closed");
            m_host.requestStop();
        }
        if (asked.togglePause)
            (m_paused ? m_host.m_resume : m_host.m_pause) = true;
        if (asked.resized) {
            const auto [sw, sh] = m_window->screenSize();
            m_platform->screen()->resize(sw, sh);
        }
#endif
    }

    void pauseOrResume()
    {
        if (m_host.m_pause.exchange(false)) {
            m_print("host: pause");
            m_paused = true;
            m_platform->lifecycle().pause();
        }
        if (m_host.m_resume.exchange(false)) {
            m_print("host: resume");
            m_paused = false;
            m_platform->lifecycle().resume();
        }
#if BV_HAVE_WINDOW
        if (m_window)
            m_window->setPaused(m_paused);
#endif
    }

    // Draws the frame in the window, with the picture due in it if any, and hands it to the
    // options' frame callback.
    void draw(const std::string& roadShot, int64_t elapsedMs)
    {
#if BV_HAVE_WINDOW
        if (m_window) {
            // A screen is shot in the frame after its show transition ended and was drawn.
            auto shot = m_shots ? m_shots->next() : std::filesystem::path();
            if (shot.empty() && m_shots && !roadShot.empty())
                shot = m_options.screenshots / roadShot;
            // The seated table too: the game screen's own shot shows it still loading.
            if (shot.empty() && m_shots && m_tableShotIn > 0 && --m_tableShotIn == 0)
                shot = m_options.screenshots / "BVSGame-table.png";
            if (shot.empty() && m_boutShots && (m_walked || m_seat.seated()))
                shot = m_boutShots->frame(m_scene, elapsedMs, m_walk);
            std::string error;
            if (!m_window->draw(shot, &error))
                m_print("host: " + error);
            else if (!shot.empty())
                m_print("host: screenshot " + shot.string());
        }
        if (m_options.onFrame)
            m_options.onFrame(m_scene, m_window.get());
#else
        if (m_options.onFrame)
            m_options.onFrame(m_scene, nullptr);
#endif
    }

    // The bus exists once the application is made; from then on the games are installed, the
    // open event is watched for, and the application prints the session's life.
    void watchApplication()
    {
        auto app = m_watching ? nullptr : Modules::BVApplication::app();
        if (!app)
            return;
        Game::installGames(Game::gameList());
        m_watch->eventSign(Modules::BVApplication::eventOpen, &OpenWatch::onOpen);
        app->runPrint([print = m_print](const std::string& line) { print("host: " + line); });
        m_watching = true;
    }

    // The road walks on once the application opened: through a logon screen into the lobby, and
    // on into the first room unless a seat is to be taken. In a window the person drives, unless a
    // walk was asked for. A road is walked once: from its goal on the person (or the seat) drives,
    // and a screen stepped back to is not walked into again.
    void walkRoad()
    {
        if (m_options.signIn && m_walk && !m_road && m_watch->m_seen && m_watch->m_error == 0)
            m_road = std::make_unique<Modules::BVApplicationLobbyRoad>(
                m_scene,
                m_options.seat.empty() && !m_options.walkToLobby ? Modules::BVApplicationLobbyRoad::Goal::table
                                                                 : Modules::BVApplicationLobbyRoad::Goal::signIn,
                [print = m_print](const std::string& path) { print("host: presses " + path); });
        if (!m_road || m_walked)
            return;
        m_road->step();
        if (!m_road->arrived())
            return;
        auto report = m_road->gameReport();
        if (!report.empty()) {
            m_print("road: BVSGame");
            m_print("road: game view " + report);
            m_tableShotIn = 30; // half a second for the seats to take their places
        }
        m_walked = !report.empty() || !m_options.seat.empty() || m_options.walkToLobby;
    }

    void takeSeat()
    {
        if (m_options.seat.empty() || m_seat.seated())
            return;
        m_seat.step(m_print);
        if (m_seat.seated())
            m_tableShotIn = 90; // the deal and the first dialog come in the next frames
    }

    // A table the run sits at is left with the lobby before the client goes: the game screen
    // steps back and the leave goes out in the frames that follow.
    void leaveTable()
    {
        auto* nav = Views::BVNavigatorBase::navigator();
        if (!nav || !dynamic_cast<Game::BVSGame*>(nav->LastSceneInStack()))
            return;
        m_print("host: leaving the table");
        nav->sceneBack(true);
        for (int i = 0; i < 30; ++i) {
            m_scene.frame();
            std::this_thread::sleep_for(kFrame);
        }
    }

    BVHost& m_host;
    const BVHostOptions& m_options;
    const Platform::BVDeviceProfile& m_profile;
    std::shared_ptr<Platform::BVPlatform> m_platform;
    Print m_print;
    // The scene outlives everything below that reads it.
    Platform::BVScene m_scene;
    std::shared_ptr<Modules::BVVRoot> m_root;
#if BV_HAVE_WINDOW
    std::unique_ptr<Platform::BVDesktopAudio> m_audio;
    std::unique_ptr<Platform::BVWindow> m_window;
#endif
    std::unique_ptr<BVScreenShots> m_shots;
    bool m_paused = false;
    bool m_walk = true;
    std::shared_ptr<OpenWatch> m_watch;
    BVHostSeat m_seat;
    std::unique_ptr<BVVYahtzeeRoad> m_yahtzeeRoad;
    std::unique_ptr<BVVSlotRoad> m_slotRoad;
    std::unique_ptr<Modules::BVApplicationLobbyRoad> m_road;
    bool m_watching = false;
    bool m_walked = false;      // the road reached its goal
    int32_t m_tableShotIn = 0;  // frames until the seated table is shot
    std::unique_ptr<BVHostTableShots> m_boutShots;
};

int BVHost::run()
{
    auto settings = *Config::BVConfig::settings();
    settings.version = kVersion;
    Config::BVConfig::setSettings(settings);

    Common::BVRuntime runtime(std::make_shared<Common::BVSystemClock>());
    Common::BVRuntime::Scope scope(runtime);
    std::mutex out;
    bool colour = m_options.colour;
    auto show = [&out, colour](const std::string& text) {
        std::string line = oneLine(consoleText(text, colour));
        std::lock_guard lock(out);
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    // Every entry, as the log masked it, and every line of the host's own goes to the data
    // folder's log file; the console shows the road and what went wrong, and the rest of the
    // log only when asked (--verbose).
    auto logFile = std::make_shared<BVHostLogFile>(m_options.dataFolder);
    auto print = [show, logFile](const std::string& text) {
        logFile->write(oneLine(consoleText(text, false)));
        show(text);
    };
    runtime.log().consoleSink = logSink(logFile, m_options.verbose, show);
    if (m_options.onLog)
        runtime.log().consoleSink = [sink = runtime.log().consoleSink, heard = m_options.onLog](const std::string& e) {
            heard(e);
            sink(e);
        };
    runtime.log().console = true;

    std::error_code ec;
    std::filesystem::create_directories(m_options.keyFolder, ec);
    std::filesystem::permissions(m_options.keyFolder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    auto profile = *Platform::BVDeviceProfile::byName(m_options.device);
    auto platform =
        Platform::BVPlatform::makeForHost(profile, m_options.dataFolder, m_options.resources, m_options.keyFolder);
    Platform::BVPlatform::Install install(platform);
    if (!m_options.trust.empty()) {
        // The local service's test CA, for its https hosts; the system's store stays trusted.
        Platform::BVNetSettings net;
        net.trustFile = m_options.trust.string();
        Platform::BVNetService::install(runtime, Platform::BVNetService::create(&runtime, net));
    }

    // The desktop's stand-ins for a device's camera and photo gallery.
    auto& media = Platform::BVMediaServices::current();
    media.camera = std::make_shared<Platform::BVDesktopCamera>();
    media.gallery = std::make_shared<Platform::BVDesktopGallery>(
        m_options.pictures.empty() ? m_options.dataFolder / "pictures" : m_options.pictures);

    print("host: edition '" + m_options.edition + "', device '" + m_options.device + "', data folder '" +
          m_options.dataFolder.string() + "', resources '" + m_options.resources.string() + "'");

    int result = 1;
    {
        Run client(*this, profile, platform, print);
        client.loop();
        result = client.finish();
    }
    print("host: stopped");
    return result;
}

} // namespace BV::Host
