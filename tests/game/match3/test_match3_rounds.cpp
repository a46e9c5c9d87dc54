// Seeded rounds played to their end by a bot choosing among the legal swaps: the final boards
// and scores of the whole set give one signature. A change that moves it changes what the client
// computes against the script server, and its commit says why.

#include "tests/game/match3/BVMatch3Fixture.h"

#include <cstdio>
#include <random>

namespace BV::Test::Match3 {
namespace {

// Plays whole rounds from a seed and reduces them to values that can be compared. The seed fixes
// the ring, the variants, the ids and the bot's choices; playRound then lists the legal swaps,
// plays one and logs it until no steps or no swaps remain. The signature test hashes the final
// board, score and log of each round in seed order, so reordering any of these changes the result.
// The other tests replay chosen rounds for their multiplier and check that equal seeds give equal
// rounds.
struct Round {
    BVMMatch3Model model;
    std::vector<std::string> log; // one line a move: the swap, the move's score, the start position
};

// Each cell is paired with its right and lower neighbour only, so an adjacent pair comes up once.
// The scan order matters, because the bot picks by position in this list. At the last column or
// row the neighbour lies off the board, and isSwapBalls is left to turn it down.
std::vector<Swap> legalSwaps(const BVMMatch3Model& model)
{
    std::vector<Swap> out;
    for (int32_t x = 0; x < model.width(); ++x)
        for (int32_t y = 0; y < model.height(); ++y)
            for (const Swap s : {Swap{x, y, x + 1, y}, Swap{x, y, x, y + 1}}) {
                // Each trial gets its own copy, so nothing it does to the board can reach the next
                // trial or the round itself.
                BVMMatch3Model trial = model;
                if (trial.isSwapBalls(s.fx, s.fy, s.sx, s.sy, 3))
                    out.push_back(s);
            }
    return out;
}

Round playRound(uint32_t seed)
{
    // The standard fixes the output of mt19937 but not that of its distributions, so plain
    // remainders keep the draws the same on each platform.
    std::mt19937 rng(seed);
    std::vector<int32_t> ring;
    for (int32_t i = 0; i < 150; ++i) {
        const uint32_t r = rng() % 40;
        // Mostly plain colours, now and then a line, a bomb, ice, a chest or a lightning.
        static constexpr int32_t specials[] = {101, 202, 303, 406, 705, 904};
        // Of the 40 values, 0 to 33 give colours 1 to 4 and 34 to 39 pick a special: 5 gives
        // colour 2, 36 gives 303.
        ring.push_back(r < 34 ? static_cast<int32_t>(1 + r % 4) : specials[r - 34]);
    }
    // One pick for each of the five moves, each from 0 to 2, the ranks of the three previews.
    std::vector<int32_t> variants;
    for (int32_t i = 0; i < 5; ++i)
        variants.push_back(static_cast<int32_t>(rng() % 3));

    Round round;
    BVMMatch3Model& m = round.model;
    m.initBaseParam(7, 7, 4, 5);
    m.superGameSet(seed % 2 == 0);
    // The ids feed the index formula, so they are derived from the seed too: seed 1 gives user
    // 1007919 and log 4000104729.
    m.calcIndexer().userIdSet(1000000 + seed * 7919);
    m.calcIndexer().logIdSet(std::to_string(4000000000LL + seed * 104729));
    m.initParam(1.0f, 5, 0, std::nullopt, ring, variants);
    m.initBoard();
    while (m.step() > 0) {
        const std::vector<Swap> legal = legalSwaps(m);
        if (legal.empty())
            break;
        // The list is not empty here, so the remainder is defined. The generator carries on from
        // the ring and variant draws; one draw more or less above would change each later choice.
        const Swap s = legal[rng() % legal.size()];
        EXPECT_TRUE(m.swapBallsWithDifficulty(s.fx, s.fy, s.sx, s.sy));
        round.log.push_back(std::to_string(BVMMatch3Model::swapValue(s.fx, s.fy, s.sx, s.sy)) + " " +
                            std::to_string(m.scoreStep()) + " " + std::to_string(m.indexStep()));
    }
    return round;
}

// One FNV-1a pass: xor the byte in, then multiply, wrapping at 64 bits. Bytes are taken as
// unsigned so that a high one is not sign-extended, and the running hash is passed in so calls can
// be chained.
uint64_t fnv(uint64_t h, const std::string& text)
{
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

TEST(Match3Rounds, SeededRoundsKeepTheirSignature)
{
    uint64_t h = 1469598103934665603ull;
    int32_t moves = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const Round r = playRound(seed);
        h = fnv(h, r.model.board().toString() + "|" + std::to_string(r.model.score()) + "|");
        for (const std::string& line : r.log)
            h = fnv(h, line + ";");
        moves += static_cast<int32_t>(r.log.size());
        // Zero steps left means that the round used all five moves; twelve such rounds make the 60
        // checked below.
        EXPECT_EQ(r.model.step(), 0) << "seed " << seed << " found no move left";
    }
    EXPECT_EQ(moves, 60);
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    EXPECT_STREQ(text, "ce1650b1953d94ca");
}

// The counts 9, 18 and 26 fall in the bands for multipliers 3, 4 and 5. Here the swap comes from
// possibleMove and not from the generator, which only fills the ring.
TEST(Match3Rounds, TheMovesMultiplierFollowsItsCombinationCount)
{
    struct Case {
        uint32_t seed;
        int32_t move, combinations, multi;
    };
    // Rounds of the strongest outcomes, each move the first legal swap.
    for (const Case& c : std::initializer_list<Case>{{2, 2, 9, 3}, {13, 1, 26, 5}, {8, 0, 18, 4}}) {
        Common::BVRuntime runtime;
        Common::BVRuntime::Scope scope(runtime);
        std::mt19937 rng(c.seed);
        std::vector<int32_t> ring;
        for (int32_t i = 0; i < 150; ++i) {
            const uint32_t r = rng() % 40;
            static constexpr int32_t specials[] = {101, 202, 303, 406, 705, 904};
            ring.push_back(r < 34 ? static_cast<int32_t>(1 + r % 4) : specials[r - 34]);
        }
        BVMMatch3Model m;
        Recorder rec;
        m.sinkSet(rec.sink());
        m.initBaseParam(7, 7, 4, 5);
        // A pick of 2 for each move plays the highest ranked preview, which is what makes the long
        // chains.
        m.initParam(1.0f, 5, 0, std::nullopt, ring, std::vector<int32_t>(5, 2));
        m.initBoard();
        // The move number counts from 0, so move 2 plays three swaps and the checks read the state
        // left by the third.
        for (int32_t k = 0; k <= c.move; ++k) {
            const auto s = m.possibleMove();
            ASSERT_TRUE(s) << c.seed;
            ASSERT_TRUE(m.swapBallsWithDifficulty(s->fx, s->fy, s->sx, s->sy));
        }
        EXPECT_EQ(m.countRemovedComb(), c.combinations) << c.seed;
        EXPECT_EQ(m.multi(), c.multi) << c.seed;
        EXPECT_EQ(rec.last("/event/m3/eModelTurnEnd")->value, c.multi) << c.seed;
    }
}

TEST(Match3Rounds, ARoundIsAFunctionOfItsSeed)
{
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope(runtime);
    const Round a = playRound(3);
    const Round b = playRound(3);
    EXPECT_TRUE(a.model == b.model);
    EXPECT_EQ(a.log, b.log);
    // A different seed must give a different model; without this, an equality that always held
    // would pass the checks above.
    EXPECT_FALSE(a.model == playRound(4).model);
}

} // namespace
} // namespace BV::Test::Match3
