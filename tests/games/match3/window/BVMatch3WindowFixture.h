#pragma once
// The match-3 window on a scene of its own, on the manual clock: the real exchange of the
// controller behind a small test controller (what it would post to the script server and the
// game server is recorded; the tests answer as the servers would), and a recording field in
// the window's field place. Moves are played on the window's engine model as the field would
// play them, and the field's animation events are sent as it would send them.

#include "tests/game/casino/BVKitFixture.h"
#include "tests/support/BVClientScale.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/BVMatch3Exchange.h"
#include "game/match3/exchange/MState.h"
#include "game/match3/views/IBVVMatch3Field.h"
#include "games/match3/window/BVVMatch3Progress.h"
#include "games/match3/window/BVVMatch3Side.h"
#include "games/match3/window/BVWMatch3.h"
#include "game/match3/exchange/IBVAMatch3.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test::Match3Window {

using namespace BV::Game::Match3;

struct RecordingField : Platform::BVComponent, IBVVMatch3Field {
    RecordingField() : BVComponent("RecordingField") {}
    bool scenePerFrame() const override { return false; }
    std::vector<std::string> calls;
    BVWMatch3* window = nullptr;
    void initField() override { calls.push_back("initField"); }
    void clear() override { calls.push_back("clear"); }
    void fallDownAll() override { calls.push_back("fallDownAll"); }
    BVWMatch3* match3Window() override { return window; }
    void click(int32_t, int32_t) override { calls.push_back("click"); }
    float cellWidth() const override { return 40.0f; }
    float cellHeight() const override { return 40.0f; }
    void setCell(BVVMatch3Cell*, int32_t, int32_t) override {}
    void nbSwapIncrement(bool) override {}
    int32_t nbSwaps() const override { return 0; }
    BVVMatch3Cell* getCell(int32_t, int32_t) override { return nullptr; }
    void normal() override { calls.push_back("normal"); }
    void shadowField() override { calls.push_back("shadowField"); }
    void swapCells(int32_t, int32_t, int32_t, int32_t) override { calls.push_back("swapCells"); }
    int32_t count(const std::string& call) const
    {
        return static_cast<int32_t>(std::count(calls.begin(), calls.end(), call));
    }
};

// The controller's part for the window: the real exchange, its outputs carried to the bus
// (events) or recorded (script requests, turn records, the leave).
class TestController : public Common::BVObject, public IBVAMatch3 {
public:
    TestController(std::string handle, int64_t balance);
    void sign();

    const std::string& handle() const override { return m_handle; }
    bool isSupportSuperGame() const override { return ex.isSupportSuperGame(); }
    bool isOneStep() const override { return ex.isOneStep(); }
    bool isActionStart() const override { return ex.isActionStart(); }
    bool isActionFinish() const override { return ex.isActionFinish(); }
    int64_t balance() const override { return m_balance; }
    int32_t betsCount() const override { return ex.bets().count(); }
    float bets(int32_t i) const override { return ex.bets().bets(i); }
    float bet() const override { return ex.bets().bet(); }
    float price() const override { return ex.bets().price(); }
    int32_t pointWin() const override { return ex.bets().pointWin(); }
    int32_t coinId() const override { return ex.bets().coinId(); }
    bool isMoneyLessBet() const override { return ex.bets().isMoneyLessBet(m_balance, ex.isSupportSuperGame()); }
    void betSet(int32_t i) override { ex.bets().betSet(i); }
    int32_t ratingBet(int32_t id) const override { return ex.rating().ratingBet(id); }
    const BVMMatch3Rating& ratingRecord() const override { return ex.rating(); }
    double rating() const override { return ex.rating().rating(); }
    double ratingMax() const override { return ex.rating().ratingMax(); }
    double ratingMaxPrev() const override { return ex.rating().ratingMaxPrev(); }
    double ratingLimit() const override { return ex.rating().limit; }
    const BVMCachedColors& cachedColors() const override { return ex.cachedColors(); }
    void modelMatch3Set(BVMMatch3Model* model) override
    {
        m_model = model;
        ex.modelMatch3Set(model);
    }
    BVMMatch3Model* model() const { return m_model; }
    void ping() override { ++pings; }
    void gameExit() override
    {
        ++exits;
        run(ex.gameExit());
    }

    // ---- What the servers answer
    void scriptInit(const std::string& xml) { run(ex.onScriptInit(parse(xml))); }
    void scriptStart(const std::string& xml) { run(ex.onScriptStart(parse(xml))); }
    void scriptRound(const std::string& xml) { run(ex.onScriptRound(parse(xml))); }
    void scriptFinish(const std::string& xml) { run(ex.onScriptFinish(parse(xml))); }
    void scriptStep(const std::string& xml) { run(ex.onScriptStep(parse(xml))); }
    void scriptEscape() { run(ex.onScriptEscape(parse("<data/>"))); }
    void offer(const std::string& actions, int32_t bet = 0);
    void turnResult(const std::string& action, const std::string& logId = "901");

    void run(const BVMatch3Outs& outs);
    static Common::BVDataPtr parse(const std::string& xml);
    // Script acts and turn-record actions in the order they went out.
    std::string requests() const;
    std::string records() const;
    // The last request's attribute.
    std::string requestAttr(const std::string& act, const std::string& attr) const;

    BVMatch3Exchange ex;
    int64_t m_balance;
    std::vector<BVMatch3Out> sent;
    int32_t pings = 0;
    int32_t exits = 0;
    bool left = false;

private:
    std::string m_handle;
    BVMMatch3Model* m_model = nullptr;
};

struct Match3WindowClient : BVKitClient {
    explicit Match3WindowClient(const std::string& handle = "slots_m3goldbag", int64_t balance = 1000000,
                                bool withAuto = true, Common::BVRuntime::Localize localize = nullptr,
                                const char* profile = nullptr);
    ~Match3WindowClient();

    // The usual opening: the init reply with the bets and a rating that opens them all, and the
    // game server's first offer.
    void open(const std::string& infoAttrs = "", const std::string& ratingMax = "100000");
    // A start record answered: the game server's start result and the script's start reply.
    void answerStart(const std::string& board = "");
    // One move as the field plays it: the engine's move, the combinations' animations and the
    // end of the turn's animation.
    bool playMove();
    void animTurnEnd();
    // Frames of 20 ms, the bus running its schedules on the same clock.
    void frames(int32_t n = 1)
    {
        for (int32_t i = 0; i < n; ++i) {
            probe.advance(20);
            bus->update();
            scene.frame();
        }
    }
    void seconds(double s) { frames(static_cast<int32_t>(s * 50.0 + 0.5)); }
    void press(const std::string& path);
    std::string text(const std::string& path) const;
    std::shared_ptr<Platform::BVToggle> betToggle(int32_t i) const;
    std::string popupText() const { return popup->isShown() ? popup->text() : ""; }

    std::shared_ptr<TestController> controller;
    // The device the window is laid out for (a phone held upright unless a profile is named).
    float scale = 1.0f;
    Platform::BVDeviceProfile device = Platform::BVDeviceProfile::phonePortrait();
    Platform::BVNodePtr root;
    std::shared_ptr<BVWMatch3> window;
    std::shared_ptr<RecordingField> field;
    std::shared_ptr<BVVMatch3Popup> popup;
    std::vector<std::string> seen; // match-3 events the test watches, in order
};

// A 7 × 7 board of four colours with no run in it and moves to make: rows by ";".
std::string boardText();

} // namespace BV::Test::Match3Window
