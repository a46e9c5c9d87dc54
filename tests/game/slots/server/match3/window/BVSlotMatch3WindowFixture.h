/*
 * Runs the match-3 window against a hand-moved clock, with the test playing both the player and
 * the server. WindowClient builds the whole client; open() hands the model an offer, a swap on the
 * field makes the engine send a turn, and answer() returns the result over the bus. Nothing moves
 * by itself: frames() and until() advance the clock, the scene and the bus together, and
 * animations progress only there. Listener records the events it signed for, and tests wait on its
 * counts. The state in MState and the installed random source are shared by the process, so each
 * client sets them afresh.
 */
#pragma once
// The machines' match-3 window on screen for tests: a client runtime on a manual clock, a scene
// laid out as a device profile shows it, the real engine under the machines' profile, and a
// listener that notes the turns the engine sends and the window's events with the clock's time.
// The server's answers are put on the bus as the controller puts them.

#include "tests/support/BVTableShots.h"

#include "app/BVLocalizator.h"
#include "core/BVClock.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/server/match3/BVMMatch3Model.h"
#include "game/slots/server/match3/BVMMatch3Moves.h"
#include "game/slots/server/match3/BVMatch3Events.h"
#include "game/slots/server/match3/BVVSlotMatch3Side.h"
#include "game/slots/server/match3/BVVMatch3Progress.h"
#include "game/slots/server/match3/BVVMatch3Titles.h"
#include "game/slots/server/match3/BVWMatch3.h"
#include "game/slots/server/match3/MState.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/BVVMatch3Field.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/view/BVVObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test::SlotMatch3Window {

using Slot::Match3::BVEM;
using Slot::Match3::BVWMatch3;
using Slot::Match3::MState;

// The payload is kept as the general object pointer the event carried. A reader casts it to the
// type it expects, as turn() does.
struct Noted {
    std::string name;
    int64_t ms;
    Common::BVObjectPtr data;
};

class Listener : public Views::BVVObject {
public:
    Listener() : BVVObject("Listener") {}
    // Must be set before the first event arrives, because on() reads the time from it.
    std::shared_ptr<Common::BVManualClock> clock;
    std::vector<Noted> noted;
    void on(const Common::BVEventPtr& e) { noted.push_back({e->m_name, clock->now(), e->m_data}); }
    // Counts from the start of the client and is not reset, so a test waiting for a second turn
    // waits for 2, not for 1 again.
    size_t count(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& x : noted)
            n += x.name == name;
        return n;
    }
    // The newest entry of that name, or null when there is none. The pointer leads into `noted`
    // and may dangle once another event is recorded, so use it before running more frames.
    const Noted* last(const std::string& name) const
    {
        for (auto it = noted.rbegin(); it != noted.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
};

// A 7 x 7 board of six colours without runs and with moves (the local service's).
inline const char* kBoard = "3,2,4,6,1,1,5;1,3,5,1,5,2,1;1,4,4,1,2,1,5;4,1,5,2,6,6,5;1,5,5,4,1,2,1;5,2,3,4,2,5,1;"
                            "5,3,5,6,2,1,5";

// Width and height are fixed at 7, so a board passed in needs seven rows of seven cells. `steps`
// fills both the steps left and the total, as in a game just begun.
inline std::string infoOf(int32_t steps, int64_t doublewin = 0, const char* board = kBoard, int64_t score = 0,
                          int64_t price = 10)
{
    std::string colours;
    // A fixed supply of 240 colours for refills, so a played turn comes out the same on each run.
    // Every group of six holds each colour once, shifted by one from the group before:
    // 1,6,5,4,3,2, then 2,1,6,5,4,3.
    for (int32_t i = 0; i < 240; ++i)
        colours += (i ? "," : "") + std::to_string(1 + (i * 5 + i / 6) % 6);
    return "<info width=\"7\" height=\"7\" colors=\"6\" start_coins=\"" + std::to_string(price) + "\" step=\"" +
           std::to_string(steps) + "\" steps=\"" + std::to_string(steps) + "\" score=\"" + std::to_string(score) +
           "\" index_color=\"0\" doublewin=\"" +
           std::to_string(doublewin) + "\" board=\"" + board + "\" cached_colors=\"" + colours + "\"/>";
}

struct WindowClient {
    explicit WindowClient(const char* profile = "phone-portrait", BVWMatch3::FieldKind kind = BVWMatch3::FieldKind::Plain)
        : device(profile)
    {
        bus->create();
        bus->start(1);
        device.fit(scene);
        texts->create();
        texts->init();
        // Installed anew with the same argument, so draws made in one test do not shift those of
        // the next.
        Platform::BVRandom::install(std::make_shared<Platform::BVRandom>(79));
        // The state is static and would otherwise carry over from the client before.
        MState::noneSet();
        model->create();
        root = scene.root()->addChild("machine");
        // Anchors from 0 to 1 with no size delta stretch the machine over the whole scene, so it
        // follows a later change of the scene's size.
        root->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        root->transform().setSizeDelta({0.0f, 0.0f});
        listener = root->addComponent<Listener>();
        listener->clock = clock;
        // Only the events named here reach `noted`. Counting another name gives 0 however often it
        // is sent, so a new test may have to add its event to this list.
        for (const char* n : {Game::BVGameCentralizedSlot::eventTurnSend, BVEM::eAnimTurnEnd, BVEM::eSwapEnd,
                              BVEM::eAnimCombStart, BVEM::eResult, Game::Slots::BVES::eMatch3BonusResult,
                              Game::Slots::BVES::eMatch3GambleResult, BVEM::eModelSwap, BVEM::eAnimChestScore,
                              BVEM::eAnimChestEnd, BVEM::eAnimProgressMultiEnd, BVEM::eAnimDoublewinEnd,
                              BVEM::eAnimDoublewin})
            listener->eventSign(n, &Listener::on);
        window = BVWMatch3::build(root, kind);
        // The model is set before create() runs, so the window has it from the start.
        window->m_model = model;
        static_cast<Slot::Slots::IBVSlotMatch3Window&>(*window).create(nullptr);
        window->hide();
        frames(2);
    }
    ~WindowClient()
    {
        // The window goes first, while the model, the texts and the bus it works with are still
        // there; the bus goes last.
        window->retire(true);
        model->destroy();
        texts->destroy();
        bus->destroy();
    }

    // Members are built in the order they stand here: the clock before the runtime that takes it,
    // and the runtime's scope before the bus, the texts, the scene and the model. Keep that order
    // when adding one.
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = std::make_shared<Common::BVEventManager>();
    BVShotDevice device;
    std::shared_ptr<Modules::BVLocalizator> texts = std::make_shared<Modules::BVLocalizator>("English");
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene, clock};
    std::shared_ptr<Slot::Match3::BVMMatch3Model> model = std::make_shared<Slot::Match3::BVMMatch3Model>();
    Platform::BVNodePtr root;
    std::shared_ptr<Listener> listener;
    std::shared_ptr<BVWMatch3> window;

    // Frames of 10 ms, the bus running its schedules on the same clock.
    void frames(int32_t n = 1)
    {
        for (int32_t i = 0; i < n; ++i) {
            // The scene step comes first, then the bus, so schedules due within these 10 ms run in
            // the same frame.
            probe.step(1, 10);
            bus->update();
        }
    }
    // Frames of 10 ms until `done`; false after `limitMs`.
    template <class F>
    bool until(F done, int64_t limitMs = 20000)
    {
        // The limit is in the manual clock's time, not real time: 20000 ms are at most 2000
        // frames.
        const int64_t end = clock->now() + limitMs;
        // The condition is asked before the first frame and again after each one, so one already
        // true costs no time, and a test can use it to sample something on every frame.
        while (!done()) {
            if (clock->now() >= end)
                return false;
            frames(1);
        }
        return true;
    }
    // The server's offer of the game, as the machine hands it over.
    void open(int32_t id, const std::string& info)
    {
        // The id comes first, then the window is prepared, and the offer is read last. Answers in
        // the tests carry the same id.
        model->bonusIdSet(id);
        window->initMatch3(nullptr);
        model->initFromInfo(Common::BVData::bvDataFromString(info));
        frames(3);
    }
    // Only puts the answer on the bus; the animations it starts need frames() or until()
    // afterwards.
    void answer(int32_t id, int32_t index, int64_t score, int32_t step)
    {
        listener->eventSend(Game::Slots::BVES::eBonusTurnMake,
                            Common::BVData::bvDataFromString("<bonus id=\"" + std::to_string(id) +
                                                             "\"><turn index_color=\"" + std::to_string(index) +
                                                             "\" score=\"" + std::to_string(score) + "\" step=\"" +
                                                             std::to_string(step) + "\"/></bonus>"));
    }
    std::string turn(size_t i) const
    {
        // Counts turns alone, from 0: k goes up only when the name has matched. A turn not sent
        // yet gives an empty string, which tests use to check that none went out.
        size_t k = 0;
        for (const auto& n : listener->noted)
            if (n.name == Game::BVGameCentralizedSlot::eventTurnSend && k++ == i)
                if (auto d = std::dynamic_pointer_cast<Common::BVData>(n.data))
                    return d->toString();
        return "";
    }
    // A missing label yields a marker text, so a comparison fails with a readable message instead
    // of a null access.
    std::string text(const BVWMatch3::Label& l) const { return l ? l->text() : std::string("<none>"); }
};

} // namespace BV::Test::SlotMatch3Window
