// Each game's controller under the standard adapter over arbitrary table commands: the first
// byte picks the game, then every line is one command, "context <table .../>" (the table's
// context, after which the user enters as the adapter would seat or show it), "convention
// <convention .../>" or a command path and its payload ("/round_begin <users>...</users><game/>",
// "/turn_offer ...", "/turn_make ...", "/round_end ...", "/game_end ...", taken once a context
// came, as the adapter subscribes to them only then). Whatever arrives, the
// client must not crash: a missing or wrong node is logged and the table waits for the next one.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAGameController.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/framework/BVAGame.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGameWindow.h"
#include "games/bura/BVABura.h"
#include "games/debertz/BVADebertz.h"
#include "games/devatka/BVADevatka.h"
#include "games/domino/BVADomino.h"
#include "games/durak/BVADurak.h"
#include "games/joker/BVAJoker.h"
#include "games/preference/BVAPref.h"
#include "games/thousand/BVATysacha.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

using namespace BV::Common;
using namespace BV::Game;
using namespace BV::Models;

namespace {

constexpr int32_t kSelf = 77;

struct Host : IBVModelHost {
    int32_t userId() const override { return kSelf; }
};

// A table view that takes every call and draws nothing.
class QuietView : public IBVVGame {
public:
    void setAdapterHelper(BVAGame*) override {}
    void setModel(const BVMGamePtr&) override {}
    void showGame() override {}
    void hideGame() override {}
    void exit() override {}
    void destroy() override {}
    void destroyObject() override {}
    void enterAsCreator() override {}
    void leaveAsCreator() override {}
    void enterAsWaiter() override {}
    void leaveAsWaiter() override {}
    void enterAsPlayer() override {}
    void leaveAsPlayer() override {}
    void enterAsWatcher() override {}
    void leaveAsWatcher() override {}
    void context(const BVMGameContextPtr&) override {}
    void waiterEnter(const BVMUserPtr&) override {}
    void waiterLeave(const BVMUserPtr&) override {}
    void watcherEnter(const BVMUserPtr&) override {}
    void watcherLeave(const BVMUserPtr&) override {}
    void playerEnter(const BVMGameUserPtr&, const BVMGamePlacePtr&) override {}
    void playerLeave(const BVMGameUserPtr&, const BVMGamePlacePtr&) override {}
    void placeOrder(const BVPlaceOrder*) override {}
    void optionChange() override {}
    void gameMessage(const std::string&, const std::string&, double) override {}
    void gameBeginOffer() override {}
    void gameBeginVote(const BVMGamePlacePtr&, bool) override {}
    void gameBegin(bool) override {}
    void gameEnd(const BVMGameResultPtr&) override {}
    void gameEndIntermediate(const BVMGameResultPtr&) override {}
    void roundBeginOffer() override {}
    void roundBeginVote(const BVMGamePlacePtr&, bool) override {}
    void roundBegin(bool) override {}
    void roundEnd(const BVMGameRoundResultPtr&) override {}
    void surrenderOffer() override {}
    void surrenderVote(const BVMGamePlacePtr&, bool) override {}
    void surrender(bool) override {}
    void drawOffer(bool) override {}
    void drawVote(const BVMGamePlacePtr&, bool) override {}
    void draw(bool) override {}
    void turnOffers(const BVMGamePlaces&) override {}
    void turnOffer(const BVMGamePlacePtr&) override {}
    void turnMake(bool) override {}
    void turnMake(bool, const BVMGamePlacePtr&) override {}
    void receive(const BVDataPtr&) override {}
    void turnTimeIsUpForPlace(const BVMGamePlacePtr&) override {}
    void gameTimeIsUpForPlace(const BVMGamePlacePtr&) override {}
    void votingStarted(const std::string&) override {}
    void votingAccept(const std::string&, const BVMGamePlacePtr&) override {}
    void votingSuccessful(const std::string&) override {}
    void votingFailed(const std::string&) override {}
    void loadRecoverData(const BVDataPtr&, bool) override {}
};

class QuietWindow : public IBVVGameWindow {
public:
    std::shared_ptr<QuietView> view = std::make_shared<QuietView>();
    std::string windowName() const override { return "BVVGameWindow(1)"; }
    IBVVGamePtr LoadGameView() override { return view; }
    void destroyGameView() override {}
    IBVVGameConventionPtr LoadGameConvention() override { return nullptr; }
    void SetActiveBackload(bool) override {}
    void SetActiveFrontImage(bool) override {}
    void SetActiveNavbarLobby(bool) override {}
    void SetActiveToolbarLobby(bool) override {}
    void setNavBarCaption(const std::string&) override {}
    void SetActiveConvention(bool) override {}
    void SetActiveGame(bool) override {}
    void prevwindow() override {}
    void goBack() override {}
    void goToBank() override {}
    void goToMessages() override {}
    void goToProfile() override {}
    void goToTop() override {}
    void goToInfo() override {}
    void goToTableInfo() override {}
    void goToBetterTable(const BVDataPtr&) override {}
    void openGameMenu() override {}
};

// The standard adapter with its command entry open: the session's delivery (request, path
// check) is the only step left out.
class Adapter : public BVAdapterStandard {
public:
    using BVAdapterStandard::BVAdapterStandard;
    void seatAs(int32_t uid) { m_selfId = uid; }
    void command(const std::string& suffix, const BVDataPtr& cmd)
    {
        if (suffix == "/game_end")
            m_game->rootGameEnd(cmd); // the core reads the users; the controller its result
        else
            onKindCommand(suffix, cmd);
    }
};

struct Game {
    const char* handle;
    std::function<BVAGamePtr()> make;
};

const Game kGames[] = {
    {"joker", [] { return std::make_shared<Joker::BVAJoker>(); }},
    {"preference", [] { return std::make_shared<Pref::BVAPref>(); }},
    {"thousand", [] { return std::make_shared<Tysacha::BVATysacha>(); }},
    {"debertz", [] { return std::make_shared<Debertz::BVADebertz>(); }},
    {"devatka", [] { return std::make_shared<Devatka::BVADevatka>(); }},
    {"domino_classical", [] { return std::make_shared<Domino::BVADomino>(); }},
    {"domino_osel", [] { return std::make_shared<Domino::BVADomino>(); }},
    {"domino_kozel", [] { return std::make_shared<Domino::BVADomino>(); }},
    {"durak2_podkidnoy", [] { return std::make_shared<Durak::BVADurak>(); }},
    {"bura", [] { return std::make_shared<Bura::BVABura>(); }},
};
constexpr size_t kGameCount = sizeof(kGames) / sizeof(kGames[0]);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;
    if (size < 1)
        return 0;
    static auto host = std::make_shared<Host>();
    BVModelCache::current()->hostSet(host);
    const Game& g = kGames[bytes[0] % kGameCount];
    auto services = std::make_shared<BVAdapterServices>();
    services->isIncludedGame = [](std::string_view) { return true; };
    services->createGame = [&g](const std::string&) { return BVAGameController::make(g.make()); };
    BVAdapterServices::install(services);

    auto window = std::make_shared<QuietWindow>();
    auto table = std::make_shared<BVMTable>(g.handle, 1, 1);
    auto adapter = std::make_shared<Adapter>(g.handle);
    if (!adapter->createGame(table, window))
        std::abort();
    adapter->seatAs(kSelf);
    auto controller = adapter->game();

    // The adapter takes the table's commands only once a context with its table came.
    bool entered = false;
    std::string_view rest(reinterpret_cast<const char*>(bytes + 1), size - 1);
    while (!rest.empty() && adapter->game()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t space = std::min(line.find(' '), line.size());
        const std::string name(line.substr(0, space));
        const std::string payload(line.substr(std::min(space + 1, line.size())));
        if (name == "context") {
            auto reply = BVData::bvDataFromString("<msg_stc>" + payload + "</msg_stc>");
            if (!reply || !reply->node("table"))
                continue;
            entered = true;
            adapter->parseTableData(reply);
            if (auto place = table->lastPlaceForPlayerWithId(kSelf))
                controller->rootPlayerEnter(nullptr, table, place, adapter->tableData());
            else
                controller->rootWatcherEnter(nullptr, table, adapter->tableData());
        } else if (name == "convention") {
            if (auto convention = BVData::bvDataFromString(payload))
                table->convention()->setXml(convention);
        } else if (entered && !name.empty() && name[0] == '/') {
            if (auto cmd = BVData::bvDataFromString("<cmd_stc>" + payload + "</cmd_stc>"))
                adapter->command(name, cmd);
        }
        adapter->timerTick();
    }
    adapter->destroy(true);
    BVAdapterServices::install(nullptr);
    return 0;
}
