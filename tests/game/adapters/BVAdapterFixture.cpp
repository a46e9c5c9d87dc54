/*
 * Turns controller callbacks into searchable text lines and builds the client side of an adapter
 * test. A callback formats its arguments and appends one line to a shared call list; some
 * callbacks then answer the adapter at once, so the adapter is re-entered from inside its own
 * call. The fixture scripts the table, installs the services, gets an adapter for the table's
 * handle and signs in, in that order. Its helpers build on each other: creating the game, then
 * reaching a seat, then beginning a game, each giving false as soon as a step fails.
 */
#include "tests/game/adapters/BVAdapterFixture.h"

#include "core/BVData.h"
#include "core/BVError.h"
#include "game/adapters/BVAdapterCreator.h"
#include "game/adapters/BVAdapterServices.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"

namespace BV::Test {

using namespace BV::Game;

// ---- Recording controller

void BVRecordingController::add(const std::string& name, const std::string& args)
{
    const std::string line = args.empty() ? name : name + " " + args;
    m_calls.push_back(line);
    // Runs after the line is stored, so a hook that inspects m_calls already finds the call it is
    // told about. It gets the local copy, which stays valid even if the hook clears the list.
    if (m_onCall)
        m_onCall(line);
}

std::string BVRecordingController::code(const BVErrorPtr& error)
{
    // No error is written as "0", which is what tests compare against for success.
    return error ? std::to_string(error->id()) : "0";
}

std::string BVRecordingController::place(const BVMPlacePtr& p)
{
    return p ? std::to_string(p->id()) : "-";
}

void BVRecordingController::seat(const char* name, const BVErrorPtr& e, const BVMPlacePtr& p)
{
    add(name, code(e) + " " + place(p));
}

bool BVRecordingController::has(const std::string& prefix) const
{
    return count(prefix) > 0;
}

size_t BVRecordingController::count(const std::string& prefix) const
{
    return named(prefix).size();
}

// Matches whole words, not bare prefixes: "rootTurnOffer" does not pick up "rootTurnOffers 5,1,3",
// while "rootPlayerEnter 0" does pick up "rootPlayerEnter 0 5". Lines come back in call order, so
// back() is the latest.
std::vector<std::string> BVRecordingController::named(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const auto& c : m_calls)
        if (c.compare(0, prefix.size(), prefix) == 0 && (c.size() == prefix.size() || c[prefix.size()] == ' '))
            out.push_back(c);
    return out;
}

void BVRecordingController::rootCreate(const std::shared_ptr<IBVAdapterCommon>& adapter)
{
    // Stored before anything else, since the hook and the calls that gameLoaded may trigger can
    // need it. The pointer is weak, so the recorder does not keep the adapter alive.
    m_adapter = adapter;
    add("rootCreate");
    if (m_loadOnCreate)
        adapter->gameLoaded();
}

void BVRecordingController::rootIntention(int32_t intention)
{
    add("rootIntention", std::to_string(intention));
    // Without a set answer, intention 1 is answered with 3 and any other value with 2.
    const int32_t answer = m_intentionAnswer.value_or(intention == 1 ? 3 : 2);
    if (auto a = m_adapter.lock())
        a->gameIntention(answer);
}

void BVRecordingController::rootCreatorEnter(const BVMTablePtr& table)
{
    add("rootCreatorEnter");
    // With the knob off the screen stays open after the call is recorded, and the test has to
    // apply a convention itself.
    if (!m_applyOnCreatorEnter)
        return;
    auto convention = Common::BVData::bvDataFromString("<convention bet=\"100\" private=\"0\"><row a=\"1\"/></convention>");
    if (auto a = m_adapter.lock())
        a->gameApplyConvention(convention);
}

void BVRecordingController::rootWaiterEnter(const BVErrorPtr& error, const BVMTablePtr&, const BVDataPtr& data)
{
    // Set before the line is added, so an m_onCall hook sees the data that belongs to the call.
    m_lastData = data;
    add("rootWaiterEnter", code(error));
    if (m_seatOnWaiterEnter)
        if (auto a = m_adapter.lock())
            a->gamePlayerEnterToPlace(*m_seatOnWaiterEnter);
}

void BVRecordingController::rootPlayerEnter(const BVErrorPtr& error, const BVMTablePtr&, const BVMPlacePtr& p,
                                            const BVDataPtr& data)
{
    m_lastData = data;
    add("rootPlayerEnter", code(error) + " " + place(p));
}

void BVRecordingController::rootWatcherEnter(const BVErrorPtr& error, const BVMTablePtr&, const BVDataPtr& data)
{
    m_lastData = data;
    add("rootWatcherEnter", code(error));
}

void BVRecordingController::rootWaiterAdd(const BVMUserPtr& u) { add("rootWaiterAdd", std::to_string(u->id())); }
void BVRecordingController::rootWaiterDel(const BVMUserPtr& u) { add("rootWaiterDel", std::to_string(u->id())); }
void BVRecordingController::rootWatcherAdd(const BVMUserPtr& u) { add("rootWatcherAdd", std::to_string(u->id())); }
void BVRecordingController::rootWatcherDel(const BVMUserPtr& u) { add("rootWatcherDel", std::to_string(u->id())); }

void BVRecordingController::rootPlayerAddToPlace(const BVMPlacePtr& p, const BVPlaceOrder* order)
{
    // The suffix records only that an order was passed: "rootPlayerAddToPlace 4" had a null one,
    // "rootPlayerAddToPlace 4 map" did not.
    add("rootPlayerAddToPlace", place(p) + (order ? " map" : ""));
}

void BVRecordingController::rootPlayerDelFromPlace(const BVMPlacePtr& p, const BVPlaceOrder* order)
{
    // A null order resets the stored one, so a test cannot mistake an earlier call's order for
    // this one's.
    m_lastOrder = order ? *order : BVPlaceOrder{};
    add("rootPlayerDelFromPlace", place(p) + (order ? " map" : ""));
}

void BVRecordingController::rootGameAccept(const BVErrorPtr& e, const BVMPlacePtr& p)
{
    seat("rootGameAccept", e, p);
}

void BVRecordingController::rootGameBegin(const BVErrorPtr& e, const BVDataPtr& d)
{
    add("rootGameBegin", code(e));
}

void BVRecordingController::rootGameEnd(const BVDataPtr& d)
{
    m_lastData = d;
    add("rootGameEnd", d ? d->name() : "-");
}

void BVRecordingController::rootRoundBegin(const BVErrorPtr& e, const BVDataPtr& d)
{
    m_lastData = d;
    add("rootRoundBegin", code(e));
}

void BVRecordingController::rootRoundEnd(const BVDataPtr& d)
{
    m_lastData = d;
    add("rootRoundEnd", d ? d->name() : "-");
}

void BVRecordingController::rootTurnOffer(const BVDataPtr& d, const BVMPlacePtr& p)
{
    m_lastData = d;
    add("rootTurnOffer", place(p));
}

void BVRecordingController::rootTurnOffers(const BVDataPtr& d, const BVMPlaces& places)
{
    m_lastData = d;
    m_lastPlaces = places;
    std::string ids;
    // Ids keep the order of the list, as in "5,1,3". An empty list leaves the line as the bare
    // call name.
    for (const auto& p : places)
        ids += (ids.empty() ? "" : ",") + place(p);
    add("rootTurnOffers", ids);
}

void BVRecordingController::rootTurnMake(const BVErrorPtr& e, const BVDataPtr& d, const BVMPlacePtr& p)
{
    m_lastData = d;
    seat("rootTurnMake", e, p);
}

void BVRecordingController::rootTurnMake(const BVDataPtr& d)
{
    m_lastData = d;
    // A fixed word keeps this overload apart from the other one, which writes "0 -" when it has no
    // place.
    add("rootTurnMake", "nomover");
}

// ---- Fixture

AdapterTest::AdapterTest(BVPackPeerTable::Config config, bool distributed,
                         const std::function<void(BVPackPeer&)>& beforeSignIn)
{
    // The only chance to script the peer ahead of the sign-in, which happens at the end of this
    // constructor.
    if (beforeSignIn)
        beforeSignIn(m_peer);
    m_table = std::make_unique<BVPackPeerTable>(m_peer, config);
    m_game = distributed ? std::make_shared<BVRecordingDistributed>() : std::make_shared<BVRecordingController>();
    auto services = std::make_shared<BVAdapterServices>();
    services->session = m_client.m_session;
    services->isIncludedGame = [](std::string_view h) { return h != "nogame"; };
    services->isExternalGame = [](std::string_view h) { return h == "yahtzee"; };
    services->isCasinoGame = [](std::string_view h) {
        return h == "pokers_texas" || h == "roulette_europe" || h == "blackjack_sixdeck";
    };
    // A handle shorter than six characters just compares unequal; substr from 0 does not throw.
    services->isSlotGame = [](std::string_view h) { return h.substr(0, 6) == "slots_"; };
    services->isOfflineGame = [](std::string_view) { return false; };
    // Held weakly, so the installed services do not own the recorder. Each createGame call returns
    // this same object, or null once it is gone.
    std::weak_ptr<BVRecordingController> game = m_game;
    services->createGame = [game](const std::string&) -> IBVAdapterControllerPtr { return game.lock(); };
    BVAdapterServices::install(services);
    m_model = std::make_shared<Models::BVMTable>(config.handle, config.room, config.id);
    m_core = std::dynamic_pointer_cast<BVAdapterCore>(BVAdapterCreator::adapter(config.handle));
    // Null when the handle makes an adapter of another kind; such tests work through m_core.
    m_adapter = std::dynamic_pointer_cast<BVAdapterStandard>(m_core);
    // Kept as a flag because a constructor cannot return a failure; create() checks it.
    m_signedIn = m_client.signInGuest();
}

AdapterTest::~AdapterTest()
{
    // The core is destroyed while the services are still installed; they are removed afterwards so
    // that none carry over into the next test.
    if (m_core)
        m_core->destroy(true);
    BVAdapterServices::install(nullptr);
}

bool AdapterTest::create()
{
    return m_signedIn && m_core && m_core->createGame(m_model, nullptr);
}

bool AdapterTest::pump(const std::function<bool()>& pred, int maxSteps)
{
    return m_client.pump(pred, maxSteps);
}

bool AdapterTest::waitCall(const std::string& prefix, size_t count)
{
    return pump([&] { return m_game->count(prefix) >= count; });
}

bool AdapterTest::seat()
{
    // Seat 2 is the default; a seat the test chose beforehand is kept.
    m_game->m_seatOnWaiterEnter = m_game->m_seatOnWaiterEnter.value_or(2);
    return create() && waitCall("rootPlayerEnter") && settle() && m_core->adapterMachine()->findState("state_adapter_game_ready");
}

bool AdapterTest::begin()
{
    if (!seat() || !m_table->gameOffer() || !waitCall("rootGameOffer"))
        return false;
    // Goes through m_adapter, so begin() needs a handle that makes a standard adapter. The accept
    // is settled before the table is told to begin.
    m_adapter->gameAccept();
    return settle() && m_table->gameBegin() && waitCall("rootGameBegin");
}

std::string AdapterTest::lastSent(const std::string& suffix) const
{
    // Empty when nothing was sent under that path, so a find() on the result fails instead of
    // back() being called on an empty list.
    auto list = m_peer.commands(m_table->path() + suffix);
    return list.empty() ? std::string() : list.back().text;
}

bool AdapterTest::state(const char* name) const
{
    return m_core->adapterMachine() && m_core->adapterMachine()->findState(name);
}

bool AdapterTest::connection(const char* name) const
{
    return m_core->connectionMachine() && m_core->connectionMachine()->findState(name);
}

} // namespace BV::Test
