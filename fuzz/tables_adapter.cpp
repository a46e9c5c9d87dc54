// The adapter's reading of a table context over arbitrary server text: whatever the "table"
// node holds, the seats stay bounded and consistent, every seated user is a player, the
// adapter's machines keep a current state, and the table data for the controller builds.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"
#include "game/adapters/IBVAdapterController.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace BV::Common;
using namespace BV::Game;
using namespace BV::Models;

namespace {

// Aborts rather than using assert, so a broken rule still stops the run in builds where NDEBUG
// removes assertions.
void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Makes user 1 the local user for the models, so server text that mentions id 1 speaks about the
// player himself.
struct Host : IBVModelHost {
    int32_t userId() const override { return 1; }
};

// A controller that takes every call and answers none.
struct Silent : IBVAdapterController {
    void rootView(const IBVVGameWindowPtr&) override {}
    void rootCreate(const std::shared_ptr<IBVAdapterCommon>&) override {}
    void rootSleep() override {}
    void rootDestroy(bool) override {}
    void rootShow() override {}
    void rootHide() override {}
    void rootHardButton() override {}
    void rootIntention(int32_t) override {}
    void rootCreatorEnter(const BVMTablePtr&) override {}
    void rootCreatorLeave(const BVErrorPtr&) override {}
    void rootWaiterEnter(const BVErrorPtr&, const BVMTablePtr&, const BVDataPtr&) override {}
    void rootWaiterLeave(const BVErrorPtr&) override {}
    void rootPlayerEnter(const BVErrorPtr&, const BVMTablePtr&, const BVMPlacePtr&, const BVDataPtr&) override {}
    void rootPlayerLeave(const BVErrorPtr&) override {}
    void rootWatcherEnter(const BVErrorPtr&, const BVMTablePtr&, const BVDataPtr&) override {}
    void rootWatcherLeave(const BVErrorPtr&) override {}
    void rootWaiterAdd(const BVMUserPtr&) override {}
    void rootWaiterDel(const BVMUserPtr&) override {}
    void rootWatcherAdd(const BVMUserPtr&) override {}
    void rootWatcherDel(const BVMUserPtr&) override {}
    void rootPlayerAddToPlace(const BVMPlacePtr&, const BVPlaceOrder*) override {}
    void rootPlayerDelFromPlace(const BVMPlacePtr&, const BVPlaceOrder*) override {}
    void rootGameOffer(const BVErrorPtr&) override {}
    void rootGameAccept(const BVErrorPtr&, const BVMPlacePtr&) override {}
    void rootGameBegin(const BVErrorPtr&, const BVDataPtr&) override {}
    void rootGameEnd(const BVDataPtr&) override {}
    void rootError(const BVErrorPtr&) override {}
    // Null tells the adapter that the game offers neither of these interfaces, so it must cope
    // without them. The interface's remaining calls, such as casino and slot, keep their base
    // versions.
    IBVGameCentralized1* centralized() override { return nullptr; }
    IBVGameDistributed1* distributed() override { return nullptr; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;
    static auto host = std::make_shared<Host>();
    BVModelCache::current()->hostSet(host);
    // Built once and shared by all inputs. Every game handle counts as included, and each
    // createGame call returns a fresh Silent, so no controller is carried from one adapter to the
    // next.
    static auto services = [] {
        auto s = std::make_shared<BVAdapterServices>();
        s->isIncludedGame = [](std::string_view) { return true; };
        s->createGame = [](const std::string&) -> IBVAdapterControllerPtr { return std::make_shared<Silent>(); };
        return s;
    }();
    // Installed before the adapter is made, because createGame below relies on these services to
    // supply a controller.
    BVAdapterServices::install(services);

    const std::string text(reinterpret_cast<const char*>(bytes), size);
    // The wrapper gives the text a single root, so an input may hold several sibling nodes:
    // "<a/><b/>" becomes two children of msg_stc. Text that breaks the markup yields no tree and
    // ends the run below.
    auto reply = BVData::bvDataFromString("<msg_stc>" + text + "</msg_stc>");
    if (!reply)
        return 0;
    auto adapter = std::make_shared<BVAdapterStandard>("durak");
    auto table = std::make_shared<BVMTable>("durak", 1, 1);
    // No input has reached the adapter yet, so creation has to succeed for every input; a failure
    // here is never the fault of the text. The table is passed in and kept here too, which lets
    // the checks below look at what the adapter wrote into it.
    check(adapter->createGame(table, nullptr));
    (void)adapter->parseTableData(reply);
    (void)adapter->parseTableData(reply); // a second context over the first
    check(table->placeCount() <= BVMTable::kMaxPlaces);
    // The two counters must agree with the seat list after both contexts: 4 places with 1 free
    // require exactly 3 occupied.
    check(table->m_placeOccupied == table->placeCount() - table->m_placeFree);
    // An empty seat passes; a seated user must also be found among the table's players by id.
    for (const auto& place : table->m_places)
        check(!place->m_user || table->playerById(place->m_user->id()));
    check(!adapter->adapterMachine()->currentStates().empty());
    check(adapter->tableData() != nullptr);
    // The tick comes while the game is still alive, so timer work runs on whatever state the
    // contexts left behind.
    adapter->timerTick();
    // Teardown has to be complete when destroy returns, since the next line checks it at once.
    adapter->destroy(true);
    check(adapter->isDestroyed());
    return 0;
}
