// The geometry of every screen and modal template the application registers, in each device
// profile the editions use: a client of the durak edition signs in against the scripted service
// on loopback and walks into a room of 13 tables whose players have long Cyrillic nicknames;
// each screen on the way is checked once its show transition has finished, then the room with a
// table's panel open, each of the room's tabs and the table's page; every other registered screen is opened by name with
// a long Cyrillic message and every modal shown, their input fields filled with a long name. The list of templates is the
// prefab storage's, so a new template is checked without a new line here.
//
// The violations are printed per profile and template and fail the test; BV_GEOMETRY_STRICT=0
// in the environment only reports them (for looking at a layout in the making).

#include "tests/app/test_shell_client.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVLabelCheck.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerChat.h"
#include "tests/support/BVPackPeerLobby.h"
#include "tests/support/BVPackPeerPresents.h"
#include "tests/support/BVPackPeerProfiles.h"
#include "tests/support/BVPackPeerTops.h"
#include "tests/support/BVPackPeerService.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVPeerPictures.h"

#include "app/BVApplicationLobbyRoad.h"
#include "ui/view/BVVPictures.h"
#include "platform/net/BVNetService.h"
#include "core/BVRuntime.h"
#include "ui/screens/BVContextTextCode.h"
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVPMTablesQuick.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVSTableInfo.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "lobby/rooms/BVVTableInfo.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/modals/BVVModal.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalNews.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/pickers/BVVPickerBase.h"
#include "model/users/BVMUser.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"
#include "ui/view/BVVScrollCell.h"

#include <gtest/gtest.h>

#ifdef BV_SCREENS_WINDOW
#include "platform/window/BVWindow.h"
#include "tests/window/BVWindowFixture.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using BV::Platform::BVDeviceProfile;
using BV::Platform::BVNodePtr;
using BV::Test::BVGeometryCheck;
using BV::Test::BVGeometryViolation;
using BV::Test::BVLabelCheck;
using BV::Test::BVLabelViolation;
using BV::Test::BVPackPeer;
using BV::Test::BVPackPeerLobby;
using BV::Test::ShellClient;
using Goal = BV::Modules::BVApplicationLobbyRoad::Goal;

namespace {

constexpr const char* kRoom = "/durak2_podkidnoy/1";
constexpr int32_t kTables = 13;
constexpr int32_t kTopRows = 50; // a full top, and the competitions' charts of the same users
constexpr int32_t kFirstTable = 21;
const std::string kLongName = "Очень длинное имя игрока";
// What a screen opened by name is given to show (the error screens print it).
const std::string kLongMessage =
    "Сервер временно недоступен. Пожалуйста, повторите попытку через несколько минут или напишите нам.";

bool strict()
{
    const char* v = std::getenv("BV_GEOMETRY_STRICT");
    return !v || std::string(v) != "0";
}

std::string urlEncoded(const std::string& text)
{
    std::string out;
    char buf[4];
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// What one template showed in one profile.
struct Seen {
    std::string name;
    std::vector<BVGeometryViolation> violations;
    std::vector<BVLabelViolation> words; // labels with no words, a key, a placeholder, cut or faint
    std::string problem; // it could not be shown
    int32_t elements = 0; // visible controls and texts checked
};

// A client of the durak edition in one device profile, against a service whose first room
// holds 13 tables of two to six seats, their players with long Cyrillic nicknames.
struct GeometryClient {
    BVDeviceProfile profile;
    BVPackPeer service;
    BVPackPeerLobby lobby{service};
    // What the profile, gift, present, photo and chat screens ask, served as the local service
    // serves it, so each is checked filled.
    std::shared_ptr<BV::Test::BVChatHub> chatHub = std::make_shared<BV::Test::BVChatHub>();
    std::shared_ptr<BV::Test::BVPresentsScript> presents;
    std::shared_ptr<BV::Test::BVProfilesScript> profiles;
    ShellClient client;
    std::unique_ptr<BV::Modules::BVApplicationLobbyRoad> road;
    std::vector<Seen> seen;
    std::vector<std::weak_ptr<BV::Platform::BVNode>> checkedScreens;
    BV::Views::BVVSceneBase* lastTop = nullptr;
    int32_t idle = 0;                         // frames lastTop has been on top, settled
    BV::Views::BVVSceneBase* chosen = nullptr; // the layout choice pressed

    explicit GeometryClient(const BVDeviceProfile& p) : profile(p), client("durak", p)
    {
        std::map<int32_t, std::string> users;
        int32_t nextUser = 100;
        for (int32_t i = 0; i < kTables; ++i) {
            const int32_t seats = 2 + i % 5;
            std::string players;
            for (int32_t s = 0; s < seats - (i % 2); ++s) {
                const int32_t id = nextUser++;
                users[id] = "nick=\"" + urlEncoded(kLongName + " " + std::to_string(id)) + "\"";
                players += (players.empty() ? "" : ",") + std::to_string(id);
            }
            // The table's own settings close its description: a 36-card deck, attackers in turn.
            lobby.setTable(kRoom, kFirstTable + i,
                           {BVPackPeerLobby::desc(seats, players, 1000 * (i + 1) * (i + 1) * (i + 1), i % 4 == 3) +
                            "36,p"});
        }
        // The room's tabs: full tops and charts of users with long names.
        std::vector<int32_t> charted;
        for (int32_t id = 2001; id <= 2000 + kTopRows; ++id) {
            users[id] = "nick=\"" + urlEncoded(kLongName + " " + std::to_string(id)) + "\"";
            charted.push_back(id);
        }
        BV::Test::serveTops(service, BV::Test::serviceBoard(charted), 0);
        BV::Test::serveTopRows(service, kTopRows);
        // The signed-in user too: the own profile asks for it.
        users[BVPackPeer::kUser] = "nick=\"" + urlEncoded(kLongName) + "\"";
        service.serveUsers(users);
        BV::Test::serveChat(service, chatHub, BVPackPeer::kUser);
        presents = BV::Test::servePresentsOn(service, {2001, 2002, 2003});
        profiles = BV::Test::serveProfilesOn(service, 2001, 2002);
        // The avatars and the gift and award pictures, from the https picture host the locator
        // names, as the local service serves them.
        BV::Test::serveWhatIsHandedOut(service, true);
        BV::Test::servePictures(service.authPeer());
        client.with([&] {
            BV::Platform::BVNetService::install(
                client.runtime(), BV::Platform::BVNetService::create(&client.runtime(), BV::Test::BVPeerNet::quick()));
        });
        std::filesystem::create_directories(client.dataPath());
        std::ofstream(client.dataPath() / "app.global.config") << service.globalDocument();
        client.frame();
        client.with([&] {
            if (!BV::Views::BVVGameStorage::getInstance()) {
                auto storage = std::make_shared<BV::Views::BVVGameStorage>();
                auto game = std::make_shared<BV::Views::BVGame>();
                game->gameName = "durak2_podkidnoy";
                storage->games.push_back(game);
                storage->create();
                BV::Views::BVVGameStorage::setInstance(storage);
            }
            road = std::make_unique<BV::Modules::BVApplicationLobbyRoad>(client.scene(), Goal::room);
        });
    }

    static BV::Views::BVNavigatorBase* nav() { return BV::Views::BVNavigatorBase::navigator(); }
    BV::Views::BVVSceneBase* top()
    {
        return client.with([] { return nav() ? nav()->LastSceneInStack() : nullptr; });
    }
    BV::Lobby::BVSRoomQuick* room() { return dynamic_cast<BV::Lobby::BVSRoomQuick*>(top()); }
    static std::string nameOf(const BV::Views::BVVSceneBase* s)
    {
        std::string name = s && s->node() ? s->node()->name() : "";
        constexpr std::string_view suffix = " scene";
        if (name.ends_with(suffix))
            name.resize(name.size() - suffix.size());
        return name;
    }
    bool transitionsDone()
    {
        return client.with([] { return nav() && nav()->noAnimPlaying(); });
    }

    // The checker with this client's scale and the profile's safe area.
    std::vector<BVGeometryViolation> check(const BVNodePtr& at)
    {
        return client.with([&] {
            BVGeometryCheck::Device d{client.root().scale(), profile.safeArea};
            return BVGeometryCheck(d).check(at ? at : client.scene().root());
        });
    }
    std::vector<BVLabelViolation> words(const BVNodePtr& at)
    {
        return client.with([&] {
            BVGeometryCheck::Device d{client.root().scale(), profile.safeArea};
            return BVLabelCheck(d).check(at ? at : client.scene().root());
        });
    }
    void record(const std::string& name, const BVNodePtr& at = nullptr)
    {
        int32_t elements = client.with([&] {
            auto top = at ? at : client.scene().root();
            int32_t n = static_cast<int32_t>(top->componentsInChildren<BV::Platform::BVSelectable>(false).size());
            for (const auto& l : top->componentsInChildren<BV::Platform::BVLabel>(false))
                n += l->text().empty() ? 0 : 1;
            return n;
        });
        seen.push_back({name, check(at), words(at), "", elements});
        shoot(name);
    }
    // With BV_SCREENS_SHOTS set (and a display), each checked screen is also drawn there as
    // PROFILE-NAME.png, to be looked at.
    void shoot(const std::string& name)
    {
#ifdef BV_SCREENS_WINDOW
        const char* dir = std::getenv("BV_SCREENS_SHOTS");
        if (!dir || !*dir || !BV::Test::haveDisplay())
            return;
        client.with([&] {
            if (!window) {
                window = std::make_unique<BV::Platform::BVWindow>(client.scene(), profile);
                std::string error;
                if (!window->open("screens", error, true)) {
                    std::printf("no window for the screens' pictures: %s\n", error.c_str());
                    return;
                }
            }
            std::filesystem::create_directories(dir);
            std::string file = profile.name + "-" + name + ".png";
            for (auto& c : file)
                if (c == '/' || c == '#' || c == ' ')
                    c = '_';
            window->draw(std::filesystem::path(dir) / file);
        });
#else
        (void)name;
#endif
    }
#ifdef BV_SCREENS_WINDOW
    std::unique_ptr<BV::Platform::BVWindow> window;
#endif
    bool recorded(const std::string& name) const
    {
        for (const auto& s : seen)
            if (s.name == name)
                return true;
        return false;
    }

    // Checks the top screen once it has stayed on top with no transition for a few frames; a
    // second screen of one template is recorded as NAME#2.
    void observe()
    {
        auto* s = top();
        if (s != lastTop || !transitionsDone()) {
            lastTop = s;
            idle = 0;
            return;
        }
        if (!s)
            return;
        auto node = client.with([&] { return s->node(); });
        for (const auto& w : checkedScreens)
            if (w.lock() == node)
                return;
        std::string name = nameOf(s);
        if (name == BV::Lobby::BVSRoomQuick::sceneName)
            return; // checked once its tables are there
        // Checked once what it asked for is in: its "Please wait" gone, and a few frames more.
        const auto now = std::chrono::steady_clock::now();
        if (idle == 0)
            waitingSince = now;
        // The game screen waits on its table join, which the walk holds on purpose.
        if (name != "BVSGame" && waiting()) {
            idle = 1;
            if (now - waitingSince < kLongestWait)
                return;
            checkedScreens.push_back(node);
            seen.push_back({name, {}, {}, "still on \"Please wait\" after 4 s"});
            shoot(name);
            return;
        }
        if (++idle != 4)
            return;
        checkedScreens.push_back(node);
        std::string key = name;
        for (int32_t n = 2; recorded(key); ++n)
            key = name + "#" + std::to_string(n);
        record(key);
    }

    // A "Please wait" shown anywhere on the scene.
    bool waiting()
    {
        return client.with([&] {
            const auto& localize = BV::Common::BVRuntime::current().localize();
            const std::string text = localize ? localize("wait.Waiting", std::nullopt) : "Please wait";
            for (const auto& l : client.scene().root()->componentsInChildren<BV::Platform::BVLabel>(false))
                if (l->text() == text && l->node() && l->node()->activeInHierarchy())
                    return true;
            // A record's row still on its loader: its details have not come, its words not shown.
            bool loading = false;
            client.scene().root()->visit(false, [&](const BV::Platform::BVNode& n) {
                loading = n.name() == "loader" && n.activeInHierarchy();
                return !loading;
            });
            if (loading)
                return true;
            // A picture still on its way from the picture host: neither it nor its default shows.
            auto on = [](const auto& c) { return c && c->node() && c->node()->activeSelf(); };
            for (const auto& image : client.scene().root()->componentsInChildren<BV::Views::BVVSimpleImage>(false)) {
                auto square = std::dynamic_pointer_cast<BV::Views::BVVImage>(image);
                if (image->m_image && image->node() && image->node()->activeInHierarchy() &&
                    !on(image->m_mainImage) && !(square && on(square->m_default)))
                    return true;
            }
            return false;
        });
    }
    static constexpr std::chrono::milliseconds kLongestWait{4000};
    std::chrono::steady_clock::time_point waitingSince{};
    // Whether the screen on top has been checked (or found still waiting).
    bool checkedTop()
    {
        auto* s = top();
        auto node = client.with([&] { return s ? s->node() : nullptr; });
        for (const auto& w : checkedScreens)
            if (node && w.lock() == node)
                return true;
        return false;
    }

    // Frames with a step of the road each until pred holds; the network runs on its own thread,
    // so the wait is bounded in real time.
    bool walkUntil(const std::function<bool()>& pred, bool walk = true, int64_t wallMs = 20000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
        while (!client.with(pred)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            client.frame();
            observe();
            if (walk) {
                chooseTheLayout();
                client.with([&] { road->step(); });
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A tablet held upright starts on the layout choice; a person there picks the phone's
    // upright layout, which keeps the device as it is held (once the choice has been checked).
    void chooseTheLayout()
    {
        auto* s = top();
        if (nameOf(s) != "BVSRotate" || idle < 3 || chosen == s)
            return;
        chosen = s;
        press(named(client.with([&] { return s->node(); }), "m_buttonPhonePort"));
    }
    BVNodePtr named(const BVNodePtr& at, const std::string& name)
    {
        return client.with([&] {
            BVNodePtr found;
            if (at)
                at->visit(false, [&](const BV::Platform::BVNode& n) {
                    if (n.name() != name)
                        return true;
                    found = std::const_pointer_cast<BV::Platform::BVNode>(n.shared_from_this());
                    return false;
                });
            return found;
        });
    }

    // Frames until the top screen has settled (no transition for a few frames).
    bool settle(int32_t frames = 6)
    {
        int32_t quiet = 0;
        return walkUntil([&] { return transitionsDone() && ++quiet > frames; }, false);
    }

    // The first cell of the list that shows a table.
    std::shared_ptr<BV::Lobby::BVVQuickTableCell> firstCell()
    {
        auto* r = room();
        if (!r || !r->m_collection)
            return nullptr;
        for (const auto& h : r->m_collection->places) {
            auto cell = h ? std::dynamic_pointer_cast<BV::Lobby::BVVQuickTableCell>(h->getCell()) : nullptr;
            if (cell && cell->m_table && cell->node() && cell->node()->activeInHierarchy())
                return cell;
        }
        return nullptr;
    }
    size_t listed()
    {
        auto* r = room();
        if (!r || !r->m_proom || !r->m_proom->m_presentationTables)
            return 0;
        return r->m_proom->m_presentationTables->m_presentedTables.size();
    }
    // Texts shown under a node (none while it is hidden).
    size_t shownTexts(const BVNodePtr& at)
    {
        if (!at || !at->activeInHierarchy())
            return 0;
        size_t n = 0;
        for (const auto& l : at->componentsInChildren<BV::Platform::BVLabel>(false))
            n += l->text().empty() ? 0 : 1;
        return n;
    }
    bool press(const BVNodePtr& node)
    {
        return node && client.with([&] { return BV::Platform::BVSceneProbe(client.scene()).press(node); });
    }

    // Types a long name into every input field shown, as a person filling the form would.
    void fillInputs()
    {
        client.with([&] {
            for (auto& f : client.scene().root()->componentsInChildren<BV::Platform::BVInputField>(false))
                if (!f->password)
                    f->setText(kLongName);
        });
    }

    // ---- The walk

    // The road's screens, the room full, its table panel and the table's page.
    void walkTheRoad()
    {
        if (!walkUntil([&] { return road->arrived(); })) {
            seen.push_back({"(road)", {}, {}, "the road did not reach the room; on top: " + nameOf(top())});
            return;
        }
        if (!walkUntil([&] { return room() && room()->m_isInRoom && listed() == kTables && firstCell(); })) {
            seen.push_back({"BVSRoom", {}, {}, "the room did not list its 13 tables (" + std::to_string(listed()) +
                                               " listed, on top: " + nameOf(top()) + ")"});
            return;
        }
        settle();
        record("BVSRoom");
        if (!press(client.with([&] { return firstCell()->node(); })) ||
            !walkUntil([&] { return room() && room()->m_tableInfo && room()->m_tableInfo->m_isInTableInfo; }, false)) {
            seen.push_back({"BVSRoom+panel", {}, {}, "the table's panel did not open"});
            return;
        }
        settle();
        record("BVSRoom+panel");
        // Each tab of the room shows its own page, filled from the service.
        const std::pair<const char*, const char*> tabs[] = {
            {"CompetitionTabButton", "competitionTab"}, {"TopTabButton", "topTab"}, {"Top2TabButton", "top2Tab"}};
        for (const auto& [button, page] : tabs) {
            auto roomNode = client.with([&] { return room()->node(); });
            const bool pressed = press(named(roomNode, button));
            auto shown = named(roomNode, page); // found once shown
            if (!pressed || !walkUntil([&] { return shownTexts(shown) >= 12; }, false)) {
                seen.push_back({std::string("BVSRoom+") + page, {}, {},
                                "the tab's page did not fill (" +
                                    std::to_string(client.with([&] { return shownTexts(shown); })) + " texts)"});
                return;
            }
            settle();
            record(std::string("BVSRoom+") + page);
        }
        press(named(client.with([&] { return room()->node(); }), "TableInfoTabButton"));
        auto button = named(client.with([&] { return room()->node(); }), "TableInfoButton");
        auto* roomScreen = top();
        if (!press(button) || !walkUntil([&] {
                auto* page = dynamic_cast<BV::Lobby::BVSTableInfo*>(top());
                return page && page->m_isInTableInfo;
            }, false)) {
            seen.push_back({BV::Lobby::BVSTableInfo::sceneName, {}, {}, "the table's page did not open"});
            return;
        }
        settle(); // observe() records the page
        client.with([&] { nav()->sceneBack(true); });
        walkUntil([&] { return top() == roomScreen; }, false, 5000);
    }

    // The game screen over the room as a table's join leaves it: the window loading the table
    // under its bar (the join is held, so the window stays there while it is checked).
    void openTheGame()
    {
        service.holdPath("/lobby/table_join");
        auto* before = top();
        auto table = std::make_shared<BV::Models::BVMTable>("durak2_podkidnoy", 1, kFirstTable);
        client.with([&] { nav()->gotoScene("BVSGame", table); });
        if (!walkUntil([&] { return nameOf(top()) == "BVSGame"; }, false, 5000)) {
            seen.push_back({"BVSGame", {}, {}, "did not come on top"});
            return;
        }
        settle(); // observe() records it
        walkUntil([&] { return checkedTop(); }, false, 6000);
        client.with([&] { nav()->sceneBack(true); });
        walkUntil([&] { return top() == before; }, false, 5000);
        // The join's answer comes after the person has left the table: the room stays, past the
        // time the client gives a request.
        const std::string after = "BVSGame, then back";
        // The join waits in the session's queue for its next update, and then goes out on the
        // client's network thread: the client runs on while the service waits for it (a walk
        // back of a frame or two leaves it queued).
        const bool joined = walkUntil([&] { return service.waitCommand("/lobby/table_join", 1, 0); }, false, 10000);
        if (!joined || service.answerHeld("/lobby/table_join") == 0) {
            seen.push_back({after, {}, {}, "no table join was held to answer"});
            return;
        }
        walkUntil([] { return false; }, false, 300); // the answer reaches the client
        client.runFor(40000);
        settle();
        if (top() != before)
            seen.push_back({after, {}, {}, "the room did not stay on top (now " + nameOf(top()) + ")"});
        else if (shows("Something went wrong") || client.logged("timeout server /lobby/table_join"))
            seen.push_back({after, {}, {}, "the late join's answer ended the session"});
    }

    // A label showing `text` anywhere on the scene.
    bool shows(const std::string& text)
    {
        return client.with([&] {
            for (const auto& l : client.scene().root()->componentsInChildren<BV::Platform::BVLabel>(false))
                if (l->text() == text && l->node() && l->node()->activeInHierarchy())
                    return true;
            return false;
        });
    }

    // Every registered screen the road did not show, opened by name over the room with a long
    // message as its context.
    void openTheOthers()
    {
        auto names = client.with([] {
            std::vector<std::string> out;
            auto storage = BV::Views::BVVPrefabStorage::getInstance();
            if (!storage)
                return out;
            for (const auto& t : {storage->sceneAppLoad, storage->sceneNotFound, storage->sceneDownloading})
                if (t)
                    out.push_back(t->name());
            for (const auto& t : storage->scenes)
                if (t)
                    out.push_back(t->name());
            return out;
        });
        for (const auto& name : names) {
            if (recorded(name))
                continue;
            auto* before = top();
            client.with([&] {
                // Another user's profile shows a user of the service; the others print the message.
                BV::Common::BVObjectPtr context = BV::Views::BVContextText::make(kLongMessage);
                if (name == "BVSUserInfo")
                    context = BV::Models::BVMUser::bvUser(2001);
                nav()->gotoScene(name, context);
            });
            if (!walkUntil([&] { return top() != before && nameOf(top()) == name; }, false, 5000)) {
                seen.push_back({name, {}, {}, "did not come on top"});
                continue;
            }
            fillInputs();
            settle();
            walkUntil([&] { return checkedTop(); }, false, 6000); // observe() records it
            client.with([&] { nav()->sceneBack(true); });
            settle();
        }
    }

    // What a modal shown by name is given: another user's profile shows a user of the service.
    static BV::Common::BVObjectPtr contextOf(const std::string& name)
    {
        if (name == "BVVModalUserInfo")
            return BV::Models::BVMUser::bvUser(2001);
        if (name == "BVVWait" || name == "BVVWaitLarge")
            return BV::Views::BVVModalText::make("wait.Waiting");
        return nullptr;
    }
    // The words the product's openers give the shared modals (a question, a choice of buttons):
    // the longest the product uses, so their fit is checked too.
    static void fillAsItsOpener(BV::Views::BVVModal& modal)
    {
        if (auto* q = dynamic_cast<BV::Views::BVVModalYesNo*>(&modal))
            q->setLabes("Delete account", "Yes", "No", kLongMessage);
        else if (auto* n = dynamic_cast<BV::Views::BVVModalNews*>(&modal))
            n->setLabes("Help", kLongMessage, "OK");
        if (auto* p = dynamic_cast<BV::Views::BVVPicker2Buttons*>(&modal)) {
            p->setButton1Label("Take a photo");
            p->setButton2Label("Choose from the gallery");
        }
        if (auto* p = dynamic_cast<BV::Views::BVVPicker4Buttons*>(&modal)) {
            p->setButton3Label("Delete the photo");
            p->setButton4Label("Cancel");
        }
    }

    // Every registered modal, shown over the screen on top and checked on its own.
    void showTheModals()
    {
        auto modals = client.with([] {
            auto storage = BV::Views::BVVPrefabStorage::getInstance();
            return storage ? storage->modals : std::vector<BV::Platform::BVTemplatePtr>{};
        });
        for (const auto& tmpl : modals) {
            if (!tmpl)
                continue;
            auto modal = client.with([&] {
                auto manager = BV::Views::BVVModalManager::manager();
                return manager ? manager->modalShow(tmpl, contextOf(tmpl->name()), false) : nullptr;
            });
            if (!modal || !modal->node()) {
                seen.push_back({tmpl->name(), {}, {}, "did not show"});
                continue;
            }
            client.with([&] { fillAsItsOpener(*modal); });
            fillInputs();
            client.frames(3);
            // A modal that asks the service for its content (a profile) is read once it is in.
            auto node = client.with([&] { return modal->node(); });
            walkUntil([&] {
                for (const auto& w : words(node))
                    if (w.kind == BVLabelViolation::Kind::Empty)
                        return false;
                return true;
            }, false, 3000);
            record(tmpl->name(), client.with([&] { return modal->node(); }));
            client.with([&] {
                if (auto manager = BV::Views::BVVModalManager::manager())
                    manager->modalHide(modal);
            });
            client.frames(2);
        }
    }
};

// Violations by template and profile, for one table after every profile has run.
std::map<std::string, std::map<std::string, std::string>>& matrix()
{
    static std::map<std::string, std::map<std::string, std::string>> m;
    return m;
}
const std::vector<std::string> kProfiles = {"phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"};

class MatrixPrinter : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (matrix().empty())
            return;
        std::string out = "geometry violations by template and profile:\n";
        char line[256];
        std::snprintf(line, sizeof line, "  %-24s", "template");
        out += line;
        for (const auto& p : kProfiles) {
            std::snprintf(line, sizeof line, " %17s", p.c_str());
            out += line;
        }
        out += "\n";
        for (const auto& [name, byProfile] : matrix()) {
            std::snprintf(line, sizeof line, "  %-24s", name.c_str());
            out += line;
            for (const auto& p : kProfiles) {
                auto it = byProfile.find(p);
                std::snprintf(line, sizeof line, " %17s", it == byProfile.end() ? "-" : it->second.c_str());
                out += line;
            }
            out += "\n";
        }
        std::printf("%s", out.c_str());
    }
};
const auto* const kMatrixPrinter = ::testing::AddGlobalTestEnvironment(new MatrixPrinter);

std::string summary(const std::string& profile, const std::vector<Seen>& seen, size_t modals, size_t detailLines)
{
    std::string out;
    size_t total = 0;
    for (const auto& s : seen) {
        total += s.violations.size();
        matrix()[s.name][profile] = s.problem.empty() ? std::to_string(s.violations.size()) : "not shown";
        std::map<std::string, int32_t> kinds;
        for (const auto& v : s.violations)
            ++kinds[BVGeometryCheck::kindName(v.kind)];
        out += "  " + profile + " " + s.name + ": ";
        if (s.problem.empty())
            out += std::to_string(s.violations.size()) + " violations in " + std::to_string(s.elements) + " elements";
        else
            out += "NOT CHECKED (" + s.problem + ")";
        std::string sep = " (";
        for (const auto& [k, n] : kinds) {
            out += sep + k + " " + std::to_string(n);
            sep = ", ";
        }
        out += kinds.empty() ? "\n" : ")\n";
        for (size_t i = 0; i < s.violations.size() && i < detailLines; ++i)
            out += "      " + BVGeometryCheck::describe({s.violations[i]});
    }
    return "geometry " + profile + ": " + std::to_string(seen.size()) + " screens and modals (" +
           std::to_string(modals) + " modal templates registered), " + std::to_string(total) + " violations\n" + out;
}

class ScreenGeometry : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(ScreenGeometry, EveryRegisteredTemplateFitsTheDevice)
{
    auto profile = BVDeviceProfile::byName(GetParam());
    ASSERT_TRUE(profile);
    GeometryClient g(*profile);
    g.walkTheRoad();
    g.openTheOthers();
    g.showTheModals();
    // Last: its held table join would keep every later request waiting.
    g.openTheGame();

    const bool hard = strict();
    const size_t modals = g.client.with([] {
        auto storage = BV::Views::BVVPrefabStorage::getInstance();
        return storage ? storage->modals.size() : size_t{0};
    });
    std::printf("%s", summary(GetParam(), g.seen, modals, hard ? 0 : 3).c_str());
    for (const auto& s : g.seen) {
        // A screen that cannot be shown is a fault of the walk, strict or not.
        EXPECT_TRUE(s.problem.empty()) << GetParam() << " " << s.name << ": " << s.problem;
        RecordProperty(GetParam() + "/" + s.name, static_cast<int>(s.violations.size()));
        if (hard && !s.violations.empty())
            ADD_FAILURE() << GetParam() << " " << s.name << ": " << s.violations.size() << " violations\n"
                          << BVGeometryCheck::describe(s.violations);
        // Every visible label says something a person can read, strict or not.
        if (!s.words.empty())
            ADD_FAILURE() << GetParam() << " " << s.name << ": " << s.words.size() << " labels without words\n"
                          << BVLabelCheck::describe(s.words);
    }
    EXPECT_TRUE(g.recorded("BVSEnter") && g.recorded("BVSLobby") && g.recorded("BVSRoom"))
        << "the road's screens were checked";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScreenGeometry,
                         ::testing::ValuesIn(kProfiles),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });
