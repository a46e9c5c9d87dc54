// A room screen showing 1,000 tables while the server changes 100 tables a second, against
// the 16.7 ms frame budget: at 60 frames a second that is 5 pushes every 3 frames, each parsed
// from its text (as the session does), sent on the bus and applied to the room model and the
// table list with its holders and the cells in view. The same frames without pushes are the
// baseline of the run. A quiet room of 10,000 tables beside the quiet rooms of 100 and 1,000
// shows whether an idle frame grows with the size of the list (it should not; goal: under 1 %
// of the frame). The full rooms (every seat taken, no play button anywhere) add the headless
// road's step of each frame, which looks for a table to sit at.
#include "app/BVApplicationLobbyRoad.h"
#include "core/BVClock.h"
#include "core/BVData.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "session/BVLobbySessionLink.h"
#include "lobby/rooms/BVPMRoom.h"
#include "lobby/rooms/BVPMTablesQuick.h"
#include "lobby/rooms/BVSRoomQuick.h"
#include "lobby/rooms/BVVQuickCollection.h"
#include "lobby/rooms/BVVQuickTableCell.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVLayout.h"
#include "ui/view/BVVScrollCell.h"
#include "model/tables/BVMRoom.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVTemplate.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"
#include "ui/navigation/BVVSceneBase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace BV;

namespace {

constexpr double kFrameBudgetNs = 16.7e6;
constexpr int32_t kTables = 1000;
constexpr int32_t kBigRoomTables = 10000;
constexpr int32_t kSmallRoomTables = 100;
constexpr const char* kRoom = "/durak2_podkidnoy/1";

// Accepts every request and answers none: the room is filled by hand.
struct SilentServer : Modules::BVLobbySessionLink {
    bool sendServer(const std::string&, const Common::BVDataPtr&, const Common::BVObjectPtr&,
                    const Common::BVAction&) override
    {
        return true;
    }
    int64_t balance() const override { return 10000000; }
    int32_t userId() const override { return 77; }
};

struct Navigator : Views::BVNavigatorBase {
    Platform::BVTemplatePtr SceneNomByName(const std::string& name, const Common::BVObjectPtr&, int) override
    {
        return Platform::BVTemplateLibrary::current().get(name);
    }
};

std::string desc(int32_t places, int32_t players, int32_t bet)
{
    std::string ids;
    for (int32_t p = 0; p < players; ++p)
        ids += (p ? "," : "") + std::to_string(1000 + p);
    return ";" + std::to_string(places) + ";" + std::to_string(players) + ";" + ids + ";;;" + std::to_string(bet) +
           ";0;0;0;1;0;0;;;;";
}

std::string tableXml(int32_t id, int32_t players)
{
    return "<table id=\"" + std::to_string(id) + "\" desc=\"" + desc(4, players, 2500 * (1 + id % 40)) +
           "\" status=\"" + std::to_string(1 + id % 3) + "\"/>";
}

struct RoomScreen {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    Platform::BVScene scene;
    std::shared_ptr<Navigator> nav;
    Lobby::BVSRoomQuick* room = nullptr;
    std::shared_ptr<Common::BVObject> sender = std::make_shared<Common::BVObject>("Server");
    int64_t pushes = 0;
    int32_t closed = 0; // the table the last push closed
    int32_t tableCount = kTables;
    bool full = false;

    explicit RoomScreen(int32_t count = kTables, bool everySeatTaken = false) : tableCount(count), full(everySeatTaken)
    {
        bus->create();
        bus->start(15);
        sender->create();
        Modules::BVLobbySessionLink::install(std::make_shared<SilentServer>());
        auto& lib = Platform::BVTemplateLibrary::current();
        auto layout = lib.add("Layout", [] {
            auto n = Platform::BVNode::make("Layout");
            n->addComponent<Views::BVVLayout>();
            n->addChild("mainContentPlace");
            return n;
        });
        // The list: holders of 80 units stacked in a 1000 x 1200 viewport; a cell for each
        // holder in view, with the texts and buttons of a table.
        auto cell = lib.add("Cell", [] {
            auto n = Platform::BVNode::make("Cell");
            n->addComponent<Lobby::BVVQuickTableCell>();
            for (const char* l : {"m_betLabel", "m_timeLabel", "m_customLabel", "m_watchersLabel"})
                n->addChild(l)->addComponent<Platform::BVLabel>();
            for (const char* b : {"m_ButtonPlay", "m_ButtonPlayPass", "m_ButtonWatch", "m_ButtonWatchPass", "m_ButtonLock"})
                n->addChild(b)->addComponent<Platform::BVButton>();
            n->addChild("BackShine")->addComponent<Platform::BVImageGraphic>();
            return n;
        });
        auto holder = lib.add("Holder", [] {
            auto n = Platform::BVNode::make("Holder");
            n->transform().setSizeDelta({1000, 80});
            auto h = n->addComponent<Views::BVVScrollCellHolder>();
            h->CullListner = n->addComponent<Platform::BVImageGraphic>();
            return n;
        });
        auto list = lib.add("List", [cell, holder] {
            auto n = Platform::BVNode::make("List");
            n->transform().setAnchors({0, 1}, {1, 1});
            n->transform().setPivot({0.5f, 1});
            n->addComponent<Platform::BVLayoutGroup>();
            auto c = n->addComponent<Lobby::BVVQuickCollection>();
            c->m_cellTemplate = cell;
            c->m_holderTemplate = holder;
            return n;
        });
        lib.add("BVSRoom", [layout, list] {
            auto n = Platform::BVNode::make("Room");
            n->addComponent<Lobby::BVSRoomQuick>()->m_collectionTemplate = list;
            auto viewport = n->addChild("CellCollectionPlace");
            viewport->transform().setSizeDelta({1000, 1200});
            viewport->addComponent<Platform::BVImageGraphic>();
            viewport->addComponent<Platform::BVRectMask>(); // reports the holders that come into view
            n->addComponent<Views::BVVSceneLayout>()->m_layout = layout;
            for (const char* b : {"WatchButton", "JoinButton", "JoinLockButton", "WatchLockButton"})
                n->addChild(b)->addComponent<Platform::BVButton>();
            for (const char* l : {"Filter1ButtonLabel", "Filter2ButtonLabel", "Filter3ButtonLabel"})
                n->addChild(l)->addComponent<Platform::BVLabel>();
            return n;
        });
        scene.setSize(1080, 1920);
        auto place = scene.root()->addChild("NavigatorPlace");
        place->transform().setSizeDelta({1080, 1920});
        nav = Views::BVNavigatorBase::install<Navigator>(place);
        nav->gotoSceneNoAnim("BVSRoom", std::make_shared<Models::BVMRoom>(kRoom));
        step();
        room = dynamic_cast<Lobby::BVSRoomQuick*>(nav->LastSceneInStack());
        std::string tables = "<tables>";
        for (int32_t id = 1; id <= tableCount; ++id)
            tables += tableXml(id, full ? 4 : id % 4);
        room->m_room->updateTableModelsByData(Common::BVData::bvDataFromString(tables + "</tables>"));
        room->m_isInRoom = true;
        room->update(true);
        step();
        step();
    }
    ~RoomScreen()
    {
        nav->onStop();
        sender->destroy();
        bus->destroy();
    }

    void push()
    {
        ++pushes;
        int32_t id = static_cast<int32_t>(1 + (pushes * 7919) % tableCount);
        // Every tenth push closes a table; the push after it opens that table again.
        std::string change;
        if (pushes % 10 == 0) {
            closed = id;
            change = "<table_del><table id=\"" + std::to_string(id) + "\"/></table_del>";
        } else {
            if (closed) {
                id = closed;
                closed = 0;
            }
            change = "<table_set>" + tableXml(id, static_cast<int32_t>(pushes % 5)) + "</table_set>";
        }
        auto cmd = Common::BVData::bvDataFromString("<cmd_stc path=\"" + std::string(kRoom) + "/room_update\">" +
                                                    change + "</cmd_stc>");
        sender->eventSend(std::string(kRoom) + "/room_update", cmd);
    }
    void step()
    {
        clock->advance(16);
        bus->update();
        scene.frame();
    }
};

// Three frames per iteration; `updates` pushes spread over them.
void frames(benchmark::State& state, int32_t updates, int32_t tables = kTables, bool full = false)
{
    RoomScreen screen(tables, full);
    // The host's road in a full room: it never arrives, so it looks again every frame.
    std::unique_ptr<Modules::BVApplicationLobbyRoad> road;
    if (full)
        road = std::make_unique<Modules::BVApplicationLobbyRoad>(screen.scene,
                                                                 Modules::BVApplicationLobbyRoad::Goal::table);
    double total = 0;
    int64_t count = 0;
    for (auto _ : state) {
        for (int32_t f = 0; f < 3; ++f) {
            auto t0 = std::chrono::steady_clock::now();
            for (int32_t u = f; u < updates; u += 3)
                screen.push();
            screen.step();
            if (road && !road->step().empty())
                state.SkipWithError("the road pressed a play button in a full room");
            total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
            ++count;
        }
    }
    state.counters["tables"] = static_cast<double>(screen.room->m_room->m_tables.size());
    state.counters["listed"] = screen.room->m_proom->m_presentationTables->count();
    int32_t cells = 0;
    for (auto& h : screen.room->m_collection->places)
        cells += h && h->getCell() ? 1 : 0;
    state.counters["cells"] = cells;
    state.counters["frame_us"] = count ? total / static_cast<double>(count) / 1000.0 : 0.0;
    state.counters["budget_pct"] = count ? total / static_cast<double>(count) / kFrameBudgetNs * 100.0 : 0.0;
}

void BM_RoomFrameQuiet(benchmark::State& state) { frames(state, 0); }
void BM_RoomFrameQuiet100Tables(benchmark::State& state) { frames(state, 0, kSmallRoomTables); }
void BM_RoomFrameQuiet10000Tables(benchmark::State& state) { frames(state, 0, kBigRoomTables); }
void BM_RoomFrameQuietFull100TablesWithRoad(benchmark::State& state) { frames(state, 0, kSmallRoomTables, true); }
void BM_RoomFrameQuietFull10000TablesWithRoad(benchmark::State& state) { frames(state, 0, kBigRoomTables, true); }
void BM_RoomFrame100UpdatesPerSecond(benchmark::State& state) { frames(state, 5); }
BENCHMARK(BM_RoomFrameQuiet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameQuiet100Tables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameQuiet10000Tables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameQuietFull100TablesWithRoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameQuietFull10000TablesWithRoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrame100UpdatesPerSecond)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
