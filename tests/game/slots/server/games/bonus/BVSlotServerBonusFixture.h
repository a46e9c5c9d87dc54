#pragma once
// A server-family machine on the kit scene with one bonus game of ours under its root and a
// sound desk that writes down its clips; the game server is played by sending its offers and
// step results on the bus, and the bonus's turns are written down as they leave. And the kit
// machine with all the bonuses over it on one device profile, for the screens' checks.

#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/game/slots/server/BVSlotMachineFixture.h"
#include "tests/support/BVOnDevice.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotBonusesInstall.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/files/BVResourceDir.h"
#include "tests/support/BVShippedTexts.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace BV::Test::SlotServerBonus {

using Common::BVData;
using Common::BVDataPtr;
using Game::Slots::BVES;
using Game::Slots::BVMSlotBonusOrGambleResult;
using SlotServer::SlotMachineClient;

struct BonusMachineClient : SlotMachineClient {
    std::shared_ptr<Slot::Slots::BVVSlotSounds> desk;
    std::vector<std::shared_ptr<BVMSlotBonusOrGambleResult>> ends;

    BonusMachineClient()
    {
        runtime.setLocalize(Test::shippedEnglishLocalize());
        for (auto e : {BVES::eBonusEnd, BVES::eTurnOfferEnd, BVES::eFreeze})
            rec->hear(e);
        rec->eventSign(BVES::eBonusEnd, Common::BVAction::fn([this](const Common::BVEventPtr& e) {
            ends.push_back(std::dynamic_pointer_cast<BVMSlotBonusOrGambleResult>(e->m_data));
        }));
    }

    // Opens `handle` with the game `build` makes under the machine's root; its desk has every
    // clip the bonuses play (1 s each).
    template <class T>
    std::shared_ptr<T> openWith(std::function<std::shared_ptr<T>(const Platform::BVNodePtr&)> build,
                                const std::string& handle = "slots_kingocean")
    {
        std::shared_ptr<T> game;
        open(handle, [&](Slot::Slots::BVWSlot& s) {
            desk = node("Desk", s.node())->addComponent<Slot::Slots::BVVSlotSounds>();
            desk->source = std::make_shared<Platform::BVRecordingAudioSource>();
            desk->sourceDoubleLoop = std::make_shared<Platform::BVRecordingAudioSource>();
            desk->m_random = [](int32_t) { return 0; };
            for (const char* c : {"slot_loop", "roulette", "free_spin_in", "bonus_attempt", "bonus_attempt_win",
                                  "bonus_turn", "bonus_loop", "double_loop", "bonus_loop_super", "hit", "bonus_zero",
                                  "bonus_win", "bonus_end", "bonus_lose"})
                desk->clips[c] = Platform::BVAudioClip::make(c, 1.0f);
            s.m_sounds = desk;
            game = build(s.node());
        });
        // The table's first offer is behind the machine: its own bonus start is not what the
        // tests drive.
        offer("bet");
        rec->heard.clear();
        return game;
    }
    // One 10 ms frame: the clock, the bus's timed calls, the scene.
    void frame()
    {
        probe.advance(10);
        bus->update();
        scene.frame();
    }
    // Game seconds in 10 ms frames.
    void run(double seconds)
    {
        for (int32_t i = static_cast<int32_t>(seconds * 100 + 0.5); i > 0; --i)
            frame();
    }
    // The server's offer: the machine's actions and the bonus node's turn attributes.
    void bonusOffer(int32_t id, const std::string& turn, const std::string& actions = "")
    {
        const std::string a = actions.empty() ? std::to_string(id) : actions;
        auto place = BVData::bvDataFromString("<place id=\"1\"><turn actions=\"" + a + "\"/><bonus id=\"" +
                                              std::to_string(id) + "\"><turn " + turn + "/></bonus></place>");
        ASSERT_TRUE(place) << turn;
        server->eventSend(Game::BVGameCentralizedSlot::eventTurnOffer, place);
    }
    // The server's step result for the bonus.
    void bonusResult(int32_t id, const std::string& turn)
    {
        auto place = BVData::bvDataFromString("<place id=\"1\"><game win=\"0\" bet=\"10\"/><turn><bonus id=\"" +
                                              std::to_string(id) + "\"><turn " + turn + "/></bonus></turn></place>");
        ASSERT_TRUE(place) << turn;
        server->eventSend(Game::BVGameCentralizedSlot::eventTurnRecv, place);
    }
    // The machine's init of a game by id, as the controller sends it.
    void init(int32_t id) { server->eventSend(BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(id)); }
    // The turns' actions and their fields, "action pos=2" and so on, in the order sent.
    std::vector<std::string> turnTexts() const
    {
        std::vector<std::string> out;
        for (const auto& t : turns) {
            std::string s;
            for (int32_t i = 0; i < t->attrCount(); ++i) {
                const std::string k = t->attrName(i), v = t->attrValue(i).value_or("");
                if (i == 0)
                    s = k == "place" && v == "1" ? "" : "(first " + k + "=" + v + ")";
                else
                    s += (s.empty() ? "" : " ") + (k == "action" ? v : k + "=" + v);
            }
            out.push_back(s);
        }
        return out;
    }
    std::vector<std::string> played() const { return desk ? desk->desk()->m_main.played : std::vector<std::string>{}; }
    int32_t playedCount(const std::string& clip) const
    {
        const auto p = played();
        return static_cast<int32_t>(std::count(p.begin(), p.end(), clip));
    }
    std::string loopClip() const { return desk && desk->desk()->m_loop.playing ? desk->desk()->m_loop.clip : ""; }
};

struct BonusMachineFixture : ::testing::Test, BonusMachineClient {
    void TearDown() override
    {
        Slot::Slots::BVWSlot::autoplayFlag() = false;
        Slot::Slots::BVWSlot::botFlag() = false;
    }
};

} // namespace BV::Test::SlotServerBonus

namespace BV::Test::SlotKit {

struct BonusScreenHost : Game::IBVGameHost {
    int64_t balance() const override { return 1234500; }
};

// The kit machine "slots_kingocean" on the profile the test is given, with the bonuses of ours
// over it and the table's first offer of a bet of 20 taken.
struct KitBonusScreen : BVOnDevice<SlotKitClient>, ::testing::TestWithParam<const char*> {
    std::shared_ptr<BonusScreenHost> host = std::make_shared<BonusScreenHost>();
    std::shared_ptr<Slot::Slots::BVWSlot> machine;
    Platform::BVNodePtr root;

    KitBonusScreen() : BVOnDevice(GetParam(), true)
    {
        useShipped();
        Game::IBVGameHost::install(host);
        Slot::Slots::BVWSlot::gamesBuild() = [](const Platform::BVNodePtr& over) { Slot::Bonus::bonusesBuild(over); };
        root = Slot::Slots::BVWSlot::registerTemplate()->build();
        scene.root()->addChild(root);
        machine = root->component<Slot::Slots::BVWSlot>();
        machine->m_handle = "slots_kingocean";
        machine->initTemplate(nullptr);
        tick(2);
        offer("bet", "<game bet=\"20\"/>");
        tick(2);
    }
    ~KitBonusScreen() override
    {
        root->destroy();
        Game::IBVGameHost::install(nullptr);
        Slot::Slots::BVWSlot::gamesBuild() = nullptr;
    }
    void offer(const std::string& actions, const std::string& more = "")
    {
        send(Game::BVGameCentralizedSlot::eventTurnOffer,
             Common::BVData::bvDataFromString("<place id=\"1\"><turn actions=\"" + actions + "\"/>" + more + "</place>"));
    }
    void bonusOffer(int id, const std::string& turn)
    {
        offer(std::to_string(id), "<game bet=\"20\"/><bonus id=\"" + std::to_string(id) + "\"><turn " + turn + "/></bonus>");
    }
    void bonusResult(int id, const std::string& turn)
    {
        send(Game::BVGameCentralizedSlot::eventTurnRecv,
             Common::BVData::bvDataFromString("<place id=\"1\"><game win=\"0\" bet=\"20\"/><turn><bonus id=\"" +
                                              std::to_string(id) + "\"><turn " + turn + "/></bonus></turn></place>"));
    }
    void open(int id) { send(Game::Slots::BVES::eBonusOrGambleInit, Game::Slots::slotBox<int32_t>(id)); }
    template <class G>
    std::shared_ptr<G> game() const
    {
        return root->componentInChildren<G>(true);
    }
    // Every button of the screen that can be pressed now is large enough to press.
    static void pressable(const std::vector<std::shared_ptr<Game::Slots::BVGameButton>>& buttons)
    {
        for (const auto& b : buttons) {
            if (!b->isEnable() || !b->node()->activeInHierarchy())
                continue;
            const auto r = b->node()->localRect();
            EXPECT_GE(r.width, Views::Style::touchMin) << b->node()->path();
            EXPECT_GE(r.height, Views::Style::touchMin) << b->node()->path();
        }
    }
};

} // namespace BV::Test::SlotKit
