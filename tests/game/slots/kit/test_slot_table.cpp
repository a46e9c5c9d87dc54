// A slot table over loopback: the real controller, the slot adapter and the scripted table of
// one seat playing the server, the game view built from its template in a headless scene. The
// machine is the kit's own; a listener on the machine's side hears the relay events.
#include "tests/support/BVQuietGameWindow.h"
#include "tests/session/test_session_fixture.h"
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"
#include "tests/service/BVServiceSlots.h"
#include "tests/service/BVServiceSlotsServer.h"
#include "game/slots/server/match3/BVMMatch3Model.h"
#include "game/slots/server/match3/BVMatch3Events.h"
#include "game/slots/server/match3/BVWMatch3.h"
#include "game/slots/server/match3/MState.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/IBVVMatch3Field.h"
#include "tests/support/BVPeerNet.h"

#include "game/adapters/BVAdapterCore.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAGameController.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "common/http/BVHttpData.h"
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "game/slots/kit/BVASlotTemplate.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVMSlotTemplate.h"
#include "game/slots/kit/BVVSlotTemplate.h"
#include "game/slots/kit/BVWSlotKitMachine.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/server/games/BVVSlotCard.h"
#include "game/slots/server/games/BVVSlotGambleCardColor.h"
#include "game/slots/server/games/BVVSlotGambleHighCard.h"
#include "game/slots/server/games/BVVSlotBonusMultiRoulette.h"
#include "game/slots/server/games/BVVSlotBonusQuest.h"
#include "game/slots/server/games/BVVSlotBonusBoxWd.h"
#include "game/slots/server/games/BVVSlotBonusRace.h"
#include "game/slots/server/games/BVVSlotBonusTreasure.h"
#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"
#include "game/slots/server/games/BVVSlotBonusTreasury.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "model/tables/BVMTable.h"
#include "platform/scene/BVScene.h"
#include "ui/bars/BVVNavBars.h"

#include <chrono>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace BV::Test::SlotKit {
namespace {

using Game::BVGameCentralizedSlot;
using Game::Slots::BVASlotTemplate;
using Game::Slots::BVMSlotTemplate;
using Game::Slots::BVVSlotTemplate;
using Game::Slots::BVWSlotKitMachine;

// The game window: it builds the table's view under its game place, beside a lobby bar.
class SlotWindow : public BVQuietGameWindow {
public:
    explicit SlotWindow(Platform::BVScene& scene)
    {
        auto window = scene.root()->addChild("Window");
        navBar = window->addChild("NavBar");
        navBar->addComponent<Views::BVVNavBarLobby>();
        place = window->addChild("GamePlace");
        place->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        place->transform().setOffsetMin({0.0f, 0.0f});
        place->transform().setOffsetMax({0.0f, -90.0f}); // under the bar
    }
    std::string windowName() const override { return "SlotWindow"; }
    Game::IBVVGamePtr LoadGameView() override
    {
        ++loads;
        auto t = BVVSlotTemplate::registerTemplate(BVVSlotTemplate::templateName, BVWSlotKitMachine::registerTemplate());
        viewNode = t->build();
        place->addChild(viewNode);
        view = viewNode->component<BVVSlotTemplate>();
        return view;
    }
    void destroyGameView() override
    {
        ++destroys;
        if (viewNode)
            viewNode->destroy();
        viewNode = nullptr;
        view = nullptr;
    }
    Game::IBVVGameConventionPtr LoadGameConvention() override
    {
        auto n = Game::Slots::Convention::BVVSlotTemplateConvention::registerTemplate()->build();
        place->addChild(n);
        screen = n->component<Game::Slots::Convention::BVVSlotTemplateConvention>();
        return screen;
    }
    void SetActiveConvention(bool on) override { conventionShown.push_back(on); }

    Platform::BVNodePtr navBar, place, viewNode;
    std::shared_ptr<BVVSlotTemplate> view;
    std::shared_ptr<Game::Slots::Convention::BVVSlotTemplateConvention> screen;
    std::vector<bool> conventionShown;
    int loads = 0, destroys = 0;
};

BVPackPeerTable::Config slotTable()
{
    BVPackPeerTable::Config c;
    c.handle = "slots_paradise";
    c.room = 1;
    c.id = 4;
    c.places = 1;
    c.gameId = 123;
    c.turnTime = 0;
    c.gameTime = 0;
    c.convention = R"(<convention places="1" chcn="1" chpr="100" bet="100" turntime="0" roundtime="0"/>)";
    return c;
}

std::string mover(int32_t uid, int32_t pid, const std::string& inner)
{
    return "<user id=\"" + std::to_string(uid) + "\" places=\"" + std::to_string(pid) + "\"><place id=\"" +
           std::to_string(pid) + "\">" + inner + "</place></user>";
}

struct SlotTableTest : ::testing::Test {
    BVPackPeer peer;
    BVSessionClient client{&peer};
    Common::BVRuntime::Scope scope{client.m_rt.runtime()};
    std::unique_ptr<BVPackPeerTable> table;
    Platform::BVScene scene;
    std::shared_ptr<BVASlotTemplate> game = std::make_shared<BVASlotTemplate>();
    std::shared_ptr<SlotWindow> window = std::make_shared<SlotWindow>(scene);
    std::shared_ptr<Listener> machineSide;
    Models::BVMTablePtr tableModel = std::make_shared<Models::BVMTable>("slots_paradise", 1, 4);
    std::shared_ptr<Game::BVAdapterCore> adapter;
    bool signedIn = false;

    explicit SlotTableTest(bool scripted = true)
    {
        if (scripted)
            table = std::make_unique<BVPackPeerTable>(peer, slotTable());
        scene.setSize(720.0f, 1280.0f);
        install();
        signedIn = client.signInGuest();
        machineSide = scene.root()->addChild("MachineSide")->addComponent<Listener>();
        machineSide->scene = &scene;
        for (const char* e : {BVGameCentralizedSlot::eventContext, BVGameCentralizedSlot::eventTurnOffer,
                              BVGameCentralizedSlot::eventTurnRecv})
            machineSide->hear(e);
    }
    ~SlotTableTest() override
    {
        if (adapter)
            adapter->destroy(true);
        Game::BVAdapterServices::install(nullptr);
    }
    // The game services over the session, making the test's controller; a fresh adapter.
    void install()
    {
        auto services = std::make_shared<Game::BVAdapterServices>();
        services->session = client.m_session;
        services->isIncludedGame = [](std::string_view) { return true; };
        services->isSlotGame = [](std::string_view h) { return h.substr(0, 6) == "slots_"; };
        std::weak_ptr<Game::BVAGame> g = game;
        services->createGame = [g](const std::string&) { return Game::BVAGameController::make(g.lock()); };
        Game::BVAdapterServices::install(services);
        adapter = Game::BVAdapterCreator::adapter("slots_paradise");
    }
    // The client is killed at the table (it drops the table without leaving it) and a new one
    // comes back to the seat the table kept: a fresh controller, adapter and table model enter
    // the same table.
    bool comeBack()
    {
        const size_t contexts = machineSide->count(BVGameCentralizedSlot::eventContext);
        adapter->destroy(true);
        adapter = nullptr;
        game = std::make_shared<BVASlotTemplate>();
        install();
        tableModel = std::make_shared<Models::BVMTable>(tableModel->handle(), tableModel->room(), tableModel->id());
        if (!adapter || !adapter->createGame(tableModel, window))
            return false;
        return pump([&] { return machineSide->count(BVGameCentralizedSlot::eventContext) == contexts + 1; }) &&
               client.settle();
    }
    // Steps the client and the scene together until `pred` holds.
    bool pump(const std::function<bool()>& pred, int steps = 1500)
    {
        for (int i = 0; i < steps; ++i) {
            if (pred())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            client.step();
            scene.frame();
        }
        return pred();
    }
    bool through()
    {
        return client.readThrough(peer) && pump([] { return true; });
    }
    std::shared_ptr<BVWSlotKitMachine> machine() const
    {
        return window->view ? std::dynamic_pointer_cast<BVWSlotKitMachine>(window->view->m_slot) : nullptr;
    }
    bool enter()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        return pump([&] { return machineSide->count(BVGameCentralizedSlot::eventContext) == 1; }) && client.settle();
    }
    std::vector<std::string> turns() const
    {
        std::vector<std::string> out;
        for (const auto& c : peer.commands("/slots_paradise/1/" + std::to_string(tableModel->id()) + "/turn_make"))
            out.push_back(c.text);
        return out;
    }
    void machineSends(const std::string& turn)
    {
        window->view->eventSend(BVGameCentralizedSlot::eventTurnSend, Common::BVData::bvDataFromString(turn));
    }
    std::string heardData(size_t i) const
    {
        auto d = std::dynamic_pointer_cast<Common::BVData>(machineSide->data.at(i));
        return d ? d->toString() : "none";
    }
};

TEST_F(SlotTableTest, EnteringMakesTheMachineBeforeTheTableDataComes)
{
    ASSERT_TRUE(enter());
    auto view = window->view;
    ASSERT_TRUE(view);
    auto m = machine();
    ASSERT_TRUE(m) << "the kit machine is the view's root view";
    EXPECT_EQ(m->node()->parent(), view->node());
    EXPECT_FALSE(m->m_context.empty()) << "the machine listened before the table data was sent";
    EXPECT_EQ(m->m_context, heardData(0));
    EXPECT_EQ(window->place->transform().offsetMax().y, 0.0f) << "the game place fills the window";
    EXPECT_EQ(window->place->transform().offsetMin().x, 0.0f);
    EXPECT_FALSE(window->navBar->activeSelf()) << "the lobby bar is hidden";

    auto model = game->slotModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(view->m_slotModel.lock(), model);
    ASSERT_EQ(model->placeCount(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<Game::Slots::Place::BVMSlotTemplatePlaceMy>(model->placeAt(0)));
    auto convention = std::dynamic_pointer_cast<Game::Slots::Convention::BVMSlotTemplateConvention>(game->m_convention);
    ASSERT_TRUE(convention);
    EXPECT_EQ(convention->m_bet, 100);
    EXPECT_EQ(m->m_title->text(), "slots_paradise");

    // The table runs once I sit: a seat cleared now keeps its score.
    ASSERT_TRUE(model->isGameRun());
    auto seat = model->placeAt(0);
    seat->setScoreGame(5);
    seat->clear();
    EXPECT_EQ(seat->m_scoreGame, 5);
}

TEST_F(SlotTableTest, TurnsGoOutAndComeBackConfirmedAndARefusedOneBringsNothing)
{
    ASSERT_TRUE(enter());
    ASSERT_TRUE(table->push("/turn_offer", "<users>" + mover(BVPackPeer::kUser, 1, "<turn/>") + "</users>"));
    ASSERT_TRUE(through());
    ASSERT_EQ(machineSide->count(BVGameCentralizedSlot::eventTurnOffer), 1u);
    EXPECT_EQ(heardData(1), R"(<place id="1"><turn/></place>)");

    machineSends(R"(<turn bet="100" lines="9"/>)");
    ASSERT_TRUE(pump([&] { return turns().size() == 1; }));
    EXPECT_NE(turns()[0].find(R"(<turn bet="100" lines="9"/>)"), std::string::npos) << turns()[0];
    ASSERT_TRUE(table->push("/turn_make", mover(BVPackPeer::kUser, 1, R"(<turn win="500"/>)")));
    ASSERT_TRUE(through());
    ASSERT_EQ(machineSide->count(BVGameCentralizedSlot::eventTurnRecv), 1u);
    EXPECT_NE(heardData(2).find("<place id=\"1\""), std::string::npos) << heardData(2);

    // The next spin is refused by the server: the machine hears no result.
    ASSERT_TRUE(table->push("/turn_offer", "<users>" + mover(BVPackPeer::kUser, 1, "<turn/>") + "</users>"));
    ASSERT_TRUE(through());
    table->failNext("/turn_make", 7);
    machineSends(R"(<turn bet="100"/>)");
    ASSERT_TRUE(pump([&] { return turns().size() == 2; }) && client.settle() && through());
    EXPECT_EQ(machineSide->count(BVGameCentralizedSlot::eventTurnRecv), 1u);
    EXPECT_NE(client.log().find("ERROR in BVASlotTemplate::onTurnMake"), std::string::npos);
}

TEST_F(SlotTableTest, OddOrForeignTableDataIsLoggedAndNeverReachesTheMachine)
{
    ASSERT_TRUE(enter());
    struct Case {
        const char* suffix;
        std::string payload;
    };
    for (const auto& c : std::vector<Case>{
             {"/turn_offer", ""},
             {"/turn_offer", "<users>" + mover(901, 1, "<turn/>") + "</users>"},
             {"/turn_offer", "<users>" + mover(BVPackPeer::kUser, 1, "") + "</users>"},
             {"/turn_make", mover(901, 1, "<turn/>")},
             {"/turn_make", "<junk/>"},
         }) {
        ASSERT_TRUE(table->push(c.suffix, c.payload)) << c.payload;
        ASSERT_TRUE(through());
    }
    EXPECT_EQ(machineSide->count(BVGameCentralizedSlot::eventTurnOffer), 0u);
    EXPECT_EQ(machineSide->count(BVGameCentralizedSlot::eventTurnRecv), 0u);
    const std::string log = client.log();
    EXPECT_NE(log.find("receiveCmdTurnOffer empty turn_offer packet!"), std::string::npos);
    EXPECT_NE(log.find("turn offer: no offered seat"), std::string::npos);
    EXPECT_TRUE(machine()) << "the machine is still there";
}

TEST_F(SlotTableTest, ASecondCreateEndsWithOneModelAndOneView)
{
    ASSERT_TRUE(enter());
    auto firstModel = game->slotModel();
    ASSERT_TRUE(game->onCreate());
    EXPECT_NE(game->slotModel(), firstModel);
    EXPECT_EQ(window->loads, 2);
    EXPECT_EQ(window->destroys, 1);
    EXPECT_EQ(game->m_view, std::static_pointer_cast<Game::IBVVGame>(window->view));
    const std::string log = client.log();
    for (const char* line : {"onCreate% view is not null", "onCreate% model is not null"}) {
        const auto at = log.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << line << " logged once";
    }
    pump([] { return false; }, 5);
    EXPECT_EQ(scene.root()->find("Window/GamePlace")->children().size(), 1u);
}

TEST_F(SlotTableTest, LeaveDropsTheTableAndTheMachineGoesWithItsView)
{
    ASSERT_TRUE(enter());
    auto m = machine();
    ASSERT_TRUE(m && m->m_leave);
    m->m_leave->press();
    ASSERT_TRUE(pump([&] { return m->isRetire(); }, 300)) << "the dropped table's view retires its machine";
    EXPECT_FALSE(game->m_model);
}

TEST_F(SlotTableTest, TheCreatorAppliesTheStoredOrDefaultSettingsWithoutAScreen)
{
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter->emulateCreationGame(tableModel, window));
    ASSERT_TRUE(window->screen) << "the create-table screen was made";
    ASSERT_TRUE(pump([&] { return !window->conventionShown.empty() && !window->conventionShown.back(); }, 20));
    auto convention = std::dynamic_pointer_cast<Game::Slots::Convention::BVMSlotTemplateConvention>(game->m_convention);
    ASSERT_TRUE(convention) << "applied as the screen started";
    EXPECT_EQ(convention->m_placeCount, 1);
    EXPECT_EQ(convention->m_chipPrice, 100);
    EXPECT_EQ(convention->m_bet, 100);
    EXPECT_EQ(window->screen->node()->componentsInChildren<Platform::BVLabel>(true).size(), 0u) << "nothing to read";
}

// The local service's table of the machine: it offers a turn once the client is ready and
// confirms every turn, offering the next.
struct SlotServiceTest : SlotTableTest {
    BVPackPeerTableJoin joins{peer};
    std::unique_ptr<BVServiceSlots> service;
    SlotServiceTest() : SlotTableTest(false)
    {
        service = std::make_unique<BVServiceSlots>(peer, joins, "slots_paradise");
        tableModel = std::make_shared<Models::BVMTable>("slots_paradise", 1, 1);
        joins.admit(service->path());
    }
};

TEST_F(SlotServiceTest, EverySpinIsConfirmedAndTheNextOffered)
{
    ASSERT_TRUE(enter());
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) == 1; }));
    for (int spin = 1; spin <= 3; ++spin) {
        machineSends(R"(<turn bet="300"/>)");
        ASSERT_TRUE(pump([&] {
            return machineSide->count(BVGameCentralizedSlot::eventTurnRecv) == static_cast<size_t>(spin) &&
                   machineSide->count(BVGameCentralizedSlot::eventTurnOffer) == static_cast<size_t>(spin + 1);
        })) << spin;
        const std::string confirmed = heardData(machineSide->data.size() - 2);
        EXPECT_NE(confirmed.find(R"(bet="300" win="0" n=")" + std::to_string(spin) + "\""), std::string::npos)
            << confirmed;
    }
    EXPECT_EQ(turns().size(), 3u);
}

// Killed mid-spin and back at the seat the table kept: the table says "replace" and runs, the
// client sends no second "/game_ready", the table makes its open offer again, and the machine
// spins on.
TEST_F(SlotServiceTest, AClientKilledMidSpinComesBackToItsOfferAndSpinsOn)
{
    ASSERT_TRUE(enter());
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) == 1; }));
    machineSends(R"(<turn bet="300"/>)");
    ASSERT_TRUE(pump([&] { return turns().size() == 1; })) << "the spin sent";
    const std::string ready = service->path() + "/game_ready";
    ASSERT_EQ(peer.commands(ready).size(), 1u);

    const size_t offers = machineSide->count(BVGameCentralizedSlot::eventTurnOffer);
    ASSERT_TRUE(comeBack());
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) > offers; }))
        << "the open offer made again";
    EXPECT_EQ(peer.commands(ready).size(), 1u) << "no game_ready on a replace";
    EXPECT_TRUE(adapter->isGameRun());

    const size_t made = machineSide->count(BVGameCentralizedSlot::eventTurnRecv);
    machineSends(R"(<turn bet="300"/>)");
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnRecv) > made; }))
        << "the next spin answered";
    EXPECT_EQ(turns().size(), 2u);
}

// A script machine at the local service's table, its script server on a TLS host: both
// channels of a spin over loopback. The machine model sits on the bus beside the kit machine
// and posts its script requests through the session.
struct SlotScriptRoadTest : SlotTableTest {
    BVPackPeerTableJoin joins{peer};
    std::unique_ptr<BVPeer> node = BVPeerNet::tlsPeer();
    std::unique_ptr<BVServiceSlots> service;
    std::shared_ptr<Game::Slots::BVMSlotModel> m;
    std::shared_ptr<Listener> results;
    std::shared_ptr<Views::BVVObject> holder;
    // Holds the answer callbacks for the fixture's life.
    struct Keep : Common::BVObject {
        Keep() : BVObject("SlotAnswers") {}
    };
    std::shared_ptr<Keep> keep = std::make_shared<Keep>();
    int answers = 0;
    // Line 1 (the middle row): four bells with a wild; three scatters: five free rounds.
    static constexpr const char* kFreeWindow = "5,6,7,8,4,3,1,3,3,6,2,7,2,5,2";
    static constexpr const char* kLoss = "3,4,5,6,7,8,9,1,2,6,4,5,6,7,8";

    explicit SlotScriptRoadTest(std::vector<std::string> windows = {kFreeWindow, kLoss, kLoss},
                                int64_t balance = BVPackPeer::kBalance)
        : SlotTableTest(false)
    {
        BVServiceSlots::Config config;
        config.balance = std::make_shared<std::atomic<int64_t>>(balance);
        config.model = BVServiceSlots::modelText(BV_SOURCE_DIR, "slots_paradise");
        config.windows = std::move(windows);
        service = std::make_unique<BVServiceSlots>(peer, joins, "slots_paradise", *node, config);
        tableModel = std::make_shared<Models::BVMTable>("slots_paradise", 1, 1);
        joins.admit(service->path());
        modelText = config.model;
        openModel();
        holder = scene.root()->addChild("Answers")->addComponent<Views::BVVObject>();
        results = scene.root()->addChild("Results")->addComponent<Listener>();
        results->scene = &scene;
        for (const char* e : {Game::Slots::BVES::eSpinResult, Game::Slots::BVES::eScriptInitEnd,
                              Game::Slots::BVES::eShowTextInfo, BVGameCentralizedSlot::eventTurnSend})
            results->hear(e);
    }
    ~SlotScriptRoadTest() override
    {
        if (m)
            m->clear();
    }
    // The machine model on the bus beside the kit machine, its script requests through the session.
    void openModel()
    {
        m = std::make_shared<Game::Slots::BVMSlotModel>("slots_paradise");
        m->m_balance = [this] { return client.m_session->balance(); };
        m->create();
        m->init(Common::BVData::bvDataFromString(modelText));
        m->m_nodeHost = "127.0.0.1:" + std::to_string(node->port());
        m->m_userId = BVPackPeer::kUser;
        m->m_sessionKey = client.m_session->key();
        std::weak_ptr<Modules::BVSession> session = client.m_session;
        m->sendSet([this, session](const std::string& url, const Common::BVDataPtr& body,
                                   std::function<void(const Common::BVDataPtr&)> done) {
            if (auto s = session.lock())
                s->httpSend(url, body,
                            Common::BVCallback::bvCallback(keep, Common::BVAction::fn([this, done](const Common::BVEventPtr& e) {
                                auto http = e && !e->isError() ? e->dataAs<Common::Http::BVHttpData>() : nullptr;
                                done(http ? http->responseData() : nullptr);
                                ++answers;
                            })));
        });
    }
    std::string modelText;
    bool enterAndReady()
    {
        if (!enter())
            return false;
        // start offered, the start record confirmed, finish offered: the info asked and answered
        return pump([&] { return results->count(Game::Slots::BVES::eScriptInitEnd) == 1; });
    }
    void spin(const char* act) { holder->eventSend(Game::Slots::BVES::eSpin, Game::Slots::slotBox<std::string>(act)); }
    bool results_(size_t n)
    {
        return pump([&] { return results->count(Game::Slots::BVES::eSpinResult) == n; });
    }
    std::shared_ptr<Game::Slots::BVMSlotSpinResult> last() const
    {
        for (size_t i = results->heard.size(); i-- > 0;)
            if (results->heard[i].rfind(std::string(Game::Slots::BVES::eSpinResult) + "@", 0) == 0)
                return std::dynamic_pointer_cast<Game::Slots::BVMSlotSpinResult>(results->data[i]);
        return nullptr;
    }
    std::vector<std::string> field(const std::string& line, size_t from) const
    {
        std::vector<std::string> out;
        std::stringstream in(line);
        for (std::string w; in >> w;)
            out.push_back(w);
        return {out.begin() + static_cast<long>(std::min(from, out.size())), out.end()};
    }
};

TEST_F(SlotScriptRoadTest, ASpinRunsOverTheScriptServerAndTheTableAndTheBalanceIsTheServers)
{
    ASSERT_TRUE(enterAndReady());
    const int64_t before = service->balance();
    ASSERT_EQ(client.m_session->balance(), before);
    const std::string firstLog = service->script()->requests("info").at(0).attr("log_id");
    EXPECT_FALSE(firstLog.empty());

    spin("spin");
    ASSERT_TRUE(results_(1)) << service->violations().size();
    auto r = last();
    ASSERT_TRUE(r);
    // The window as dealt, read top-first by reel: reel 1 is 5, 3, 2 from the top.
    EXPECT_EQ(r->reelTopDown(1), (std::vector<int32_t>{5, 3, 2}));
    EXPECT_EQ(r->reelTopDown(5), (std::vector<int32_t>{4, 6, 2}));
    const auto settled = service->settlements();
    ASSERT_EQ(settled.size(), 1u);
    const auto f = field(settled[0], 0); // log id, bet, win, window
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], firstLog);
    EXPECT_EQ(f[3], kFreeWindow);
    const int64_t bet = std::stoll(f[1]), win = std::stoll(f[2]);
    EXPECT_EQ(bet, int64_t(m->betLineCurrent()) * 100 * m->linesCurrent());
    EXPECT_GT(win, 0);
    // The settled win, in whole units, is the model's; the client's own evaluation agrees.
    EXPECT_EQ(m->win(), win / 100);
    EXPECT_EQ(r->win(), win / 100);
    EXPECT_EQ(service->balance(), before - bet + win);
    ASSERT_TRUE(pump([&] { return client.m_session->balance() == service->balance(); }));
    // The scatters gave five free rounds, told by the turn's context.
    EXPECT_EQ(m->stateScript(), std::optional<std::string>("freespin"));
    EXPECT_EQ(m->freeround(), 5);

    // The next road: start offered and recorded again, a new log id for the free spin.
    ASSERT_TRUE(pump([&] { return m->actionsFromServer() == "finish" && m->logId() != firstLog; }));
    spin("freespin");
    ASSERT_TRUE(results_(2));
    const auto free = service->settlements();
    ASSERT_EQ(free.size(), 2u);
    const auto g = field(free[1], 0);
    EXPECT_NE(g[0], firstLog);
    EXPECT_EQ(g[1], "0") << "a free spin costs nothing";
    EXPECT_EQ(m->freeround(), 4);
    EXPECT_EQ(service->balance(), before - bet + win + std::stoll(g[2]));
    EXPECT_EQ(service->script()->requests("freespin").at(0).attr("log_id"), g[0]);

    // The records in the table's order: start, finish, start, finish, start.
    ASSERT_TRUE(pump([&] { return turns().size() == 5; }));
    std::vector<std::string> actions;
    for (const auto& t : turns()) {
        auto d = Common::BVData::bvDataFromString(t);
        auto turn = d && d->isName("turn") ? d : (d ? d->node("turn") : nullptr);
        actions.push_back(turn ? turn->attr("action").value_or("?") : t);
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"start", "finish", "start", "finish", "start"}));
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    EXPECT_TRUE(service->script()->violations().empty());
    EXPECT_EQ(client.log().find(client.m_session->key()), std::string::npos);
}

// Killed after the script dealt a spin and before its finish record: the table settles the
// spin as dealt and makes the client that comes back the next start offer, without a
// "/game_ready" of its own; the new machine reads the script's state and spins on.
TEST_F(SlotScriptRoadTest, AMachineKilledMidSpinComesBackSettledAndSpinsOn)
{
    ASSERT_TRUE(enterAndReady());
    const int64_t before = service->balance();
    const std::string finish = service->path() + "/turn_make";
    peer.holdPath(finish); // the finish record never reaches the table
    spin("spin");
    ASSERT_TRUE(pump([&] { return service->script()->requests("spin").size() == 1; })) << "the spin dealt";
    ASSERT_TRUE(pump([&] { return peer.commands(finish).size() == 2; })) << "the finish record sent";
    m->clear();
    m = nullptr;

    const size_t inits = results->count(Game::Slots::BVES::eScriptInitEnd);
    openModel();
    // The dead client's record is lost on the way: the table never takes it.
    ASSERT_EQ(peer.answerHeld(finish, [](const BVPackPeer::Command& c) -> std::optional<std::string> {
                  return BVPackPeer::error(c, 1);
              }),
              1u);
    ASSERT_TRUE(comeBack());
    ASSERT_TRUE(pump([&] { return results->count(Game::Slots::BVES::eScriptInitEnd) > inits; }))
        << "the script's state read on the next start";
    EXPECT_EQ(peer.commands(service->path() + "/game_ready").size(), 1u) << "no game_ready on a replace";
    ASSERT_EQ(service->settlements().size(), 1u) << "the dealt spin settled";
    EXPECT_NE(service->balance(), before);
    ASSERT_TRUE(pump([&] { return client.m_session->balance() == service->balance(); })) << "the balance pushed";
    EXPECT_EQ(m->freeround(), 5) << "the settled spin's free rounds";

    const size_t spun = results->count(Game::Slots::BVES::eSpinResult);
    spin("freespin");
    ASSERT_TRUE(pump([&] { return results->count(Game::Slots::BVES::eSpinResult) > spun; })) << "the next spin's result";
    ASSERT_TRUE(pump([&] { return service->settlements().size() == 2; })) << "the next spin settled";
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    EXPECT_TRUE(service->script()->violations().empty());
}

// A spin the balance does not cover: the script refuses it, the finish record that still
// follows is refused by the table, and no result comes; the balance stands.
struct SlotScriptRoadPoorTest : SlotScriptRoadTest {
    SlotScriptRoadPoorTest() : SlotScriptRoadTest({kLoss}, 5000) {}
};

TEST_F(SlotScriptRoadPoorTest, ASpinAboveTheBalanceIsRefusedOnBothChannels)
{
    ASSERT_TRUE(enterAndReady());
    const int64_t before = service->balance();
    // The largest coin on every line: 10 × 20 units, above the table's 50.
    m->coinCurrentSet(m->coinCount());
    spin("spin");
    ASSERT_TRUE(pump([&] { return !service->violations().empty(); }));
    EXPECT_NE(service->violations()[0].find("finish with no spin dealt"), std::string::npos) << service->violations()[0];
    pump([] { return false; }, 50);
    EXPECT_EQ(results->count(Game::Slots::BVES::eSpinResult), 0u);
    EXPECT_EQ(service->balance(), before);
    EXPECT_TRUE(service->settlements().empty());
}


// Two complete clients in one process, each at its own machine of the local service with its
// own script server, spinning at the same time: each one's spins, balance, free rounds and the
// records its table settled stay its own.
// One such client outside the test runner: the road fixture, held as a plain object.
struct RoadClient : SlotScriptRoadTest {
    using SlotScriptRoadTest::SlotScriptRoadTest;
    void TestBody() override {}
};

TEST(SlotTwoClients, EachMachinesSpinsBalanceAndRecordsStayItsOwn)
{
    using Road = RoadClient;
    // Mine wins five free rounds; the other's first spin loses.
    Road a({Road::kFreeWindow, Road::kLoss, Road::kLoss}, BVPackPeer::kBalance);
    Road b({Road::kLoss, Road::kLoss}, BVPackPeer::kBalance / 2);
    auto in = [](Road& c, auto f) {
        Common::BVRuntime::Scope scope(c.client.m_rt.runtime());
        return f();
    };
    ASSERT_TRUE(in(a, [&] { return a.enterAndReady(); }));
    ASSERT_TRUE(in(b, [&] { return b.enterAndReady(); }));
    const int64_t beforeA = a.service->balance(), beforeB = b.service->balance();
    ASSERT_NE(beforeA, beforeB);

    // Both spin before either hears back; the two clients are stepped in turn.
    in(a, [&] { a.spin("spin"); });
    in(b, [&] { b.spin("spin"); });
    const auto spun = [](Road& c) { return c.results->count(Game::Slots::BVES::eSpinResult) == 1; };
    bool both = false;
    for (int i = 0; i < 3000 && !both; ++i) {
        in(a, [&] { return a.pump([&] { return spun(a); }, 1); });
        in(b, [&] { return b.pump([&] { return spun(b); }, 1); });
        both = spun(a) && spun(b);
    }
    ASSERT_TRUE(both) << a.service->violations().size() << " " << b.service->violations().size();

    const auto sa = a.service->settlements(), sb = b.service->settlements();
    ASSERT_EQ(sa.size(), 1u);
    ASSERT_EQ(sb.size(), 1u);
    const auto fa = a.field(sa[0], 0), fb = b.field(sb[0], 0);
    ASSERT_EQ(fa.size(), 4u);
    ASSERT_EQ(fb.size(), 4u);
    EXPECT_EQ(fa[3], Road::kFreeWindow);
    EXPECT_EQ(fb[3], Road::kLoss);
    const int64_t winA = std::stoll(fa[2]), betA = std::stoll(fa[1]), betB = std::stoll(fb[1]);
    EXPECT_GT(winA, 0);
    EXPECT_EQ(fb[2], "0");
    EXPECT_EQ(a.service->balance(), beforeA - betA + winA);
    EXPECT_EQ(b.service->balance(), beforeB - betB);
    // Each client's result and balance are its own machine's.
    auto ra = in(a, [&] { return a.last(); });
    auto rb = in(b, [&] { return b.last(); });
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->reelTopDown(1), (std::vector<int32_t>{5, 3, 2}));
    EXPECT_EQ(rb->reelTopDown(1), (std::vector<int32_t>{3, 8, 4}));
    EXPECT_EQ(ra->win(), winA / 100);
    EXPECT_EQ(rb->win(), 0);
    bool settled = false;
    for (int i = 0; i < 1500 && !settled; ++i) {
        in(a, [&] { return a.pump([] { return false; }, 1); });
        in(b, [&] { return b.pump([] { return false; }, 1); });
        settled = a.client.m_session->balance() == a.service->balance() &&
                  b.client.m_session->balance() == b.service->balance();
    }
    EXPECT_TRUE(settled) << a.client.m_session->balance() << " / " << b.client.m_session->balance();
    EXPECT_EQ(in(a, [&] { return a.m->freeround(); }), 5);
    EXPECT_EQ(in(b, [&] { return b.m->freeround(); }), 0);
    // Neither heard the other's spin: one result and one spin request each.
    EXPECT_EQ(a.results->count(Game::Slots::BVES::eSpinResult), 1u);
    EXPECT_EQ(b.results->count(Game::Slots::BVES::eSpinResult), 1u);
    EXPECT_EQ(a.service->script()->requests("spin").size(), 1u);
    EXPECT_EQ(b.service->script()->requests("spin").size(), 1u);
}

// A server-family machine at the local service's server-family table: the controller's spin
// record goes through the slot controller and the adapter over loopback, the server's result
// comes back through the model to the reels' stop, then a paying spin with free rounds and the
// first free round the controller starts by itself.
struct SlotServerRoadTest : SlotTableTest {
    BVPackPeerTableJoin joins{peer};
    std::unique_ptr<BVServiceSlotsServer> service;
    std::shared_ptr<Slot::Slots::BVWSlot> slot;
    std::shared_ptr<Listener> heard;

    static BVServiceSlotsServer::Config roadConfig()
    {
        BVServiceSlotsServer::Config config;
        // A loss; then three parrots on line 1 (the middle row) winning 50 with three free rounds.
        config.results.push_back({"1:5,6:6,11:7,2:8,7:9,12:4,3:5,8:6,13:7,4:8,9:9,14:4,5:5,10:6,15:7", "", 0, 0, ""});
        config.results.push_back({"6:4,7:4,8:4,1:5,11:6", "<c id=\"1\" position=\"1\" cells=\"6,7,8\" win=\"50\"/>", 50, 3,
                                  ""});
        return config;
    }
    explicit SlotServerRoadTest(BVServiceSlotsServer::Config config = roadConfig()) : SlotTableTest(false)
    {
        service = std::make_unique<BVServiceSlotsServer>(peer, joins, "slots_paradise", config);
        tableModel = std::make_shared<Models::BVMTable>("slots_paradise", 1, 1);
        joins.admit(service->path());
        heard = scene.root()->addChild("Heard")->addComponent<Listener>();
        heard->scene = &scene;
        for (const char* e : {Game::Slots::BVES::eSpinResult, Game::Slots::BVES::eSpinStopWin,
                              Game::Slots::BVES::eSpinStopLose, Game::Slots::BVES::eSpinStop,
                              Game::Slots::BVES::eFreespinFirst, BVGameCentralizedSlot::eventTurnSend})
            heard->hear(e);
    }
    // The machine beside the kit's, on the table's template, with the shipped server machine;
    // `games` adds the machine's bonus and gamble games; `before` sees the machine just before
    // it takes its template.
    void openMachine(const std::function<void(const Platform::BVNodePtr&)>& games = {},
                     const std::function<void(Slot::Slots::BVWSlot&)>& before = {})
    {
        auto root = scene.root()->addChild("ServerMachine");
        if (games)
            games(root);
        slot = root->addComponent<Slot::Slots::BVWSlot>();
        slot->m_state = root->addComponent<Game::Slots::BVVSlotState>();
        for (auto* b : {&slot->m_btnSpin, &slot->m_btnStop}) {
            auto n = root->addChild("Button");
            n->addComponent<Platform::BVButton>();
            *b = n->addComponent<Game::Slots::BVGameButton>();
        }
        slot->m_txtBet = root->addChild("Bet")->addComponent<Platform::BVLabel>();
        slot->m_spinTime = 0.0f;
        slot->m_isHandheld = [] { return false; };
        std::weak_ptr<Modules::BVSession> session = client.m_session;
        slot->m_balance = [session] {
            auto s = session.lock();
            return s ? s->balance() : int64_t{0};
        };
        std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/slots/slots_kingocean_model.xml");
        std::stringstream text;
        text << in.rdbuf();
        slot->m_data = Common::BVData::bvDataFromString(text.str());
        if (before)
            before(*slot);
        slot->initTemplate(window->view.get());
        pump([&] { return slot->isCreate(); }, 50);
    }
    void reelsStop()
    {
        for (int r = 1; r <= 5; ++r)
            heard->eventSend(Game::Slots::BVES::eReelStop, Game::Slots::slotBox<int32_t>(r));
    }
};

TEST_F(SlotServerRoadTest, ServerSpinsReachTheReelsAndFreeRoundsFollow)
{
    ASSERT_TRUE(enter());
    openMachine();
    ASSERT_TRUE(slot->isCreate());
    ASSERT_TRUE(slot->m_modelSlot->isInit());
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    EXPECT_EQ(slot->m_modelSlot->handle(), "slots_paradise") << "the table's handle";
    const int32_t coin = slot->m_modelSlot->coinCurrent();

    slot->spin();
    ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == 1; }));
    ASSERT_TRUE(pump([&] { return slot->m_state->isStopping(); }));
    auto r = slot->m_modelSlot->result();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->reel(1), (std::vector<int32_t>{7, 6, 5}));
    EXPECT_EQ(r->win(), 0);
    reelsStop();
    EXPECT_EQ(heard->count(Game::Slots::BVES::eSpinStopLose), 1u);
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 2; }));

    slot->spin();
    ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == 2; }));
    ASSERT_TRUE(pump([&] { return slot->m_state->isStopping(); }));
    EXPECT_EQ(slot->m_modelSlot->result()->win(), 50);
    EXPECT_EQ(slot->m_modelSlot->result()->reel(2), (std::vector<int32_t>{0, 4, 0}));
    reelsStop();
    EXPECT_EQ(heard->count(Game::Slots::BVES::eSpinStopWin), 1u);
    ASSERT_TRUE(pump([&] { return slot->m_modelSlot->isActionRound(); }));
    EXPECT_EQ(slot->m_modelSlot->freeround(), 3);
    // The presentation's end starts the first free round at once (no popup on this machine).
    heard->eventSend(Game::Slots::BVES::eAnimPassive);
    EXPECT_EQ(heard->count(Game::Slots::BVES::eFreespinFirst), 1u);
    ASSERT_TRUE(pump([&] { return service->turns().size() == 3; }));

    auto t = service->turns();
    EXPECT_EQ(t[0], "<turn place=\"1\" action=\"bet\" coins=\"" + std::to_string(coin) + ",1:10\"/>");
    EXPECT_EQ(t[2], "<turn place=\"1\" action=\"round\"/>");
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

// The server machine killed mid-spin: the client that comes back to the kept seat is made the
// table's open offer again without a "/game_ready" of its own, and the next spin is dealt.
TEST_F(SlotServerRoadTest, AMachineKilledMidSpinComesBackToItsOfferAndSpinsOn)
{
    ASSERT_TRUE(enter());
    openMachine();
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    slot->spin();
    ASSERT_TRUE(pump([&] { return service->turns().size() == 1; })) << "the spin sent";
    slot->retire(true);

    const size_t offers = machineSide->count(BVGameCentralizedSlot::eventTurnOffer);
    ASSERT_TRUE(comeBack());
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) > offers; }))
        << "the open offer made again";
    EXPECT_NE(heardData(machineSide->data.size() - 1).find("actions=\"bet\""), std::string::npos)
        << heardData(machineSide->data.size() - 1);
    EXPECT_EQ(peer.commands(service->path() + "/game_ready").size(), 1u) << "no game_ready on a replace";

    const size_t made = machineSide->count(BVGameCentralizedSlot::eventTurnRecv);
    machineSends(R"(<turn place="1" action="bet" coins="1,1:10"/>)");
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnRecv) > made; }))
        << "the next spin dealt";
    EXPECT_NE(heardData(machineSide->data.size() - 2).find("win=\"50\""), std::string::npos)
        << "the table's second result: " << heardData(machineSide->data.size() - 2);
    EXPECT_EQ(service->turns().size(), 2u);
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
}

// The service's win schedule over loopback: every second paid spin of the server machine wins
// one of its configured line combinations on a played line, at the coin's price, and the
// balance the service keeps takes the win.
struct SlotServerWinsTest : SlotServerRoadTest {
    static std::string kingocean()
    {
        std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/slots/slots_kingocean_model.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static BVServiceSlotsServer::Config winsConfig()
    {
        BVServiceSlotsServer::Config config;
        config.winEvery = 2;
        config.modelText = kingocean();
        config.coinPrices = BVServiceSlotsServer::coinPrices(config.modelText);
        config.balance = std::make_shared<std::atomic<int64_t>>(100000);
        return config;
    }
    SlotServerWinsTest() : SlotServerRoadTest(winsConfig()) {}
};

TEST_F(SlotServerWinsTest, EverySecondPaidSpinWinsAConfiguredLineAtTheCoinsPrice)
{
    ASSERT_TRUE(enter());
    openMachine();
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    auto& m = *slot->m_modelSlot;
    m.coinCurrentSet(2);
    m.groupCurrentSet(3); // lines 1 to 5
    const int32_t price = m.coin(2)->price;
    for (int32_t k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        slot->spin();
        ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == static_cast<size_t>(k); }));
        ASSERT_TRUE(pump([&] { return slot->m_state->isStopping(); }));
        auto r = m.result();
        ASSERT_TRUE(r);
        reelsStop();
        ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= static_cast<size_t>(k) + 1; }));
        if (k % 2 == 1) {
            EXPECT_EQ(r->win(), 0);
            EXPECT_EQ(r->combinationCount(), 0);
            continue;
        }
        ASSERT_EQ(r->combinationCount(), 1);
        const auto& c = *r->combination(0);
        const auto* comb = m.comb(c.id);
        const auto* pos = m.position(c.position);
        ASSERT_TRUE(comb && pos);
        EXPECT_TRUE(m.isLine(c.position)) << "a played line: " << c.position;
        ASSERT_GE(c.cellCount(), 3);
        for (int32_t i = 0; i < c.cellCount(); ++i) {
            EXPECT_EQ(c.cell(i), pos->coord(i)) << "from the left along the line";
            EXPECT_EQ(r->symbol(c.cell(i)), r->symbol(c.cell(0)));
        }
        EXPECT_EQ(c.win, comb->pay * price);
        EXPECT_EQ(r->win(), c.win);
    }
    EXPECT_TRUE(service->violations().empty());
    slot->retire(true);
}

// The machine's match-3 bonus over loopback: a result offering game 19, the controller's start
// record, the server's info node reaching the engine, a swap going out as a turn and its seeded
// answer finishing the turn with the server's score and steps.
struct SlotServerMatch3Test : SlotServerRoadTest {
    std::shared_ptr<Slot::Match3::BVMMatch3Model> m3 = std::make_shared<Slot::Match3::BVMMatch3Model>();

    static BVServiceSlotsServer::Config match3Config()
    {
        // A loss that offers the match-3 bonus, the game's data and one seeded answer.
        BVServiceSlotsServer::Config config;
        config.results.push_back({"1:5,6:6,11:7,2:8,7:9,12:4,3:5,8:6,13:7,4:8,9:9,14:4,5:5,10:6,15:7", "", 0, 0, "19"});
        config.match3Info = "<info width=\"5\" height=\"5\" colors=\"4\" start_coins=\"10\" step=\"2\" steps=\"2\" "
                            "score=\"0\" index_color=\"0\" doublewin=\"0\" "
                            "board=\"4,5,6,4,5;5,6,4,5,6;4,5,1,6,4;1,1,6,1,5;6,4,5,6,4\" cached_colors=\"1,2,3\"/>";
        config.match3Turns.push_back({0, 2, 1});
        return config;
    }
    SlotServerMatch3Test() : SlotServerRoadTest(match3Config()) { m3->create(); }
};

TEST_F(SlotServerMatch3Test, ABonusSwapGoesToTheServerAndItsAnswerEndsTheTurn)
{

    ASSERT_TRUE(enter());
    openMachine();
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    slot->spin();
    ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == 1; }));
    reelsStop();

    // The controller hands over to the bonus with its start record.
    ASSERT_TRUE(pump([&] { return m3->isInit(); }));
    EXPECT_TRUE(m3->isBonus());
    EXPECT_EQ(m3->engine().step(), 2);
    EXPECT_EQ(m3->price(), 10);

    ASSERT_TRUE(m3->swapBalls(2, 2, 2, 3));
    EXPECT_TRUE(m3->engine().isAwaitingServer());
    ASSERT_TRUE(pump([&] { return !m3->engine().isAwaitingServer(); }));
    EXPECT_EQ(m3->engine().score(), 2);
    EXPECT_EQ(m3->engine().step(), 1);
    EXPECT_EQ(m3->win(), 20);
    EXPECT_EQ(m3->engine().get(0, 0).color(), 1); // the refill from the server's position

    auto t = service->turns();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1], "<turn place=\"1\" action=\"19\"/>");
    EXPECT_EQ(t[2], "<turn place=\"1\" action=\"swap\" first=\"2,2\" second=\"2,3\"/>");
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    m3->destroy();
    slot->retire(true);
}

// The match-3 bonus's last answer pays what its score says at the board's price: the answer's win
// is the engine's, and the balance the service keeps takes it.
struct SlotServerMatch3PaysTest : SlotServerRoadTest {
    std::shared_ptr<Slot::Match3::BVMMatch3Model> m3 = std::make_shared<Slot::Match3::BVMMatch3Model>();
    static BVServiceSlotsServer::Config paysConfig()
    {
        auto config = SlotServerMatch3Test::match3Config();
        config.match3Turns.front() = {0, 7, 0}; // the one swap is the last, the score 7
        config.balance = std::make_shared<std::atomic<int64_t>>(100000);
        return config;
    }
    SlotServerMatch3PaysTest() : SlotServerRoadTest(paysConfig()) { m3->create(); }
};

TEST_F(SlotServerMatch3PaysTest, TheLastAnswerPaysTheScoreAtTheBoardsPriceOnTheBalance)
{
    ASSERT_TRUE(enter());
    openMachine();
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    slot->spin();
    ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == 1; }));
    reelsStop();
    ASSERT_TRUE(pump([&] { return m3->isInit(); }));
    const size_t made = machineSide->count(BVGameCentralizedSlot::eventTurnRecv);
    ASSERT_TRUE(m3->swapBalls(2, 2, 2, 3));
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnRecv) > made; }));
    ASSERT_TRUE(pump([&] { return !m3->engine().isAwaitingServer(); }));
    EXPECT_EQ(m3->win(), 70);
    std::string answer;
    for (size_t i = 0; i < machineSide->heard.size(); ++i)
        if (machineSide->heard[i].rfind(std::string(BVGameCentralizedSlot::eventTurnRecv) + "@", 0) == 0)
            answer = heardData(i);
    EXPECT_NE(answer.find("win=\"70\""), std::string::npos) << answer;
    EXPECT_TRUE(pump([&] { return client.m_session->balance() == 100000 + 100 * 70; }))
        << client.m_session->balance();
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    m3->destroy();
    slot->retire(true);
}

// A match-3 bonus offered over loopback on a board the field cannot hold: the game is refused
// with a log line, nothing of that size is built, and the client keeps answering the server.
struct BoardSize {
    const char* name;
    int32_t width, height;
};
struct SlotServerMatch3SizeTest : SlotServerRoadTest, ::testing::WithParamInterface<BoardSize> {
    std::shared_ptr<Slot::Match3::BVMMatch3Model> m3 = std::make_shared<Slot::Match3::BVMMatch3Model>();
    static BVServiceSlotsServer::Config sizeConfig()
    {
        const BoardSize& b = ::testing::WithParamInterface<BoardSize>::GetParam();
        BVServiceSlotsServer::Config config = SlotServerMatch3Test::match3Config();
        config.match3Info = "<info width=\"" + std::to_string(b.width) + "\" height=\"" + std::to_string(b.height) +
                            "\" colors=\"4\" start_coins=\"10\" step=\"2\" steps=\"2\" score=\"0\" index_color=\"0\" "
                            "doublewin=\"0\" board=\"4,5,6;5,6,4\" cached_colors=\"1,2,3\"/>";
        return config;
    }
    SlotServerMatch3SizeTest() : SlotServerRoadTest(sizeConfig()) { m3->create(); }
    ~SlotServerMatch3SizeTest() override { m3->destroy(); }
};

TEST_P(SlotServerMatch3SizeTest, ABoardTheFieldCannotHoldIsRefusedAndTheClientAnswersOn)
{
    ASSERT_TRUE(enter());
    openMachine();
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    slot->spin();
    ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == 1; }));
    reelsStop();
    ASSERT_TRUE(pump([&] { return service->turns().size() == 2; })) << "the bonus asked for";
    ASSERT_TRUE(pump([&] {
        return Common::BVCommon::logHistory().find("match-3 board of " + std::to_string(GetParam().width) + " x " +
                                                   std::to_string(GetParam().height) + " refused") != std::string::npos;
    })) << "the refusal's log line";
    EXPECT_FALSE(m3->isInit());
    EXPECT_LE(m3->engine().width(), Game::Match3::BVMMatch3Model::kSideMost);
    EXPECT_LE(m3->engine().height(), Game::Match3::BVMMatch3Model::kSideMost);
    ASSERT_TRUE(peer.push("/lobby/ping", "<timer value=\"77\"/>"));
    EXPECT_TRUE(pump([&] { return !peer.commands("/lobby/pong").empty(); })) << "the pong";
    slot->retire(true);
}

const BoardSize kBoardSizes[] = {
    {"Huge", 100000, 100000}, {"Large", 9999, 9999}, {"OneColumnTooMany", 8, 7},
    {"OneRowTooMany", 7, 8},  {"NoColumns", 0, 7},   {"NegativeRows", 5, -3},
};
INSTANTIATE_TEST_SUITE_P(Sizes, SlotServerMatch3SizeTest, ::testing::ValuesIn(kBoardSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// The machine's match-3 gamble over loopback: a win offering game 20, Gamble sending it, the
// server's info node reaching the engine as a gamble, the last swap's answer ending it, and the
// machine back at its bets.
struct SlotServerMatch3GambleTest : SlotServerRoadTest {
    std::shared_ptr<Slot::Match3::BVMMatch3Model> m3 = std::make_shared<Slot::Match3::BVMMatch3Model>();

    static BVServiceSlotsServer::Config gambleConfig()
    {
        BVServiceSlotsServer::Config config = SlotServerMatch3Test::match3Config();
        config.results.front() = {"6:4,7:4,8:4,1:5,11:6", "<c id=\"1\" position=\"1\" cells=\"6,7,8\" win=\"50\"/>", 50, 0,
                                  "20"};
        config.match3Turns.front().step = 0; // the one swap is the last
        return config;
    }
    SlotServerMatch3GambleTest() : SlotServerRoadTest(gambleConfig()) { m3->create(); }
};

TEST_F(SlotServerMatch3GambleTest, AWinIsGambledOnTheBoardAndTheLastAnswerGivesTheMachineBack)
{
    ASSERT_TRUE(enter());
    openMachine();
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    slot->spin();
    ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == 1; }));
    reelsStop();
    ASSERT_TRUE(pump([&] { return slot->m_modelSlot->isActionGamble(Slot::Slots::BVMSlotModel::GAMBLE_TYPE_MATCH3); }));

    slot->gamble();
    ASSERT_TRUE(pump([&] { return m3->isInit(); }));
    EXPECT_TRUE(m3->isGamble());
    EXPECT_FALSE(m3->isBonus());
    ASSERT_TRUE(m3->swapBalls(2, 2, 2, 3));
    ASSERT_TRUE(pump([&] { return !m3->engine().isAwaitingServer(); }));
    EXPECT_EQ(m3->engine().step(), 0);
    ASSERT_TRUE(pump([&] { return slot->m_modelSlot->isActionBet(); }));

    auto t = service->turns();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1], "<turn place=\"1\" action=\"20\"/>");
    EXPECT_EQ(t[2], "<turn place=\"1\" action=\"swap\" first=\"2,2\" second=\"2,3\"/>");
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    m3->destroy();
    slot->retire(true);
}

// The machine's match-3 bonus over loopback in the window the machine ships with: its
// configuration's corner field filled by the server's info node, a swap pressed on the field
// going out as the turn, and the seeded answer played on the field's anchored cells.
struct SlotServerMatch3FieldTest : SlotServerRoadTest {
    std::shared_ptr<Slot::Match3::BVWMatch3> m3w;
    SlotServerMatch3FieldTest() : SlotServerRoadTest(SlotServerMatch3Test::match3Config()) {}
    Slot::Match3::BVMMatch3Model& engine() const { return *m3w->m_model; }
};

TEST_F(SlotServerMatch3FieldTest, TheCornerFieldPlaysASwapWithTheServer)
{
    ASSERT_TRUE(enter());
    openMachine({}, [&](Slot::Slots::BVWSlot& s) {
        // Over the whole screen, as the machine's layout puts it: the board has an area to fit.
        s.node()->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        s.node()->transform().setSizeDelta({0.0f, 0.0f});
        Slot::Match3::BVWMatch3::install(s.node(), s);
        m3w = std::dynamic_pointer_cast<Slot::Match3::BVWMatch3>(s.m_match3);
    });
    ASSERT_TRUE(m3w && m3w->m_field);
    EXPECT_EQ(m3w->fieldKind(), Slot::Match3::BVWMatch3::FieldKind::Corner);
    heard->hear(Slot::Match3::BVEM::eAnimTurnEnd);
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    slot->spin();
    ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == 1; }));
    reelsStop();

    // The offer's board on the field, on its measured pitch.
    ASSERT_TRUE(pump([&] { return m3w->isShow() && m3w->m_field->getCell(0, 0) && Slot::Match3::MState::isWait(); }));
    auto& field = *m3w->m_field;
    const auto board = [&] {
        std::string out;
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 5; ++x) {
                auto c = field.getCell(x, y);
                out += (c ? std::to_string(c->color()) : "-") + (x < 4 ? "," : y < 4 ? ";" : "");
            }
        return out;
    };
    const auto engineBoard = [&] {
        std::string out;
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 5; ++x)
                out += std::to_string(engine().engine().get(x, y).color()) + (x < 4 ? "," : y < 4 ? ";" : "");
        return out;
    };
    EXPECT_EQ(board(), "4,5,6,4,5;5,6,4,5,6;4,5,1,6,4;1,1,6,1,5;6,4,5,6,4");
    // The board takes the largest square of the screen's safe content; a seventh of it a step.
    const auto square = m3w->node()->find("SafeArea/Content/Play/Board/match3_field/board")->worldRect();
    EXPECT_NEAR(field.cellWidth(), square.width / 7.0f, 0.01f);
    EXPECT_LT(field.cellWidth(), 131.0f);
    const float pitch = field.cellWidth();

    field.click(2, 2);
    field.click(2, 3);
    ASSERT_TRUE(pump([&] { return heard->count(Slot::Match3::BVEM::eAnimTurnEnd) == 1; }));
    EXPECT_EQ(engine().engine().score(), 2);
    EXPECT_EQ(engine().engine().step(), 1);
    EXPECT_EQ(board(), engineBoard());
    EXPECT_EQ(field.cellWidth(), pitch);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            auto p = Game::Match3::BVVMatch3Cell::localOf(field.getCell(x, y)->node());
            EXPECT_NEAR(p.x, static_cast<float>(x) * pitch, 0.5f) << x << "," << y;
            EXPECT_NEAR(p.y, -static_cast<float>(y) * field.cellHeight(), 0.5f) << x << "," << y;
        }

    auto t = service->turns();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1], "<turn place=\"1\" action=\"19\"/>");
    EXPECT_EQ(t[2], "<turn place=\"1\" action=\"swap\" first=\"2,2\" second=\"2,3\"/>");
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

// The machine's high-card gamble over loopback: a win offering gamble 1, the controller's start
// record, the server's deal reaching the gamble, a pick going out as a turn, the seeded cards
// coming back, the take, and the machine given back at the following offer with the balance
// settled by the server.
struct SlotServerGambleTest : SlotServerRoadTest {
    std::shared_ptr<Slot::Gamble::BVVSlotGambleHighCard> gamble;
    static BVServiceSlotsServer::Config gambleConfig()
    {
        BVServiceSlotsServer::Config config;
        config.results.push_back({"6:4,7:4,8:4,1:5,11:6", "<c id=\"1\" position=\"1\" cells=\"6,7,8\" win=\"50\"/>", 50, 0,
                                  "1"});
        return config;
    }
    SlotServerGambleTest() : SlotServerRoadTest(gambleConfig()) {}
};

TEST_F(SlotServerGambleTest, TheHighCardPlaysARoundWithTheServerAndHandsTheMachineBack)
{
    ASSERT_TRUE(enter());
    openMachine([this](const Platform::BVNodePtr& root) { gamble = Slot::Gamble::BVVSlotGambleHighCard::build(root); });
    ASSERT_TRUE(gamble->isCreate());
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    slot->spin();
    ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == 1; }));
    reelsStop();
    ASSERT_TRUE(pump([&] { return slot->m_modelSlot->isActionGamble(1); }));

    slot->gamble();
    EXPECT_TRUE(gamble->isOpen());
    // The server deals the dealer's card; the four others wait face down.
    ASSERT_TRUE(pump([&] { return gamble->m_actions == "select"; }));
    EXPECT_GT(gamble->m_cards[0]->m_id, 0);
    EXPECT_EQ(gamble->m_txtBet->text(), "50");
    ASSERT_TRUE(gamble->m_buttons[0]->isEnable());
    gamble->selectCard(2);
    ASSERT_TRUE(pump([&] { return gamble->m_cards[4]->m_id != 0; }));
    // The seeded cards: the dealer's six of hearts under a jack.
    EXPECT_EQ(gamble->m_cards[0]->m_id, 45);
    EXPECT_EQ(gamble->m_cards[1]->m_id, 36);
    EXPECT_EQ(gamble->m_lastWin, 100);
    ASSERT_TRUE(pump([&] { return gamble->actionsHave("exit"); }));
    EXPECT_EQ(gamble->m_txtBet->text(), "100");
    gamble->exitGame();
    // The take ends at the next offer.
    ASSERT_TRUE(pump([&] { return !gamble->isOpen(); }));
    ASSERT_TRUE(pump([&] { return slot->m_modelSlot->isActionBet(); }));
    EXPECT_FALSE(slot->m_state->isGamble());

    auto t = service->turns();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[1], "<turn place=\"1\" action=\"1\"/>");
    EXPECT_EQ(t[2], "<turn place=\"1\" action=\"select\" pos=\"2\"/>");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[3], "<turn place=\"1\" action=\"exit\"/>");
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

// The colour gamble over loopback with the server keeping the balance: the stake is the spin's
// win, each step is settled by the server, and the session hears the new balance.
struct SlotServerColourGambleTest : SlotServerRoadTest {
    std::shared_ptr<Slot::Gamble::BVVSlotGambleCardColor> gamble;
    std::shared_ptr<std::atomic<int64_t>> balance;
    static BVServiceSlotsServer::Config colourConfig(const std::shared_ptr<std::atomic<int64_t>>& balance)
    {
        BVServiceSlotsServer::Config config;
        config.results.push_back({"6:4,7:4,8:4,1:5,11:6", "<c id=\"1\" position=\"1\" cells=\"6,7,8\" win=\"50\"/>", 50, 0,
                                  ""});
        config.gambleEvery = 1; // the first win offers the colour gamble
        config.seed = 3;
        config.balance = balance;
        config.coinPrices = BVServiceSlotsServer::coinPrices(BVServiceSlots::modelText(BV_SOURCE_DIR, "slots_kingocean"));
        return config;
    }
    explicit SlotServerColourGambleTest(std::shared_ptr<std::atomic<int64_t>> b = std::make_shared<std::atomic<int64_t>>(100000))
        : SlotServerRoadTest(colourConfig(b)), balance(b)
    {
    }
};

TEST_F(SlotServerColourGambleTest, EachStepIsSettledAndALossEndsAfterTheNextOffer)
{
    ASSERT_TRUE(enter());
    openMachine([this](const Platform::BVNodePtr& root) { gamble = Slot::Gamble::BVVSlotGambleCardColor::build(root); });
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    slot->spin();
    ASSERT_TRUE(pump([&] { return heard->count(Game::Slots::BVES::eSpinResult) == 1; }));
    reelsStop();
    ASSERT_TRUE(pump([&] { return slot->m_modelSlot->isActionGamble(2); }));
    const int64_t afterSpin = balance->load();

    slot->gamble();
    ASSERT_TRUE(pump([&] { return gamble->actionsHave("deal"); }));
    EXPECT_EQ(gamble->m_txt_bet->text(), "50");
    // Red or black until a step is lost; each won step doubles the stake on the server too.
    int64_t stake = 50;
    for (int step = 0; step < 10 && gamble->isOpen(); ++step) {
        ASSERT_TRUE(pump([&] { return gamble->m_red->isEnable() || !gamble->isOpen(); }));
        if (!gamble->isOpen())
            break;
        const size_t results = machineSide->count(BVGameCentralizedSlot::eventTurnRecv);
        gamble->onRed();
        ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnRecv) > results; }));
        ASSERT_TRUE(pump([&] { return gamble->m_lastWin == 0 || gamble->actionsHave("exit"); }));
        if (gamble->m_lastWin == 0)
            break;
        EXPECT_EQ(gamble->m_lastWin, stake * 2);
        stake *= 2;
        EXPECT_EQ(balance->load(), afterSpin + 100 * (stake - 50));
    }
    ASSERT_EQ(gamble->m_lastWin, 0) << "the seeded cards lose within ten steps";
    ASSERT_TRUE(pump([&] { return !gamble->isOpen(); }));
    EXPECT_EQ(balance->load(), afterSpin - 100 * 50);
    ASSERT_TRUE(pump([&] { return client.m_session->balance() == balance->load(); }));
    EXPECT_FALSE(slot->m_state->isGamble());
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

// ---- The server machine's bonus games over loopback: a spin's result offers the bonus, its
// start (as the win presentation sends it) has the controller's start record open the game, and
// its steps go to the service and back to the end.
struct SlotServerBonusRoadTest : SlotServerRoadTest {
    std::vector<std::shared_ptr<Game::Slots::BVMSlotBonusOrGambleResult>> ends;

    static BVServiceSlotsServer::Config bonusConfig(const std::string& game)
    {
        BVServiceSlotsServer::Config config;
        config.results.push_back({"1:5,6:6,11:7,2:8,7:9,12:4,3:5,8:6,13:7,4:8,9:9,14:4,5:5,10:6,15:7", "", 0, 0, game});
        return config;
    }
    explicit SlotServerBonusRoadTest(const std::string& game) : SlotServerBonusRoadTest(bonusConfig(game)) {}
    explicit SlotServerBonusRoadTest(BVServiceSlotsServer::Config config) : SlotServerRoadTest(std::move(config))
    {
        heard->eventSign(Game::Slots::BVES::eBonusEnd, Common::BVAction::fn([this](const Common::BVEventPtr& e) {
            ends.push_back(std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(e->m_data));
        }));
    }
    // Opens the machine carrying the game `build` makes.
    template <class G>
    std::shared_ptr<G> openWith(std::function<std::shared_ptr<G>(const Platform::BVNodePtr&)> build)
    {
        std::shared_ptr<G> g;
        openMachine([&](const Platform::BVNodePtr& root) { g = build(root); });
        return g;
    }
    // A spin whose result offers the bonus; at the reels' stop the presentation beside starts it
    // (the controller's start record is the second turn), else the test does.
    void spinToBonus()
    {
        ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
        slot->spin();
        ASSERT_TRUE(pump([&] { return slot->m_modelSlot->isActionBonus(0); }));
        reelsStop();
        if (!pump([&] { return service->turns().size() >= 2; }, 100))
            heard->eventSend(Game::Slots::BVES::eBonusStart);
        ASSERT_TRUE(pump([&] { return service->turns().size() >= 2; }));
    }
    std::vector<std::string> actions() const
    {
        std::vector<std::string> out;
        for (const auto& t : service->turns()) {
            auto at = t.find("action=\"");
            out.push_back(at == std::string::npos ? t : t.substr(at + 8, t.find('"', at + 8) - at - 8));
        }
        return out;
    }
};

struct SlotServerMultiRouletteRoadTest : SlotServerBonusRoadTest {
    SlotServerMultiRouletteRoadTest() : SlotServerBonusRoadTest("15") {}
};

TEST_F(SlotServerMultiRouletteRoadTest, ThePendingBonusSpinsThroughTheServersThreeSpinsToItsWin)
{
    ASSERT_TRUE(enter());
    auto r = openWith<Slot::Bonus::BVVSlotBonusMultiRoulette>(
        [](const Platform::BVNodePtr& n) { return Slot::Bonus::BVVSlotBonusMultiRoulette::build(n); });
    ASSERT_TRUE(r && r->isCreate());
    r->m_frameMs = [] { return 20.0f; };
    spinToBonus();
    ASSERT_TRUE(r->isOpen());
    ASSERT_TRUE(pump([&] { return !ends.empty(); }, 6000));
    EXPECT_EQ(ends[0]->id(), 15);
    EXPECT_EQ(ends[0]->win(), (10 * 4 + 0 * 2 + 5 * 1) * 10);
    EXPECT_EQ(actions(), (std::vector<std::string>{"bet", "15", "start", "continue", "continue", "end"}));
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

struct SlotServerQuestRoadTest : SlotServerBonusRoadTest {
    SlotServerQuestRoadTest() : SlotServerBonusRoadTest("14") {}
};

TEST_F(SlotServerQuestRoadTest, APickDeclinedThenOneCollectedEndsWithItsContent)
{
    ASSERT_TRUE(enter());
    auto q = openWith<Slot::Bonus::BVVSlotBonusFreespinQuest>(
        [](const Platform::BVNodePtr& n) { return Slot::Bonus::BVVSlotBonusFreespinQuest::build(n); });
    ASSERT_TRUE(q && q->isCreate());
    spinToBonus();
    ASSERT_TRUE(q->isOpen());
    ASSERT_TRUE(pump([&] { return q->m_boxes[1]->isEnable(); }));
    q->selectBox(2);
    ASSERT_TRUE(pump([&] { return q->m_continue_btns[0]->isEnable(); }, 3000));
    q->onDecline();
    ASSERT_TRUE(pump([&] { return q->m_boxes[0]->isEnable(); }));
    EXPECT_NE(q->m_roundText->text().find(" 2 "), std::string::npos) << q->m_roundText->text();
    q->selectBox(1);
    ASSERT_TRUE(pump([&] { return q->m_continue_btns[1]->isEnable(); }, 3000));
    q->onCollect();
    ASSERT_TRUE(pump([&] { return !ends.empty(); }, 3000));
    EXPECT_EQ(ends[0]->id(), 14);
    EXPECT_EQ(ends[0]->win(), 0);
    const int32_t second = Game::Slots::slotUnbox<int32_t>(ends[0]->data(), -1);
    EXPECT_TRUE(second == 1 || second == 3 || second == 4) << second;
    EXPECT_EQ(actions(), (std::vector<std::string>{"bet", "14", "select", "decline", "select", "collect"}));
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

// ---- The board bonuses over loopback, each played through the service's seeded answers to its
// end record: the race game (five throws, the last at the finish), the treasure picks (a pick
// declined then one collected; or every pick declined until the last), the treasure boxes (an
// extra attempt, then the "exit" and the machine's next offer) and the box bonus.
struct BoardBonusCase {
    const char* name;
    const char* game;
    std::vector<std::string> actions;
    int64_t win;            // the end record's
    int64_t shown;          // the win the bonus showed last
    bool declineAll = false; // the treasure picks: every pick declined
};

struct SlotServerBoardBonusTest : SlotServerBonusRoadTest, ::testing::WithParamInterface<BoardBonusCase> {
    // The service keeps the balance: the bonus's win goes on it (the spin is not charged here).
    static BVServiceSlotsServer::Config boardConfig()
    {
        auto config = bonusConfig(GetParam().game);
        config.balance = std::make_shared<std::atomic<int64_t>>(100000);
        return config;
    }
    SlotServerBoardBonusTest() : SlotServerBonusRoadTest(boardConfig()) {}
};

TEST_P(SlotServerBoardBonusTest, PlayedThroughTheServersAnswersToItsEndRecord)
{
    const auto& k = GetParam();
    ASSERT_TRUE(enter());
    std::shared_ptr<Slot::Bonus::BVVSlotBonusRacegame> race;
    std::shared_ptr<Slot::Bonus::BVVSlotBonusTreasuryfind> picks;
    std::shared_ptr<Slot::Bonus::BVVSlotBonusTreasure> boxes;
    std::shared_ptr<Slot::Bonus::BVVSlotBonusWD> wd;
    const std::string game = k.game;
    openMachine([&](const Platform::BVNodePtr& root) {
        if (game == "7") {
            // Twelve cells 100 units apart on a row, as many as the service's track.
            race = root->addChild("Race")->addComponent<Slot::Bonus::BVVSlotBonusRacegame>();
            for (int i = 0; i < 12; ++i)
                race->m_track.m_points.push_back({static_cast<float>(i * 100), 0.0f});
            race->m_track.m_count = 12;
            race->m_markers = 11;
            race->m_attempts = 5;
            race->m_frameSeconds = [] { return 0.02; };
        } else if (game == "8") {
            picks = Slot::Bonus::BVVSlotBonusTreasuryfind::build(root, 5);
        } else if (game == "3") {
            boxes = Slot::Bonus::BVVSlotBonusTreasure::build(root, 9);
        } else {
            wd = Slot::Bonus::BVVSlotBonusWD::build(root, 6);
        }
    });
    spinToBonus();
    int presses = 0;
    bool finishSeen = false;
    const auto firstEnabled = [](const auto& buttons, size_t count) -> int32_t {
        for (size_t i = 0; i < count && i < buttons.size(); ++i)
            if (buttons[i] && buttons[i]->isEnable() && buttons[i]->node()->activeInHierarchy())
                return static_cast<int32_t>(i) + 1;
        return 0;
    };
    // One press whenever the bonus offers one: the next throw, pick, decision or box.
    const auto press = [&] {
        if (race) {
            finishSeen = finishSeen || race->m_chipAnim == "ship_anim1";
            if (race->m_btnShown && !race->m_track.m_isMove)
                race->dice(), ++presses;
        } else if (picks) {
            if (picks->m_btnCollect->isEnable()) {
                // Decline the first pick (or every one), collect the next.
                if (k.declineAll || presses == 1)
                    picks->decline();
                else
                    picks->collect();
                ++presses;
            } else if (int32_t c = firstEnabled(picks->m_buttons, static_cast<size_t>(picks->cells())); c > 0) {
                picks->selectCell(c);
                ++presses;
            }
        } else if (boxes) {
            if (int32_t b = firstEnabled(boxes->m_boxes, boxes->m_boxes.size()); b > 0)
                boxes->selectBox(b), ++presses;
        } else if (int32_t b = firstEnabled(wd->m_boxes, wd->m_boxes.size()); b > 0) {
            wd->selectBox(b), ++presses;
        }
        return !ends.empty();
    };
    ASSERT_TRUE(pump(press, 12000)) << presses << " presses; turns: " << service->turns().size();
    EXPECT_EQ(ends[0]->id(), std::stoi(k.game));
    EXPECT_EQ(ends[0]->win(), k.win);
    EXPECT_EQ(actions(), k.actions);
    if (race) {
        EXPECT_TRUE(finishSeen) << "the last throw reaches the finish";
        EXPECT_EQ(race->m_win, k.shown);
        EXPECT_EQ(race->m_track.m_chipCurrent, 1) << "back on the first cell for the next bonus";
    } else if (picks) {
        EXPECT_EQ(picks->m_win, k.shown);
        EXPECT_EQ(picks->m_txtAttempts->text(), k.declineAll ? "0" : "1");
    } else if (boxes) {
        EXPECT_EQ(boxes->m_win, k.shown);
        EXPECT_EQ(boxes->m_rounds, 0);
        EXPECT_EQ(boxes->m_winText->text(), std::to_string(k.shown));
        EXPECT_EQ(Slot::Bonus::Board::textIn(boxes->m_winPopup)->text(), std::to_string(k.shown));
    } else {
        EXPECT_EQ(wd->m_win, k.shown);
        EXPECT_EQ(Slot::Bonus::Board::textIn(wd->m_winPopup)->text().find("250"), 8u);
    }
    // The machine takes bets again, and the win (the boxes' points) is on the balance.
    EXPECT_TRUE(slot->m_modelSlot->isActionBet());
    EXPECT_TRUE(pump([&] { return client.m_session->balance() == 100000 + 100 * k.shown; }))
        << client.m_session->balance();
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

// A race left before its end, by Leave or by the client going away, and the table come back to:
// the table's context names the race, the offer the throws so far, so the race reopens with its
// chip where they led and its die offered, plays to its end, and the machine takes bets again.
struct RaceLeftCase {
    const char* name;
    bool leave; // by the machine's Leave; else the client is killed at the table
};

struct SlotServerRaceLeftTest : SlotServerBonusRoadTest, ::testing::WithParamInterface<RaceLeftCase> {
    SlotServerRaceLeftTest() : SlotServerBonusRoadTest("7") {}
    std::shared_ptr<Slot::Bonus::BVVSlotBonusRacegame> race;
    void openRace()
    {
        openMachine([&](const Platform::BVNodePtr& root) {
            race = root->addChild("Race")->addComponent<Slot::Bonus::BVVSlotBonusRacegame>();
            for (int i = 0; i < 12; ++i)
                race->m_track.m_points.push_back({static_cast<float>(i * 100), 0.0f});
            race->m_track.m_count = 12;
            race->m_markers = 11;
            race->m_attempts = 5;
            race->m_frameSeconds = [] { return 0.02; };
        });
    }
    // Throws the die once the race offers it and waits for the offer after the throw.
    bool throwOnce()
    {
        if (!pump([&] { return race->m_btnShown && !race->m_track.m_isMove; }, 3000))
            return false;
        const size_t turnsBefore = service->turns().size();
        race->dice();
        return pump([&] { return service->turns().size() > turnsBefore && race->m_btnShown; }, 4000);
    }
};

TEST_P(SlotServerRaceLeftTest, TheRaceComesBackWhereItWasAndPlaysToItsEnd)
{
    ASSERT_TRUE(enter());
    openRace();
    spinToBonus();
    ASSERT_TRUE(race->isOpen());
    ASSERT_TRUE(throwOnce()) << "the first throw"; // 3
    ASSERT_TRUE(throwOnce()) << "the second throw"; // 4
    if (GetParam().leave) {
        auto m = machine();
        ASSERT_TRUE(m && m->m_leave);
        m->m_leave->press();
        ASSERT_TRUE(pump([&] { return !game->m_model; }, 300)) << "the table left";
    }
    slot->retire(true);
    race = nullptr;

    const size_t heardBefore = machineSide->heard.size();
    ASSERT_TRUE(comeBack());
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1 &&
                                  machineSide->heard.size() > heardBefore + 1; }));
    openRace();
    // The machine is made after the table's context and offer came: they are told to it again.
    const auto told = machineSide->heard;
    const auto data = machineSide->data;
    for (size_t i = heardBefore; i < told.size(); ++i)
        for (const char* e : {BVGameCentralizedSlot::eventContext, BVGameCentralizedSlot::eventTurnOffer})
            if (told[i].rfind(std::string(e) + "@", 0) == 0)
                heard->eventSend(e, data[i]);
    ASSERT_TRUE(race->isOpen()) << "the context reopens the race";
    ASSERT_TRUE(pump([&] { return race->m_chipShown; }, 200));
    EXPECT_TRUE(race->m_btnShown) << "the die is offered";
    EXPECT_EQ(race->m_track.m_chipCurrent, 8) << "where throws of 3 and 4 led";
    EXPECT_EQ(race->m_attemptsCurrent, 3);
    ASSERT_TRUE(pump(
        [&] {
            if (race->m_btnShown && !race->m_track.m_isMove)
                race->dice();
            return !ends.empty();
        },
        12000));
    EXPECT_EQ(ends[0]->id(), 7);
    EXPECT_EQ(ends[0]->win(), 450);
    EXPECT_TRUE(slot->m_modelSlot->isActionBet()) << "the machine takes bets again";
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

INSTANTIATE_TEST_SUITE_P(Roads, SlotServerRaceLeftTest,
                         ::testing::Values(RaceLeftCase{"Killed", false}, RaceLeftCase{"Left", true}),
                         [](const ::testing::TestParamInfo<RaceLeftCase>& i) { return std::string(i.param.name); });

// The colour roulette over loopback, by its kit buttons: the opening's turn without an action
// brings the values, Stop and Spin send the order shown, the server's colour and value stop the
// wheel on their sector, Collect sends the end and the machine's next offer ends the bonus.
struct SlotServerColorRouletteRoadTest : SlotServerBonusRoadTest {
    SlotServerColorRouletteRoadTest() : SlotServerBonusRoadTest("17") {}
};

TEST_F(SlotServerColorRouletteRoadTest, StopSpinAndCollectPlayTheServersResultToTheEnd)
{
    ASSERT_TRUE(enter());
    auto g = openWith<Slot::Bonus::BVVSlotBonusRGB>(
        [](const Platform::BVNodePtr& n) { return Slot::Bonus::BVVSlotBonusRGB::buildKit(n); });
    ASSERT_TRUE(g && g->isCreate());
    g->m_frameMs = [] { return 20.0f; };
    // The lights rest on order "2,3,1".
    g->m_random = [](int32_t) { return 1; };
    spinToBonus();
    ASSERT_TRUE(g->isOpen());
    // Stopped once the lights show their first order.
    ASSERT_TRUE(pump([&] { return g->m_btnStop && g->m_lightsShown; }, 1000));
    EXPECT_EQ(g->m_cells, (std::array<std::string, 3>{"5", "10", "20"}));
    g->m_stopButton->m_btn->press();
    ASSERT_TRUE(pump([&] { return g->m_spinButton->isEnable(); }, 100));
    g->m_spinButton->m_btn->press();
    ASSERT_TRUE(pump([&] { return g->m_btnCollect; }, 1000));
    // Colour 1 with 9: sector 10; colour 1 stands third in "2,3,1", so the win is 20 x 9.
    EXPECT_FLOAT_EQ(g->m_rules.angle, 300.0f);
    EXPECT_EQ(g->m_win, "180");
    EXPECT_EQ(g->m_coffins, (std::array<std::string, 3>{"tombclose", "tombclose", "tombopen"}));
    g->m_collectButton->m_btn->press();
    ASSERT_TRUE(pump([&] { return !ends.empty(); }, 500));
    EXPECT_EQ(ends[0]->id(), 17);
    EXPECT_EQ(ends[0]->win(), 0) << "the win comes with the machine's own turn";
    const auto turns = service->turns();
    ASSERT_EQ(turns.size(), 5u);
    EXPECT_EQ(turns[2], "<turn place=\"1\"/>");
    EXPECT_EQ(turns[3], "<turn action=\"spin\" colors=\"2,3,1\" place=\"1\"/>");
    EXPECT_EQ(turns[4], "<turn place=\"1\" action=\"end\"/>");
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    EXPECT_FALSE(g->isShow());
    slot->retire(true);
}

// Come back to the table at the colour roulette's end: the table's game opens it, its
// first offer is the end, so no coffins open and no first turn goes out; the end follows 2 s
// later and the machine's next offer ends the bonus.
struct SlotServerColorRouletteResumeTest : SlotServerRoadTest {
    std::vector<std::shared_ptr<Game::Slots::BVMSlotBonusOrGambleResult>> ends;
    static BVServiceSlotsServer::Config resumeConfig()
    {
        BVServiceSlotsServer::Config config;
        config.rgb.resumeAtEnd = true;
        return config;
    }
    SlotServerColorRouletteResumeTest() : SlotServerRoadTest(resumeConfig())
    {
        heard->eventSign(Game::Slots::BVES::eBonusEnd, Common::BVAction::fn([this](const Common::BVEventPtr& e) {
            ends.push_back(std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(e->m_data));
        }));
    }
};

TEST_F(SlotServerColorRouletteResumeTest, TheEndOfferEndsTheGameWithoutItsOpening)
{
    ASSERT_TRUE(enter());
    std::shared_ptr<Slot::Bonus::BVVSlotBonusRGB> g;
    ASSERT_TRUE(pump([&] { return machineSide->count(BVGameCentralizedSlot::eventTurnOffer) >= 1; }));
    openMachine([&](const Platform::BVNodePtr& root) { g = Slot::Bonus::BVVSlotBonusRGB::buildKit(root); });
    ASSERT_TRUE(g && g->isCreate());
    // The machine is made after the table's context and first offer came over the wire: they
    // are told to it again, in their order.
    const auto told = machineSide->heard;
    const auto data = machineSide->data;
    for (size_t i = 0; i < told.size(); ++i)
        for (const char* e : {BVGameCentralizedSlot::eventContext, BVGameCentralizedSlot::eventTurnOffer})
            if (told[i].rfind(std::string(e) + "@", 0) == 0)
                heard->eventSend(e, data[i]);
    ASSERT_TRUE(g->isOpen());
    ASSERT_TRUE(pump([&] { return g->m_isReplace; }, 200));
    EXPECT_TRUE(g->isShow());
    ASSERT_TRUE(pump([&] { return !ends.empty(); }, 500));
    EXPECT_EQ(ends[0]->id(), 17);
    EXPECT_EQ(g->m_coffins, (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(service->turns(), (std::vector<std::string>{"<turn place=\"1\" action=\"end\"/>"}));
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    EXPECT_FALSE(g->isShow());
    slot->retire(true);
}

struct SlotServerCannonRoadTest : SlotServerBonusRoadTest {
    SlotServerCannonRoadTest() : SlotServerBonusRoadTest("13") {}
};

// The kit's cannon against the service: four shots by the ships' buttons, each shown from the
// next offer's history (a hit hides its ship), the last from the end result; the end record
// follows, and the bonus closes 5 s after the machine's next offer with win 0.
TEST_F(SlotServerCannonRoadTest, FourShotsPlayToTheEndRecordAndTheMachineIsBack)
{
    ASSERT_TRUE(enter());
    auto q = openWith<Slot::Bonus::BVVSlotBonusTreasuryQuest>(
        [](const Platform::BVNodePtr& n) { return Slot::Bonus::BVVSlotBonusTreasuryQuest::buildKit(n); });
    ASSERT_TRUE(q && q->isCreate());
    spinToBonus();
    ASSERT_TRUE(q->isOpen());
    for (int32_t ship : {2, 1, 3, 4}) {
        auto b = q->m_buttons[static_cast<size_t>(ship - 1)];
        // The ships open with the bonus; the counter shows once the server's offer is in.
        ASSERT_TRUE(pump([&] { return b->isEnable() && b->node()->activeInHierarchy() && !q->m_infoText->text().empty(); },
                         4000))
            << ship;
        b->m_btn->press();
        // A second press before the answer sends nothing.
        b->m_btn->press();
    }
    ASSERT_TRUE(pump([&] { return !ends.empty(); }, 8000));
    EXPECT_EQ(ends[0]->id(), 13);
    EXPECT_EQ(ends[0]->win(), 0);
    EXPECT_EQ(q->m_historyPos, (std::vector<int32_t>{2, 1, 3, 4}));
    EXPECT_EQ(q->m_historyPoints, (std::vector<int32_t>{300, 0, 150, 0}));
    EXPECT_FALSE(q->m_buttons[1]->node()->activeSelf());
    EXPECT_EQ(q->m_wins[1]->text(), "300");
    EXPECT_FALSE(q->isShow());
    EXPECT_EQ(actions(), (std::vector<std::string>{"bet", "13", "select", "select", "select", "select", "end"}));
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

const BoardBonusCase kBoardBonuses[] = {
    // Throws 3, 4, 2, 1, 6 from cell 1: cells 4, 8, 10, 11 and the finish (12); each cell pays
    // ten times its number.
    {"RaceGame", "7", {"bet", "7", "dice", "dice", "dice", "dice", "dice"}, 40 + 80 + 100 + 110 + 120,
     40 + 80 + 100 + 110 + 120},
    {"TreasurePicksCollected", "8", {"bet", "8", "select", "decline", "select", "collect"}, 500, 500},
    {"TreasurePicksAllDeclined", "8", {"bet", "8", "select", "decline", "select", "decline", "select"}, 300, 300, true},
    // 150 points, 2 extra attempts, empty, 300 points, empty: five boxes on three attempts; the
    // points reach the balance through the machine's turn, the end record carries 0.
    {"TreasureBoxes", "3", {"bet", "3", "open", "open", "open", "open", "open", "exit"}, 0, 450},
    {"BoxBonus", "21", {"bet", "21", "select", "select", "select"}, 250, 250},
};

INSTANTIATE_TEST_SUITE_P(Games, SlotServerBoardBonusTest, ::testing::ValuesIn(kBoardBonuses),
                         [](const ::testing::TestParamInfo<BoardBonusCase>& i) { return std::string(i.param.name); });

// A resumed cannon: the server's first offer is "continue" with a hit on ship 2 for 300 and a
// miss on ship 4; the board shows them still, the counter at attempt 3, and the two shots left
// play to the end record.
struct SlotServerCannonResumeRoadTest : SlotServerBonusRoadTest {
    static BVServiceSlotsServer::Config resumed()
    {
        auto config = bonusConfig("13");
        config.cannonHistory = "2:300,4:0";
        return config;
    }
    SlotServerCannonResumeRoadTest() : SlotServerBonusRoadTest(resumed()) {}
};

TEST_F(SlotServerCannonResumeRoadTest, TheResumedBoardShowsItsShotsStillAndTheRestPlayToTheEnd)
{
    ASSERT_TRUE(enter());
    auto q = openWith<Slot::Bonus::BVVSlotBonusTreasuryQuest>(
        [](const Platform::BVNodePtr& n) { return Slot::Bonus::BVVSlotBonusTreasuryQuest::buildKit(n); });
    ASSERT_TRUE(q && q->isCreate());
    spinToBonus();
    ASSERT_TRUE(pump([&] { return q->m_infoText->text() == "Attempt 3 of 4"; }));
    EXPECT_FALSE(q->m_buttons[1]->node()->activeSelf());
    EXPECT_EQ(q->m_wins[1]->text(), "300");
    EXPECT_TRUE(q->m_buttons[3]->node()->activeSelf());
    EXPECT_FALSE(q->m_ball->node()->activeSelf()) << "a resume shows no shot";
    for (int32_t ship : {1, 3}) {
        auto b = q->m_buttons[static_cast<size_t>(ship - 1)];
        ASSERT_TRUE(pump([&] { return b->isEnable() && q->m_isResolveGunRotate; }, 4000)) << ship;
        b->m_btn->press();
    }
    ASSERT_TRUE(pump([&] { return !ends.empty(); }, 8000));
    EXPECT_EQ(ends[0]->id(), 13);
    EXPECT_EQ(ends[0]->win(), 0);
    EXPECT_EQ(q->m_historyPos, (std::vector<int32_t>{2, 4, 1, 3}));
    EXPECT_EQ(q->m_historyPoints, (std::vector<int32_t>{300, 0, 150, 0}));
    EXPECT_EQ(actions(), (std::vector<std::string>{"bet", "13", "select", "select", "end"}));
    EXPECT_TRUE(service->violations().empty()) << service->violations().front();
    slot->retire(true);
}

} // namespace
} // namespace BV::Test::SlotKit
