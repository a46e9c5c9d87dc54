// bv_service_peer: the scripted game service as a local server for the run command.
//   bv_service_peer [--port N] [--data DIR] [--ping SECONDS]
// Serves the global document, the locator, the HTTP and WebSocket pack channels with the
// default answers of the test peer (a guest or account logon succeeds). With --data it writes
// the cached global document "app.global.config" into the client's data folder, so the client
// finds this server the way a deployment's client finds its own. With --ping it sends the
// keep-alive command to the signed-in client every N seconds. Every game handle has a table
// (room 1, table 1; and the logon's default table) that answers the table handshake and seats
// the client, and relays what a client-ruled game's seats send (packets, snapshots, shuffles,
// votes). It also serves a few small generated asset bundles (the lobby's, the cards' and one
// game's): the bundle list at "/bundles.xml" and the files below "/content/android/". Prints "listening PORT" once ready
// and serves until SIGINT or SIGTERM. A few rooms hold tables that keep changing (in each room
// one change a second: a table comes, one changes, one goes) while a client watches them.
// It hands out only what it serves: the usage tracker at "/tracker.php" on its own plain
// port (named in the locator's config), and as the picture host its TLS peer, which serves the
// news feed and small generated pictures (avatars, gifts, awards, album photos); the bank's
// list names the bonus games, served on the TLS cgi host.

#include "tests/peer/BVPeerBundles.h"
#include "tests/peer/BVStopSignals.h"
#include "tests/service/BVServiceBots.h"
// Each game's referee, one row a game.
#include "tests/service/BVServiceReferees.h"
#include "tests/service/BVServiceRoulette.h"
#include "tests/service/BVServiceLobby.h"
#include "core/BVData.h"
#include "model/cache/BVGameHandles.h"
#include "platform/image/BVImageCodec.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPeerPictures.h"
#include "tests/support/BVPackPeerBank.h"
#include "tests/support/BVGameRelay.h"
#include "tests/support/BVPackPeerChat.h"
#include "tests/support/BVPackPeerChatRoom.h"
#include "tests/support/BVPackPeerPresents.h"
#include "tests/support/BVPackPeerProfiles.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerKinds.h"
#include "tests/service/BVServiceMatch3.h"
#include "tests/service/BVServiceBlackjack.h"
#include "tests/support/BVPackPeerYahtzee.h"
#include "tests/service/BVServiceGameEnd.h"
#include "tests/support/BVPackPeerTableJoin.h"
#include "tests/support/BVPackPeerLobby.h"
#include "tests/support/BVPackPeerService.h"
#include "tests/support/BVPackPeerBonus.h"
#include "tests/support/BVPackPeerTops.h"
#include "tests/support/BVPackPeerAssets.h"
#include "tests/support/BVPackPeerNews.h"
// The slot machines' one-seat tables.
#include "tests/service/BVServiceSlots.h"
#include "tests/service/BVServiceSlotsServer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A few users for the request cache's paths, so profiles, tops and searches have someone to show.
static void servePopulation(BV::Test::BVPackPeer& service)
{
    service.serveUsers(BV::Test::ServiceLobby::population());
    BV::Test::ServiceLobby::serveSearch(service);
}

// The user's balance as the server keeps it: an order of the bank's list credits the amount
// its offer names (a free bonus, or points through the payment stand-in that confirms every
// order) and the new balance is pushed, as the server's balance update does; the offer is
// taken in the list (a one-time bonus leaves it, a timed one waits), so that a second order of
// it is refused. The balance query answers the same amount.
static std::shared_ptr<std::atomic<int64_t>> serveBalance(BV::Test::BVPackPeer& service, BV::Test::BVPackPeerBank& bank)
{
    auto balance = std::make_shared<std::atomic<int64_t>>(BV::Test::BVPackPeer::kBalance);
    bank.onOrder([&service, balance](const std::string& product, std::string& list) {
        const auto credit = BV::Test::BVPackPeerBank::take(list, product);
        if (!credit)
            return false;
        if (*credit > 0) {
            const int64_t now = *balance += *credit;
            service.push("/bankerfun/balance_update",
                         "<user balance=\"" + BV::Test::BVPackPeer::codedBalance(now) + "\"/>");
        }
        return true;
    });
    service.respond("/bankerfun/balance_get", [balance](const BV::Test::BVPackPeer::Command& c) -> std::optional<std::string> {
        return BV::Test::BVPackPeer::ok(c, "<user balance=\"" + BV::Test::BVPackPeer::codedBalance(*balance) + "\"/>");
    });
    return balance;
}

// An edition's name as the run command gives it: letters, digits and underscores only, so that
// it can stand in an attribute as it is.
static bool plainWord(const std::string& w)
{
    return !w.empty() && w.size() <= 32 && std::all_of(w.begin(), w.end(), [](unsigned char c) {
        return std::islower(c) || std::isdigit(c) || c == '_';
    });
}

// The logon and registration answers, with `location` as the place the user was.
static void answerLogonsAt(BV::Test::BVPackPeer& service, const std::string& location)
{
    for (const char* path : {"/session/user/logon", "/session/user/register"})
        service.respond(path, [location](const BV::Test::BVPackPeer::Command& c) -> std::optional<std::string> {
            const bool guest = c.text.find("action=\"logon_guest\"") != std::string::npos;
            const std::string kind = BV::Test::BVPackPeer::answerKind(c.kind);
            return "<" + kind + " id=\"" + std::to_string(c.id) + "\" path=\"" + c.path + "\">" +
                   BV::Test::BVPackPeer::logonOk(location, guest) + "</" + kind + ">";
        });
}

int main(int argc, char** argv)
{
    uint16_t port = 0;
    std::filesystem::path data;
    int ping = 0;
    bool withBots = true; // the service's own players at the Durak and Bura tables
    bool bearOff = false; // backgammon rounds start at the bear-off (short window games)
    int32_t billiardsShots = 0; // billiards frames end by the scores after so many shots (0: the rules' own)
    std::string edition;  // the client's edition: its logon answer names that game as where the user was
    int slotBonusEvery = 0; // every n-th paid spin of a script machine also grants its bonus game
    int slotWinEvery = 0;   // every n-th paid spin of a server machine wins a line
    int slotRefuseJackpotSpins = 0; // the first n spins of each jackpot wheel are refused
    int slotBonusId = 0;    // the bonus those spins grant (0: the machine's first)
    // Above 0: every win of the server-family machine offers a card gamble.
    int slotGambleEvery = 0;
    int slotMatch3Spin = 0; // the server machine's n-th paid spin offers its match-3 bonus (0: never)
    int slotDropAtBoardStep = 0; // the server machine's board bonus drops the client at its n-th step (0: never)
    // The script machines' jackpots, levels and free games: the lite jackpot's start in
    // hundredths (the mega one ten times it; 0: none), every coin's start level (0: none), and
    // every n-th paid spin grants free games (0: only by the reels).
    long long slotJackpot = 0;
    int slotLevel = 0;
    int slotFreeEvery = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            port = static_cast<uint16_t>(std::atoi(argv[++i]));
        } else if (a == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (a == "--ping" && i + 1 < argc) {
            ping = std::atoi(argv[++i]);
        } else if (a == "--billiards-shots" && i + 1 < argc) {
            billiardsShots = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--bear-off") {
            bearOff = true;
        } else if (a == "--no-bots") {
            withBots = false;
        } else if (a == "--edition" && i + 1 < argc && plainWord(argv[i + 1])) {
            edition = argv[++i];
        } else if (a == "--slot-bonus-every" && i + 1 < argc) {
            slotBonusEvery = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--slot-win-every" && i + 1 < argc) {
            slotWinEvery = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--slot-bonus-id" && i + 1 < argc) {
            slotBonusId = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--slot-gamble-every" && i + 1 < argc) {
            slotGambleEvery = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--slot-match3-spin" && i + 1 < argc) {
            slotMatch3Spin = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--slot-jackpot" && i + 1 < argc) {
            slotJackpot = std::max(0LL, std::atoll(argv[++i]));
        } else if (a == "--slot-level" && i + 1 < argc) {
            slotLevel = std::clamp(std::atoi(argv[++i]), 0, 7);
        } else if (a == "--slot-free-every" && i + 1 < argc) {
            slotFreeEvery = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--slot-drop-at-board-step" && i + 1 < argc) {
            slotDropAtBoardStep = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--slot-refuse-jackpot-spins" && i + 1 < argc) {
            slotRefuseJackpotSpins = std::max(0, std::atoi(argv[++i]));
        } else {
            std::cerr << "usage: bv_service_peer [--port N] [--data DIR] [--ping SECONDS] [--no-bots] [--edition NAME] [--bear-off] [--billiards-shots N]"
                         " [--slot-bonus-every N] [--slot-win-every N] [--slot-bonus-id N] [--slot-gamble-every N] [--slot-match3-spin N]"
                         " [--slot-jackpot HUNDREDTHS] [--slot-level N] [--slot-free-every N]"
                         " [--slot-refuse-jackpot-spins N] [--slot-drop-at-board-step N]\n";
            return 2;
        }
    }
    BV::Test::BVStopSignals signals;

    try {
        BV::Test::BVPackPeer service(port);
        servePopulation(service);
        // The CA the run's client trusts, beside the data folder where the run command and the
        // window tests look for it; removed when the service ends, so that no run leaves one behind.
        struct RemovedAtEnd {
            std::filesystem::path path;
            ~RemovedAtEnd()
            {
                std::error_code ec;
                if (!path.empty())
                    std::filesystem::remove(path, ec);
            }
        } ca{data.empty() ? data : std::filesystem::path(data.string() + ".ca.pem")};
        auto bank = BV::Test::BVPackPeerBank::serveOn(service, ca.path);
        auto chatHub = std::make_shared<BV::Test::BVChatHub>();
        BV::Test::serveChat(service, chatHub, BV::Test::BVPackPeer::kUser);
        BV::Test::BVChatRoomLife roomLife(service, chatHub, BV::Test::BVPackPeer::kUser, {});
        roomLife.start(4000); // room "1" talks every few seconds
        auto competitions = BV::Test::serviceBoard({1001, 1002, 1003, 1004, 1005, 1006});
        BV::Test::serveTops(service, competitions, 0);
        auto presents = BV::Test::servePresentsOn(service, {1001, 1002, 1003}); // awards, gifts, presents, photos
        auto profiles = BV::Test::serveProfilesOn(service, 1001, 1002); // statistics, history, builder token, deletion
        // The own account as the logon names it: the profile load after a reconnection answered
        // the scripted peers' test nick with its "#" marks, and the bar read "Pl#ayer#One".
        profiles->account.nick = "Player One";
        // The bonus games' endpoints below "/bonus/" on the cgi host, and their activities in the bank's list.
        BV::Test::BVBonusPeer bonus(service.authPeer());
        bank->list(BV::Test::BVBonusPeer::withActivities(BV::Test::BVPackPeerBank::everyList()));
        auto balance = serveBalance(service, *bank);
        BV::Test::servePictures(service.authPeer()); // the picture host the locator names
        std::vector<std::unique_ptr<BV::Test::BVPackPeerTable>> tables;
        BV::Test::BVServiceBots bots(service);
        // A table's handshake is refused to a client that has not joined it first.
        BV::Test::BVPackPeerTableJoin joins(service);
        joins.admit("/durak/5/9"); // the table the logon answer names: the server seats the user there
        if (!edition.empty() && edition != "durak")
            answerLogonsAt(service, "<location handle=\"" + edition + "\"/>");
        auto table = [&](const std::string& handle, int32_t room, int32_t id) {
            const auto k = BV::Test::ServiceLobby::tableConfig(handle, room, id);
            tables.push_back(std::make_unique<BV::Test::BVPackPeerTable>(service, k));
            tables.back()->admitOnly(joins.admission());
            joins.addTable(tables.back()->path());
            if (withBots && BV::Test::BVServiceBots::serves(handle)) { // its other players are the service's bots
                bots.addTable(*tables.back());
                return;
            }
            // The relay of a client-ruled game at this table (unused by the server-ruled ones).
            auto relay = std::make_shared<BV::Test::BVGameRelay>(tables.back()->path(), 7);
            relay->seat(BV::Test::BVPackPeer::kUser, 1);
            for (const char* suffix : {"/game", "/save", "/load", "/random", "/shuffle", "/voting_request",
                                       "/voting_accept", "/voting_decline", "/voting_drop"})
                service.respond(tables.back()->path() + suffix,
                                [&service, relay, mutex = std::make_shared<std::mutex>()](
                                    const BV::Test::BVPackPeer::Command& c) -> std::optional<std::string> {
                                    std::lock_guard<std::mutex> lock(*mutex);
                                    auto reply = relay->request(BV::Test::BVPackPeer::kUser, c.path, c.text);
                                    for (const auto& p : reply.pushes)
                                        service.push(p.path, p.payload);
                                    return reply.error ? BV::Test::BVPackPeer::error(c, reply.error)
                                                       : BV::Test::BVPackPeer::ok(c, reply.inner);
                                });
        };
        // The board tables print each game's result with the users' nicks.
        const auto nicks = BV::Test::ServiceLobby::population();
        auto nickOf = [nicks](int32_t uid) {
            auto it = nicks.find(uid);
            const auto at = it == nicks.end() ? std::string::npos : it->second.find("nick=\"");
            if (at == std::string::npos)
                return std::to_string(uid);
            const auto from = at + 6;
            return it->second.substr(from, it->second.find('"', from) - from);
        };
        // A board room's quick play that names settings finds no table of the room that has
        // them: it gets a new one, the room's created table, whose settings the client applies.
        std::vector<std::string> createdRooms;
        std::vector<std::unique_ptr<BV::Test::BVServiceSlots>> slots;
        // The server-family machine: seeded windows, each dealt one printed for the window tests.
        std::unique_ptr<BV::Test::BVServiceSlotsServer> slotsServer;
        BV::Test::BVRefereeSetup referees{service, joins};
        referees.nickOf = nickOf;
        referees.quickCreates = [&](const std::string& handle) {
            joins.quickCreates("/" + handle + "/1");
            createdRooms.push_back(handle);
        };
        referees.plainTable = [&](const std::string& handle) { table(handle, 1, 1); };
        referees.bearOff = bearOff;
        referees.billiardsShots = billiardsShots;
        referees.serverMachine = [&](const std::string& handle) {
            BV::Test::BVServiceSlotsServer::Config serverSlot;
            serverSlot.balance = balance;
            serverSlot.modelText = BV::Test::BVServiceSlots::modelText(BV_SOURCE_DIR, handle);
            serverSlot.coinPrices = BV::Test::BVServiceSlotsServer::coinPrices(serverSlot.modelText);
            serverSlot.winEvery = slotWinEvery;
            serverSlot.gambleEvery = slotGambleEvery;
            serverSlot.dropAtBoardStep = slotDropAtBoardStep;
            // A bonus this table plays, asked for: every n-th paid spin (each when not given) offers it.
            if (BV::Test::BVServiceSlotsServer::playsBonus(slotBonusId)) {
                serverSlot.grantId = slotBonusId;
                serverSlot.grantEvery = std::max(1, slotBonusEvery);
            }
            serverSlot.onDeal = [](const std::string& path, const std::string& line) {
                std::cout << "service: " << path << " dealt " << line << std::endl;
            };
            // The match-3 bonus (asked for): losing spins, then the n-th offers game 19 on a
            // 7 x 7 board of six colours, three moves answered in turn.
            const char* const losing[] = {"1:1,6:2,11:3,2:4,7:5,12:6,3:7,8:1,13:2,4:3,9:4,14:5,5:6,10:7,15:1",
                                          "1:2,6:3,11:4,2:5,7:6,12:7,3:1,8:2,13:3,4:4,9:5,14:6,5:7,10:1,15:2",
                                          "1:3,6:4,11:5,2:6,7:7,12:1,3:2,8:3,13:4,4:5,9:6,14:7,5:1,10:2,15:3"};
            for (int k = 1; k < slotMatch3Spin; ++k)
                serverSlot.results.push_back({losing[(k - 1) % 3], "", 0, 0, ""});
            if (slotMatch3Spin > 0) {
                serverSlot.results.push_back(
                    {"1:4,6:5,11:6,2:7,7:1,12:2,3:3,8:4,13:5,4:6,9:7,14:1,5:2,10:3,15:4", "", 0, 0, "19"});
                serverSlot.match3Info =
                    "<info width=\"7\" height=\"7\" colors=\"6\" start_coins=\"10\" step=\"3\" steps=\"3\" "
                    "score=\"0\" index_color=\"0\" doublewin=\"0\" "
                    "board=\"3,2,4,6,1,1,5;1,3,5,1,5,2,1;1,4,4,1,2,1,5;4,1,5,2,6,6,5;1,5,5,4,1,2,1;5,2,3,4,2,5,1;"
                    "5,3,5,6,2,1,5\" cached_colors=\"5,6,2,3,1,5,6,1,5,1,5,2,4,6,5,4,3,4,5,4,3,3,2,2,6,2,1,5,3,5,4,"
                    "3,6,4,3,5,1,1,5,4,2,3,2,4,4,1,6,1,5,5,3,3,6,3,5,4,5,4,1,1,3,4,6,6,1,1,6,6,3,6,5,6,4,3,6,4,6,3,"
                    "1,4,3,2,5,1,4,1,2,3,2,6,2,4,4,4,1,2,4,4,5,3,2,4,5,3,6,4,3,6,4,2,2,1,2,2,2,6,2,1,4,5\"/>";
                serverSlot.match3Turns = {{9, 3, 2}, {18, 7, 1}, {27, 12, 0}};
            }
            // The cannon bonus asked for by id: the first paid spin offers it.
            if (slotBonusId == 13)
                serverSlot.results.insert(serverSlot.results.begin(), {losing[0], "", 0, 0, "13"});
            slotsServer = std::make_unique<BV::Test::BVServiceSlotsServer>(service, joins, handle, serverSlot);
        };
        // Each game's referee (tests/service/BVServiceReferees.cpp); the others' plain tables.
        for (const auto& handle : BV::Models::BVGameHandles::games())
            if (!BV::Test::startReferee(handle, referees))
                table(handle, 1, 1);
        table("durak", 5, 9);
        BV::Test::BVPackPeerKinds kinds(service, [](const std::string& path, const std::string& line) {
            std::cout << "service: " << path << " " << line << std::endl; // the window tests wait for it
        });
        // Poker's Create hands out a new table of its own, dealt like the room's first once its
        // creator's settings are in.
        {
            auto& created = kinds.addPokerTable(BV::Test::ServiceLobby::kCreatedTable);
            created.admitOnly(joins.admission());
            joins.addTable(created.path());
            BV::Test::ServiceLobby::serveCreate(joins, created);
        }
        // The match-3 tables, made after their plain ones; their script server on the kinds'
        // node host, which the locator names.
        BV::Test::BVServiceMatch3::Config match3Config{balance};
        match3Config.onSettle = [](const std::string& path, const std::string& line) {
            std::cout << "service: " << path << " settled " << line << std::endl; // the window tests wait for it
        };
        match3Config.onViolation = [](const std::string& what) {
            std::cout << "service: match-3 violation: " << what << std::endl;
        };
        BV::Test::BVServiceMatch3 match3(service, kinds.node().peer(), match3Config);
        // The script machines' tables with their script server on the same node host.
        for (const auto& handle : referees.slotHandles) {
            BV::Test::BVServiceSlots::Config slotConfig;
            slotConfig.balance = balance;
            slotConfig.model = BV::Test::BVServiceSlots::modelText(BV_SOURCE_DIR, handle);
            slotConfig.bonusEvery = slotBonusEvery;
            slotConfig.bonusId = slotBonusId;
            slotConfig.jackpotLite = slotJackpot;
            slotConfig.jackpotMega = slotJackpot * 10;
            slotConfig.level = handle == "slots_m3elixir" ? 0 : slotLevel;
            slotConfig.freeEvery = slotFreeEvery;
            slotConfig.refuseJackpotSpins = slotRefuseJackpotSpins;
            slotConfig.onSettle = [](const std::string& path, const std::string& line) {
                std::cout << "service: " << path << " settled " << line << std::endl;
            };
            slotConfig.onViolation = [](const std::string& what) {
                std::cout << "service: slot violation: " << what << std::endl;
            };
            slots.push_back(std::make_unique<BV::Test::BVServiceSlots>(service, joins, handle, kinds.node().peer(),
                                                                        std::move(slotConfig)));
        }
        // The roulette table, after the plain one of its place: the house runs its rounds.
        BV::Test::BVServiceRoulette::Config rouletteConfig;
        rouletteConfig.print = true;
        rouletteConfig.balance = balance;
        BV::Test::BVServiceRoulette roulette(service, rouletteConfig);
        // Blackjack at room 1, table 1: the small dealer, the house's player on seat 2.
        std::unique_ptr<BV::Test::BVPackPeerTable> blackjackTable;
        auto blackjack = BV::Test::BVServiceBlackjack::serve(service, blackjackTable, balance);
        // The main server's game end follows the node's round end a moment later, so that the
        // round's last scores are on the table before its result.
        struct Later {
            std::mutex lock;
            std::vector<std::thread> threads;
            ~Later()
            {
                for (auto& t : threads)
                    t.join();
            }
        } later;
        // The dice game of a table on the kinds' node, three categories a seat against the node's
        // player (user 1002).
        auto diceGame = [&service, &later](const std::string& path) {
            BV::Test::BVPackPeerYahtzee::Config dice{path, 2, 1, BV::Test::BVPackPeer::kUser, {1002}, 3};
            dice.onEnd = [&service, &later, path](int32_t winner) {
                std::lock_guard<std::mutex> guard(later.lock);
                later.threads.emplace_back([&service, winner, path] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                    service.push(path + "/game_end", BV::Test::gameEndUsers({BV::Test::BVPackPeer::kUser, 1002}, winner));
                });
            };
            dice.onGiveUp = [&service, &later, path](int32_t winner) {
                std::lock_guard<std::mutex> guard(later.lock);
                later.threads.emplace_back([&service, winner, path] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                    service.push(path + "/game_end", BV::Test::gameEndUsers({BV::Test::BVPackPeer::kUser, 1002},
                                                                            winner, "surrender_offer"));
                });
            };
            return dice;
        };
        BV::Test::BVPackPeerYahtzee yahtzee(kinds.node(), diceGame("/yahtzee/1/1"));
        // Yahtzee's Create hands out a new table of its own, with its own game on the node; the
        // settings its creator applied are printed as its game begins (the window tests read them).
        auto& createdDice = kinds.addYahtzeeTable(BV::Test::ServiceLobby::kCreatedTable);
        createdDice.admitOnly(joins.admission());
        joins.addTable(createdDice.path());
        BV::Test::ServiceLobby::serveCreate(joins, createdDice);
        auto createdDiceGame = diceGame(createdDice.path());
        createdDiceGame.onBegin = [&createdDice] {
            std::cout << "service: " << createdDice.path() << " plays "
                      << createdDice.config().convention.value_or("<convention/>") << std::endl;
        };
        BV::Test::BVPackPeerYahtzee createdYahtzee(kinds.node(), createdDiceGame);
        // After the kinds' node is in the locator's answer, which this changes further.
        BV::Test::serveWhatIsHandedOut(service, true);
        BV::Test::serveServiceNews(service.authPeer());
        // The first room of each edition's lobby tree the run command walks into, and a few more;
        // each of their listed tables can be joined and sat at.
        const char* rooms[] = {"/durak2_podkidnoy/1", "/bura/1", "/durak2_perevodnoy/1", "/nardid/1"};
        for (const char* room : rooms) {
            const std::string path = room;
            const std::string handle = path.substr(1, path.find('/', 1) - 1);
            for (int32_t id = 2; id <= 14; ++id) // 13 and 14 come and go
                table(handle, 1, id);
            // A board room's created table is its game's own (above).
            if (std::find(createdRooms.begin(), createdRooms.end(), handle) != createdRooms.end())
                continue;
            table(handle, 1, BV::Test::ServiceLobby::kCreatedTable);
            BV::Test::ServiceLobby::serveCreate(joins, *tables.back());
        }
        // The other card and domino games' first rooms: Create hands out a new table there too
        // (their own services keep the room's table 1).
        for (const auto& handle : BV::Models::BVGameHandles::games()) {
            const auto* referee = BV::Test::refereeOf(handle);
            if (!referee || !referee->createsTable)
                continue;
            if (std::find_if(std::begin(rooms), std::end(rooms), [&](const char* room) {
                    return std::string(room) == "/" + handle + "/1";
                }) != std::end(rooms))
                continue;
            table(handle, 1, BV::Test::ServiceLobby::kCreatedTable);
            BV::Test::ServiceLobby::serveCreate(joins, *tables.back());
        }
        BV::Test::BVPackPeerAssets::serve(service.peer());
        if (!data.empty()) {
            std::filesystem::create_directories(data);
            std::ofstream out(data / "app.global.config", std::ios::binary | std::ios::trunc);
            out << service.globalDocument();
            if (!out) {
                std::cerr << "bv_service_peer: cannot write " << (data / "app.global.config") << "\n";
                return 1;
            }
        }
        std::atomic<bool> done{false};
        std::thread pinger;
        if (ping > 0) {
            pinger = std::thread([&] {
                int64_t value = 0;
                while (!done) {
                    for (int t = 0; t < ping * 10 && !done; ++t)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    if (!done && service.peer().wsCount() > 0)
                        service.push("/lobby/ping", "<timer value=\"" + std::to_string(++value) + "\"/>");
                }
            });
        }
        BV::Test::BVPackPeerLobby lobby(service);
        constexpr int64_t roomCount = static_cast<int64_t>(std::size(rooms));
        std::vector<std::string> roomHandles;
        for (const char* room : rooms) {
            const std::string path = room;
            roomHandles.push_back(path.substr(1, path.find('/', 1) - 1));
        }
        for (const char* room : rooms) {
            for (int32_t id = 1; id <= 12; ++id)
                lobby.setTable(room, id, BV::Test::ServiceLobby::startTable(id));
            // The players online in the room, as the lobby's counts report them ("handle.room").
            std::string dotted = std::string(room).substr(1);
            std::replace(dotted.begin(), dotted.end(), '/', '.');
            lobby.setUsers(dotted, BV::Test::ServiceLobby::startPlayers());
        }
        // Each room changes once a second, in turn: a table comes (13 or 14), one of the first
        // twelve changes its players, the table that came goes again.
        // Each table a client leaves, once the server has let it go (the window tests wait for it).
        size_t leavesSeen = 0;
        auto reportLeaves = [&] {
            const auto leaves = service.commands("/lobby/table_leave");
            for (; leavesSeen < leaves.size(); ++leavesSeen) {
                auto cmd = BV::Common::BVData::bvDataFromString(leaves[leavesSeen].text);
                auto t = cmd ? cmd->node("table") : nullptr;
                if (!t)
                    continue;
                const std::string path = "/" + t->attrStr("handle").value_or("") + "/" + std::to_string(t->attrInt("room")) +
                                         "/" + std::to_string(t->attrInt("id"));
                std::cout << "service: " << path << (joins.joined(path) ? " left, seat kept" : " left, seat freed")
                          << std::endl;
            }
        };
        std::thread changer([&] {
            for (int64_t n = 0; !done; ++n) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1000 / roomCount));
                reportLeaves();
                // The timed games' clocks: a player whose time has run out loses.
                for (const auto& tick : referees.ticks)
                    tick();
                // The roulette's countdown and the wheel's pause.
                roulette.tick();
                // The blackjack dealer's betting countdown and the pause after its results.
                BV::Test::BVServiceBlackjack::pushAll(
                    service, blackjack->tick(BV::Test::BVServiceBlackjack::Clock::now()).heard[BV::Test::BVPackPeer::kUser]);
                if (done || service.peer().wsCount() == 0)
                    continue;
                if (n % roomCount == 0) // the rooms' games' competitions, once a second
                    BV::Test::competitionTick(service, *competitions, roomHandles, n / roomCount);
                const char* room = rooms[n % roomCount];
                const int64_t step = n / roomCount;
                const int64_t round = step / 3;
                const int32_t coming = static_cast<int32_t>(13 + round % 2);
                if (step % 3 == 2) {
                    lobby.dropTable(room, coming);
                    lobby.pushDel(room, coming);
                    continue;
                }
                const int32_t id = step % 3 == 0 ? coming : static_cast<int32_t>(1 + round % 12);
                lobby.setTable(room, id, BV::Test::ServiceLobby::changedTable(round));
                lobby.pushSet(room, id);
            }
        });
        std::cout << "listening " << service.peer().port() << std::endl;
        signals.wait();
        done = true;
        if (pinger.joinable())
            pinger.join();
        changer.join();
    } catch (const std::exception& e) {
        std::cerr << "bv_service_peer: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
