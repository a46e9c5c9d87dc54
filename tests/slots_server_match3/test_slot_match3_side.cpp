// The match-3 window's sound player and pay table: the clip each combination start calls for
// over a turn, the counter's reset at each swap and the switch; the pay table's texts.

#include "tests/slots_server_match3/BVSlotMatch3WindowFixture.h"

#include "games/match3/window/IBVAMatch3.h"

namespace BV::Test::SlotMatch3Window {
namespace {

using Game::Match3::BVMatch3Value;
using Game::Match3::BVMMatch3Combination;
using Slot::Match3::BVVMatch3PayTable;
using Slot::Match3::BVVMatch3Sounds;

struct Start {
    int32_t id;
    BVMMatch3Combination::TYPE type;
    const char* clip; // "" for none
};

// One turn's combination starts in order, with 4 escalating clips.
TEST(SlotMatch3Sounds, ATurnClimbsThroughTheCombinationClipsAndSoundsWholeMultipliersBetween)
{
    WindowClient c;
    auto& s = *c.window->m_sounds;
    ASSERT_EQ(s.m_combinations, 4);
    const std::vector<Start> turn{
        {0, BVMMatch3Combination::TRIPLET, ""},            // multiplier 1.0: nothing, no count
        {1, BVMMatch3Combination::TRIPLET, "combination1"}, // 1.3
        {2, BVMMatch3Combination::QUARTET, "combination2"}, // 1.6
        {3, BVMMatch3Combination::TRIPLET, "multi2"},       // 2.0: the counter stays
        {4, BVMMatch3Combination::TL, "combination3"},
        {5, BVMMatch3Combination::TRIPLET, "combination4"},
        {6, BVMMatch3Combination::LIGHTNING, "lightning"},  // 3.0, yet a lightning
        {7, BVMMatch3Combination::BOMB, "explosion"},
        {8, BVMMatch3Combination::HOR_LINE, "line"},
        {9, BVMMatch3Combination::VERT_LINE, "line"},
        {10, BVMMatch3Combination::TRIPLET, "multi4"},
        {11, BVMMatch3Combination::TRIPLET, "combination4"}, // stays on the last clip
        {12, BVMMatch3Combination::QUINTET, "combination4"},
        {15, BVMMatch3Combination::TRIPLET, "multi5"},
        {30, BVMMatch3Combination::TRIPLET, "multi5"},       // every higher id is 5.0
    };
    std::vector<std::string> want;
    for (const auto& k : turn) {
        c.listener->eventSend(BVEM::eAnimCombStart, BVMatch3Value::ofCombination(BVMMatch3Combination(k.id, k.type, false, false)));
        if (*k.clip)
            want.push_back(k.clip);
    }
    EXPECT_EQ(s.asked(), want);

    // A swap starts a new turn: the count begins again.
    c.listener->eventSend(BVEM::eModelSwap, BVMatch3Value::ofNumber(0));
    c.listener->eventSend(BVEM::eAnimCombStart,
                          BVMatch3Value::ofCombination(BVMMatch3Combination(1, BVMMatch3Combination::TRIPLET, false, false)));
    EXPECT_EQ(s.asked().back(), "combination1");

    // Switched off, nothing is asked for and the counter does not move on.
    s.m_on = false;
    const size_t before = s.asked().size();
    for (const char* e : {BVEM::eAnimDoublewin, BVEM::eAnimChestScore, BVEM::eAnimInsteadStepsBomb})
        c.listener->eventSend(e);
    s.playSwap();
    EXPECT_EQ(s.asked().size(), before);
    s.m_on = true;
    for (const char* e : {BVEM::eAnimDoublewin, BVEM::eAnimChestScore, BVEM::eAnimInsteadStepsBomb})
        c.listener->eventSend(e);
    EXPECT_EQ(std::vector<std::string>(s.asked().end() - 3, s.asked().end()),
              (std::vector<std::string>{"double_win", "magic", "step_to_bomb"}));
}

TEST(SlotMatch3PayTable, EachTypePaysItsScoreTimesThePointValueIn32Bits)
{
    struct Case {
        int64_t price;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {10, {"10", "20", "40", "50", "100", "100", "200", "20"}},
        {1, {"1", "2", "4", "5", "10", "10", "20", "2"}},
        {0, {"0", "0", "0", "0", "0", "0", "0", "0"}},
        // 200 000 000 x 20 passes 32 bits: it wraps as the game's own counter does.
        {200000000, {"200000000", "400000000", "800000000", "1000000000", "2000000000", "2000000000", "-294967296",
                     "400000000"}},
    };
    for (const auto& k : cases) {
        std::vector<std::string> got;
        for (int32_t i = 0; i < 8; ++i)
            got.push_back(BVVMatch3PayTable::scoreText(k.price, i));
        EXPECT_EQ(got, k.texts) << k.price;
    }
    EXPECT_EQ(BVVMatch3PayTable::scoreText(10, 8), "");
    EXPECT_EQ(BVVMatch3PayTable::scoreText(10, -1), "");
}

} // namespace
} // namespace BV::Test::SlotMatch3Window
