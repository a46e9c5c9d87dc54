/*
 * Puts the machine controller on a bare scene and lets a test play the player, the server and the
 * reels around it. The constructor signs the listeners, open() builds the nodes, wires the
 * controller and initialises it, and offer(), result() and reelsStop() then send what the machine
 * reacts to. Its answers gather in `rec`, `turns` and `sounds`, to be read after the frames in
 * which they fall due have been stepped. Call open() before touching `slot` or `state`, which are
 * null until then.
 */
#pragma once
// A server-family machine controller on the kit scene: the root node with its spin state,
// buttons, texts and optional toggle rows, the shipped machine's configuration, the session
// balance as a value, and recording stand-ins for the match-3 window, the match-3 engine and
// the sound desk. The game server is played by sending its offers and results on the bus.

#include "tests/game/slots/server/BVSlotServerFixture.h"

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/engine/BVEngineTime.h"
#include "ui/view/BVVObject.h"

#include <algorithm>
#include <map>

namespace BV::Test::SlotServer {

using Slot::Slots::BVWSlot;
using Slot::Slots::IBVSlotMatch3Model;
using Slot::Slots::IBVSlotMatch3Window;
using Slot::Slots::IBVSlotSounds;

// Once create() has run, isCreated() stays true: retire() and hide() leave the flag alone, so a
// test that needs an uncreated window again clears `created` itself.
struct FakeMatch3Window : IBVSlotMatch3Window {
    bool created = false;
    int creates = 0, retires = 0, opens = 0;
    bool isCreated() const override { return created; }
    void create(const std::shared_ptr<Common::BVObject>&) override { created = true, ++creates; }
    void hide() override {}
    void retire(bool) override { ++retires; }
    void initMatch3(const std::vector<int32_t>*) override { ++opens; }
};

// Keeps the last bonus id and counts the rest. The data given to initFromInfo() is not looked at,
// so a test learns that it was called, not with what.
struct FakeMatch3Model : IBVSlotMatch3Model {
    int32_t bonusId = 0;
    int infos = 0, clears = 0;
    std::map<int32_t, int32_t> boosters; // held, by kind
    int32_t boosterCount(int32_t kind) const override
    {
        // find() keeps the lookup const and adds no entry; a kind the test never set reads as 0
        // held.
        auto it = boosters.find(kind);
        return it == boosters.end() ? 0 : it->second;
    }
    void bonusIdSet(int32_t id) override { bonusId = id; }
    void initFromInfo(const BVDataPtr&) override { ++infos; }
    void clear() override { ++clears; }
};

// Writes each play, stop and fade as text into one list, so a test can compare which sounds came,
// with which numbers and in what order.
struct FakeSounds : IBVSlotSounds {
    std::vector<std::string> played;
    void playSlotLoop(int32_t n) override { played.push_back("loop " + std::to_string(n)); }
    void playReelSpin(int32_t n) override { played.push_back("spin " + std::to_string(n)); }
    void fadeReelSpin() override { played.push_back("fade"); }
    void playReelStop(Stop kind, int32_t n) override
    {
        // The kind goes in as its number, before `n`: kind value 1 with n 3 is written as "stop 1
        // 3".
        played.push_back("stop " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(n));
    }
    void playBet() override { played.push_back("bet"); }
    void playBetMax() override { played.push_back("betmax"); }
    void playHeroLaugh() override { played.push_back("laugh"); }
    void playExpanding() override { played.push_back("expanding"); }
    void playLineWin() override { played.push_back("line"); }
    void playLineBonus() override { played.push_back("line bonus"); }
    void playSizeWin(int32_t num, bool fade) override
    {
        // The suffix tells the two variants apart: num 2 gives "size 2", or "size 2 fade" with the
        // flag set.
        played.push_back("size " + std::to_string(num) + (fade ? " fade" : ""));
    }
    float playBonusIn(int32_t id) override
    {
        played.push_back("bonus in " + std::to_string(id));
        return 0.0f;
    }
    // Combination ids with a repeating sound.
    std::vector<int32_t> repeating;
    // Both answers come from `repeating`, so they cannot disagree; with the list empty, as it
    // starts, no combination repeats.
    bool isCombinationsRepeat() const override { return !repeating.empty(); }
    bool isCombinationSoundRepeat(int32_t id) const override
    {
        return std::find(repeating.begin(), repeating.end(), id) != repeating.end();
    }
    void playCombinationRepeat(int32_t id) override { played.push_back("repeat " + std::to_string(id)); }
    void stopCombinationRepeat(int32_t id) override { played.push_back("stop repeat " + std::to_string(id)); }
};

// The base is constructed first, which is why the member initialisers below can already use
// node(), and the constructor body can use `rec`.
struct SlotMachineClient : SlotServerClient {
    std::shared_ptr<BVWSlot> slot;
    std::shared_ptr<Game::Slots::BVVSlotState> state;
    // A plain object on a node of its own that serves as the sender of the offers, results and
    // reel stops.
    std::shared_ptr<Views::BVVObject> server = node("Server")->addComponent<Views::BVVObject>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    std::vector<BVDataPtr> turns;
    int64_t balance = 100000; // hundredths: 1000 units, the machine starts on coin 1

    SlotMachineClient()
    {
        // An event has to be signed here, or in a derived client's constructor, to be found by
        // heardAny(); one that is not signed looks the same as one that was never sent.
        for (auto e : {BVES::eSpinStart, BVES::eSpin, BVES::eSpinResultWait, BVES::eStopping, BVES::eSpinStopWin,
                       BVES::eSpinStopLose, BVES::eSpinStop, BVES::eFreespinFirst, BVES::eBonusStart,
                       BVES::eMatch3BonusStart, BVES::eGambleStart, BVES::eBonusOrGambleInit, BVES::eBalanceLessBet,
                       BVES::ePopupBonusResult, BVES::eSpinBetMinus, BVES::eSpinWinPlus, BVES::eBetChange,
                       BVES::eLinesChange, BVES::eBetLineChange})
            rec->hear(e);
        // A turn goes into two lists: `turns` keeps the record for reading its fields, and
        // `rec->heard` gets an entry such as "turn bet" among the machine's events, so their order
        // can be checked. The record is used right after the cast, so the event must carry BVData.
        rec->eventSign(BVGameCentralizedSlot::eventTurnSend, Common::BVAction::fn([this](const Common::BVEventPtr& e) {
            turns.push_back(std::dynamic_pointer_cast<BVData>(e->m_data));
            rec->heard.push_back({"turn " + turns.back()->attrStr("action").value_or(""), e->m_data});
        }));
    }
    BVWSlot::Button button(const Platform::BVNodePtr& root, const std::string& name)
    {
        // Both components sit on the same node, the platform button first; open() keeps the same
        // order for the toggle.
        auto n = node(name, root);
        n->addComponent<Platform::BVButton>();
        return n->addComponent<Game::Slots::BVGameButton>();
    }
    BVWSlot::Label label(const Platform::BVNodePtr& root, const std::string& name)
    {
        return node(name, root)->addComponent<Platform::BVLabel>();
    }
    // Builds the machine; `setup` sets more references before initTemplate.
    void open(const std::string& handle = "slots_kingocean", std::function<void(BVWSlot&)> setup = {})
    {
        // Each reference is set before initTemplate() runs at the end; keep new ones above the
        // `setup` call so that a test can still replace them.
        auto root = node("Machine");
        slot = root->addComponent<BVWSlot>();
        state = root->addComponent<Game::Slots::BVVSlotState>();
        slot->m_state = state;
        slot->m_handle = handle;
        // The balance is asked for through a call, so a test may change `balance` at any moment
        // without telling the machine. The lambda holds `this`, so the machine must not ask after
        // this client is gone.
        slot->m_balance = [this] { return balance; };
        // Fixed answers for device and screen shape keep the result independent of the computer
        // the tests run on.
        slot->m_isHandheld = [] { return true; };
        slot->m_screenRatio = [] { return 16.0f / 9.0f; };
        slot->m_sounds = sounds;
        slot->m_btnSpin = button(root, "Spin");
        slot->m_btnStop = button(root, "Stop");
        slot->m_btnAuto = button(root, "Auto");
        slot->m_btnBetMinus = button(root, "BetMinus");
        slot->m_btnBetPlus = button(root, "BetPlus");
        slot->m_btnBetMax = button(root, "BetMax");
        slot->m_btnLinesMinus = button(root, "LinesMinus");
        slot->m_btnLinesPlus = button(root, "LinesPlus");
        slot->m_btnGamble = button(root, "Gamble");
        slot->m_btnInfo = button(root, "Info");
        slot->m_txtBet = label(root, "Bet");
        slot->m_txtBetLine = label(root, "BetLine");
        slot->m_txtLines = label(root, "Lines");
        slot->m_txtBalance = label(root, "Balance");
        auto t = node("Autoplay", root);
        t->addComponent<Platform::BVToggle>();
        slot->m_toggleAutospin = t->addComponent<Game::Slots::BVGameToggle>();
        // The same configuration is loaded whatever `handle` says; a test that wants another one
        // replaces m_data in `setup`.
        slot->m_data = BVData::bvDataFromResource("xml/slots/slots_kingocean_model");
        // Runs after the defaults and before initialisation, so it can override any of them; the
        // games' fixtures use it to swap the recording sounds for a real desk and to build their
        // game under the machine.
        if (setup)
            setup(*slot);
        slot->initTemplate(nullptr);
        probe.step();
        // A failed ASSERT leaves only open(), not the test that called it, so the test's next
        // lines still run.
        ASSERT_TRUE(slot->isCreate());
        ASSERT_TRUE(slot->m_modelSlot->isInit());
    }
    // `game` is spliced into the tag as written, quotes included, for example win="40" bet="10".
    // When it is empty the game node is left out altogether, not sent with empty attributes.
    void offer(const std::string& actions, const std::string& game = "")
    {
        auto place = BVData::bvDataFromString("<place id=\"1\"><turn actions=\"" + actions + "\"/>" +
                                              (game.empty() ? "" : "<game " + game + "/>") + "</place>");
        server->eventSend(BVGameCentralizedSlot::eventTurnOffer, place);
    }
    // The server's result of a spin with `win`.
    void result(int win)
    {
        // A win of 40 adds one round with one combination paying 40 on cells 6, 7 and 8; a win of
        // 0 sends no rounds at all. The window is the same either way, and the bet is fixed at 10.
        std::string combos = win > 0 ? "<rounds><round><combinations><c id=\"1\" position=\"1\" cells=\"6,7,8\" win=\"" +
                                           std::to_string(win) + "\"/></combinations></round></rounds>"
                                     : "";
        auto place = BVData::bvDataFromString("<place id=\"1\"><game win=\"" + std::to_string(win) +
                                              "\" bet=\"10\"/><turn><window cells=\"6:4,7:4,8:4\"/>" + combos +
                                              "</turn></place>");
        server->eventSend(BVGameCentralizedSlot::eventTurnRecv, place);
    }
    // Stops reels 1 to 5 in order with no frame between them. It belongs after the spin, its
    // result and some run time, as in openGamble(): spin(), result(40), run(2.1), reelsStop().
    void reelsStop()
    {
        for (int r = 1; r <= 5; ++r)
            server->eventSend(BVES::eReelStop, Game::Slots::slotBox<int32_t>(r));
    }
    // Game seconds in 10 ms frames.
    void run(double seconds) { probe.step(static_cast<int32_t>(seconds * 100 + 0.5), 10); }
    // Names only, in the order heard, with the turns among them as "turn" and their action.
    std::vector<std::string> heardNames() const
    {
        std::vector<std::string> out;
        for (const auto& h : rec->heard)
            out.push_back(h.name);
        return out;
    }
    bool heardAny(const std::string& name) const { return rec->count(name) > 0; }
    bool enabled(const BVWSlot::Button& b) const { return b->isEnable(); }
};

// For tests that need nothing beyond the client; the client stays a separate type so that other
// fixtures can build on it.
struct SlotMachineFixture : ::testing::Test, SlotMachineClient {
    void TearDown() override
    {
        // The flags are reached through the class, not through `slot`, so they outlive a test's
        // machine. Without the reset, a test that switched on autoplay would hand it to the next
        // one; TearDown also runs after a failed assertion.
        BVWSlot::autoplayFlag() = false;
        BVWSlot::botFlag() = false;
    }
};

} // namespace BV::Test::SlotServer
