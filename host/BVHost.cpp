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
#include "games/preference/views/BVVPrefConvention.h"
#include "games/preference/views/BVVPrefQuickConvention.h"
#include "games/bura/BVABura.h"
#include "games/preference/BVAPref.h"
#include "games/preference/views/BVVPref.h"
#include "games/joker/BVAJoker.h"
#include "games/joker/views/BVVJoker.h"
#include "games/thousand/BVATysacha.h"
#include "games/thousand/views/BVVTysacha.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/domino/views/BVVDominoConventionTemplates.h"
#include "games/domino/BVADomino.h"
#include "games/domino/views/BVVDomino.h"
#include "games/debertz/BVADebertz.h"
#include "games/debertz/views/BVVDebertz.h"
#include "games/devatka/views/BVVDevatkaConventionTemplates.h"
#include "games/devatka/BVADevatka.h"
#include "games/devatka/views/BVVDevatka.h"
#include "games/yahtzee/views/BVVYahtzee.h"
#include "host/BVVYahtzeeRoad.h"
#include "games/durak/BVADurak.h"
#include "games/durak/BVVDurakView.h"
#include "games/bura/BVVBuraView.h"
#include "games/bura/BVVBuraConventionTemplates.h"
#include "games/durak/BVVDurakConventionTemplates.h"
#include "games/debertz/views/BVVDebertzConvention.h"
#include "games/debertz/views/BVVDebertzQuickConvention.h"
#include "games/devatka/views/BVVDevatkaQuickConvention.h"
#include "games/domino/views/BVVDominoQuickConvention.h"
#include "games/joker/views/BVVJokerConvention.h"
#include "games/joker/views/BVVJokerQuickConvention.h"
#include "games/thousand/views/BVVTysachaConvention.h"
#include "games/thousand/views/BVVTysachaQuickConvention.h"
#include "games/yahtzee/views/BVVYahtzeeQuickConvention.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"
#include "game/adapters/BVAdapterCreator.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "session/BVSession.h"

#include "platform/device/BVDeviceProfile.h"
#include "platform/device/BVPlatform.h"
#include "platform/net/BVNetService.h"
#include "platform/scene/BVScene.h"
#include "platform/web/BVWebWindow.h"
#if BV_HAVE_WINDOW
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

// The games this executable carries: their controllers in the client's registry and their
// descriptions in its game storage (an edition's own storage, when it has one, is kept).
void installGames()
{
    Game::Bura::BVABura::registerController();
    Game::Durak::BVADurak::registerController();
    Game::Pref::BVAPref::registerController();
    Game::Tysacha::BVATysacha::registerController();
    Game::Joker::BVAJoker::registerController();
    Game::Yahtzee::BVAYahtzee::registerController();
    Game::Domino::BVADomino::registerController();
    Game::Debertz::BVADebertz::registerController();
    Game::Devatka::BVADevatka::registerController();
    if (Views::BVVGameStorage::getInstance())
        return;
    auto storage = std::make_shared<Views::BVVGameStorage>();
    Game::Durak::BVVDurakView::registerTemplate(); // Durak's own table view, not the common one
    Game::Bura::BVVBuraView::registerTemplate();   // and Bura's
    for (const auto& h : BVHost::games()) {
        auto d = std::make_shared<Views::BVGame>();
        d->gameName = h;
        // The protocol versions every request about the game's rooms and tables announces.
        d->serverVersion = "1.0";
        d->clientVersion = "1.0";
        const bool durak = h.rfind("durak", 0) == 0;
        if (h == "preference") {
            d->m_gameAdapterName = Game::Pref::BVAPref::kClassName;
            d->GameView = Game::Pref::BVVPref::registerTemplate();
            d->GameConventionView = Game::Pref::BVVPrefConvention::registerTemplate();
            d->GameQuickConventionView = Game::Pref::BVVPrefQuickConvention::registerTemplate();
        } else if (h == "thousand") {
            d->m_gameAdapterName = Game::Tysacha::BVATysacha::kClassName;
            d->GameView = Game::Tysacha::BVVTysacha::registerTemplate();
            d->GameConventionView = Game::Tysacha::BVVTysachaConvention::registerTemplate();
            d->GameQuickConventionView = Game::Tysacha::BVVTysachaQuickConvention::registerTemplate();
        } else if (h == "joker") {
            d->m_gameAdapterName = Game::Joker::BVAJoker::kClassName;
            d->GameView = Game::Joker::BVVJoker::registerTemplate();
            d->GameConventionView = Game::Joker::BVVJokerConvention::registerTemplate();
            d->GameQuickConventionView = Game::Joker::BVVJokerQuickConvention::registerTemplate();
        } else if (h == "yahtzee") {
            d->m_gameAdapterName = Game::Yahtzee::BVAYahtzee::kClassName;
            d->GameView = Game::Yahtzee::BVVYahtzee::registerTemplate();
            d->GameQuickConventionView = Game::Yahtzee::BVVYahtzeeQuickConvention::registerTemplate();
        } else if (h.rfind("domino_", 0) == 0) {
            d->m_gameAdapterName = Game::Domino::BVADomino::kClassName;
            d->GameView = Game::Domino::BVVDomino::registerTemplate();
            d->GameConventionView = Game::Domino::BVVDominoConventionTemplates::convention();
            d->GameQuickConventionView = Game::Domino::BVVDominoQuickConvention::registerTemplate();
        } else if (h == "debertz") {
            d->m_gameAdapterName = Game::Debertz::BVADebertz::kClassName;
            d->GameView = Game::Debertz::BVVDebertz::registerTemplate();
            d->GameConventionView = Game::Debertz::BVVDebertzConvention::registerTemplate();
            d->GameQuickConventionView = Game::Debertz::BVVDebertzQuickConvention::registerTemplate();
        } else if (h == "devatka") {
            d->m_gameAdapterName = Game::Devatka::BVADevatka::kClassName;
            d->GameView = Game::Devatka::BVVDevatka::registerTemplate();
            d->GameConventionView = Game::Devatka::Convention::devatkaConventionTemplate();
            d->GameQuickConventionView = Game::Devatka::BVVDevatkaQuickConvention::registerTemplate();
        } else { // Durak and Bura: the table view the game window builds, the create-table and quick-play screens
            d->m_gameAdapterName = durak ? Game::Durak::BVADurak::kClassName : Game::Bura::BVABura::kClassName;
            d->GameView = Game::BVVGameTemplates::registerGameView(durak ? Game::Durak::BVVDurakView::templateName
                                                                         : Game::Bura::BVVBuraView::templateName);
            d->GameConventionView = durak ? Game::Durak::BVVDurakConventionTemplates::convention()
                                          : Game::Bura::BVVBuraConventionTemplates::convention();
            d->GameQuickConventionView = durak ? Game::Durak::BVVDurakConventionTemplates::quickConvention()
                                               : Game::Bura::BVVBuraConventionTemplates::quickConvention();
        }
        storage->games.push_back(d);
    }
    storage->create();
    Views::BVVGameStorage::setInstance(storage);
}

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
           "       [--walk] [--verbose] [--screenshot DIR] [--seat HANDLE] [--trust FILE] [--check]\n"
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
           "  --verbose also prints the packs sent and read and the state machines' steps.\n"
           "  --check only checks the arguments (exit code 2 and the reason when they are wrong).\n"
           "  SIGUSR1 pauses the application, SIGUSR2 resumes it, Ctrl-C (SIGINT, SIGTERM) stops it.\n";
}

const std::vector<std::string>& BVHost::games()
{
    static const std::vector<std::string> handles{"durak2_podkidnoy", "durak2_perevodnoy", "durak2_dozavala",
                                                  "durak2_teams",     "durak2_teams_p",    "bura",
                                                  "bkozel2",          "preference",        "thousand",
                                                  "joker",
                                                  "yahtzee",
                                                  "domino_classical",
                                                  "domino_osel",
                                                  "domino_kozel",
                                                  "debertz",
                                                  "devatka"};
    return handles;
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
        } else if (arg == "--trust") {
            auto v = value("--trust");
            if (!v)
                return std::nullopt;
            o.trust = *v;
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
        } else if (arg == "--walk") {
            o.walk = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--check") {
            o.check = true;
        } else if (arg == "--seat") {
            auto v = value("--seat");
            if (!v)
                return std::nullopt;
            o.seat = *v;
        } else if (arg == "--shot-every") {
            auto v = value("--shot-every");
            if (!v)
                return std::nullopt;
            auto every = parseSeconds(*v);
            if (!every) {
                error = "--shot-every takes a number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
            o.boutShotSeconds = *every;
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
                // The window is the device's screen: the client lays itself out for its pixels.
                platform->screen()->resize(window->pixelWidth(), window->pixelHeight());
                // Its mouse is a pointer: the games' hands take clicks.
                platform->setPointerInput(true);
                // A web page's window for an outside address is the system browser here.
                Platform::BVWebWindow::install(std::make_shared<Platform::BVBrowserWebWindow>());
                print("host: window open, " + std::to_string(window->pixelWidth()) + "x" +
                      std::to_string(window->pixelHeight()) +
                      " pixels (F9 pauses and resumes, Escape is back, Tab moves to the next field)");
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
#if BV_HAVE_WINDOW
        const bool walk = !window || m_options.walk;
#else
        const bool walk = true;
#endif

        auto watch = std::make_shared<OpenWatch>(print);
        BVHostSeat seat(m_options.seat);
        // At the dice table the road plays one turn (where the road walks, or pictures are asked for).
        std::unique_ptr<BVVYahtzeeRoad> yahtzeeRoad;
        if (m_options.seat == "yahtzee" && (walk || shots))
            yahtzeeRoad = std::make_unique<BVVYahtzeeRoad>();
        std::unique_ptr<Modules::BVApplicationLobbyRoad> road;
        bool watching = false;
        bool walked = false; // the road reached its goal
        int32_t tableShotIn = 0; // frames until the seated table is shot
        std::unique_ptr<BVHostTableShots> boutShots;
        if (shots)
            boutShots = std::make_unique<BVHostTableShots>(
                m_options.screenshots, static_cast<int64_t>(m_options.boutShotSeconds * 1000.0));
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
                if (asked.resized)
                    platform->screen()->resize(window->pixelWidth(), window->pixelHeight());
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
#if BV_HAVE_WINDOW
            if (window)
                window->setPaused(paused);
#endif
            const std::string roadShot = yahtzeeRoad && seat.seated() ? yahtzeeRoad->step(scene.root(), print) : "";
            scene.frame();
#if BV_HAVE_WINDOW
            if (window) {
                // A screen is shot in the frame after its show transition ended and was drawn.
                auto shot = shots ? shots->next() : std::filesystem::path();
                if (shot.empty() && shots && !roadShot.empty())
                    shot = m_options.screenshots / roadShot;
                // The seated table too: the game screen's own shot shows it still loading.
                if (shot.empty() && shots && tableShotIn > 0 && --tableShotIn == 0)
                    shot = m_options.screenshots / "BVSGame-table.png";
                if (shot.empty() && boutShots && (walked || seat.seated()))
                    shot = boutShots->frame(scene, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        now - started).count(), walk);
                std::string error;
                if (!window->draw(shot, &error))
                    print("host: " + error);
                else if (!shot.empty())
                    print("host: screenshot " + shot.string());
            }
            if (m_options.onFrame)
                m_options.onFrame(scene, window.get());
#else
            if (m_options.onFrame)
                m_options.onFrame(scene, nullptr);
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
            // lobby, and on into the first room unless a seat is to be taken. In a window the
            // person drives, unless a walk was asked for.
            if (m_options.signIn && walk && !road && watch->m_seen && watch->m_error == 0)
                road = std::make_unique<Modules::BVApplicationLobbyRoad>(
                    scene,
                    m_options.seat.empty() ? Modules::BVApplicationLobbyRoad::Goal::table
                                           : Modules::BVApplicationLobbyRoad::Goal::signIn,
                    [print](const std::string& path) { print("host: presses " + path); });
            // A road is walked once: from its goal on the person (or the seat) drives, and a
            // screen stepped back to is not walked into again.
            if (road && !walked) {
                road->step();
                if (road->arrived()) {
                    auto report = road->gameReport();
                    if (!report.empty()) {
                        print("road: BVSGame");
                        print("road: game view " + report);
                        tableShotIn = 30; // half a second for the seats to take their places
                    }
                    walked = !report.empty() || !m_options.seat.empty();
                }
            }
            if (!m_options.seat.empty() && !seat.seated()) {
                seat.step(print);
                if (seat.seated())
                    tableShotIn = 90; // the deal and the first dialog come in the next frames
            }
            next += kFrame;
            now = std::chrono::steady_clock::now();
            if (next > now)
                std::this_thread::sleep_for(next - now);
            else
                next = now;
        }
        print("host: stopping");
        seat.leave();
        // A table the run sits at is left with the lobby before the client goes: the game screen
        // steps back and the leave goes out in the frames that follow.
        if (auto* nav = Views::BVNavigatorBase::navigator(); nav && dynamic_cast<Game::BVSGame*>(nav->LastSceneInStack())) {
            print("host: leaving the table");
            nav->sceneBack(true);
            for (int i = 0; i < 30; ++i) {
                scene.frame();
                std::this_thread::sleep_for(kFrame);
            }
        }
        root->stop();
        result = watch->m_seen && watch->m_error == 0 && !seat.failed() ? 0 : 1;
        if (!watch->m_seen)
            print("host: the application did not open");
        else if (watch->m_error != 0)
            print("host: the application failed to open, error " + std::to_string(watch->m_error));
    }
    print("host: stopped");
    return result;
}

} // namespace BV::Host
