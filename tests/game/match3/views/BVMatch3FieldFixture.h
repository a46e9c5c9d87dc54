#pragma once
// A match-3 field on screen for tests: a client runtime on a manual clock, a scene laid out as a
// device profile shows it, the real engine and a small stand-in for the window (the field's host:
// engine, controller, boosters, sounds), and a listener that notes every field event with the
// clock's time. The engine's announcements reach the bus as the window forwards them.

#include "tests/support/BVTableShots.h"

#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/MState.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/BVVMatch3Field.h"
#include "game/match3/views/BVVMatch3FieldCorner.h"
#include "game/match3/views/BVVMatch3FieldTemplates.h"
#include "game/match3/views/IBVVMatch3FieldHost.h"
#include "game/match3/exchange/IBVAMatch3.h"

#include "platform/engine/BVRandom.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVSceneProbe.h"
#include "ui/view/BVVObject.h"

#include "core/BVClock.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Test::Match3Field {

using namespace BV::Game::Match3;
using Grid = BVMMatch3Model::Grid;

class StandInController : public IBVAMatch3 {
public:
    bool oneStep = false;
    bool moneyLess = false;
    bool superGame = false;
    float betValue = 1000000.0f;
    std::string name = "slots_m3goldbag";
    BVMMatch3Rating record;
    BVMCachedColors colours{"00000000"};

    const std::string& handle() const override { return name; }
    bool isSupportSuperGame() const override { return superGame; }
    bool isOneStep() const override { return oneStep; }
    bool isActionStart() const override { return false; }
    bool isActionFinish() const override { return false; }
    int64_t balance() const override { return 0; }
    int32_t betsCount() const override { return 1; }
    float bets(int32_t) const override { return betValue; }
    float bet() const override { return betValue; }
    float price() const override { return 1.0f; }
    int32_t pointWin() const override { return 1; }
    int32_t coinId() const override { return 1; }
    bool isMoneyLessBet() const override { return moneyLess; }
    void betSet(int32_t) override {}
    int32_t ratingBet(int32_t) const override { return 0; }
    const BVMMatch3Rating& ratingRecord() const override { return record; }
    double rating() const override { return 0; }
    double ratingMax() const override { return 0; }
    double ratingMaxPrev() const override { return 0; }
    double ratingLimit() const override { return 100000; }
    const BVMCachedColors& cachedColors() const override { return colours; }
    void modelMatch3Set(BVMMatch3Model*) override {}
    void ping() override {}
    void gameExit() override {}
};

class StandInHost : public IBVVMatch3FieldHost {
public:
    BVMMatch3Model* model = nullptr;
    StandInController* ctl = nullptr;
    int32_t booster = 0;
    std::vector<int32_t> used;
    std::vector<std::string> sounds;

    BVWMatch3* match3Window() override { return nullptr; }
    BVMMatch3Model* match3Model() override { return model; }
    IBVAMatch3* match3Controller() override { return ctl; }
    int32_t boosterOn() override { return booster; }
    void boosterUse(int32_t id) override
    {
        used.push_back(id);
        booster = 0;
    }
    void playSound(const std::string& name) override { sounds.push_back(name); }
};

struct Noted {
    std::string name;
    int64_t ms;
    Common::BVObjectPtr data;
};

// Notes the field's events; also sends the engine's.
class Listener : public Views::BVVObject {
public:
    Listener() : BVVObject("Listener") {}
    std::shared_ptr<Common::BVManualClock> clock;
    std::vector<Noted> noted;
    void on(const Common::BVEventPtr& e) { noted.push_back({e->m_name, clock->now(), e->m_data}); }
    std::vector<const Noted*> all(const std::string& name) const
    {
        std::vector<const Noted*> out;
        for (auto& n : noted)
            if (n.name == name)
                out.push_back(&n);
        return out;
    }
    const Noted* first(const std::string& name) const
    {
        for (auto& n : noted)
            if (n.name == name)
                return &n;
        return nullptr;
    }
};

// A w × h grid of colours 1, 2 and 3 with no two equal neighbours, with cells (x, y, code) on it.
struct Place {
    int32_t x, y, code;
};
Grid background(int32_t w = 7, int32_t h = 7, const std::vector<Place>& cells = {});

struct FieldClient {
    explicit FieldClient(const char* profile = "phone-portrait", bool corner = false);
    ~FieldClient();

    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus;
    BVShotDevice device;
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene, clock};
    BVMMatch3Model model;
    StandInController ctl;
    StandInHost host;
    Platform::BVNodePtr area;
    std::shared_ptr<BVVMatch3Field> field;
    std::shared_ptr<Listener> listener;
    int64_t start = 0;

    // Lays the engine's board (`steps` moves, a fixed colour ring) and shows it on the field.
    void lay(const std::optional<Grid>& grid, std::optional<std::vector<int32_t>> ring = std::vector<int32_t>{4, 1, 2, 3},
             int32_t steps = 5);
    // The place's gem node (what a finger presses).
    std::string gemPath(int32_t x, int32_t y) const;
    void frames(int32_t n = 1) { probe.step(n, 10); }
    // Frames of 10 ms until `name` has been noted `count` times; false after `limitMs`.
    bool runUntil(const std::string& name, int64_t limitMs = 20000, size_t count = 1);
    int64_t now() const { return clock->now(); }
    std::shared_ptr<BVVMatch3Cell> cell(int32_t x, int32_t y) const;
    // The board on screen as the engine writes boards: "1,2,301;...".
    std::string screenBoard() const;
    // Each cell stands at its place (x × the pitch, −y × the pitch) in the cells' container.
    bool cellsAtPlaces() const;
    // The engine's announcement as the window forwards it.
    void announce(const std::string& name, const BVMMatch3CascadeResult& stage);
    void announce(const std::string& name, int32_t number);
};

} // namespace BV::Test::Match3Field

namespace BV::Test::Match3Field {

// A board of the engine from rows of cell codes.
BVMMatch3Board boardOf(const Grid& grid);
// A combination of `type` holding the places (x, y) in that order.
BVMMatch3Combination combOf(int32_t id, BVMMatch3Combination::TYPE type, std::initializer_list<std::pair<int32_t, int32_t>> places,
                            int32_t width = 7, bool isDouble = false);

} // namespace BV::Test::Match3Field
