// The machines' match-3 window is heard: a move's swap, its combinations and the game's other
// requests reach the window's audio source as the shipped clips "match3_" + their names, read
// from the recording source; each of those clips is shipped.

#include "tests/game/slots/server/match3/window/BVSlotMatch3WindowFixture.h"

#include "game/match3/exchange/IBVAMatch3.h"
#include "platform/media/BVAudio.h"
#include "platform/media/BVAudioMixer.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace BV::Test::SlotMatch3Window {
namespace {

using Game::Match3::BVMatch3Value;
using Game::Match3::BVMMatch3Combination;
using Slot::Match3::BVVMatch3Sounds;

// Puts a recording source in place of the window's audio source, triggers requests by events and
// by direct calls, and compares the recorded calls with the expected clip names. The names are
// then checked against the files under resources/sounds: a clip counts as shipped when its WAV
// opens and the game's own reader can decode it, so an empty or broken file fails too. The counter
// of the escalating clips lives in the sound player, so the cases run in the order of a turn.
bool shipped(const std::string& clip)
{
    std::ifstream in(std::filesystem::path(BV_SOURCE_DIR) / "resources/sounds" / (clip + ".wav"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string error;
    return in && Platform::BVAudioMixer::readWav(s.str(), error) != nullptr;
}

TEST(SlotMatch3SoundOut, AMoveAndTheGamesRequestsPlayShippedClipsOnTheSource)
{
    WindowClient c;
    auto& s = *c.window->m_sounds;
    auto rec = std::make_shared<Platform::BVRecordingAudioSource>();
    // The test keeps its own pointer to the recorder, so it can read and clear the calls after
    // handing it to the player.
    s.source = rec;
    // Builds an action to be run later, so id and type are copied in; the client is held by
    // reference and has to outlive the table.
    auto comb = [&](int32_t id, BVMMatch3Combination::TYPE type) {
        return [&c, id, type] {
            c.listener->eventSend(BVEM::eAnimCombStart,
                                  BVMatch3Value::ofCombination(BVMMatch3Combination(id, type, false, false)));
        };
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    // The swap event comes before the combinations because it restarts the counter from which id 1
    // takes the first clip. File names are not the request names throughout: "combination1" plays
    // as match3_comb1, while "multi2" just gains the prefix.
    const std::vector<Case> cases{
        {"a swap", [&] { s.playSwap(); }, {"oneshot match3_swap 1"}},
        {"the turn begins", [&] { c.listener->eventSend(BVEM::eModelSwap, BVMatch3Value::ofNumber(0)); }, {}},
        {"its first combination", comb(1, BVMMatch3Combination::TRIPLET), {"oneshot match3_comb1 1"}},
        {"its second", comb(2, BVMMatch3Combination::QUARTET), {"oneshot match3_comb2 1"}},
        {"a whole multiplier", comb(3, BVMMatch3Combination::TRIPLET), {"oneshot match3_multi2 1"}},
        {"a lightning", comb(6, BVMMatch3Combination::LIGHTNING), {"oneshot match3_lightning 1"}},
        {"a bomb", comb(7, BVMMatch3Combination::BOMB), {"oneshot match3_explosion 1"}},
        {"a line", comb(8, BVMMatch3Combination::HOR_LINE), {"oneshot match3_line 1"}},
        {"the cells fall", [&] { s.playFall(); }, {"oneshot match3_fall 1"}},
        {"a long fall", [&] { s.playFallLong(); }, {"oneshot match3_fall_long 1"}},
        {"the fall ends", [&] { s.playFallEnd(); }, {"oneshot match3_fall_end 1"}},
        {"a swap taken back", [&] { s.playUnswap(); }, {"oneshot match3_unswap 1"}},
        {"the gamble's level", [&] { c.listener->eventSend(BVEM::eAnimDoublewin); }, {"oneshot match3_double_win 1"}},
        {"the chest's score", [&] { c.listener->eventSend(BVEM::eAnimChestScore); }, {"oneshot match3_magic 1"}},
        {"a step to a bomb", [&] { c.listener->eventSend(BVEM::eAnimInsteadStepsBomb); },
         {"oneshot match3_step_to_bomb 1"}},
        {"the win panel", [&] { s.playBonuswin(); }, {"oneshot match3_bonus_win 1"}},
        {"a title", [&] { s.playOneShot("fantastic"); }, {"oneshot match3_fantastic 1"}},
        {"all fall out", [&] { s.playFallAll(); }, {"oneshot match3_fall_all 1"}},
    };
    for (const auto& k : cases) {
        // Clearing before each act leaves one case's calls in the log, so a case with an empty
        // list really proves silence.
        rec->clearCalls();
        k.act();
        EXPECT_EQ(rec->calls(), k.calls) << k.what;
        for (const auto& call : rec->calls()) {
            // Cuts the clip out of the call: "oneshot " is 8 characters, and the last space comes
            // before the trailing number. "oneshot match3_swap 1" has that space at 19, so 11
            // characters remain: match3_swap.
            const std::string clip = call.substr(8, call.rfind(' ') - 8);
            EXPECT_TRUE(shipped(clip)) << k.what << ": " << clip << " is not shipped";
        }
    }

    // Switched off, the source hears nothing.
    s.m_on = false;
    rec->clearCalls();
    s.playSwap();
    // Covers the event path, after the direct call above.
    comb(1, BVMMatch3Combination::TRIPLET)();
    EXPECT_TRUE(rec->calls().empty());
}

// Every escalating clip a turn can reach is shipped.
TEST(SlotMatch3SoundOut, EveryCombinationClipOfATurnIsShipped)
{
    WindowClient c;
    // Bound to the player's own count, so raising m_combinations demands the additional files
    // here.
    for (int32_t n = 1; n <= c.window->m_sounds->m_combinations; ++n)
        EXPECT_TRUE(shipped(BVVMatch3Sounds::clipFile("combination" + std::to_string(n)))) << n;
    // Multiplier 1 sounds nothing and 5 is the highest, which leaves 2 to 5.
    for (int32_t m = 2; m <= 5; ++m)
        EXPECT_TRUE(shipped(BVVMatch3Sounds::clipFile("multi" + std::to_string(m)))) << m;
}

} // namespace
} // namespace BV::Test::SlotMatch3Window
