// Moves played on the field: queued whole inside the swap, then played step after step on the
// manual clock, ending with the engine's board on screen.

#include "tests/game/match3/views/BVMatch3FieldFixture.h"

#include <algorithm>
#include <random>

namespace BV::Test::Match3Field {
namespace {

// Plays whole rounds by dragging the move the model offers, then compares the noted animation
// events with the stages the engine announced for that move. The helpers work out from a stage how
// long its falls take and in what order its combinations play. The test walks the levels in order,
// and each level's expected start is the moment the previous level's falls really ended, so small
// timing errors do not add up. The listener's list is emptied before each move, because every
// lookup reads the whole list.
float fallTime(int32_t n)
{
    float t = 0.075f * static_cast<float>(n);
    // Five places take 0.375 s, but six take 0.45 / 1.5 = 0.3 s, so a longer fall can end sooner.
    return n >= 6 ? t / 1.5f : t;
}

// The longest fall of a stage: the column with the most emptied places.
int64_t fallMs(const BVMMatch3CascadeResult& r)
{
    int32_t most = 0;
    for (int32_t x = 0; x < r.boardEmptiness().width(); ++x) {
        int32_t n = 0;
        for (int32_t y = 0; y < r.boardEmptiness().height(); ++y)
            n += r.boardEmptiness().empty(x, y) ? 1 : 0;
        most = std::max(most, n);
    }
    // A stage with nothing emptied still ends its falls, after a fixed 600 ms.
    return most == 0 ? 600 : static_cast<int64_t>(fallTime(most) * 1000.0f);
}

// Lightnings, plain combinations, lines, bombs: the order a level plays its combinations in.
std::vector<int32_t> playOrder(const BVMMatch3CascadeResult& r)
{
    // One pass for each kind, so combinations of the same kind keep the engine's order between
    // themselves.
    std::vector<int32_t> ids;
    for (int pass = 0; pass < 4; ++pass)
        for (const auto& c : r.combinations())
            if ((pass == 0 && c.isTypeLightning()) || (pass == 1 && c.isType1()) || (pass == 2 && c.isTypeLine()) ||
                (pass == 3 && c.isTypeBomb()))
                ids.push_back(c.id());
    return ids;
}

// The event must carry a stage, as nothing is checked here. The reference points into the event's
// data and lasts no longer than that.
const BVMMatch3CascadeResult& stageOf(const Noted& n)
{
    return *std::dynamic_pointer_cast<BVMatch3Value>(n.data)->stage;
}

// A colour ring with line, bomb and lightning gems among the colours, as the script server sends.
std::vector<int32_t> ringWithSpecials(std::mt19937& rng)
{
    static constexpr int32_t specials[] = {101, 202, 303, 904};
    std::vector<int32_t> ring;
    for (int32_t i = 0; i < 150; ++i) {
        const uint32_t r = rng() % 24;
        // Four of the 24 values are specials: 5 gives colour 2, 22 gives specials[2].
        ring.push_back(r < 20 ? static_cast<int32_t>(1 + r % 4) : specials[r - 20]);
    }
    return ring;
}

TEST(Match3Field, SeededRoundsPlayEveryMoveByDragAndEndOnTheEnginesBoard)
{
    int32_t lightnings = 0, lines = 0, bombs = 0;
    for (uint32_t seed : {3u, 11u, 27u, 79u, 101u, 202u, 303u, 404u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FieldClient f(seed % 2 ? "phone-portrait" : "tablet-landscape", seed > 100);
        // Shared, because the function given to the model keeps drawing from the same generator
        // that fills the ring below.
        auto rng = std::make_shared<std::mt19937>(seed);
        f.model.randomSet([rng](int32_t low, int32_t high) {
            // The distribution includes both its ends while the model's high is exclusive, hence
            // high - 1.
            return std::uniform_int_distribution<int32_t>(low, high - 1)(*rng);
        });
        std::optional<std::vector<int32_t>> ring;
        if (seed > 100)
            ring = ringWithSpecials(*rng);
        f.lay(std::nullopt, ring, 5);
        ASSERT_EQ(f.screenBoard(), f.model.board().toString());
        for (int32_t move = 0; move < 5; ++move) {
            SCOPED_TRACE("move " + std::to_string(move));
            auto swap = f.model.possibleMove();
            ASSERT_TRUE(swap);
            f.listener->noted.clear();
            const float dx = 60.0f * static_cast<float>(swap->sx - swap->fx);
            // Rows grow downwards and the pointer's y grows upwards: a swap from row 1 to row 0
            // drags by +60.
            const float dy = -60.0f * static_cast<float>(swap->sy - swap->fy);
            const int64_t pressed = f.now();
            ASSERT_TRUE(f.probe.drag(f.gemPath(swap->fx, swap->fy), dx, dy, 1, 10));
            // The engine has announced the whole move inside the swap.
            ASSERT_TRUE(f.listener->first(BVEM::eModelTurnEnd));
            ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 30000));
            f.frames(2);

            const auto* swapEnd = f.listener->first(BVEM::eSwapEnd);
            ASSERT_TRUE(swapEnd);
            EXPECT_NEAR(static_cast<double>(swapEnd->ms - pressed), 140.0, 30.0);

            // Each level: its start, its combinations in play order and their spacing, its falls.
            std::vector<const Noted*> stages;
            // These pointers go into the listener's own list, which must stay as it is until the
            // move's checks are done.
            for (auto& n : f.listener->noted)
                if (n.name == BVEM::eModelSwap || n.name == BVEM::eModelCascadeResult)
                    stages.push_back(&n);
            // The first level's falls are announced by an event of their own; later levels carry
            // combinations and falls in one. Both lists therefore have one entry a level, and
            // index i means the same level in each.
            std::vector<const Noted*> falls;
            for (auto& n : f.listener->noted)
                if (n.name == BVEM::eModelCascadeResultFirst || n.name == BVEM::eModelCascadeResult)
                    falls.push_back(&n);
            auto starts = f.listener->all(BVEM::eAnimCascadeStart);
            ASSERT_EQ(starts.size(), stages.size());
            auto combStarts = f.listener->all(BVEM::eAnimCombStart);
            // Runs on across the levels, since combStarts holds the combinations of the whole
            // move.
            size_t at = 0;
            int64_t prevFallEnd = swapEnd->ms;
            for (size_t i = 0; i < stages.size(); ++i) {
                const auto& r = stageOf(*stages[i]);
                EXPECT_LE(std::abs(starts[i]->ms - prevFallEnd), 20) << "level " << r.level() << " starts late";
                auto order = playOrder(r);
                // Levels after the first wait 200 ms before their first combination.
                int64_t prev = starts[i]->ms + (r.level() > 1 ? 200 : 0);
                bool plainOnly = true;
                for (size_t k = 0; k < order.size(); ++k, ++at) {
                    ASSERT_LT(at, combStarts.size());
                    auto v = std::dynamic_pointer_cast<BVMatch3Value>(combStarts[at]->data);
                    ASSERT_TRUE(v && v->combination);
                    EXPECT_EQ(v->combination->id(), order[k]) << "level " << r.level();
                    lightnings += v->combination->isTypeLightning() ? 1 : 0;
                    lines += v->combination->isTypeLine() ? 1 : 0;
                    bombs += v->combination->isTypeBomb() ? 1 : 0;
                    if (plainOnly) {
                        EXPECT_NEAR(static_cast<double>(combStarts[at]->ms - prev), 0.0, 25.0)
                            << "level " << r.level() << " combination " << order[k];
                    }
                    // Updated after the check, so the first special's start is still timed. What
                    // follows it is not, as the 400 ms spacing holds after plain combinations.
                    plainOnly = plainOnly && v->combination->isType1();
                    prev = combStarts[at]->ms + 400;
                }
                const auto& fr = stageOf(*falls[i]);
                auto fallEnd = f.listener->first(std::string(BVEM::eAnimCascadeFallEnd) + "_" + std::to_string(r.level()));
                ASSERT_TRUE(fallEnd) << "level " << r.level();
                // prev already includes the last combination's 400 ms, so only the fall itself
                // remains.
                if (plainOnly) {
                    EXPECT_NEAR(static_cast<double>(fallEnd->ms - prev), static_cast<double>(fallMs(fr)), 30.0)
                        << "level " << r.level();
                }
                prevFallEnd = fallEnd->ms;
            }
            EXPECT_EQ(at, combStarts.size());
            EXPECT_EQ(f.screenBoard(), f.model.board().toString());
            EXPECT_TRUE(f.cellsAtPlaces());
            // The fifth move uses up the round, which then ends in Nogame instead of waiting.
            if (move < 4) {
                EXPECT_TRUE(MState::isWait());
            }
        }
        EXPECT_TRUE(MState::isNoGame());
    }
    // The rounds met every effect.
    EXPECT_GT(lightnings, 0);
    EXPECT_GT(lines, 0);
    EXPECT_GT(bombs, 0);
}

} // namespace
} // namespace BV::Test::Match3Field
