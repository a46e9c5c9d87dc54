#pragma once
// A server-family machine on the kit scene with bonus and gamble games below it, the game
// server played by sending its offers and results (with their bonus nodes) on the bus.

#include "tests/game/slots/server/BVSlotMachineFixture.h"

#include "game/slots/server/games/BVVSlotGameBase.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "platform/media/BVAudio.h"

#include <memory>
#include <string>

namespace BV::Test::SlotGames {

using namespace BV::Test::SlotServer;
using Game::Slots::BVMSlotBonusOrGambleResult;

struct SlotGamesClient : SlotMachineClient {
    SlotGamesClient()
    {
        for (auto e : {BVES::eGambleEnd, BVES::eBonusEnd})
            rec->hear(e);
    }
    // A sound desk with the gamble's clips (each 1 s long), in place of the recording one.
    std::shared_ptr<Slot::Slots::BVVSlotSounds> desk;
    void realSounds(BVWSlot& s)
    {
        desk = node("Desk", s.node())->addComponent<Slot::Slots::BVVSlotSounds>();
        desk->source = std::make_shared<Platform::BVRecordingAudioSource>();
        desk->sourceDoubleLoop = std::make_shared<Platform::BVRecordingAudioSource>();
        desk->m_random = [](int32_t) { return 0; };
        for (const char* n : {"slot_loop", "double_loop", "double_win", "double_lose", "double_click", "double_exit",
                              "double_continue"})
            desk->clips[n] = Platform::BVAudioClip::make(n, 1.0f);
        s.m_sounds = desk;
    }
    std::string loopClip() const { return desk && desk->desk() ? desk->desk()->m_loop.clip : std::string(); }
    // Game seconds in 10 ms frames, the bus's timed calls run on each.
    void run(double seconds)
    {
        for (int32_t i = 0, n = static_cast<int32_t>(seconds * 100 + 0.5); i < n; ++i) {
            probe.step(1, 10);
            bus->update();
        }
    }
    // The server's turn offer: the machine's actions and a bonus node with `id` and the turn's
    // attributes (`turn` as written inside the tag, e.g. `actions="deal" bet="150"`).
    void bonusOffer(const std::string& actions, int id, const std::string& turn)
    {
        auto place = BVData::bvDataFromString("<place id=\"1\"><turn actions=\"" + actions + "\"/><bonus id=\"" +
                                              std::to_string(id) + "\"><turn " + turn + "/></bonus></place>");
        ASSERT_TRUE(place);
        server->eventSend(BVGameCentralizedSlot::eventTurnOffer, place);
    }
    // The server's turn result with a bonus node.
    void bonusResult(int id, const std::string& turn, int win = 0)
    {
        auto place = BVData::bvDataFromString("<place id=\"1\"><game win=\"" + std::to_string(win) +
                                              "\" bet=\"10\"/><turn><bonus id=\"" + std::to_string(id) + "\"><turn " +
                                              turn + "/></bonus></turn></place>");
        ASSERT_TRUE(place);
        server->eventSend(BVGameCentralizedSlot::eventTurnRecv, place);
    }
    // The last result record sent with `event`, or none.
    std::shared_ptr<BVMSlotBonusOrGambleResult> lastResult(const std::string& event) const
    {
        for (auto it = rec->heard.rbegin(); it != rec->heard.rend(); ++it)
            if (it->name == event)
                return std::dynamic_pointer_cast<BVMSlotBonusOrGambleResult>(it->data);
        return nullptr;
    }
    // The machine with the gamble `G` built in and real sounds: a spin won 40, the offer of gamble
    // `id` taken and the gamble open; its turns counted from here.
    template <class G>
    void openGamble(std::shared_ptr<G>& g, int id)
    {
        open("slots_kingocean", [this, &g](BVWSlot& s) {
            realSounds(s);
            g = G::build(s.node());
        });
        ASSERT_TRUE(g && g->isCreate());
        offer("bet");
        slot->spin();
        result(40);
        run(2.1);
        reelsStop();
        offer("bet," + std::to_string(id), "win=\"40\" bet=\"10\"");
        slot->buttonsSet();
        ASSERT_TRUE(enabled(slot->m_btnGamble));
        slot->gamble();
        ASSERT_TRUE(g->isOpen());
        turns.clear();
    }
    BVDataPtr lastTurn() const { return turns.empty() ? nullptr : turns.back(); }
    std::string turnText(const BVDataPtr& t) const { return t ? t->toString() : std::string(); }
};

struct SlotGamesFixture : ::testing::Test, SlotGamesClient {
    void TearDown() override
    {
        BVWSlot::autoplayFlag() = false;
        BVWSlot::botFlag() = false;
    }
};

} // namespace BV::Test::SlotGames
